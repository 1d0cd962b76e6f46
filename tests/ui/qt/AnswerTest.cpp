// Where the eye is: a typed exponent reaches the calculation as typed, each output's main answer
// stands above its chart whole on a laptop screen, nothing moves when an option is ticked, the
// scene's entries stand in one column, and a stale result is saved only after a question.
#include <qcustomplot.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "WindowFixture.h"
#include "ui/logic/OutputTable.h"
#include "ui/qt/ChartFormat.h"
#include "ui/qt/ChartView.h"
#include "ui/qt/GridView.h"

namespace lumivar::testing {
namespace {

// Typed as a user types, key by key: the entry shows what was typed, Calculate reads the number
// it means, and leaving it writes the same number in full. An unfinished exponent is marked.
TEST_F(WindowTest, ATypedExponentIsTheNumberTyped) {
  typeInto("seTS", "1e3");
  EXPECT_EQ(entryText("seTS"), "1e3");
  calculate();
  EXPECT_EQ(form_->LastInputs().Spectral.Source.SourceTemperature, 1000);
  EXPECT_EQ(form_->mSR.Lines().front(), "Source Temperature = 1000.000 K");
  leaveEntry();
  EXPECT_EQ(entryText("seTS"), "1000.00000");

  typeInto("seTbg", "2,5E2");
  leaveEntry();
  EXPECT_EQ(entryText("seTbg"), "250.00000");

  typeInto("seTS", "1e");
  EXPECT_EQ(entryText("seTS"), "1e");
  EXPECT_FALSE(entry("seTS")->toolTip().isEmpty());
  BoxSeen box;
  expectMessageBox(box);
  calculate();
  EXPECT_EQ(box.text, "Incorrect value for Source Temperature");
  leaveEntry();
  EXPECT_EQ(entryText("seTS"), "1e");
}

// On a 1366 x 768 laptop each output's main answer shows whole above its chart, without
// scrolling: with the grey scene and with curve files, and the object temperature with a photon
// radiance read.
TEST_F(WindowTest, TheMainAnswerShowsWithoutScrollingOnALaptopScreen) {
  window_->showInside(QRect(0, 0, 1366, 768));
  auto expectAnswerInView = [this](int output) {
    settleLayout();
    QLabel* answer = window_->resultView(output)->answer();
    ASSERT_FALSE(answer->text().isEmpty());
    EXPECT_TRUE(answer->isVisible());
    QWidget* root = window_->centralWidget();
    const QRect shown(answer->mapTo(root, QPoint(0, 0)), answer->size());
    EXPECT_TRUE(root->rect().contains(shown));
    EXPECT_GE(answer->contentsRect().width(),
              answer->fontMetrics().horizontalAdvance(answer->text()))
        << answer->text().toStdString();
    for (const char* scroller : {"inputScroller", "windowScroller"}) {
      auto* area = window_->findChild<QScrollArea*>(QString::fromLatin1(scroller));
      EXPECT_EQ(area->verticalScrollBar()->value(), 0) << scroller;
    }
  };
  for (bool curves : {false, true}) {
    if (curves) {
      ASSERT_TRUE(chooseSceneCurves());
    }
    clickRadio("rgDet", 1);
    for (int output : {0, 1, 2, 3}) {
      SCOPED_TRACE((curves ? "curves, output " : "grey, output ") + std::to_string(output));
      clickRadio("rgCalc", output);
      calculate();
      expectAnswerInView(output);
    }
  }
  SCOPED_TRACE("the sensor signal");
  clickRadio("rgCalc", OutputItemOf(TOutputKind::SensorSignal));
  calculate();
  expectAnswerInView(static_cast<int>(TOutputKind::SensorSignal));
  clickRadio("rgCalc", static_cast<int>(TOutputKind::ObjectTemperature));
  SCOPED_TRACE("a photon radiance read");
  clickRadio("rgBasis", 1);
  clickRadio("rgReading", 1);
  calculate();
  expectAnswerInView(3);
  // The budget's columns, with the radiance's long units, fit the table's panel.
  GridView* budget = window_->resultView(3)->table();
  EXPECT_LE(budget->naturalWidth(), budget->width());
  EXPECT_EQ(budget->horizontalScrollBar()->maximum(), 0);
}

// Ticking the automatic range (which shows the threshold) moves and resizes nothing, on the
// laptop screen and on a large one.
TEST_F(WindowTest, TickingAnOptionMovesNothing) {
  for (const QRect& screen : {QRect(0, 0, 1366, 768), QRect(0, 0, 1920, 1040)}) {
    SCOPED_TRACE(screen.width());
    window_->showInside(screen);
    settleLayout();
    auto places = [this] {
      std::vector<std::pair<std::string, QRect>> shown;
      for (QWidget* w : window_->centralWidget()->findChildren<QWidget*>())
        if (w->isVisible() && !w->objectName().isEmpty())
          shown.emplace_back(w->objectName().toStdString(),
                             QRect(w->mapTo(window_.get(), QPoint(0, 0)), w->size()));
      return shown;
    };
    const auto before = places();
    QTest::mouseClick(widget<QCheckBox>("cbAutoLimits"), Qt::LeftButton, {}, QPoint(8, 8));
    settleLayout();
    ASSERT_TRUE(widget<QWidget>("comboThreshold")->isVisible());
    auto after = places();
    after.erase(std::remove_if(after.begin(), after.end(),
                               [](const auto& w) {
                                 return w.first == "comboThreshold" || w.first == "lblThreshold";
                               }),
                after.end());
    EXPECT_EQ(after, before);
    auto* window = window_->findChild<QScrollArea*>(QStringLiteral("windowScroller"));
    EXPECT_EQ(window->horizontalScrollBar()->maximum(), 0);
    QTest::mouseClick(widget<QCheckBox>("cbAutoLimits"), Qt::LeftButton, {}, QPoint(8, 8));
  }
}

// The entries of the source, the background and the path stand in one column.
TEST_F(WindowTest, TheScenesEntriesStandInOneColumn) {
  const int left = entry("seTS")->mapTo(window_.get(), QPoint(0, 0)).x();
  for (const char* name : {"seE", "seTbg", "sePathTau", "sePathT"})
    EXPECT_EQ(entry(name)->mapTo(window_.get(), QPoint(0, 0)).x(), left) << name;
}

// A refused Calculate leaves the earlier result on screen, greyed: Save As asks first, in the
// save dialog's place, and Cancel writes nothing.
TEST_F(WindowTest, AStaleResultIsSavedOnlyAfterAQuestion) {
  calculate();
  QLabel* answer = view(TOutputKind::SpectralRadiance)->answer();
  const QColor fresh = answer->palette().color(QPalette::WindowText);
  typeInto("seTS", "1.000,5");
  BoxSeen refusal;
  expectMessageBox(refusal);
  calculate();
  EXPECT_NE(answer->palette().color(QPalette::WindowText), fresh);
  bool asked = false;
  expectModal([&asked](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    asked = true;
    EXPECT_EQ(box->text().toStdString(), TFMain::StaleSaveText());
    EXPECT_NE(box->button(QMessageBox::Save), nullptr);
    box->button(QMessageBox::Cancel)->click();
  });
  bool dialog = false;
  SaveDialogFunction saved = SaveDialog();
  SaveDialog() = [&dialog](const SaveDialogRequest&) {
    dialog = true;
    return QString();
  };
  QTest::mouseClick(view(TOutputKind::SpectralRadiance)->saveButton(), Qt::LeftButton);
  SaveDialog() = saved;
  EXPECT_TRUE(asked);
  EXPECT_FALSE(dialog);
}

// The charts as drawn: the responsivity's band lies under the curve it would tint, the right
// axis draws no second grid, a scene curve's legend entry is a line like the curve, the
// object temperature's ticks keep their three decimals, and the tooltip is a few short lines.
TEST_F(WindowTest, ChartsDrawTheBandUnderTheCurveAndOneGrid) {
  clickRadio("rgDet", 1);
  ASSERT_TRUE(chooseSceneCurves());
  calculate();
  ChartView& chart = *view(TOutputKind::SpectralRadiance)->chartView();
  EXPECT_LT(chart.plottable(ResponsivitySeries)->layer()->index(),
            chart.plottable(ValueSeries)->layer()->index());
  EXPECT_LT(chart.plottable(ResponsivitySeries)->layer()->index(),
            chart.plottable(EmissivitySeries)->layer()->index());
  EXPECT_TRUE(chart.axis(AxisId::Left)->grid()->visible());
  EXPECT_FALSE(chart.axis(AxisId::Right)->grid()->visible());
  EXPECT_FALSE(chart.legendSettings().squareSymbols);
  for (const QString& line : chart.plot()->toolTip().split('\n'))
    EXPECT_LE(line.size(), 80) << line.toStdString();

  const QString ticks =
      view(TOutputKind::ObjectTemperature)->chartView()->axisSettings(AxisId::Bottom).labelFormat;
  EXPECT_EQ(FormatByPattern(0.875, ticks, '.'), "0.875");
  EXPECT_EQ(FormatByPattern(0.975, ticks, '.'), "0.975");
}

}  // namespace
}  // namespace lumivar::testing
