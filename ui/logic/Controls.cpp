/*
 * Implements toolkit-free controls that hold their own state and announce changes through
 * TNotifier slots. Most setters compare before storing and notify Changed only on a real
 * difference, so setting the same value twice is silent. The Click and Select methods also fire
 * OnClick or OnSelect, which plain setters never do. TSpinEdit keeps its text as the truth and
 * parses it on demand, clamping only in SetValue, StepBy and FocusLost. TStringGrid keeps row 0 in
 * header_ and the body either in a shared vector from ShowRows or in its own copy, made on the
 * first write.
 */
#include "ui/logic/Controls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/Format.h"

namespace lumivar {

// Ids count up from nextId_ and are never reused, so a stale id cannot remove a newer slot.
int TNotifier::Connect(Slot slot) {
  slots_.emplace_back(nextId_, std::move(slot));
  return nextId_++;
}

// Removes every slot with that id; an unknown id leaves the list unchanged.
void TNotifier::Disconnect(int id) {
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                              [id](const auto& entry) { return entry.first == id; }),
               slots_.end());
}

void TNotifier::Notify() const {
  // A slot may connect or disconnect others; iterate over a copy.
  const auto slots = slots_;
  // A slot disconnected by an earlier one during this Notify still runs, since it is in the copy.
  for (const auto& entry : slots) entry.second();
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Changed.Notify();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Changed.Notify();
}

void TLabel::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Changed.Notify();
}

// --- TSpinEdit ---------------------------------------------------------------------------

bool IsDecimalMark(char c) { return c == '.' || c == ','; }

// Changed and TextChanged fire, in that order, only when the text really differs.
void TSpinEdit::AssignText(const std::string& text) {
  if (text_ == text) return;
  text_ = text;
  Changed.Notify();
  TextChanged.Notify();
}

void TSpinEdit::SetText(const std::string& text) { AssignText(text); }

// Infinities and NaN ("inf", "nan" pasted in) are no numbers an entry can hold. The entries
// have no thousands separators, so "." and "," both mean the decimal separator: a value typed
// in another locale's habit is read as meant, not as a number ten thousand times larger.
bool TSpinEdit::Parse(const std::string& text, Real& value) const {
  // Both marks become the entry's own separator: with separator '.', "1,5" reads as 1.5.
  std::string local = text;
  for (char& c : local)
    if (IsDecimalMark(c)) c = separator_;
  return ParseNumber(local, separator_, value) && std::isfinite(value);
}

Real TSpinEdit::Value() {
  // An empty or all-space entry is refilled with min_, and that refill notifies listeners.
  if (text_.find_first_not_of(' ') == std::string::npos) {
    SetValue(min_);
    return min_;
  }
  Real value = 0;
  // Unreadable text yields min_ but is left as typed, so the user can still correct it.
  if (!Parse(text_, value)) return min_;
  return value;
}

// Typed text is not clamped until the entry loses the focus, so a long row of digits must not
// overflow the conversion.
int TSpinEdit::IntValue() {
  const double value = static_cast<double>(Value());
  constexpr double lowest = std::numeric_limits<int>::min();
  constexpr double highest = std::numeric_limits<int>::max();
  // "99999999999" clamps to 2147483647 before rounding instead of overflowing the cast.
  return static_cast<int>(std::lround(std::clamp(value, lowest, highest)));
}

void TSpinEdit::SetValue(Real value) {
  // The stored text always lies within min_ .. max_ and carries decimals_ decimals.
  value = std::clamp(value, min_, max_);
  AssignText(FormatDecimals(value, decimals_, separator_));
}

void TSpinEdit::SetMinValue(Real min) {
  min_ = min;
  // Raising max_ keeps min_ <= max_; the current text is then clamped into the new range.
  if (max_ < min_) max_ = min_;
  SetValue(Value());
  Changed.Notify();
}

void TSpinEdit::SetMaxValue(Real max) {
  max_ = max;
  if (min_ > max_) min_ = max_;
  SetValue(Value());
  Changed.Notify();
}

void TSpinEdit::SetIncrement(Real increment) {
  increment_ = increment;
  Changed.Notify();
}

void TSpinEdit::StepBy(int steps) {
  if (Unreadable()) return;
  SetValue(Value() + steps * increment_);
}

void TSpinEdit::FocusLost() {
  if (Unreadable()) return;
  SetValue(Value());
}

// Typed text takes the shape of a number as it grows: a sign, digits with decimal marks, then
// an exponent ("e" or "E" after a digit, a sign, digits).
bool TSpinEdit::AcceptsTyping(const std::string& text) const {
  // Without an 'e' or 'E', find_first_of gives npos, which the min turns into text.size().
  const std::size_t exponent = std::min(text.find_first_of("eE"), text.size());
  bool digit = false;
  for (std::size_t i = 0; i < exponent; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
      continue;
    }
    if ((c == '-' || c == '+') && i == 0) continue;
    // More than one mark passes here; Problem() reports the extra marks afterwards.
    if (IsDecimalMark(c) && decimals_ > 0) continue;
    return false;
  }
  if (exponent == text.size()) return true;
  // A partial exponent such as "1e" passes, but "e5" has no digit before its 'e' and is refused.
  if (!digit) return false;
  for (std::size_t i = exponent + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') continue;
    if ((c == '-' || c == '+') && i == exponent + 1) continue;
    return false;
  }
  return true;
}

TSpinEdit::TProblem TSpinEdit::Problem() const {
  // Extra decimal marks are reported first, so "1.2.3e" gives DecimalMarks, not Exponent.
  if (std::count_if(text_.begin(), text_.end(), IsDecimalMark) > 1) return TProblem::DecimalMarks;
  Real ignored = 0;
  // An exponent that parses to infinity, such as 1e999, fails Parse at its isfinite check.
  if (text_.find_first_of("eE") != std::string::npos && !Parse(text_, ignored))
    return TProblem::Exponent;
  return TProblem::None;
}

