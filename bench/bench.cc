// Times every command of tovrin-cli as whole processes on generated logs, in the same run as the
// yardsticks of the same machine: `cat LOG`, `wc -w LOG` and, for each document a command
// writes, `cat DOCUMENT > copy` (the time to write that many bytes). Each figure is the median of
// several rounds; in each round every command runs once, in turn, so that a slower spell of the
// machine falls on all of them alike. Each document's copy has a file of its own, so that the
// copy, like the export, replaces a file of its own size. The peak resident memory of each command
// is the largest of its runs.
//
//   build/tovrin-bench [--runs N] [--baseline CLI] [RECORDS...]
//
// Default: 5 runs; 1000 1000000 10000000 records. With --baseline, each command of the window is
// also run with another build of tovrin-cli (say, the last release), in the same rounds.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "log_generator.h"

namespace {

constexpr const char kCallSign[] = "BENCH";
constexpr const char kLog[] = "BENCH.LOG";

struct Outcome {
  double seconds = 0;
  long peakKiB = 0;
};

// Runs `argv` as a process of its own, its standard output going to `outPath`.
Outcome RunProcess(const std::vector<std::string>& argv, const std::string& outPath) {
  std::fflush(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || in < 0) _exit(127);
    dup2(out, 1);
    dup2(in, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Outcome outcome;
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.peakKiB = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    std::fprintf(stderr, "benchmark: %s failed (status %d)\n", argv[0].c_str(), status);
    std::exit(1);
  }
  return outcome;
}

struct Command {
  std::string name;
  std::vector<std::string> argv;  // "{n}" in an argument becomes the run's number
  std::string out = "/dev/null";
  int yardstick = 0;  // the row this one is measured against besides cat and wc -w
  bool ours = true;
};

std::vector<std::string> Expand(std::vector<std::string> argv, long n) {
  for (std::string& arg : argv) {
    if (std::size_t at = arg.find("{n}"); at != std::string::npos) {
      arg.replace(at, 3, std::to_string(n));
    }
  }
  return argv;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool Supports(const std::string& cli, const char* command) {
  return std::system((cli + " " + command + " --help >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::string baseline;
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--baseline") == 0 && i + 1 < argc) {
      baseline = std::filesystem::absolute(argv[++i]).string();
    } else {
      sizes.push_back(std::atol(argv[i]));
    }
  }
  if (sizes.empty()) sizes = {1'000, 1'000'000, 10'000'000};
  const std::string cli =
      (std::filesystem::canonical("/proc/self/exe").parent_path() / "tovrin-cli").string();

  std::string dir = (std::filesystem::temp_directory_path() / "tovrin-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr || chdir(dir.c_str()) != 0) {
    std::perror("benchmark directory");
    return 1;
  }
  const char* locale = std::getenv("LC_ALL");
  if (locale == nullptr || *locale == '\0') locale = std::getenv("LANG");
  std::printf("Working in %s with %s; locale for wc: %s\n", dir.c_str(), cli.c_str(),
              locale ? locale : "(none: C)");

  // Rows 0 and 1 are the yardsticks of every row.
  std::vector<Command> commands = {
      {"cat LOG", {"cat", kLog}, "/dev/null", 0, false},
      {"wc -w LOG", {"wc", "-w", kLog}, "/dev/null", 0, false},
      {"log (dupe check, append, count)",
       // A call that is not in the log yet, so the duplicate check reads all of it.
       {cli, "log", kCallSign, "Z{n}", "ZZ99", "2M", "FM", "59"}},
      {"lookup", {cli, "lookup", kCallSign, "K1ABC"}},
      {"score", {cli, "score", kCallSign}},
  };
  const struct {
    const char* format;
    const char* document;
  } exports[] = {{"text", "BENCH.TXT"}, {"html", "BENCH.HTM"}, {"rtf", "BENCH.RTF"}};
  for (const auto& e : exports) {
    commands.push_back({std::string("export ") + e.format, {cli, "export", e.format, kCallSign}});
    commands.push_back({std::string("cat ") + e.document + " > copy",
                        {"cat", e.document},
                        std::string(e.document) + ".copy",
                        0,
                        false});
    commands[commands.size() - 2].yardstick = static_cast<int>(commands.size() - 1);
  }
  if (!baseline.empty()) {
    // The window's commands of the other build, each beside its own.
    std::vector<Command> both;
    for (const Command& command : commands) {
      both.push_back(command);
      if (!command.ours) continue;
      Command other = command;
      other.name += " (baseline)";
      other.argv[0] = baseline;
      both.push_back(other);
    }
    commands = both;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      // A yardstick row follows its commands; find it again after the insertions.
      if (commands[i].name.starts_with("export ")) {
        for (std::size_t j = i + 1; j < commands.size(); ++j) {
          if (!commands[j].ours) {
            commands[i].yardstick = static_cast<int>(j);
            break;
          }
        }
      }
    }
  }
  // The contest files, where this build has them.
  if (Supports(cli, "cabrillo")) {
    commands.push_back(
        {"contest-score",
         {cli, "contest-score", kCallSign, "--contest", "ARRL-VHF-JUN", "--my-grid", "FN20"}});
    commands.push_back({"cabrillo",
                        {cli, "cabrillo", kCallSign, "--contest", "ARRL-VHF-JUN", "--start",
                         "2026-06-13", "--my-grid", "FN20", "--tz", "UTC"}});
    commands.push_back({"cat BENCH.CBR > copy", {"cat", "BENCH.CBR"}, "BENCH.CBR.copy", 0, false});
    commands[commands.size() - 2].yardstick = static_cast<int>(commands.size() - 1);
    commands.push_back({"adif", {cli, "adif", kCallSign, "--start", "2026-06-13", "--tz", "UTC"}});
    commands.push_back({"cat BENCH.ADI > copy", {"cat", "BENCH.ADI"}, "BENCH.ADI.copy", 0, false});
    commands[commands.size() - 2].yardstick = static_cast<int>(commands.size() - 1);
  }

  long logged = 0;
  for (long records : sizes) {
    tovrin::bench::GenerateLog(kLog, records);
    // A small log's commands take a millisecond or two, much of it the sync of Log: more rounds
    // steady their medians.
    const int rounds = records <= 100'000 ? std::max(runs, 25) : runs;
    std::printf("\n%ld records, %.1f MB, median of %d whole-process runs\n", records,
                static_cast<double>(std::filesystem::file_size(kLog)) / 1e6, rounds);
    std::printf("  %-45s %10s %8s %8s %12s %10s\n", "command", "ms", "x cat", "x wc -w", "x write",
                "peak KiB");
    std::vector<std::vector<double>> times(commands.size());
    std::vector<long> peaks(commands.size(), 0);
    // One round to warm the page cache and make each document once, then the timed rounds.
    for (int round = -1; round < rounds; ++round) {
      for (std::size_t i = 0; i < commands.size(); ++i) {
        // What the commands before wrote (documents of hundreds of megabytes) goes to the disk
        // here, untimed: otherwise the next Log's sync, or the next large write, pays for it.
        ::sync();
        const Outcome outcome = RunProcess(Expand(commands[i].argv, logged++), commands[i].out);
        if (round < 0) continue;
        times[i].push_back(outcome.seconds);
        peaks[i] = std::max(peaks[i], outcome.peakKiB);
      }
    }
    std::vector<double> medians;
    for (const auto& t : times) medians.push_back(Median(t));
    for (std::size_t i = 0; i < commands.size(); ++i) {
      std::printf("  %-45s %10.2f %8.2f %8.2f ", commands[i].name.c_str(), medians[i] * 1e3,
                  medians[i] / medians[0], medians[i] / medians[1]);
      if (commands[i].yardstick > 0) {
        std::printf("%12.2f ", medians[i] / medians[commands[i].yardstick]);
      } else {
        std::printf("%12s ", "");
      }
      std::printf("%10ld\n", peaks[i]);
    }
  }
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
