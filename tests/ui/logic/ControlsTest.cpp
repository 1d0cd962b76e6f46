// The behaviour the program relies on from its controls, the numeric entry above all.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ui/logic/Controls.h"

namespace lumivar {
namespace {

class SpinEditTest : public ::testing::Test {
 protected:
  SpinEditTest() {
    points.SetMinValue(2);
    points.SetMaxValue(10001);
    points.SetValue(200);
    range.SetMinValue(0.01L);
    range.SetMaxValue(10000);
    range.SetValue(0.5L);
    range.SetIncrement(0.25L);
  }
  void SetDecimalSeparator(char separator) {
    points.SetDecimalSeparator(separator);
    range.SetDecimalSeparator(separator);
  }

  TSpinEdit points{0};
  TSpinEdit range{5};
};

// 1. The value lives in the text, written with the entry's decimals.
TEST_F(SpinEditTest, AnAssignedValueComesBackRoundedToTheShownDecimals) {
  struct Case {
    Real assigned;
    const char* text;
    Real read;
  };
  const Case cases[] = {
      {1.234567L, "1.23457", 1.23457L},
      {4.75L, "4.75000", 4.75L},
      {9999.999996L, "10000.00000", 10000},
  };
  for (const Case& c : cases) {
    range.SetValue(c.assigned);
    EXPECT_EQ(range.Text(), c.text);
    EXPECT_EQ(range.Value(), c.read);
  }
  points.SetValue(150.5L);
  EXPECT_EQ(points.Text(), "151");
  EXPECT_EQ(points.IntValue(), 151);
}

// 2. Assigning clamps.
TEST_F(SpinEditTest, AssigningClampsToTheLimits) {
  points.SetValue(20000);
  EXPECT_EQ(points.Text(), "10001");
  points.SetValue(-3);
  EXPECT_EQ(points.Text(), "2");
}

// 3. Empty text is refilled with Min; text that is no number reads as Min.
TEST_F(SpinEditTest, EmptyTextIsRefilledAndOtherTextReadsAsTheMinimum) {
  range.SetText("");
  EXPECT_EQ(range.Value(), 0.01L);
  EXPECT_EQ(range.Text(), "0.01000");
  for (const char* text : {"abc", "1.2.3", "-", "inf", "nan", "1e99999"}) {
    range.SetText(text);
    EXPECT_EQ(range.Value(), 0.01L) << text;
    EXPECT_EQ(range.Text(), text);  // not refilled
  }
}

// 4. Typed text is clamped and reformatted when the entry loses the focus, not before.
TEST_F(SpinEditTest, TypedTextIsClampedWhenTheEntryLosesTheFocus) {
  points.SetText("20000");
  EXPECT_EQ(points.Text(), "20000");
  EXPECT_EQ(points.Value(), 20000);
  points.FocusLost();
  EXPECT_EQ(points.Text(), "10001");

  range.SetText("3.14159265");
  range.FocusLost();
  EXPECT_EQ(range.Text(), "3.14159");
  points.SetText("99999999999999999999999");
  EXPECT_EQ(points.IntValue(), std::numeric_limits<int>::max());  // no overflow
  points.FocusLost();
  EXPECT_EQ(points.Text(), "10001");
}

// 5. Spin buttons and arrow keys step by the increment, with clamping.
TEST_F(SpinEditTest, StepsAddTheIncrementWithClamping) {
  range.StepBy(1);
  EXPECT_EQ(range.Text(), "0.75000");
  range.StepBy(-3);
  EXPECT_EQ(range.Text(), "0.01000");
  range.SetValue(9999.9L);
  range.StepBy(1);
  EXPECT_EQ(range.Text(), "10000.00000");
}

// 6. Moving one limit past the other moves both; the value is assigned again.
TEST_F(SpinEditTest, MovingALimitPastTheOtherMovesBothAndReassignsTheValue) {
  range.SetMinValue(20000);
  EXPECT_EQ(range.MaxValue(), 20000);
  EXPECT_EQ(range.Text(), "20000.00000");
  range.SetMaxValue(1);
  EXPECT_EQ(range.MinValue(), 1);
  EXPECT_EQ(range.Text(), "1.00000");
  range.SetMinValue(-5);
  range.SetMaxValue(3);
  range.SetValue(2);
  range.SetMinValue(2.5L);  // still below Max: only the value is clamped
  EXPECT_EQ(range.MaxValue(), 3);
  EXPECT_EQ(range.Text(), "2.50000");
}

// 7. Typing accepts digits, decimal separators (only with decimals) and a leading sign; a
// second separator is kept, to be refused on reading (below).
TEST_F(SpinEditTest, TypingAcceptsOnlyWhatANumberCanHold) {
  struct Case {
    const char* text;
    bool decimalEntry;
    bool integerEntry;
  };
  const Case cases[] = {
      {"", true, true},       {"123", true, true},     {"-12.5", true, false},
      {"+3", true, true},     {"1.2.3", true, false},  {"1-2", false, false},
      {"1e5", true, true},    {"12a", false, false},   {" 1", false, false},
      {".5", true, false},    {"2.5e-3", true, false}, {"1E+", true, true},
      {"e3", false, false},   {"-e3", false, false},   {"1e3.5", false, false},
      {"1e3e", false, false}, {"1e-+3", false, false}, {"1e3-", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(range.AcceptsTyping(c.text), c.decimalEntry) << c.text;
    EXPECT_EQ(points.AcceptsTyping(c.text), c.integerEntry) << c.text;
  }
  // Either mark is a decimal separator, whatever the locale's.
  for (char separator : {'.', ','}) {
    SetDecimalSeparator(separator);
    EXPECT_TRUE(range.AcceptsTyping("0,5"));
    EXPECT_TRUE(range.AcceptsTyping("0.5"));
    EXPECT_TRUE(range.AcceptsTyping("0.5,"));
    EXPECT_FALSE(points.AcceptsTyping("0,5"));
  }
}

// A number typed with a group separator ("1.000,5", "1,000.5") or a slip ("0,5.1") is never
// turned into another number: the text stays as typed, leaving the entry and the spin keys
// leave it alone, and it reads as no value until it is mended.
TEST_F(SpinEditTest, TextWithSeveralDecimalMarksStaysAsTypedAndIsUnreadable) {
  for (char separator : {'.', ','}) {
    SetDecimalSeparator(separator);
    for (const char* typed : {"1.000,5", "1,000.5", "0,5.1", "1..2", "-2.5.", "1.000.000"}) {
      SCOPED_TRACE(typed);
      range.SetText(typed);
      EXPECT_TRUE(range.Unreadable());
      range.FocusLost();
      range.StepBy(1);
      EXPECT_EQ(range.Text(), typed);
    }
    range.SetText("1000,5");
    EXPECT_FALSE(range.Unreadable());
    EXPECT_EQ(range.Value(), 1000.5L);
    for (const char* readable : {"", "-", "12", ".5", "7,"}) {
      range.SetText(readable);
      EXPECT_FALSE(range.Unreadable()) << readable;
    }
  }
  // The program's own assignments always hold one number.
  range.SetText("1.2.3");
  range.SetValue(4);
  EXPECT_FALSE(range.Unreadable());
}

// A typed power of ten is read with the digits, with either decimal mark, and leaving the entry
// writes the same number in full; an unfinished or overflowing exponent is no number, stays as
// typed and is marked, never read as another number.
TEST_F(SpinEditTest, ATypedExponentIsReadAsTypedOrMarked) {
  struct Case {
    const char* typed;
    Real value;
    const char* left;  // the text once the entry is left
  };
  const Case readable[] = {
      {"1e3", 1000, "1000.00000"},
      {"2,5e3", 2500, "2500.00000"},
      {"2.5E-1", 0.25L, "0.25000"},
      {"+1e+2", 100, "100.00000"},
  };
  for (char separator : {'.', ','}) {
    SetDecimalSeparator(separator);
    for (const Case& c : readable) {
      SCOPED_TRACE(c.typed);
      range.SetText(c.typed);
      EXPECT_FALSE(range.Unreadable());
      EXPECT_EQ(range.Value(), c.value);
      range.FocusLost();
      std::string left = c.left;
      for (char& ch : left)
        if (ch == '.') ch = separator;
      EXPECT_EQ(range.Text(), left);
    }
    for (const char* unfinished : {"1e", "1e-", "2,5E+", "1e99999"}) {
      SCOPED_TRACE(unfinished);
      range.SetText(unfinished);
      EXPECT_EQ(range.Problem(), TSpinEdit::TProblem::Exponent);
      EXPECT_STRNE(range.ProblemText(), "");
      range.FocusLost();
      range.StepBy(1);
      EXPECT_EQ(range.Text(), unfinished);
    }
  }
  points.SetText("2e3");
  EXPECT_EQ(points.IntValue(), 2000);
}

// 8. Every change of the text is announced, typed or assigned; an unchanged text is not.
TEST_F(SpinEditTest, EveryChangeOfTheTextIsAnnounced) {
  std::vector<std::string> seen;
  points.TextChanged.Connect([&] { seen.push_back(points.Text()); });
  points.SetText("3");
  points.SetText("30");
  points.FocusLost();  // "30" stays "30": no change
  points.SetValue(31);
  points.StepBy(1);
  points.SetMaxValue(10);  // lowers the value to 10
  const std::vector<std::string> expected = {"3", "30", "31", "32", "10"};
  EXPECT_EQ(seen, expected);
}

TEST_F(SpinEditTest, TheUsersDecimalSeparatorIsWrittenAndRead) {
  SetDecimalSeparator(',');
  range.SetValue(0.95L);
  EXPECT_EQ(range.Text(), "0,95000");
  range.SetText("2,5");
  EXPECT_EQ(range.Value(), 2.5L);
}

// Typed with the other locale's separator, a value is read as meant and shown, once the
// entry is left, in the locale's own form: never 05 clamped to the maximum.
TEST_F(SpinEditTest, EitherDecimalSeparatorIsReadAsMeant) {
  struct Case {
    char locale;
    const char* typed;
    Real value;
    const char* shown;
  };
  const Case cases[] = {{'.', "0,5", 0.5L, "0.50000"},
                        {',', "0.5", 0.5L, "0,50000"},
                        {'.', "0.25", 0.25L, "0.25000"},
                        {',', "2,5", 2.5L, "2,50000"}};
  for (const Case& c : cases) {
    SetDecimalSeparator(c.locale);
    range.SetText(c.typed);
    EXPECT_EQ(range.Value(), c.value) << c.typed;
    range.FocusLost();
    EXPECT_EQ(range.Text(), c.shown);
  }
}

TEST(ChoiceControlsTest, ARefusedClickKeepsTheIndexAndAnnouncesItForTheWidget) {
  TRadioGroup group("Scale", {"a", "b", "c"});
  bool accept = false;
  int clicks = 0, notices = 0;
  group.AcceptClick = [&] { return accept; };
  group.OnClick.Connect([&] { ++clicks; });
  group.Changed.Connect([&] { ++notices; });
  group.Click(2);
  EXPECT_EQ(group.ItemIndex(), 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(notices, 1);
  accept = true;
  group.Click(2);
  EXPECT_EQ(group.ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  group.SetItemIndex(1);  // by the program: no handler
  EXPECT_EQ(clicks, 1);
}

TEST(ChoiceControlsTest, CheckBoxAndListRunTheirHandlersOnlyForTheUser) {
  TCheckBox box("auto");
  int boxClicks = 0;
  box.OnClick.Connect([&] { ++boxClicks; });
  box.Click();
  EXPECT_TRUE(box.Checked());
  box.SetChecked(false);
  EXPECT_EQ(boxClicks, 1);

  TComboBox list({"0.1", "0.01"});
  int selects = 0;
  const int id = list.OnSelect.Connect([&] { ++selects; });
  EXPECT_EQ(list.Text(), "");
  list.Select(1);
  EXPECT_EQ(list.Text(), "0.01");
  list.SetItemIndex(0);
  list.OnSelect.Disconnect(id);
  list.Select(1);
  EXPECT_EQ(selects, 1);
}

TEST(ResultViewsTest, EmptyingKeepsHeadersRowCountAndSeriesVisibility) {
  TStringGrid grid(2, 3);
  grid.SetCell(0, 0, "X");
  grid.SetCell(0, 2, "1");
  grid.SetCell(1, 1, "2");
  grid.ClearCells();
  EXPECT_EQ(grid.Cell(0, 0), "X");
  EXPECT_EQ(grid.Cell(0, 2), "");
  EXPECT_EQ(grid.Cell(1, 1), "");
  EXPECT_EQ(grid.RowCount(), 3);
  grid.SetRowCount(5);
  EXPECT_EQ(grid.Cell(1, 4), "");

  TChart chart({"a", "b"});
  chart.Series(1).SetVisible(false);
  chart.Series(0).AddXY(1, 2);
  chart.Series(1).AddXY(1, 3);
  chart.ClearSeries();
  EXPECT_EQ(chart.Series(0).Count(), 0);
  EXPECT_EQ(chart.Series(1).Count(), 0);
  EXPECT_TRUE(chart.Series(0).Visible());
  EXPECT_FALSE(chart.Series(1).Visible());

  TMemo memo;
  memo.Add("line");
  memo.Add("");
  EXPECT_EQ(memo.Lines().size(), 2u);
  memo.Clear();
  EXPECT_TRUE(memo.Lines().empty());
}

// A grid shows a kept table in place; writing one of its cells or cutting rows off changes the
// grid alone, and rows cut off or shown over come back empty.
TEST(ResultViewsTest, SharedRowsAreShownInPlaceAndNeverWrittenThrough) {
  const auto table = std::make_shared<const std::vector<std::string>>(
      std::vector<std::string>{"a", "b", "c", "d", "e", "f"});
  TStringGrid grid(2, 100);
  grid.SetCell(0, 0, "X");
  grid.SetCell(1, 50, "old");
  int notices = 0;
  grid.DataChanged.Connect([&] { ++notices; });
  grid.ShowRows(table);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cell(0, 0), "X");
  EXPECT_EQ(grid.Cell(1, 1), "b");
  EXPECT_EQ(&grid.Cell(1, 3), &(*table)[5]);

  grid.SetCell(0, 1, "z");
  EXPECT_EQ(grid.Cell(0, 1), "z");
  EXPECT_EQ(grid.Cell(1, 3), "f");
  EXPECT_EQ((*table)[0], "a");

  grid.ShowRows(table);
  grid.SetRowCount(2);
  grid.SetRowCount(100);
  EXPECT_EQ(grid.Cell(1, 1), "b");
  EXPECT_EQ(grid.Cell(0, 2), "");
  EXPECT_EQ(grid.Cell(1, 50), "");
  EXPECT_EQ((*table)[5], "f");

  grid.ShowRows(table);
  grid.ClearCells();
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cell(1, 3), "");
  EXPECT_EQ(grid.Cell(0, 0), "X");
}

}  // namespace
}  // namespace lumivar
