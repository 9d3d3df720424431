#include "log_generator.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace tovrin::bench {
namespace {

constexpr std::array<const char*, 6> kBands = {"6M", "2M", "222MHZ", "440MHZ", "903MHZ", "1273MHZ"};
constexpr std::array<const char*, 6> kModes = {"FM", "AM", "SSB", "CW", "PACKET", "RTTY"};
constexpr std::array<const char*, 5> kSignals = {"59", "57", "599", "55", "5N9"};
constexpr int kCalls = 100'000;
constexpr int kGrids = 18 * 18 * 10;  // AA0 to RR9, each square of one row of fields

std::vector<std::string> CallPool(std::mt19937_64& random) {
  std::vector<std::string> calls;
  const char prefixes[] = "KWNA";
  std::uniform_int_distribution<int> letter(0, 25);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(1, 3);
  for (int i = 0; i < kCalls; ++i) {
    std::string call(1, prefixes[i % 4]);
    call += static_cast<char>('0' + digit(random));
    for (int n = length(random); n > 0; --n) call += static_cast<char>('A' + letter(random));
    calls.push_back(call);
  }
  return calls;
}

std::vector<std::string> GridPool() {
  std::vector<std::string> grids;
  for (int g = 0; g < kGrids; ++g) {
    char grid[5] = {static_cast<char>('A' + g % 18), static_cast<char>('A' + g / 18 % 18),
                    static_cast<char>('0' + g / 324 % 10), static_cast<char>('0' + g % 10), 0};
    grids.push_back(grid);
  }
  return grids;
}

}  // namespace

void GenerateLog(const std::string& path, std::int64_t records) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::mt19937_64 random(20261222);
  const std::vector<std::string> calls = CallPool(random);
  const std::vector<std::string> grids = GridPool();
  std::uniform_int_distribution<std::size_t> call(0, calls.size() - 1);
  std::uniform_int_distribution<std::size_t> grid(0, grids.size() - 1);
  std::uniform_int_distribution<std::size_t> band(0, kBands.size() - 1);
  std::uniform_int_distribution<std::size_t> mode(0, kModes.size() - 1);
  std::uniform_int_distribution<std::size_t> signal(0, kSignals.size() - 1);
  std::vector<char> buffer(1 << 20);
  std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
  for (std::int64_t i = 0; i < records; ++i) {
    const auto second = static_cast<int>(i * 7 % 86'400);
    std::fprintf(out, "%s|%s|%s|%s|%02d:%02d:%02d|%s\r\n", calls[call(random)].c_str(),
                 grids[grid(random)].c_str(), kBands[band(random)], kModes[mode(random)],
                 second / 3600, second / 60 % 60, second % 60, kSignals[signal(random)]);
  }
  if (std::fclose(out) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

}  // namespace tovrin::bench
