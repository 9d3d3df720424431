#include <cstdio>

int main() {
  std::fputs("tovrin: the window is not built yet\n", stderr);
  return 1;
}
