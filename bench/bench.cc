// Times every command of the logger on generated logs of 1,000, 32,767 and 1,000,000 records,
// in the same run as `cat LOG` and `wc -w LOG` on the same file, and prints the ratios.
// Each figure is the median of several runs; the peak resident memory of each command comes
// from a run of its own in a child process.
//
//   build/tovrin-bench [RECORDS...]     (default: 1000 32767 1000000)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "export/export_run.h"
#include "log/contact.h"
#include "log_generator.h"
#include "queries/lookup.h"
#include "queries/score.h"

namespace {

constexpr const char kCallSign[] = "BENCH";
constexpr const char kLog[] = "BENCH.LOG";

// A clock that stands still, so the benchmark never reads or moves the machine's clock.
class StillClock : public tovrin::Clock {
 public:
  tovrin::TimeOfDay Now() override { return {12, 0, 0, 0}; }
  bool SetTimeOfDay(const tovrin::TimeOfDay&) override { return false; }
};

double Seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(const std::function<void()>& work, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(Seconds(work));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void Shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "benchmark: `%s` failed\n", command.c_str());
    std::exit(1);
  }
}

// Peak resident memory, in KiB, of `work` run alone in a child process.
long PeakKiB(const std::function<void()>& work) {
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return usage.ru_maxrss;
}

struct Command {
  const char* name;
  std::function<void()> run;
  bool inProcess;  // false: a shell command, whose memory is not ours to report
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {1'000, 32'767, 1'000'000};

  std::string dir = (std::filesystem::temp_directory_path() / "tovrin-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr || chdir(dir.c_str()) != 0) {
    std::perror("benchmark directory");
    return 1;
  }
  const char* locale = std::getenv("LC_ALL");
  if (locale == nullptr || *locale == '\0') locale = std::getenv("LANG");
  std::printf("Working in %s; locale for wc: %s\n", dir.c_str(), locale ? locale : "(none: C)");

  StillClock clock;
  long newContact = 0;
  const std::vector<Command> commands = {
      {"cat LOG", [] { Shell(std::string("cat ") + kLog + " >/dev/null"); }, false},
      {"wc -w LOG", [] { Shell(std::string("wc -w ") + kLog + " >/dev/null"); }, false},
      {"Log (dupe check, append, count)",
       [&] {
         // A call that is not in the log yet, so the duplicate search reads the whole log.
         tovrin::LogContact(
             {kCallSign, "Z" + std::to_string(newContact++), "ZZ99", "59", "2M", "FM"}, clock);
       },
       true},
      {"Lookup", [] { tovrin::Lookup(kCallSign, "KAAAA"); }, true},
      {"Score", [] { tovrin::Score(kCallSign); }, true},
      {"shell: cut -f1..3 | sort -u | wc -l",
       [] {
         for (int field = 1; field <= 3; ++field) {
           Shell("cut -d'|' -f" + std::to_string(field) + " " + kLog +
                 " | sort -u | wc -l >/dev/null");
         }
       },
       false},
      {"Export text", [] { tovrin::ExportLog(tovrin::ExportFormat::kText, kCallSign); }, true},
      {"Export HTML", [] { tovrin::ExportLog(tovrin::ExportFormat::kHtml, kCallSign); }, true},
      {"Export RTF", [] { tovrin::ExportLog(tovrin::ExportFormat::kRtf, kCallSign); }, true},
  };

  for (long records : sizes) {
    tovrin::bench::GenerateLog(kLog, records);
    const int runs = records >= 500'000 ? 3 : 7;
    std::printf("\n%ld records, %.1f MB, median of %d runs\n", records,
                static_cast<double>(std::filesystem::file_size(kLog)) / 1e6, runs);
    std::printf("  %-38s %10s %8s %8s %10s\n", "command", "ms", "x cat", "x wc -w", "peak KiB");
    // The first two commands are `cat` and `wc -w`, the yardsticks of the others.
    std::vector<double> seconds;
    for (const Command& command : commands) {
      command.run();  // warm the page cache and the code
      seconds.push_back(Median(command.run, runs));
    }
    for (std::size_t i = 0; i < commands.size(); ++i) {
      long peak = commands[i].inProcess ? PeakKiB(commands[i].run) : 0;
      std::printf("  %-38s %10.2f %8.2f %8.2f ", commands[i].name, seconds[i] * 1e3,
                  seconds[i] / seconds[0], seconds[i] / seconds[1]);
      if (peak > 0) {
        std::printf("%10ld\n", peak);
      } else {
        std::printf("%10s\n", "-");
      }
    }
  }
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
