// The tables: read straight from the TStringGrid, read-only, and Ctrl+C copies the selection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>

#include "QtTestApp.h"
#include "ui/qt/GridView.h"
#include "ui/qt/SidePanelSplitter.h"

namespace lumivar::testing {
namespace {

class GridViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    grid_.SetCell(0, 0, "X");
    grid_.SetCell(1, 0, "Y");
    grid_.SetColWidth(0, 60);
    grid_.SetColWidth(1, 130);
    grid_.SetRowCount(4);
    for (int row = 1; row < 4; ++row) {
      grid_.SetCell(0, row, std::to_string(row));
      grid_.SetCell(1, row, std::to_string(row * row));
    }
    grid_.NotifyDataChanged();
  }
  QApplication& app_ = TestApp();  // before any widget member
  TStringGrid grid_{2, 100};
  GridView view_{grid_, 18, nullptr};
};

TEST_F(GridViewTest, ShowsRowsBelowTheHeaderWithTheGridsWidths) {
  EXPECT_EQ(view_.model()->rowCount(), 3);
  EXPECT_EQ(view_.model()->headerData(1, Qt::Horizontal).toString(), "Y");
  EXPECT_EQ(view_.model()->index(2, 1).data().toString(), "9");
  EXPECT_EQ(view_.columnWidth(0), 60);
  EXPECT_EQ(view_.columnWidth(1), 130);
  EXPECT_EQ(view_.verticalHeader()->defaultSectionSize(), 18);
  EXPECT_FALSE(view_.model()->flags(view_.model()->index(0, 0)).testFlag(Qt::ItemIsEditable));
  grid_.SetRowCount(10002);
  EXPECT_EQ(view_.model()->rowCount(), 10001);
}

TEST_F(GridViewTest, CtrlCCopiesRangesAndWholeColumnsWithTheirHeader) {
  view_.selectionModel()->select(
      QItemSelection(view_.model()->index(0, 0), view_.model()->index(1, 1)),
      QItemSelectionModel::Select);
  QTest::keyClick(&view_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1\t1\n2\t4\n");

  view_.clearSelection();
  view_.selectColumn(1);
  EXPECT_EQ(view_.selectionText(), "Y\n1\n4\n9\n");
}

TEST(SidePanelSplitterTest, HotSpotCollapsesAndRestoresThePanel) {
  TestApp();
  QWidget host;
  host.resize(1000, 300);
  auto* splitter = new SidePanelSplitter(&host);
  splitter->resize(1000, 300);
  splitter->addWidget(new QWidget);
  auto* panel = new QWidget;
  splitter->setSidePanel(panel, 400);
  host.show();
  EXPECT_EQ(splitter->sizes().value(1), 400);
  EXPECT_EQ(panel->maximumWidth(), 400);
  auto* handle = static_cast<SidePanelHandle*>(splitter->handle(1));
  EXPECT_EQ(handle->width(), 7);
  QTest::mouseClick(handle, Qt::LeftButton, {}, handle->hotSpot().center());
  EXPECT_TRUE(splitter->panelCollapsed());
  QTest::mouseClick(handle, Qt::LeftButton, {}, handle->hotSpot().center());
  EXPECT_EQ(splitter->sizes().value(1), 400);
}

}  // namespace
}  // namespace lumivar::testing
