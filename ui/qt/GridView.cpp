#include "ui/qt/GridView.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "ui/qt/Binding.h"

namespace lumivar {
namespace {
// The frame and header lines; the cell lines take the platform's inactive-caption blue-grey.
const char* const GridStyle =
    "QTableView { border: 1px solid rgb(127,157,185); gridline-color: rgb(191,205,219);"
    " selection-background-color: rgb(49,106,197); }"
    "QHeaderView::section { background: rgb(240,240,240); border: 0px;"
    " border-right: 1px solid rgb(127,157,185); border-bottom: 1px solid rgb(127,157,185);"
    " padding: 1px 3px; }";

// The widths of texts made of a few ASCII characters, the numbers of a column, from each
// character's advance and each neighbouring pair's kerning, each measured once: shaping every
// cell of a table of 10001 rows would take several times as long as its calculation. A text
// with other characters is measured whole.
class TextWidths {
 public:
  explicit TextWidths(const QFont& font) : metrics_(font) {}

  double Width(const std::string& text) {
    double width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= Ascii) return metrics_.horizontalAdvance(QString::fromStdString(text));
      width += Advance(c);
      if (i > 0) width += Kerning(static_cast<unsigned char>(text[i - 1]), c);
    }
    return width;
  }

 private:
  static constexpr int Ascii = 128;
  static constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();

  double Advance(unsigned char c) {
    if (advance_.empty()) advance_.assign(Ascii, Unknown);
    double& advance = advance_[c];
    if (std::isnan(advance)) advance = metrics_.horizontalAdvance(QChar::fromLatin1(char(c)));
    return advance;
  }
  // What the pair's shaped width differs from the sum of its two advances.
  double Kerning(unsigned char a, unsigned char b) {
    if (kerning_.empty()) kerning_.assign(static_cast<std::size_t>(Ascii) * Ascii, Unknown);
    double& kerning = kerning_[static_cast<std::size_t>(a) * Ascii + b];
    if (std::isnan(kerning)) {
      const char pair[] = {char(a), char(b)};
      kerning = metrics_.horizontalAdvance(QString::fromLatin1(pair, 2)) - Advance(a) - Advance(b);
    }
    return kerning;
  }

  QFontMetricsF metrics_;
  std::vector<double> advance_;  // both filled on first use
  std::vector<double> kerning_;
};
}  // namespace

GridModel::GridModel(TStringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
  Subscribe(this, grid_.DataChanged, [this] {
    beginResetModel();
    endResetModel();
  });
}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, grid_.RowCount() - 1);
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.ColCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return QString::fromStdString(grid_.Cell(index.column(), index.row() + 1));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < static_cast<int>(shownHeaders_.size()) && !shownHeaders_[section].isEmpty())
    return shownHeaders_[section];
  return headerText(section);
}

QString GridModel::headerText(int section) const {
  return QString::fromStdString(grid_.Cell(section, 0));
}

void GridModel::setShownHeader(int section, const QString& text) {
  if (static_cast<int>(shownHeaders_.size()) <= section) shownHeaders_.resize(section + 1);
  if (shownHeaders_[section] == text) return;
  shownHeaders_[section] = text;
  emit headerDataChanged(Qt::Horizontal, section, section);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
}

GridView::GridView(TStringGrid& grid, int rowHeight, QWidget* parent)
    : QTableView(parent), model_(new GridModel(grid, this)) {
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table in one press, as it leaves any other control; the arrow keys move
  // within it.
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);  // a cell clips its text, like a string grid
  setStyleSheet(GridStyle);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  if (rowHeight > 0) verticalHeader()->setDefaultSectionSize(rowHeight);
  verticalHeader()->setMinimumSectionSize(std::min(rowHeight > 0 ? rowHeight : 18, 18));
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  applyColumnWidths();
  Subscribe(this, grid.Changed, [this] { applyColumnWidths(); });
  Subscribe(this, grid.DataChanged, [this] { applyColumnWidths(); });
}

