// Clicks reach their commands: each button runs its own handler once, and each command's
// notice is shown in its kind under its caption.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <memory>

#include "notice_answerer.h"
#include "platform/qt/widget_of.h"
#include "support/temp_dir.h"
#include "ui/help_text.h"
#include "window_fixture.h"

namespace tovrin {
namespace {

using testing::AnswerModals;
using testing::SeenModal;

using RoutingTest = testing::WindowTest;

TEST_F(RoutingTest, EachButtonShowsOneNoticeOfItsCommand) {
  Type(window_->Edit1, "q1abc");
  struct Case {
    int id;
    const char* caption;
  };
  // Log goes first, so the exports find a log to write out.
  const Case kCases[] = {
      {103, "Contacts"},        {104, "HTML"},       {105, "Really quit?"}, {106, "Help"},
      {107, "Callsign Lookup"}, {108, "Score Info"}, {109, "Text"},         {110, "RTF"}};
  for (const Case& c : kCases) {
    const auto seen = Click(c.id, {QMessageBox::No});
    ASSERT_EQ(seen.size(), 1u) << c.id;
    EXPECT_EQ(seen[0].caption, c.caption) << c.id;
  }
  EXPECT_TRUE(window_->IsWindow());  // Quit was answered No
  // Set Time brings up its own dialog, one, captioned with the time it read; cancelled, it sets
  // nothing.
  const auto setTime = Click(111);
  ASSERT_EQ(setTime.size(), 1u);
  EXPECT_FALSE(setTime[0].isNotice);
  EXPECT_EQ(setTime[0].caption, "14:30:05.00");
  EXPECT_TRUE(clock_.set_requests.empty());
}

TEST_F(RoutingTest, TypingAndPickingRunNoCommand) {
  const auto seen = AnswerModals([&] {
    Type(window_->Edit1, "Q1ABC");
    Type(window_->Edit2, "Q2XYZ");
    Type(window_->Edit3, "FN42");
    Type(window_->Edit4, "59");
    auto* band = qobject_cast<QComboBox*>(WidgetOf(*window_->Combo1));
    band->setCurrentIndex(2);
    Type(window_->Combo2, "FM");
    QTest::qWait(20);
  });
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(testing::FileExists("Q1ABC.LOG"));
}

TEST_F(RoutingTest, LogAppendsTheFieldsAndThenRefusesTheDupe) {
  Type(window_->Edit1, "q1abc");
  Type(window_->Edit2, "w2xyz");
  Type(window_->Edit3, "fn42aa");  // the sixth character is refused
  Type(window_->Edit4, "59");
  Type(window_->Combo1, "2m");
  Type(window_->Combo2, "ssb");

  auto seen = Click(kLogButtonId);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Contacts");
  EXPECT_EQ(seen[0].text, "You have 1 contacts.");
  EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(testing::ReadFile("Q1ABC.LOG"), "W2XYZ|FN42A|2M|SSB|14:30:05|59\r\n");

  seen = Click(kLogButtonId);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Dupe");
  EXPECT_EQ(seen[0].text, "You worked W2XYZ at 14:30:05.");
  EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
  // No command writes into a field.
  EXPECT_EQ(window_->Edit2->GetText(), "w2xyz");
  EXPECT_EQ(window_->Combo1->GetText(), "2m");
}

TEST_F(RoutingTest, NoticesShowTheirTextAsItStandsWithTheIconOfTheirKind) {
  struct Case {
    NoticeKind kind;
    QMessageBox::Icon icon;
    std::vector<std::string> buttons;
  };
  const Case kCases[] = {{NoticeKind::kPlain, QMessageBox::NoIcon, {"OK"}},
                         {NoticeKind::kInformation, QMessageBox::Information, {"OK"}},
                         {NoticeKind::kError, QMessageBox::Critical, {"OK"}},
                         {NoticeKind::kQuestion, QMessageBox::Question, {"Yes", "No"}}};
  for (const Case& c : kCases) {
    // Grids and calls come from hand-edited logs: a notice must not read them as markup.
    const Notice notice{"<b>FN42</b> & \xE9", "Caption \xE9", c.kind, true};
    bool answer = false;
    const auto seen =
        AnswerModals([&] { answer = ShowNotice(window_.get(), notice); }, {QMessageBox::Yes});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Caption \u00e9");
    EXPECT_EQ(seen[0].text, "<b>FN42</b> & \u00e9");
    EXPECT_EQ(seen[0].format, Qt::PlainText);
    EXPECT_EQ(seen[0].icon, c.icon);
    EXPECT_EQ(seen[0].buttons, c.buttons);
    EXPECT_EQ(seen[0].owner, WidgetOf(*window_));
    EXPECT_TRUE(answer);
  }
}

TEST_F(RoutingTest, HelpShowsItsEighteenLinesUnderOneOkButton) {
  const std::string help = HelpText();
  EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 18);
  // Byte for byte, the indentation of the feature list included.
  EXPECT_EQ(help,
            "Welcome to Tovrin (v2.0) for Windows.\n"
            "\n"
            "All you have to do is enter your callsign and some information about your current "
            "contact, specifically: call, band, mode, grid square, and signal strength.\n"
            "\n"
            "Tovrin takes care of dupe checking every time you click the \"Log\" button at the "
            "bottom of the window.\n"
            "\n"
            "Features:\n"
            "     * allows user to enter data in any order\n"
            "     * automatically checks for dupes\n"
            "     * outputs your log to files in these formats:\n"
            "          * plain text\n"
            "          * HyperText Markup Language\n"
            "          * Rich Text Format\n"
            "     * keeps a running total of your contacts\n"
            "     * simple scoring (total contacts, calls, grids, bands)\n"
            "     * allows multiple users\n"
            "     * automatically records the time of a contact\n"
            "          * \"Set Time\" button to set your system time\n");

  const auto seen = Click(kHelpButtonId);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Help");
  EXPECT_EQ(seen[0].text, help);
  EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen[0].buttons, std::vector<std::string>{"OK"});
}

}  // namespace
}  // namespace tovrin
