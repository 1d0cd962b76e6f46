// The result tables show every header and every cell whole, with the platform's font: a column
// narrower than its text would cut a number into another number.
#include <QHeaderView>

#include "WindowFixture.h"
#include "ui/qt/GridView.h"

namespace lumivar::testing {
namespace {

// The header's text plus its padding, a cell's text plus the cell's margins, fit the column.
void ExpectNothingClipped(GridView* table) {
  const QFontMetrics header(table->horizontalHeader()->font());
  const QFontMetrics cell(table->font());
  QAbstractItemModel* model = table->model();
  for (int col = 0; col < model->columnCount(); ++col) {
    const QString title = model->headerData(col, Qt::Horizontal).toString();
    EXPECT_GE(table->columnWidth(col), header.horizontalAdvance(title) + 6) << title.toStdString();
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
    ExpectNothingClipped(window_->resultView(c.output)->table());
  }
}

}  // namespace
}  // namespace lumivar::testing
