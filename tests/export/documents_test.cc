// The three documents byte for byte, from a log that holds ordinary records, a signal typed
// with a space, a token without "|", one with more than five, an empty field, characters with a
// meaning in HTML or RTF, bytes above 0x7F, overlong fields and no line end after the last one.

#include <gtest/gtest.h>

#include <string>

#include "base/notice.h"
#include "export/export_run.h"
#include "export_formats.h"
#include "golden.h"
#include "support/temp_dir.h"

namespace tovrin {
namespace {

using testing::Golden;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

using testing::FormatCase;
using testing::kFormats;

std::string WithName(std::string text, const std::string& name) {
  return text.replace(text.find("%s"), 2, name);
}

TEST(ExportDocumentsTest, MatchGoldenDocumentsAndRunTwiceGivesTheSameBytes) {
  struct LogCase {
    const char* fixture;    // golden/<fixture>.log and golden/<fixture>.<ext>
    const char* typedCall;  // as the operator typed it
    const char* callSign;   // as the files are named
  };
  const LogCase kLogs[] = {{"mixed", "q1abc", "Q1ABC"}, {"empty", "", ""}};
  for (const LogCase& log : kLogs) {
    for (const FormatCase& format : kFormats) {
      SCOPED_TRACE(std::string(log.fixture) + format.extension);
      TempDir dir;
      const std::string callSign = log.callSign;
      const std::string document = callSign + format.extension;
      WriteFile(callSign + ".LOG", Golden(std::string(log.fixture) + ".log"));
      // An older, longer document of that name is replaced, not appended to.
      WriteFile(document, std::string(5000, 'x'));
      const std::string expected = Golden(std::string(log.fixture) + format.goldenExtension);
      ASSERT_FALSE(expected.empty());
      const Notice success{WithName(format.successText, document), format.caption,
                           NoticeKind::kPlain, false};
      for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(ExportLog(format.format, log.typedCall), success);
        EXPECT_EQ(ReadFile(document), expected) << "run " << run + 1;
      }
      EXPECT_EQ(ReadFile(callSign + ".LOG"), Golden(std::string(log.fixture) + ".log"));
    }
  }
}

TEST(ExportDocumentsTest, CallsignIsCutToNineCharactersThenSanitized) {
  for (const FormatCase& format : kFormats) {
    SCOPED_TRACE(format.extension);
    TempDir dir;
    WriteFile("AB_CDEFGH.LOG", "");
    ExportLog(format.format, "ab/cdefghijk");
    const std::string document = ReadFile(std::string("AB_CDEFGH") + format.extension);
    EXPECT_NE(document.find("Log file of AB_CDEFGH"), std::string::npos) << document;
  }
}

TEST(ExportDocumentsTest, TextTitleIsCentredOnEightyColumns) {
  struct TitleCase {
    const char* callSign;
    std::size_t spaces;
  };
  const TitleCase kTitles[] = {
      {"", 34}, {"Q1", 33}, {"Q1ABC", 31}, {"Q1ABCD", 31}, {"Q12345678", 29}};
  for (const TitleCase& title : kTitles) {
    TempDir dir;
    const std::string callSign = title.callSign;
    WriteFile(callSign + ".LOG", "");
    ExportLog(ExportFormat::kText, callSign);
    const std::string document = ReadFile(callSign + ".TXT");
    EXPECT_EQ(document.substr(0, document.find("\r\n")),
              std::string(title.spaces, ' ') + "Log file of " + callSign);
  }
}

TEST(ExportDocumentsTest, RecordNumbersKeepCountingPastSignedSixteenBits) {
  TempDir dir;
  std::string log;
  for (int record = 0; record < 32769; ++record) log += "Q1|FN12|2M|FM|12:00:00|59\r\n";
  WriteFile("Q1.LOG", log);
  ASSERT_EQ(ExportLog(ExportFormat::kText, "Q1").kind, NoticeKind::kPlain);
  const std::string document = ReadFile("Q1.TXT");
  const std::string record = "        Q1      FN12        2M        FM  12:00:00        59";
  EXPECT_NE(document.find(record + "     32767\r\n" + record + "     32768\r\n" + record +
                          "     32769\r\n"),
            std::string::npos);
  // Title line (33 spaces and 14 characters), empty line, header, then 32,769 record lines.
  EXPECT_EQ(document.size(), 49u + 2 + 68 + 32769u * 72);
  EXPECT_TRUE(document.ends_with(record + "     32769\r\n"));
}

}  // namespace
}  // namespace tovrin
