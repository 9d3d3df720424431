// The export run's notices when the document or the log cannot be used.

#include "export/export_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "base/notice.h"
#include "export_formats.h"
#include "golden.h"
#include "support/temp_dir.h"

namespace tovrin {
namespace {

using testing::FileExists;
using testing::Golden;
using testing::ReadFile;
using testing::RunUnprivileged;
using testing::TempDir;
using testing::WriteFile;

using testing::FormatCase;
using testing::kFormats;

Notice Error(const std::string& text, bool beep) {
  return {text, "Error", NoticeKind::kError, beep};
}

// No log yet for the callsign, or something under its name that is no log.
TEST(ExportRunTest, LogThatCannotBeOpenedLeavesTheDocumentEmptyAndNamesTheLog) {
  for (bool directory : {false, true}) {
    for (const FormatCase& format : kFormats) {
      SCOPED_TRACE(std::string(format.document) + (directory ? " beside a directory" : ""));
      TempDir dir;
      if (directory) {
        ASSERT_EQ(mkdir("Q1ABC.LOG", 0755), 0);
      }
      WriteFile(format.document, "an older document");
      EXPECT_EQ(ExportLog(format.format, "Q1ABC"),
                Error("Unable to open Q1ABC.LOG for reading.", format.beep));
      EXPECT_TRUE(FileExists(format.document));
      EXPECT_EQ(ReadFile(format.document), "");
      EXPECT_EQ(FileExists("Q1ABC.LOG"), directory);
    }
  }
}

TEST(ExportRunTest, ReadOnlyDocumentIsLeftUntouched) {
  for (const FormatCase& format : kFormats) {
    SCOPED_TRACE(format.document);
    TempDir dir;
    WriteFile("Q1ABC.LOG", Golden("mixed.log"));
    WriteFile(format.document, "an older document");
    ASSERT_EQ(chmod(format.document, 0444), 0);
    const Notice expected =
        Error(std::string("Unable to open ") + format.document + " for writing.", format.beep);
    EXPECT_EQ(
        RunUnprivileged([&] { return ExportLog(format.format, "Q1ABC") == expected ? 0 : 1; }), 0);
    EXPECT_EQ(ReadFile(format.document), "an older document");
  }
}

// A full disk, whether it shows in the middle of the log or only when the document is closed,
// is reported, never the success notice.
TEST(ExportRunTest, FullDiskIsReportedNotSuccess) {
  std::string bigLog;
  for (int record = 0; record < 5000; ++record) bigLog += "Q1ABC|FN12|2M|FM|12:00:00|59\r\n";
  for (const std::string& log : {std::string("Q1ABC|FN12|2M|FM|12:00:00|59\r\n"), bigLog}) {
    for (const FormatCase& format : kFormats) {
      SCOPED_TRACE(std::string(format.document) + " from " + std::to_string(log.size()));
      TempDir dir;
      WriteFile("Q1ABC.LOG", log);
      ASSERT_EQ(symlink("/dev/full", format.document), 0);
      EXPECT_EQ(ExportLog(format.format, "Q1ABC"),
                Error(std::string("Unable to write to ") + format.document +
                          ". The document is incomplete.",
                      format.beep));
    }
  }
}

TEST(ExportRunTest, DocumentThatCannotBeCreatedIsReportedAndTheLogKept) {
  for (const FormatCase& format : kFormats) {
    SCOPED_TRACE(format.document);
    TempDir dir;
    WriteFile("Q1ABC.LOG", Golden("mixed.log"));
    ASSERT_EQ(mkdir(format.document, 0755), 0);
    EXPECT_EQ(
        ExportLog(format.format, "Q1ABC"),
        Error(std::string("Unable to open ") + format.document + " for writing.", format.beep));
    EXPECT_EQ(ReadFile("Q1ABC.LOG"), Golden("mixed.log"));
  }
}

// A FIFO with no reader under the document's name cannot be written without waiting for ever:
// refused at once. A link the operator made to a document elsewhere is followed.
TEST(ExportRunTest, DocumentFifoIsRefusedAndALinkIsFollowed) {
  for (const FormatCase& format : kFormats) {
    SCOPED_TRACE(format.document);
    TempDir dir;
    WriteFile("Q1ABC.LOG", Golden("mixed.log"));
    ASSERT_EQ(mkfifo(format.document, 0644), 0);
    EXPECT_EQ(
        ExportLog(format.format, "Q1ABC"),
        Error(std::string("Unable to open ") + format.document + " for writing.", format.beep));
    ASSERT_EQ(unlink(format.document), 0);
    ASSERT_EQ(symlink("elsewhere.doc", format.document), 0);
    EXPECT_EQ(ExportLog(format.format, "Q1ABC").kind, NoticeKind::kPlain);
    EXPECT_FALSE(ReadFile("elsewhere.doc").empty());
  }
}

}  // namespace
}  // namespace tovrin
