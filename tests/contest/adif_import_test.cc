// ADI files into the log: the records given back as the log keeps them, the whole file checked
// before anything is appended, and the duplicate rule against the log and the file itself.

#include "contest/adif_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "contest/adif_reader.h"
#include "contest/adif_writer.h"
#include "contest_support.h"

namespace tovrin {
namespace {

using testing::CaughtMessages;
using testing::FileExists;
using testing::FixedWallClock;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr char kZone[] = "America/New_York";

ContestOutcome Import(const std::string& callSign, const std::string& file) {
  return ImportAdif({callSign, file, kZone});
}

TEST(AdifImportTest, ExportThenImportGivesBackTheSameRecords) {
  TempDir dir;
  const std::string log =
      "K1ABC|FN42|6M|SSB|23:58:11|59\r\n"
      "K8GP_R|FN00AB|2M|FM|00:10:30|5NN\r\n"
      "W2DEF|FN20|222MHZ|CW|00:30:00|599\r\n"
      "N3GHI|FM29|440MHZ|RTTY|01:00:00|\r\n"
      "W1AW|FN31|903MHZ|PACKET|01:10:00|59\r\n"
      "N1PQR|FN42HK|1273MHZ|AM|01:20:00|59\r\n"
      "AA1ZZ|FN43|2_3G|FT8|01:30:00|-12\r\n"
      "KB1QRS|FN32|10G|FT4|01:40:00|59\r\n";
  WriteFile("W1XYZ.LOG", log);
  CaughtMessages messages;
  FixedWallClock clock(1781613296);
  AdifRequest request{"W1XYZ", *ParseIsoDate("2026-06-13"), kZone, std::nullopt, "", "2.0"};
  ASSERT_FALSE(WriteAdif(request, clock, messages.log()).failure);
  const ContestOutcome outcome = Import("N0NEW", "W1XYZ.ADI");
  ASSERT_FALSE(outcome.failure) << outcome.failure->text;
  EXPECT_EQ(outcome.report, "Imported 8 records into N0NEW.LOG; 0 skipped as repeats.\n");
  EXPECT_EQ(ReadFile("N0NEW.LOG"), log);
}

TEST(AdifImportTest, FieldsAreSanitizedAndCutAsTheLogCommandCutsThem) {
  TempDir dir;
  WriteFile("in.adi",
            "<call:12>ve3/k1abc/mm <gridsquare:6>fn31pr <band:2>2M <mode:3>SSB "
            "<submode:3>USB <qso_date:8>20260115 <time_on:4>0305 <rst_rcvd:5>5 9+1 <eor>\n"
            "<CALL:4>W1AW <FREQ:7>1296.10 <MODE:6>OLIVIA <QSO_DATE:8>20260615 "
            "<TIME_ON:6>235959 <EOR>\n");
  ContestOutcome outcome = Import("Q1ABC", "in.adi");
  ASSERT_FALSE(outcome.failure) << outcome.failure->text;
  // 03:05 UTC in January is 22:05 EST the day before; 23:59:59 UTC in June is 19:59:59 EDT.
  EXPECT_EQ(ReadFile("Q1ABC.LOG"),
            "VE3_K1ABC|FN31PR|2M|SSB|22:05:00|5_9\r\n"
            "W1AW||1273MHZ|OLIVIA|19:59:59|\r\n");
  // No header, but blank lines before the first record.
  WriteFile("blank.adi", "\r\n\n<CALL:4>K1AB<BAND:4>23CM<QSO_DATE:8>20260615<TIME_ON:4>1200<EOR>");
  outcome = Import("Q2ABC", "blank.adi");
  ASSERT_FALSE(outcome.failure) << outcome.failure->text;
  EXPECT_EQ(ReadFile("Q2ABC.LOG"), "K1AB||1273MHZ||08:00:00|\r\n");
}

TEST(AdifImportTest, RepeatsOfTheLogAndOfEarlierRecordsAreSkipped) {
  TempDir dir;
  WriteFile("Q1ABC.LOG", "K1ABC|FN42|2M|FM|14:00:00|59\r\n");
  WriteFile("in.adi",
            "header text <ADIF_VER:5>3.1.4 <EOH>\n"
            "<CALL:5>K1ABC<GRIDSQUARE:4>FN42<BAND:2>2m<MODE:2>CW<QSO_DATE:8>20260613"
            "<TIME_ON:4>1900<EOR>\n"
            "<CALL:5>K1ABC<GRIDSQUARE:4>FN42<BAND:4>70cm<MODE:2>FM<QSO_DATE:8>20260613"
            "<TIME_ON:4>1901<EOR>\n"
            "<CALL:5>K1ABC<GRIDSQUARE:4>FN42<BAND:4>70cm<MODE:3>SSB<QSO_DATE:8>20260613"
            "<TIME_ON:4>1902<EOR>\n");
  const ContestOutcome outcome = Import("Q1ABC", "in.adi");
  ASSERT_FALSE(outcome.failure);
  EXPECT_EQ(outcome.report,
            "record 1: K1ABC FN42 2M repeats the contact of the log at 14:00:00: skipped\n"
            "record 3: K1ABC FN42 440MHZ repeats a record imported before it: skipped\n"
            "Imported 1 records into Q1ABC.LOG; 2 skipped as repeats.\n");
  EXPECT_EQ(ReadFile("Q1ABC.LOG"),
            "K1ABC|FN42|2M|FM|14:00:00|59\r\nK1ABC|FN42|440MHZ|FM|15:01:00|\r\n");
}

TEST(AdifImportTest, AMalformedFileAppendsNothingAndNamesTheRecord) {
  const std::string good = "<CALL:4>W1AW<BAND:2>2m<QSO_DATE:8>20260613<TIME_ON:4>1900<EOR>\n";
  struct Case {
    std::string file;
    std::string told;
  };
  const Case cases[] = {
      {good + "<CALL:12>W1AW<EOR>", "record 2: field CALL runs past the end of the file"},
      {good + "<CALL:x4>W1AW<EOR>", "record 2: field <CALL:x4> has a bad length"},
      {good + "<CALL>W1AW<EOR>", "record 2: field <CALL> has no length"},
      {good + "<CALL:4>W1AW<BAND:2>2m", "record 2: no <EOR> at its end"},
      {good + "<CALL:4>W1AW<BAND:2", "record 2: a tag that does not end with \">\""},
      {"header <ADIF_VER:5>3.1.4\n" + good, "the header: <EOR> before the header's <EOH>"},
      {good + "<BAND:2>2m<QSO_DATE:8>20260613<TIME_ON:4>1900<EOR>", "record 2 has no CALL"},
      {good + "<CALL:4>W1AW<BAND:3>20m<QSO_DATE:8>20260613<TIME_ON:4>1900<EOR>",
       "record 2 has no band of 50 MHz or up (BAND \"20m\")"},
      {good + "<CALL:4>W1AW<BAND:2>2m<QSO_DATE:8>20260631<TIME_ON:4>1900<EOR>",
       "record 2 has no valid QSO_DATE and TIME_ON"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile("Q1ABC.LOG", "K1ABC|FN42|2M|FM|14:00:00|59\r\n");
    WriteFile("in.adi", c.file);
    const ContestOutcome outcome = Import("Q1ABC", "in.adi");
    ASSERT_TRUE(outcome.failure) << c.file;
    EXPECT_EQ(outcome.failure->text, "in.adi: " + c.told + ". Nothing was imported.") << c.file;
    EXPECT_EQ(ReadFile("Q1ABC.LOG"), "K1ABC|FN42|2M|FM|14:00:00|59\r\n") << c.file;
  }
}

TEST(AdifImportTest, FilesThatCannotBeReadOrLogsThatCannotTakeRecords) {
  TempDir dir;
  ContestOutcome outcome = Import("Q1ABC", "missing.adi");
  ASSERT_TRUE(outcome.failure);
  EXPECT_EQ(outcome.failure->text, "Unable to open missing.adi for reading.");
  EXPECT_FALSE(FileExists("Q1ABC.LOG"));
  WriteFile("in.adi", "<CALL:4>W1AW<BAND:2>2m<QSO_DATE:8>20260613<TIME_ON:4>1900<EOR>");
  // After a byte 0x1A nothing of the log is read: records added there would be lost to it.
  WriteFile("Q1ABC.LOG", "K1ABC|FN42|2M|FM|14:00:00|59\r\n\x1A");
  outcome = Import("Q1ABC", "in.adi");
  ASSERT_TRUE(outcome.failure);
  EXPECT_NE(outcome.failure->text.find("Nothing was imported"), std::string::npos);
  EXPECT_EQ(ReadFile("Q1ABC.LOG"), "K1ABC|FN42|2M|FM|14:00:00|59\r\n\x1A");
  if (FileExists("/dev/full")) {
    ASSERT_EQ(::symlink("/dev/full", "FULL.LOG"), 0);
    outcome = Import("FULL", "in.adi");
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->text, "Unable to open FULL.LOG for writing.");
  }
}

TEST(AdifReaderTest, ArbitraryBytesGiveRecordsOrAMistakeNeverACrash) {
  // Pieces of tags, lengths and data, put together at random from a fixed seed.
  const std::string pieces[] = {
      "<",    ">", ":",  "<EOR>",    "<eoh>", "<CALL:", "4",    "99999999999",
      "W1AW", " ", "\n", "<BAND:2>", "2m",    "<X:0>",  "\x1A", std::string(1, '\0')};
  unsigned seed = 12345;
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    const int count = static_cast<int>(seed % 24);
    for (int i = 0; i < count; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += pieces[(seed >> 16) % std::size(pieces)];
    }
    const AdifFile file = ReadAdi(text);
    EXPECT_TRUE(file.mistake.has_value() || file.records.size() <= text.size()) << text;
    seed = seed * 1103515245u + 12345u;
  }
}

}  // namespace
}  // namespace tovrin