const char* TSpinEdit::ProblemText() const {
  switch (Problem()) {
    case TProblem::DecimalMarks:
      return "Not a number: more than one decimal separator.\n"
             "Write the number without thousands separators.";
    case TProblem::Exponent:
      return "Not a number: the exponent is unfinished or too large.\n"
             "Write it as in 1e3 or 2.5E-4.";
    case TProblem::None:
      break;
  }
  return "";
}

// --- choices -----------------------------------------------------------------------------

void TRadioGroup::SetItemIndex(int index) {
  if (index_ == index) return;
  index_ = index;
  Changed.Notify();
}

void TRadioGroup::Click(int index) {
  // A refused click notifies Changed with the index unchanged, so listeners see the kept choice
  // again.
  if (!enabled_ || (AcceptClick && !AcceptClick())) {
    Changed.Notify();
    return;
  }
  SetItemIndex(index);
  // OnClick fires even when the clicked item was already selected.
  OnClick.Notify();
}

void TCheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Changed.Notify();
}

void TCheckBox::Click() {
  SetChecked(!checked_);
  OnClick.Notify();
}

void TComboBox::SetItemIndex(int index) {
  if (index_ == index) return;
  index_ = index;
  Changed.Notify();
}

std::string TComboBox::Text() const {
  // An index of -1 or one past the items gives empty text.
  if (index_ < 0 || index_ >= static_cast<int>(items_.size())) return {};
  return items_[index_];
}

void TComboBox::Select(int index) {
  // OnSelect fires even when the index did not change.
  SetItemIndex(index);
  OnSelect.Notify();
}

void TPageControl::SetPageIndex(int index) {
  if (index_ == index) return;
  index_ = index;
  Changed.Notify();
}

// --- result views ------------------------------------------------------------------------

void TChartSeries::SetTitle(const std::string& title) {
  if (title_ == title) return;
  title_ = title;
  Changed.Notify();
}

void TChartSeries::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Changed.Notify();
}

void TChartSeries::SetListed(bool listed) {
  if (listed_ == listed) return;
  listed_ = listed;
  Changed.Notify();
}

// Notifies even when the series was already empty.
void TChartSeries::Clear() {
  xs_.clear();
  ys_.clear();
  Changed.Notify();
}

void TChartAxis::SetTitle(const std::string& title) {
  if (title_ == title) return;
  title_ = title;
  Changed.Notify();
}

TChart::TChart(std::vector<std::string> seriesTitles) {
  for (auto& title : seriesTitles) series_.emplace_back(std::move(title));
}

void TChart::SetLegendVisible(bool visible) {
  if (legendVisible_ == visible) return;
  legendVisible_ = visible;
  Changed.Notify();
}

// Each series notifies its own listeners once.
void TChart::ClearSeries() {
  for (auto& series : series_) series.Clear();
}

// Row 0 lives in header_; every column starts 64 wide, and the body holds rowCount - 1 rows.
TStringGrid::TStringGrid(int colCount, int rowCount)
    : header_(colCount), widths_(colCount, 64), rowCount_(rowCount) {}

// Copy-on-write: shared rows are copied into own_ before the first change.
void TStringGrid::TakeOwnCopy() {
  if (!shared_) return;
  own_ = *shared_;
  shared_.reset();
}

void TStringGrid::SetRowCount(int rowCount) {
  if (rowCount == rowCount_) return;
  // With 3 columns and rowCount 4 the body holds 9 cells; it is only cut when shrinking.
  const std::size_t cells = static_cast<std::size_t>(std::max(rowCount - 1, 0)) * header_.size();
  // Rows cut off now must come back empty.
  if (cells < Body().size()) {
    TakeOwnCopy();
    own_.resize(cells);
  }
  rowCount_ = rowCount;
  DataChanged.Notify();
}

void TStringGrid::SetCell(int col, int row, std::string text) {
  // Header cells are written without any notification.
  if (row == 0) {
    header_[col] = std::move(text);
    return;
  }
  TakeOwnCopy();
  const std::size_t index = static_cast<std::size_t>(row - 1) * header_.size() + col;
  // Writing past own_'s end grows it to the whole body, e.g. 9 cells for 3 columns and 4 rows.
  if (index >= own_.size()) own_.resize(static_cast<std::size_t>(rowCount_ - 1) * header_.size());
  own_[index] = std::move(text);
}

void TStringGrid::ShowRows(std::shared_ptr<const std::vector<std::string>> rows) {
  own_.clear();
  shared_ = std::move(rows);
  // 12 shared cells over 3 columns give 5 rows, the header included.
  rowCount_ = 1 + static_cast<int>(shared_->size() / header_.size());
  DataChanged.Notify();
}

void TStringGrid::SetColWidth(int col, int width) {
  widths_[col] = width;
  Changed.Notify();
}

void TStringGrid::ClearCells() {
  // Keeps rowCount_ and the header; only the body cells go.
  shared_.reset();
  own_.clear();
  DataChanged.Notify();
}

void TMemo::Add(const std::string& line) {
  lines_.push_back(line);
  Changed.Notify();
}

void TMemo::SetAnswer(const std::string& answer) {
  if (answer_ == answer) return;
  answer_ = answer;
  Changed.Notify();
}

void TMemo::Clear() {
  // Notifies only when there is something to clear.
  if (lines_.empty() && answer_.empty()) return;
  lines_.clear();
  answer_.clear();
  Changed.Notify();
}

}  // namespace lumivar
