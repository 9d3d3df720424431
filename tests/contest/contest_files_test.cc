// The Cabrillo and ADIF files and the score of a small contest log, byte for byte against files
// worked out by hand: two evenings of the June contest across midnight, several bands, a rover
// in two grids, a repeat and a bad grid.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "base/notice.h"
#include "contest/adif_writer.h"
#include "contest/cabrillo_writer.h"
#include "contest/contest_score.h"
#include "contest_support.h"

namespace tovrin {
namespace {

using testing::CaughtMessages;
using testing::FileExists;
using testing::FixedWallClock;
using testing::Fixture;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr std::int64_t kCreated = 1781613296;  // 2026-06-16 12:34:56 UTC

CabrilloRequest JuneRequest() {
  CabrilloRequest request;
  request.callSign = "W1XYZ";
  request.contest = FindContest("ARRL-VHF-JUN");
  request.start = *ParseIsoDate("2026-06-13");
  request.zone = "America/New_York";
  request.myGrid = *Grid::Parse("FN31pr");
  request.call = "W1XYZ/R";
  request.categoryStation = "ROVER";
  request.operators = "W1XYZ K1ONE";
  request.name = "Pat Operator";
  request.email = "pat@example.org";
  request.location = "CT";
  request.createdBy = "Tovrin 2.0";
  return request;
}

AdifRequest JuneAdif() {
  AdifRequest request;
  request.callSign = "W1XYZ";
  request.start = *ParseIsoDate("2026-06-13");
  request.zone = "America/New_York";
  request.myGrid = Grid::Parse("FN31pr");
  request.programVersion = "2.0";
  return request;
}

class ContestFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFile("W1XYZ.LOG", Fixture("june.log")); }
  TempDir dir_;
};

TEST_F(ContestFilesTest, CabrilloFileAsWorkedOutByHand) {
  CaughtMessages messages;
  const ContestOutcome outcome = WriteCabrillo(JuneRequest(), messages.log());
  ASSERT_FALSE(outcome.failure) << outcome.failure->text;
  EXPECT_EQ(ReadFile("W1XYZ.CBR"), Fixture("june.cbr"));
  // The repeat and the bad grid are problems; the day change is told but is none.
  EXPECT_EQ(outcome.problems, 2);
  EXPECT_EQ(messages.Text(), Fixture("june.messages"));
  EXPECT_EQ(outcome.report, "Cabrillo has been generated in W1XYZ.CBR.\nClaimed score: 286\n");
}

TEST_F(ContestFilesTest, AdifFileAsWorkedOutByHand) {
  CaughtMessages messages;
  FixedWallClock clock(kCreated);
  const ContestOutcome outcome = WriteAdif(JuneAdif(), clock, messages.log());
  ASSERT_FALSE(outcome.failure) << outcome.failure->text;
  EXPECT_EQ(ReadFile("W1XYZ.ADI"), Fixture("june.adi"));
  EXPECT_EQ(outcome.problems, 2);
}

TEST_F(ContestFilesTest, ScoreCountsEachBandsGridsAndLeavesOutRepeatsAndBadGrids) {
  CaughtMessages messages(/*hold=*/true);
  const ContestOutcome outcome =
      ScoreContest("W1XYZ", *FindContest("ARRL-VHF-JUN"), Grid::Parse("FN31pr"), messages.log());
  ASSERT_FALSE(outcome.failure);
  EXPECT_EQ(outcome.report + outcome.closing, Fixture("june.score"));
  EXPECT_EQ(messages.Text(),
            "record 6: repeats an earlier contact with K1ABC from FN42 on 50: it scores nothing\n"
            "record 8: bad grid \"FN0X\": the contact is incomplete\n");
  // January counts the same contacts 1, 2, 4 and 8: (2+6) + 2*2 + 4*2 + 8 = 28 points.
  CaughtMessages january;
  const ContestOutcome jan =
      ScoreContest("W1XYZ", *FindContest("ARRL-VHF-JAN"), std::nullopt, january.log());
  EXPECT_EQ(jan.closing, "Claimed score: " + std::to_string(28 * 13) + "\n");
  EXPECT_EQ(jan.report.find("km"), std::string::npos);
}

TEST_F(ContestFilesTest, EveryKindOfProblemIsToldByRecordNumber) {
  WriteFile("Q1ABC.LOG",
            "K1ABC|FN42|70CX|FM|14:00:00|59\r\n"    // 1 unknown band
            "K1ABC|FN42|2M|OLIVIA|14:01:00|59\r\n"  // 2 unknown mode
            "K1ABC||2M|FM|14:02:00|59\r\n"          // 3 no grid
            "|FN42|2M|FM|14:03:00|59\r\n"           // 4 no call
            "K1ABC|FN42|2M|FM|noon|59\r\n"          // 5 bad time
            "k1\x1b[2J|FN42|2M|FM|14:05:00|59\r\n"  // 6 a call no Log command wrote
            "K1ABC|FN42|2M|FM|14:06:00|59\r\n"      // 7 counts
            "K1ABC|FN42AA|144|CW|14:07:00|5\r\n");  // 8 repeat: same square, same band
  CaughtMessages messages;
  CabrilloRequest request = JuneRequest();
  request.callSign = "Q1ABC";
  const ContestOutcome outcome = WriteCabrillo(request, messages.log());
  ASSERT_FALSE(outcome.failure);
  EXPECT_EQ(
      messages.Text(),
      "record 1: unknown band \"70CX\"\n"
      "record 2: unknown mode \"OLIVIA\"\n"
      "record 3: no grid: the contact is incomplete\n"
      "record 4: no call\n"
      "record 5: bad time \"noon\"\n"
      "record 6: bad call \"k1?[2J\"\n"
      "record 8: repeats an earlier contact with K1ABC from FN42 on 144: it scores nothing\n");
  EXPECT_EQ(outcome.problems, 7);
  const std::string cbr = ReadFile("Q1ABC.CBR");
  EXPECT_NE(cbr.find("CLAIMED-SCORE: 1\r\n"), std::string::npos);
  // Incomplete records are X-QSO lines, which checkers ignore; the repeat stays a QSO line.
  EXPECT_NE(cbr.find("X-QSO:  70CX FM 2026-06-13 1800 W1XYZ/R"), std::string::npos) << cbr;
  EXPECT_NE(cbr.find("X-QSO:   144 FM 2026-06-13 ---- W1XYZ/R"), std::string::npos) << cbr;
  EXPECT_NE(cbr.find("QSO:   144 CW 2026-06-13 1807 W1XYZ/R           FN31pr K1ABC             "
                     "FN42aa\r\n"),
            std::string::npos)
      << cbr;
}

