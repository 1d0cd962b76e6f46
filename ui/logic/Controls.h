#pragma once
// Qt-free objects for the main window's named controls. They hold exactly the state and
// behaviour the program relies on; the calculations read and write them, the window logic
// drives them, and the Qt widgets bind to them (show their state, forward the user's events).
//
// Notifications: `Changed` fires when what a control shows changes, so a bound widget can
// refresh. Appending chart points and writing table cells do not notify (they happen in the
// point loops); whoever fills them calls NotifyDataChanged() once at the end.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Constants.h"

namespace lumivar {

class TNotifier {
 public:
  using Slot = std::function<void()>;
  int Connect(Slot slot);
  void Disconnect(int id);
  void Notify() const;

 private:
  std::vector<std::pair<int, Slot>> slots_;
  int nextId_ = 1;
};

class TControl {
 public:
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  TNotifier Changed;

 protected:
  bool visible_ = true;
  bool enabled_ = true;
};

// Caption-bearing controls: labels, group boxes, the wait pane.
class TLabel : public TControl {
 public:
  explicit TLabel(std::string caption = {}) : caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

 private:
  std::string caption_;
};
using TGroupBox = TLabel;

// A numeric spin entry. Its value lives in its text:
//  - SetValue clamps to [Min, Max] and writes fixed-point text with Decimals() decimals and
//    the user's decimal separator;
//  - Value() parses the text as it stands (no clamping); an empty text is refilled with Min
//    and Min returned, a text that is not a number reads as Min;
//  - FocusLost() assigns the parsed value again (clamps and reformats typed input);
//  - StepBy(n) adds n increments, with clamping;
//  - a power of ten may follow the digits ("1e3", "2,5E-4"), and is read with them;
//  - text with more than one decimal mark is kept as typed and reads as no value at all
//    (Unreadable): it may be a number written with group separators ("1.000,5"), and any
//    value read from it could be another number than the one meant. So is an exponent that is
//    unfinished ("1e", "1e-") or beyond the numbers an entry holds. Leaving the entry and the
//    spin keys leave such text alone;
//  - raising Min above Max raises Max with it and lowering Max below Min lowers Min; either
//    way the current value is assigned again;
//  - TextChanged fires on every change of the text, typed or assigned.
// Either mark a user may type as the decimal separator of a numeric entry.
bool IsDecimalMark(char c);

class TSpinEdit : public TControl {
 public:
  explicit TSpinEdit(int decimals = 5) : decimals_(decimals) {}

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);  // typed input: no clamping, no reformatting
  Real Value();
  int IntValue();  // Value() rounded to an integer
  void SetValue(Real value);
  Real MinValue() const { return min_; }
  void SetMinValue(Real min);
  Real MaxValue() const { return max_; }
  void SetMaxValue(Real max);
  Real Increment() const { return increment_; }
  void SetIncrement(Real increment);
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals) { decimals_ = decimals; }
  // The decimal separator the entry shows its value with; typed text may use "." or ",".
  char DecimalSeparator() const { return separator_; }
  void SetDecimalSeparator(char separator) { separator_ = separator; }
  void StepBy(int steps);
  void FocusLost();
  // Whether typing may turn the text into `text`: digits, decimal marks (only with decimals),
  // a sign at the start, then an exponent ("e" or "E" after a digit, a sign, digits). A second
  // decimal mark or an unfinished exponent is taken, so that the entry shows what was typed,
  // and makes the text Unreadable.
  bool AcceptsTyping(const std::string& text) const;
  // Why no value may be read from the text as it stands, if so.
  enum class TProblem { None, DecimalMarks, Exponent };
  TProblem Problem() const;
  bool Unreadable() const { return Problem() != TProblem::None; }
  // What the entry's mark tells the user: why the text is no number and how to write it; ""
  // for readable text.
  const char* ProblemText() const;

  TNotifier TextChanged;

 private:
  void AssignText(const std::string& text);
  bool Parse(const std::string& text, Real& value) const;

  std::string text_;
  Real min_ = 0;
  Real max_ = 0;
  Real increment_ = 1;
  int decimals_;
  char separator_ = '.';
};

// A radio group. The user's click goes through Click(); the program sets the index with
// SetItemIndex (no handler runs). A disabled group takes no click, and AcceptClick, when set,
// may refuse one: the group keeps its index and notifies, so a bound widget reverts.
class TRadioGroup : public TControl {
 public:
  TRadioGroup(std::string caption, std::vector<std::string> items)
      : caption_(std::move(caption)), items_(std::move(items)) {}
  const std::string& Caption() const { return caption_; }
  const std::vector<std::string>& Items() const { return items_; }
  int ItemIndex() const { return index_; }
  void SetItemIndex(int index);
  void Click(int index);

  std::function<bool()> AcceptClick;
  TNotifier OnClick;

 private:
  std::string caption_;
  std::vector<std::string> items_;
  int index_ = 0;
};

class TCheckBox : public TControl {
 public:
  explicit TCheckBox(std::string caption) : caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);  // by the program: no handler runs
  void Click();                   // by the user: toggles, then OnClick

  TNotifier OnClick;

 private:
  std::string caption_;
  bool checked_ = false;
};

