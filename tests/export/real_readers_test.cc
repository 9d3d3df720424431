// The documents read back by real readers: Python's HTML parser and unrtf. What they show must
// be the log's own texts, with no cell, group or control word added or lost on the way.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/notice.h"
#include "export/export_run.h"
#include "golden.h"
#include "support/temp_dir.h"

namespace tovrin {
namespace {

using testing::Golden;
using testing::TempDir;
using testing::WriteFile;

using Row = std::vector<std::string>;

// The records of golden/mixed.log as their fields, with the record number last.
const std::vector<Row> kMixedRecords = {
    {"TEST1", "FN12", "2M", "FM", "14:05:09", "59", "1"},
    {"K2XYZ", "FN31", "70CM", "SSB", "14:10:00", "5", "2"},
    {"9", "3"},
    {"NOBAR", "4"},
    {"A", "B", "C", "D", "E", "F", "G", "H", "5"},
    {"W1AW", "", "2M", "FM", "15:00:00", "<b>", "6"},
    {"R&D\"Q\"", "{X}", "\\par", "\xE9\xFF", "15:01:02", "5&9>", "7"},
    {"VERYLONGCALL", "FN12345678", "2M", "FM", "15:02:03", "59+10", "8"},
};

// Runs a reader on the document and gives what it prints; stdin is closed off, as in CI.
std::string ReadWith(const std::string& program, const std::string& arguments) {
  const std::string command = "'" + program + "' " + arguments + " </dev/null 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string output;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) {
    output.append(block, got);
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

class RealReadersTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFile("Q1ABC.LOG", Golden("mixed.log")); }
  TempDir dir_;
};

TEST_F(RealReadersTest, HtmlParserSeesOneRowPerRecordWithTheFieldTexts) {
  ASSERT_EQ(ExportLog(ExportFormat::kHtml, "Q1ABC").kind, NoticeKind::kPlain);
  const std::vector<std::string> lines = Split(
      ReadWith(TOVRIN_PYTHON3, std::string("'") + TOVRIN_HTML_ROWS_SCRIPT + "' Q1ABC.HTM"), '\n');
  ASSERT_FALSE(lines.empty());
  // No markup from the log reaches the page: only the exporter's own tags are there.
  EXPECT_EQ(lines[0], "br center h1 table td th title tr");
  std::vector<Row> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) rows.push_back(Split(lines[i] + "\x1f", '\x1f'));
  std::vector<Row> expected = {{"Log file of Q1ABC"},
                               {"Call", "Grid", "Band", "Mode", "Time", "Signal", "Number"}};
  expected.insert(expected.end(), kMixedRecords.begin(), kMixedRecords.end());
  EXPECT_EQ(rows, expected);
}

TEST_F(RealReadersTest, RtfReaderShowsTitleHeadingsAndEveryField) {
  ASSERT_EQ(ExportLog(ExportFormat::kRtf, "Q1ABC").kind, NoticeKind::kPlain);
  const std::string text = ReadWith(TOVRIN_UNRTF, "--text Q1ABC.RTF");
  // unrtf starts with a few comment lines ("###") and a rule of dashes; the document follows.
  const std::size_t rule = text.find("-----------------\n");
  ASSERT_NE(rule, std::string::npos) << text;
  std::istringstream body(text.substr(rule + 18));
  std::vector<std::string> words;
  for (std::string word; body >> word;) words.push_back(word);
  std::vector<std::string> expected = {"Log",  "file", "of",   "Q1ABC",  "Call",  "Grid",
                                       "Band", "Mode", "Time", "Signal", "Number"};
  for (const Row& record : kMixedRecords) {
    for (const std::string& field : record) {
      if (!field.empty()) expected.push_back(field);
    }
  }
  EXPECT_EQ(words, expected) << text;
}

}  // namespace
}  // namespace tovrin
