#include "log_generator.h"

#include <cstdio>
#include <cstdlib>

namespace tovrin::bench {
namespace {

constexpr const char* kBands[] = {"6M", "2M", "222MHZ", "440MHZ", "903MHZ", "1273MHZ"};
constexpr const char* kModes[] = {"FM", "AM", "SSB", "CW", "PACKET", "RTTY"};
constexpr const char* kSignals[] = {"59", "57", "599", "55", "5N9"};

}  // namespace

void GenerateLog(const std::string& path, std::int64_t records) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  for (std::int64_t i = 0; i < records; ++i) {
    std::int64_t c = i % 100'003;
    std::int64_t g = (i * 7) % 3'240;
    std::fprintf(out, "%c%d%c%c%c|%c%c%02d|%s|%s|%02d:%02d:%02d|%s\r\n",
                 static_cast<char>('K' + c % 4), static_cast<int>(c / 4 % 10),
                 static_cast<char>('A' + c / 40 % 26), static_cast<char>('A' + c / 1040 % 26),
                 static_cast<char>('A' + c / 27040 % 26), static_cast<char>('A' + g % 18),
                 static_cast<char>('A' + g / 18 % 18), static_cast<int>(g / 324 % 100),
                 kBands[i % 6], kModes[i / 6 % 6], static_cast<int>(i / 3600 % 24),
                 static_cast<int>(i / 60 % 60), static_cast<int>(i % 60), kSignals[i % 5]);
  }
  std::fclose(out);
}

}  // namespace tovrin::bench
