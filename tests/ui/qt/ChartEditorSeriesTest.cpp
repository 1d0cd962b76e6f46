// The series list of the chart editor: visibility, legend title and kind, and what of them a
// Calculate or a switch leaves alone.
#include <QListWidget>

#include "ChartEditorFixture.h"
#include "ui/qt/charteditor/ChartEditorSeriesPage.h"

namespace lumivar::testing {
namespace {

using Output = TOutputKind;

class ChartEditorSeriesTest : public ChartEditorTest {
 protected:
  QListWidget* list() { return control<QListWidget>("seriesList"); }
  void select(int series) { list()->setCurrentRow(series); }
};

TEST_F(ChartEditorSeriesTest, ListsEverySeriesWithItsTitleAndVisibility) {
  calculate();
  openEditor(Output::SpectralRadiance);
  showPage<ChartEditorSeriesPage>();
  ASSERT_EQ(list()->count(), 4);
  EXPECT_EQ(list()->item(0)->text(), "Spectral Radiance");
  EXPECT_EQ(list()->item(1)->text(), "Spectral Responsivity");
  EXPECT_EQ(list()->item(2)->text(), "Spectral Emissivity");
  EXPECT_EQ(list()->item(3)->text(), "Path Transmittance");
  // Uniform responsivity, grey emissivity, no path: Calculate hid all but the result.
  EXPECT_EQ(list()->item(0)->checkState(), Qt::Checked);
  for (int row = 1; row < 4; ++row) EXPECT_EQ(list()->item(row)->checkState(), Qt::Unchecked);
  // Only the title and the kind can be edited: no buttons to add, delete, clone or reorder.
  EXPECT_TRUE(editor_->page<ChartEditorSeriesPage>()->findChildren<QAbstractButton*>().isEmpty());
}

TEST_F(ChartEditorSeriesTest, RenamedSeriesKeepsItsLegendTitleThroughCalculateAndSwitches) {
  openEditor(Output::RadianceTemperature);
  showPage<ChartEditorSeriesPage>();
  select(0);
  // The title shows as it stands, trailing blanks included.
  EXPECT_EQ(control<QLineEdit>("seriesTitle")->text(), "Radiance Temperature      ");
  type("seriesTitle", "Brightness temperature");

  EXPECT_EQ(form_->chRT.Series(0).Title(), "Brightness temperature");
  EXPECT_EQ(chart(Output::RadianceTemperature).seriesTitle(0), "Brightness temperature");
  EXPECT_EQ(list()->item(0)->text(), "Brightness temperature");
  EXPECT_EQ(list()->item(0)->checkState(), Qt::Checked);  // renaming leaves the check box

  clickRadio("rgCalc", 1);
  useRectangularResponsivity();
  calculate();
  clickRadio("rgT", 1);
  calculate();
  EXPECT_EQ(form_->chRT.Series(0).Title(), "Brightness temperature");
  EXPECT_EQ(form_->chRT.Series(1).Title(), "Spectral Responsivity");
}

TEST_F(ChartEditorSeriesTest, ChangedKindKeepsTheDataAndSurvivesCalculate) {
  const SeriesKind kinds[] = {SeriesKind::Bars, SeriesKind::Area, SeriesKind::Points,
                              SeriesKind::Line};
  useRectangularResponsivity();
  calculate();
  openEditor(Output::SpectralRadiance);
  showPage<ChartEditorSeriesPage>();
  ChartView& view = chart(Output::SpectralRadiance);
  for (SeriesKind kind : kinds) {
    SCOPED_TRACE(SeriesKindName(kind).toStdString());
    select(0);
    choose("seriesKind", static_cast<int>(kind));
    EXPECT_EQ(view.seriesStyle(0).kind, kind);
    EXPECT_EQ(DataCount(view, 0), 200);
    EXPECT_EQ(DataCount(view, 1), 200);
    EXPECT_EQ(qobject_cast<QCPBars*>(view.plottable(0)) != nullptr, kind == SeriesKind::Bars);

    form_->seNSpectralPoints.SetValue(300);  // Calculate brings new data to the same kind
    calculate();
    EXPECT_EQ(view.seriesStyle(0).kind, kind);
    EXPECT_EQ(DataCount(view, 0), 300);
    form_->seNSpectralPoints.SetValue(200);
    calculate();
  }
}

TEST_F(ChartEditorSeriesTest, LineTurnedIntoAreaGetsAVisibleFill) {
  openEditor(Output::IrradianceDistribution);
  showPage<ChartEditorSeriesPage>();
  select(1);
  choose("seriesKind", static_cast<int>(SeriesKind::Area));
  const SeriesStyle& style = chart(Output::IrradianceDistribution).seriesStyle(1);
  EXPECT_EQ(style.kind, SeriesKind::Area);
  EXPECT_GT(style.fillColor.alpha(), 0);
  EXPECT_EQ(style.fillColor.rgb(), style.color.rgb());
}

TEST_F(ChartEditorSeriesTest, HiddenResultLineStaysHiddenAfterCalculate) {
  calculate();
  openEditor(Output::SpectralRadiance);
  showPage<ChartEditorSeriesPage>();
  list()->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(form_->chSR.Series(0).Visible());
  EXPECT_FALSE(chart(Output::SpectralRadiance).plottable(0)->visible());

  calculate();  // refills the data; only the responsivity series and the legend are set
  EXPECT_FALSE(chart(Output::SpectralRadiance).plottable(0)->visible());
  EXPECT_EQ(DataCount(chart(Output::SpectralRadiance), 0), 200);

  list()->item(0)->setCheckState(Qt::Checked);
  EXPECT_TRUE(chart(Output::SpectralRadiance).plottable(0)->visible());
}

}  // namespace
}  // namespace lumivar::testing