namespace {
// The header's padding and line (style sheet).
constexpr int HeaderPadding = 3 + 3 + 1 + 4;

int WidestLine(const QString& text, const QFontMetrics& metrics) {
  int widest = 0;
  for (const QString& line : text.split('\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// The text in two lines broken at the blank that makes the wider line narrowest; a text
// without blanks stays one line.
QString InTwoLines(const QString& text, const QFontMetrics& metrics) {
  QString best = text;
  int bestWidth = metrics.horizontalAdvance(text);
  for (int at = text.indexOf(' '); at > 0; at = text.indexOf(' ', at + 1)) {
    const QString broken = text.left(at) + '\n' + text.mid(at + 1);
    const int width = WidestLine(broken, metrics);
    if (width < bestWidth) {
      best = broken;
      bestWidth = width;
    }
  }
  return best;
}

// What the widest cell of the column needs without its margins; 0 for a column without text.
int CellsWidth(const TStringGrid& grid, int col, TextWidths& widths, const QFontMetrics& metrics) {
  // Only the longest texts can be the widest: the cells of a column are numbers of one form.
  std::size_t longest = 0;
  for (int row = 1; row < grid.RowCount(); ++row)
    longest = std::max(longest, grid.Cell(col, row).size());
  double widest = 0;
  const std::string* widestText = nullptr;
  for (int row = 1; row < grid.RowCount(); ++row) {
    const std::string& text = grid.Cell(col, row);
    if (text.size() + 1 < longest || text.empty()) continue;
    const double textWidth = widths.Width(text);
    if (textWidth > widest) {
      widest = textWidth;
      widestText = &text;
    }
  }
  if (!widestText) return 0;
  // The widest text shaped whole as well, should the font shape more than pairs.
  const int shaped = metrics.horizontalAdvance(QString::fromStdString(*widestText));
  return std::max(static_cast<int>(std::ceil(widest)), shaped);
}
}  // namespace

void GridView::setFitWidth(int width) {
  fitWidth_ = width;
  applyColumnWidths();
}

// Each column takes its own width, or more where its header or a cell needs more: a clipped
// number would read as another number. Where the columns together would be wider than the
// panel may be, a header wider than its column's numbers goes in two lines and each column
// takes what its numbers and its header need, so that no table needs scrolling sideways.
void GridView::applyColumnWidths() {
  const TStringGrid& grid = model_->grid();
  const QFontMetrics headerMetrics(horizontalHeader()->font());
  // The cell's margins (the item delegate's).
  const int cellPadding =
      2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
  const QFontMetrics cellMetrics(font());
  TextWidths cellWidths(font());
  const int columns = grid.ColCount();
  std::vector<int> cells(columns);
  std::vector<QString> headers(columns);
  std::vector<int> widths(columns);
  int total = 0;
  for (int col = 0; col < columns; ++col) {
    const int text = CellsWidth(grid, col, cellWidths, cellMetrics);
    cells[col] = text > 0 ? text + cellPadding : 0;
    headers[col] = model_->headerText(col);
    widths[col] = std::max({grid.ColWidth(col), cells[col],
                            headerMetrics.horizontalAdvance(headers[col]) + HeaderPadding});
    total += widths[col];
  }
  const int room = fitWidth_ - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
  if (fitWidth_ > 0 && total > room) {
    for (int col = 0; col < columns; ++col) {
      if (headerMetrics.horizontalAdvance(headers[col]) + HeaderPadding <= cells[col]) continue;
      headers[col] = InTwoLines(headers[col], headerMetrics);
      widths[col] = std::max(cells[col], WidestLine(headers[col], headerMetrics) + HeaderPadding);
    }
  }
  for (int col = 0; col < columns; ++col) {
    model_->setShownHeader(col, headers[col]);
    setColumnWidth(col, widths[col]);
  }
  updateGeometries();
}

int GridView::naturalWidth() const {
  int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  for (int col = 0; col < model_->columnCount(); ++col) width += columnWidth(col);
  return width;
}

QString GridView::selectionText() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return {};
  std::map<int, std::map<int, QString>> cells;  // row -> column -> text
  int firstCol = selected.first().column();
  int lastCol = firstCol;
  for (const QModelIndex& index : selected) {
    cells[index.row()][index.column()] = index.data().toString();
    firstCol = std::min(firstCol, index.column());
    lastCol = std::max(lastCol, index.column());
  }
  QStringList lines;
  bool wholeColumns = true;
  for (int col = firstCol; col <= lastCol; ++col)
    wholeColumns = wholeColumns && selectionModel()->isColumnSelected(col, QModelIndex());
  auto line = [&](auto cellText) {
    QStringList fields;
    for (int col = firstCol; col <= lastCol; ++col) fields << cellText(col);
    lines << fields.join('\t');
  };
  if (wholeColumns) line([this](int col) { return model_->headerText(col); });
  for (const auto& [row, columns] : cells)
    line([&columns = columns](int col) {
      auto it = columns.find(col);
      return it == columns.end() ? QString() : it->second;
    });
  return lines.join('\n') + '\n';
}

void GridView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QApplication::clipboard()->setText(selectionText());
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace lumivar
