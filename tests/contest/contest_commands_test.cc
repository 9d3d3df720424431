// The four contest commands run as real processes of tovrin-cli: exit statuses, usage mistakes,
// and what goes to standard output and standard error.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "contest_support.h"

namespace tovrin {
namespace {

using testing::FileExists;
using testing::Fixture;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// Runs tovrin-cli with `arguments` (shell words) in the current directory.
CliRun Cli(const std::string& arguments) {
  const std::string command =
      std::string("'") + TOVRIN_CLI + "' " + arguments + " </dev/null 2>cli.err";
  std::FILE* pipe = popen(command.c_str(), "r");
  CliRun run{-1, "", ""};
  if (pipe == nullptr) return run;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) {
    run.out.append(block, got);
  }
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFile("cli.err");
  return run;
}

constexpr char kCabrillo[] =
    "cabrillo W1XYZ --contest ARRL-VHF-JUN --start 2026-06-13 --my-grid FN31pr "
    "--tz America/New_York";

TEST(ContestCommandsTest, UsageMistakesExitWithTwoAndWriteNothing) {
  TempDir dir;
  WriteFile("W1XYZ.LOG", Fixture("june.log"));
  const std::string mistakes[] = {
      "cabrillo W1XYZ --contest ARRL-VHF-JUL --start 2026-06-13 --my-grid FN31",
      "cabrillo W1XYZ --contest ARRL-VHF-JUN --start 2026-06-31 --my-grid FN31",
      "cabrillo W1XYZ --contest ARRL-VHF-JUN --start 2026-06-13",
      "cabrillo W1XYZ --contest ARRL-VHF-JUN --my-grid FN31",
      "cabrillo W1XYZ --start 2026-06-13 --my-grid FN31",
      "cabrillo W1XYZ --contest ARRL-VHF-JUN --start 2026-06-13 --my-grid FN3",
      std::string(kCabrillo) + " --category-power MEDIUM",
      std::string(kCabrillo) + " --category-station CAR",
      std::string(kCabrillo) + " --call 'K8GP R'",
      std::string(kCabrillo) + " --name \"$(printf 'A\\nSOAPBOX: x')\"",
      std::string(kCabrillo) + " --email nobody",
      "cabrillo W1XYZ --contest ARRL-VHF-JUN --start 2026-06-13 --my-grid FN31 --tz Mars/Base",
      "adif W1XYZ --start 2026-06-13 --tz ../../etc/passwd",
      "adif W1XYZ --tz America/New_York",
      "contest-score W1XYZ",
      "contest-score W1XYZ --contest CQ-WW-CW",
      "import W1XYZ",
      "import W1XYZ in.adi --tz /etc/localtime",
  };
  for (const std::string& words : mistakes) {
    const CliRun run = Cli(words);
    EXPECT_EQ(run.status, 2) << words << "\n" << run.err;
    EXPECT_NE(run.err.find("tovrin-cli: "), std::string::npos) << words;
    EXPECT_FALSE(FileExists("W1XYZ.CBR")) << words;
    EXPECT_FALSE(FileExists("W1XYZ.ADI")) << words;
  }
}

TEST(ContestCommandsTest, ProblemsInTheLogExitWithOneAndStillWriteTheFile) {
  TempDir dir;
  WriteFile("W1XYZ.LOG", Fixture("june.log"));
  CliRun run = Cli(kCabrillo);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Cabrillo has been generated in W1XYZ.CBR.\nClaimed score: 286\n");
  EXPECT_EQ(run.err, Fixture("june.messages"));
  EXPECT_NE(ReadFile("W1XYZ.CBR").find("CREATED-BY: Tovrin "), std::string::npos);

  run = Cli("contest-score W1XYZ --contest arrl-vhf-jun --my-grid FN31pr");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Fixture("june.score"));
  EXPECT_NE(run.err.find("record 8: bad grid"), std::string::npos);

  run = Cli("adif W1XYZ --start 2026-06-13 --tz America/New_York");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "ADIF has been generated in W1XYZ.ADI.\n");
}

TEST(ContestCommandsTest, ACleanLogExitsWithZeroAndImportCountsWhatItDid) {
  TempDir dir;
  WriteFile("K8GP_R.LOG", "W1AW|FN31|2M|FM|14:00:00|59\r\nK1ABC|FN42|6M|SSB|14:05:00|57\r\n");
  CliRun run = Cli("adif K8GP_R --start 2026-06-13 --tz UTC");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string adi = ReadFile("K8GP_R.ADI");
  EXPECT_NE(adi.find("<STATION_CALLSIGN:6>K8GP/R"), std::string::npos);
  EXPECT_NE(adi.find("<QSO_DATE:8>20260613 <TIME_ON:6>140000"), std::string::npos);

  run = Cli("import N0NEW K8GP_R.ADI --tz UTC");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Imported 2 records into N0NEW.LOG; 0 skipped as repeats.\n");
  run = Cli("import N0NEW K8GP_R.ADI --tz UTC");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Imported 0 records into N0NEW.LOG; 2 skipped as repeats.\n"),
            std::string::npos);
  EXPECT_EQ(ReadFile("N0NEW.LOG"), ReadFile("K8GP_R.LOG"));

  WriteFile("bad.adi", "<CALL:4>W1AW<EOR>");
  run = Cli("import N0NEW bad.adi");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "Error: bad.adi: record 1 has no band of 50 MHz or up (BAND \"\"). Nothing "
            "was imported.\n");
}

TEST(ContestCommandsTest, EachCommandsHelpListsItsOptions) {
  TempDir dir;
  const CliRun run = Cli("cabrillo --help");
  EXPECT_EQ(run.status, 0);
  for (const char* option :
       {"--contest", "--start", "--my-grid", "--tz", "--call", "--category-operator",
        "--category-power", "--category-station", "--category-band", "--category-mode",
        "--operators", "--name", "--email", "--location"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
  EXPECT_NE(Cli("--help").out.find("contest-score"), std::string::npos);
  EXPECT_NE(Cli("import --help").out.find("--tz"), std::string::npos);
}

}  // namespace
}  // namespace tovrin
