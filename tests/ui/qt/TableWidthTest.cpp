// The result tables show every header and every cell whole, with the platform's font: a column
// narrower than its text would cut a number into another number.
#include <QHeaderView>
#include <QScrollBar>

#include "WindowFixture.h"
#include "ui/qt/GridView.h"

namespace lumivar::testing {
namespace {

// Each line of the header plus its padding, a cell's text plus the cell's margins, fit the
// column; the header row is high enough for its lines.
void ExpectNothingClipped(GridView* table) {
  const QFontMetrics header(table->horizontalHeader()->font());
  const QFontMetrics cell(table->font());
  QAbstractItemModel* model = table->model();
  for (int col = 0; col < model->columnCount(); ++col) {
    const QString title = model->headerData(col, Qt::Horizontal).toString();
    const QStringList lines = title.split('\n');
    for (const QString& line : lines)
      EXPECT_GE(table->columnWidth(col), header.horizontalAdvance(line) + 6) << title.toStdString();
    EXPECT_GE(table->horizontalHeader()->height(), lines.size() * header.height())
        << title.toStdString();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QString text = model->index(row, col).data().toString();
      EXPECT_GE(table->columnWidth(col), cell.horizontalAdvance(text) + 4)
          << title.toStdString() << ": " << text.toStdString();
      if (table->columnWidth(col) < cell.horizontalAdvance(text) + 4) break;
    }
  }
}

TEST_F(WindowTest, TablesShowWholeHeadersAndCells) {
  struct Case {
    int scale;
    int output;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", output " + std::to_string(c.output));
    clickRadio("rgScale", c.scale);
    clickRadio("rgCalc", c.output);
    calculate();
    QApplication::processEvents();
    GridView* table = window_->resultView(c.output)->table();
    ExpectNothingClipped(table);
    // Every column within the panel: nothing to scroll sideways for.
    EXPECT_LE(table->naturalWidth(), table->width());
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
  }
}

// Before any calculation too, the irradiance table's long headers fit the panel, broken into
// two lines; copied whole columns keep each header in one line.
TEST_F(WindowTest, LongHeadersBreakInTwoLinesToFitThePanel) {
  clickRadio("rgCalc", 2);
  QApplication::processEvents();
  GridView* table = window_->resultView(2)->table();
  ExpectNothingClipped(table);
  EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(table->model()->headerData(3, Qt::Horizontal).toString(),
            QString::fromUtf8("Irradiance from\nBackground (W/m²)"));
  calculate();
  table->selectColumn(3);
  EXPECT_TRUE(table->selectionText().startsWith(
      QString::fromUtf8("Irradiance from Background (W/m²)\n0\n")));
}

}  // namespace
}  // namespace lumivar::testing
