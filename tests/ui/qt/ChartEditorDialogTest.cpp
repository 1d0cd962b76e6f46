// The "Edit Graph" dialog as a whole: reached from each result view's link, bound to that
// view's chart, usable on an empty chart, pages that follow each other's changes, and the tab
// under the mouse highlighted.
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableView>

#include "ChartEditorFixture.h"
#include "ui/qt/charteditor/ChartEditorDataPage.h"
#include "ui/qt/charteditor/ChartEditorFormatPage.h"
#include "ui/qt/charteditor/ChartEditorSeriesPage.h"
#include "ui/qt/charteditor/ChartEditorTabBar.h"

namespace lumivar::testing {
namespace {

using Output = TOutputKind;

TEST_F(ChartEditorTest, EachEditGraphLinkOpensTheEditorOnItsOwnChart) {
  const Output outputs[] = {Output::SpectralRadiance, Output::RadianceTemperature,
                            Output::IrradianceDistribution};
  for (Output output : outputs) {
    SCOPED_TRACE(static_cast<int>(output));
    clickRadio("rgCalc", static_cast<int>(output));
    ChartView* bound = nullptr;
    QString title;
    bool modal = false;
    expectModal([&](QWidget* w) {
      auto* editor = qobject_cast<ChartEditorDialog*>(w);
      ASSERT_NE(editor, nullptr) << "expected the chart editor";
      bound = &editor->view();
      title = editor->windowTitle();
      modal = editor->isModal();
      editor->reject();
    });
    QLabel* link = view(output)->editGraphLink();
    ASSERT_TRUE(link->isVisible());
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    EXPECT_EQ(bound, &chart(output));
    EXPECT_EQ(title, "Edit Graph");
    EXPECT_TRUE(modal);
  }
}

TEST_F(ChartEditorTest, EveryPageOpensOnAnEmptyChart) {
  ChartEditorDialog& editor = openEditor(Output::IrradianceDistribution);
  for (ChartEditorPage* page : editor.findChildren<ChartEditorPage*>()) {
    SCOPED_TRACE(page->metaObject()->className());
    editor.showPage(page);
    EXPECT_TRUE(page->isVisible());
  }
  EXPECT_EQ(control<QTableView>("dataTable")->model()->rowCount(), 0);
  EXPECT_EQ(control<QLabel>("dataCount")->text(), "0 points");
  EXPECT_EQ(control<QListWidget>("seriesList")->count(), 3);
}

TEST_F(ChartEditorTest, EditorWorksOnAChartWithoutSeries) {
  TChart bare({});
  ChartView view(bare);
  ChartEditorDialog editor(view);
  editor.show();
  for (ChartEditorPage* page : editor.findChildren<ChartEditorPage*>()) editor.showPage(page);
  EXPECT_FALSE(editor.page<ChartEditorFormatPage>()->isEnabled());
  EXPECT_EQ(editor.page<ChartEditorDataPage>()->findChild<QTableView*>()->model()->rowCount(), 0);
}

TEST_F(ChartEditorTest, PagesShowWhatOtherPagesChanged) {
  useRectangularResponsivity();
  calculate();
  openEditor(Output::SpectralRadiance);
  showPage<ChartEditorSeriesPage>();
  control<QListWidget>("seriesList")->setCurrentRow(1);
  type("seriesTitle", "Detector");
  choose("seriesKind", static_cast<int>(SeriesKind::Line));

  showPage<ChartEditorFormatPage>();
  auto* chosen = control<QComboBox>("selectedSeries");
  EXPECT_EQ(chosen->currentIndex(), 1);  // the series selected in the list
  EXPECT_EQ(chosen->currentText(), "Detector");
  EXPECT_FALSE(control<QWidget>("formatFillColor")->isEnabled());  // a line now

  choose("selectedSeries", 0);
  showPage<ChartEditorSeriesPage>();
  EXPECT_EQ(control<QListWidget>("seriesList")->currentRow(), 0);
  EXPECT_EQ(control<QLineEdit>("seriesTitle")->text(), "Spectral Radiance");
}

TEST_F(ChartEditorTest, TabUnderTheMouseIsHighlighted) {
  ChartEditorDialog& editor = openEditor(Output::SpectralRadiance);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  ChartEditorTabBar* bar = editor.tabs()->hoverTabBar();
  EXPECT_EQ(bar->hoveredTab(), -1);
  for (int tab = 0; tab < bar->count(); ++tab) {
    // The mouse passing over the tab, as the window system reports it.
    const QPointF at = bar->tabRect(tab).center();
    QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    EXPECT_EQ(bar->hoveredTab(), tab);
  }
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(bar, &leave);
  EXPECT_EQ(bar->hoveredTab(), -1);
  // Every tab bar of the editor highlights, the nested ones too.
  EXPECT_EQ(editor.findChildren<QTabBar*>().size(),
            editor.findChildren<ChartEditorTabBar*>().size());
}

}  // namespace
}  // namespace lumivar::testing
