#include "ui/my_app.h"

int main(int argc, char** argv) { return tovrin::WinMain(argc, argv); }