TEST_F(ContestFilesTest, ADayChangeAcrossTheEndOfDaylightSavingTime) {
  // The night of 2026-10-31: midnight, then the hour from 01:00 that the clocks go through twice.
  WriteFile("Q1ABC.LOG",
            "W1AW|FN31|2M|FM|23:40:00|59\r\n"
            "K1ABC|FN42|2M|FM|00:30:00|59\r\n"
            "K2DEF|FN20|2M|FM|01:30:00|59\r\n"
            "K3GHI|FM29|2M|FM|02:10:00|59\r\n");
  CaughtMessages messages;
  FixedWallClock clock(kCreated);
  AdifRequest request = JuneAdif();
  request.callSign = "Q1ABC";
  request.start = *ParseIsoDate("2026-10-31");
  const ContestOutcome outcome = WriteAdif(request, clock, messages.log());
  ASSERT_FALSE(outcome.failure);
  EXPECT_EQ(outcome.problems, 0);
  EXPECT_EQ(messages.Text(),
            "record 2: 00:30:00 is more than 15 minutes before 23:40:00 of the record before: "
            "taken as the next day, 2026-11-01\n"
            "record 3: 01:30:00 on 2026-11-01 happens twice in America/New_York (the clocks went "
            "back): taken as the first, 0530 UTC\n");
  const std::string adi = ReadFile("Q1ABC.ADI");
  for (const char* when :
       {"<QSO_DATE:8>20261101 <TIME_ON:6>034000",  // EDT, UTC-4
        "<QSO_DATE:8>20261101 <TIME_ON:6>043000", "<QSO_DATE:8>20261101 <TIME_ON:6>053000",
        "<QSO_DATE:8>20261101 <TIME_ON:6>071000"}) {  // EST, UTC-5
    EXPECT_NE(adi.find(when), std::string::npos) << when << "\n" << adi;
  }
}

TEST_F(ContestFilesTest, AnEmptyOrMissingLogGivesValidFilesWithoutContacts) {
  CaughtMessages messages;
  CabrilloRequest request = JuneRequest();
  request.callSign = "NOLOG";
  ASSERT_FALSE(WriteCabrillo(request, messages.log()).failure);
  const std::string cbr = ReadFile("NOLOG.CBR");
  EXPECT_EQ(cbr.substr(0, 19), "START-OF-LOG: 3.0\r\n");
  EXPECT_NE(cbr.find("CLAIMED-SCORE: 0\r\n"), std::string::npos);
  EXPECT_EQ(cbr.find("QSO:"), std::string::npos);
  EXPECT_EQ(cbr.substr(cbr.size() - 13), "END-OF-LOG:\r\n");
  WriteFile("EMPTY.LOG", "");
  FixedWallClock clock(kCreated);
  AdifRequest adif = JuneAdif();
  adif.callSign = "EMPTY";
  ASSERT_FALSE(WriteAdif(adif, clock, messages.log()).failure);
  EXPECT_EQ(ReadFile("EMPTY.ADI").substr(ReadFile("EMPTY.ADI").size() - 7), "<EOH>\r\n");
}

TEST_F(ContestFilesTest, ADocumentThatCannotBeWrittenIsToldAsTheExportsTellIt) {
  // A directory under the document's name cannot be opened for writing.
  ASSERT_EQ(::mkdir("W1XYZ.CBR", 0755), 0);
  CaughtMessages messages;
  ContestOutcome outcome = WriteCabrillo(JuneRequest(), messages.log());
  ASSERT_TRUE(outcome.failure);
  EXPECT_EQ(outcome.failure->text, "Unable to open W1XYZ.CBR for writing.");
  if (FileExists("/dev/full")) {
    ASSERT_EQ(::rmdir("W1XYZ.CBR"), 0);
    ASSERT_EQ(::symlink("/dev/full", "W1XYZ.CBR"), 0);
    outcome = WriteCabrillo(JuneRequest(), messages.log());
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->text, "Unable to write to W1XYZ.CBR. The document is incomplete.");
    ASSERT_EQ(::symlink("/dev/full", "W1XYZ.ADI"), 0);
    FixedWallClock clock(kCreated);
    outcome = WriteAdif(JuneAdif(), clock, messages.log());
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->text, "Unable to write to W1XYZ.ADI. The document is incomplete.");
  }
  // A log that is there but cannot be read is not taken for an empty one.
  ASSERT_EQ(::mkdir("DIRLOG.LOG", 0755), 0);
  CabrilloRequest request = JuneRequest();
  request.callSign = "DIRLOG";
  outcome = WriteCabrillo(request, messages.log());
  ASSERT_TRUE(outcome.failure);
  EXPECT_EQ(outcome.failure->text, "Unable to open DIRLOG.LOG for reading.");
}

}  // namespace
}  // namespace tovrin