// A drop-down list without free text.
class TComboBox : public TControl {
 public:
  explicit TComboBox(std::vector<std::string> items) : items_(std::move(items)) {}
  const std::vector<std::string>& Items() const { return items_; }
  int ItemIndex() const { return index_; }
  void SetItemIndex(int index);
  std::string Text() const;
  void Select(int index);  // by the user: then OnSelect

  TNotifier OnSelect;

 private:
  std::vector<std::string> items_;
  int index_ = -1;
};

// A page control without tabs: only the page index matters.
class TPageControl : public TControl {
 public:
  explicit TPageControl(int pageCount) : pageCount_(pageCount) {}
  int PageCount() const { return pageCount_; }
  int PageIndex() const { return index_; }
  void SetPageIndex(int index);

 private:
  int pageCount_;
  int index_ = 0;
};

// Result views.

class TChartSeries {
 public:
  explicit TChartSeries(std::string title) : title_(std::move(title)) {}
  const std::string& Title() const { return title_; }  // legend title
  void SetTitle(const std::string& title);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Whether the series belongs to the chart as it stands: its legend has an entry for it. A
  // series drawn only for some inputs is listed only when it is drawn.
  bool Listed() const { return listed_; }
  void SetListed(bool listed);
  void AddXY(double x, double y) {
    xs_.push_back(x);
    ys_.push_back(y);
  }
  void Clear();
  // The points become (xs[i], ys[i]) in one copy, reusing the room of the points before.
  void SetPoints(const std::vector<double>& xs, const std::vector<double>& ys) {
    xs_ = xs;
    ys_ = ys;
  }
  int Count() const { return static_cast<int>(xs_.size()); }
  const std::vector<double>& Xs() const { return xs_; }
  const std::vector<double>& Ys() const { return ys_; }

  TNotifier Changed;  // title, visibility, listing, cleared

 private:
  std::string title_;
  bool visible_ = true;
  bool listed_ = true;
  std::vector<double> xs_;
  std::vector<double> ys_;
};

class TChartAxis {
 public:
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);
  TNotifier Changed;

 private:
  std::string title_;
};

class TChart : public TControl {
 public:
  explicit TChart(std::vector<std::string> seriesTitles);
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  TChartSeries& Series(int index) { return series_[index]; }
  const TChartSeries& Series(int index) const { return series_[index]; }
  TChartAxis LeftAxis;
  TChartAxis RightAxis;
  TChartAxis BottomAxis;
  bool LegendVisible() const { return legendVisible_; }
  void SetLegendVisible(bool visible);
  void ClearSeries();  // every series emptied; each stays shown or hidden
  void NotifyDataChanged() const { DataChanged.Notify(); }
  // The decimal separator of the chart's axis and data labels: the user's.
  char DecimalSeparator() const { return separator_; }
  void SetDecimalSeparator(char separator) { separator_ = separator; }

  TNotifier DataChanged;  // points were appended

 private:
  std::vector<TChartSeries> series_;
  bool legendVisible_ = true;
  char separator_ = '.';
};

// A string grid: row 0 is the header row. The rows below it are either the grid's own cells or
// a table it shares with the one who keeps it (ShowRows), so that ten thousand rows are shown
// without copying a cell; writing a shared row's cell first takes a copy of the table.
class TStringGrid : public TControl {
 public:
  TStringGrid(int colCount, int rowCount);
  int ColCount() const { return static_cast<int>(header_.size()); }
  int RowCount() const { return rowCount_; }
  void SetRowCount(int rowCount);
  const std::string& Cell(int col, int row) const {
    if (row == 0) return header_[col];
    const std::vector<std::string>& body = Body();
    const std::size_t index = static_cast<std::size_t>(row - 1) * header_.size() + col;
    return index < body.size() ? body[index] : empty_;
  }
  void SetCell(int col, int row, std::string text);
  // Rows 1.. become `rows`: row after row, ColCount() cells each. The row count follows.
  void ShowRows(std::shared_ptr<const std::vector<std::string>> rows);
  int ColWidth(int col) const { return widths_[col]; }
  void SetColWidth(int col, int width);
  void ClearCells();  // rows 1.. emptied; row 0 and the row count stay
  void NotifyDataChanged() const { DataChanged.Notify(); }

  TNotifier DataChanged;  // cells or row count changed

 private:
  const std::vector<std::string>& Body() const { return shared_ ? *shared_ : own_; }
  void TakeOwnCopy();  // a shared table becomes the grid's own cells

  std::vector<std::string> header_;
  // The cells of rows 1.., row after row; cells past the end are empty.
  std::vector<std::string> own_;
  std::shared_ptr<const std::vector<std::string>> shared_;  // when set, in place of own_
  std::string empty_;
  std::vector<int> widths_;
  int rowCount_;
};

// A read-only summary memo, with its main answer: the line a user looks for first, shown
// apart from the lines and above them.
class TMemo : public TControl {
 public:
  const std::vector<std::string>& Lines() const { return lines_; }
  void Add(const std::string& line);
  const std::string& Answer() const { return answer_; }
  void SetAnswer(const std::string& answer);
  void Clear();  // the lines and the answer

 private:
  std::vector<std::string> lines_;
  std::string answer_;
};

}  // namespace lumivar
