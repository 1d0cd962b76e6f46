// The chart editor's pages for the title, legend, panel, the selected series' format, marks and
// data, and the settings of all series: each acts on the live chart and lasts through Calculate.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QSpinBox>
#include <QTableView>

#include "ChartEditorFixture.h"
#include "calc/Format.h"
#include "ui/qt/charteditor/ChartEditorDataModel.h"
#include "ui/qt/charteditor/ChartEditorDataPage.h"
#include "ui/qt/charteditor/ChartEditorFormatPage.h"
#include "ui/qt/charteditor/ChartEditorGeneralPage.h"
#include "ui/qt/charteditor/ChartEditorLegendPage.h"
#include "ui/qt/charteditor/ChartEditorMarksPage.h"
#include "ui/qt/charteditor/ChartEditorPanelPage.h"
#include "ui/qt/charteditor/ChartEditorTitlesPage.h"

namespace lumivar::testing {
namespace {

using Output = TOutputKind;

class ChartEditorPagesTest : public ChartEditorTest {
 protected:
  QCheckBox* box(const char* name) { return control<QCheckBox>(name); }
  // The series the format, marks and data pages work on, chosen as the user does.
  void selectSeries(int series) { choose("selectedSeries", series); }
  QCPGraph* graph(Output output, int series) {
    return qobject_cast<QCPGraph*>(chart(output).plottable(series));
  }
  // Whether the plot's layout holds `element` (shown) or not.
  static bool InLayout(QCustomPlot* plot, QCPLayoutElement* element) {
    for (QCPLayoutElement* e : plot->plotLayout()->elements(true))
      if (e == element) return true;
    return false;
  }
};

TEST_F(ChartEditorPagesTest, ChartTitleShowsWithItsTextFontAndColour) {
  openEditor(Output::SpectralRadiance);
  showPage<ChartEditorTitlesPage>();
  box("titleVisible")->click();
  type("titleText", "Black body at 2000 K");
  control<QSpinBox>("titleSize")->setValue(16);
  box("titleBold")->click();
  answerColour(QColor(0, 0, 128));
  click("titleColor");
  calculate();

  ChartView& view = chart(Output::SpectralRadiance);
  auto* title = view.plot()->findChild<QCPTextElement*>();
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(InLayout(view.plot(), title));
  EXPECT_EQ(title->text(), "Black body at 2000 K");
  EXPECT_EQ(title->font().pointSize(), 16);
  EXPECT_TRUE(title->font().bold());
  EXPECT_EQ(title->textColor(), QColor(0, 0, 128));

  box("titleVisible")->click();
  EXPECT_FALSE(InLayout(view.plot(), title));
}

TEST_F(ChartEditorPagesTest, LegendPlaceAndFrameLastWhileCalculateSetsItsVisibility) {
  useRectangularResponsivity();
  calculate();
  openEditor(Output::SpectralRadiance);
  showPage<ChartEditorLegendPage>();
  EXPECT_TRUE(box("legendVisible")->isChecked());
  choose("legendPosition", static_cast<int>(LegendPosition::Inside));
  box("legendFrame")->click();
  box("legendVisible")->click();
  ChartView& view = chart(Output::SpectralRadiance);
  EXPECT_FALSE(form_->chSR.LegendVisible());
  EXPECT_FALSE(view.plot()->legend->visible());

  calculate();  // a band responsivity: Calculate shows the legend again
  EXPECT_TRUE(view.plot()->legend->visible());
  EXPECT_EQ(view.legendSettings().position, LegendPosition::Inside);
  EXPECT_EQ(view.plot()->legend->layout(), view.plot()->axisRect()->insetLayout());
  EXPECT_EQ(view.plot()->legend->borderPen().style(), Qt::NoPen);
}

TEST_F(ChartEditorPagesTest, PanelBackgroundAndBorder) {
  openEditor(Output::RadianceTemperature);
  showPage<ChartEditorPanelPage>();
  answerColour(QColor(255, 250, 230));
  click("panelBackground");
  control<QSpinBox>("panelBorder")->setValue(25);
  QCustomPlot* plot = chart(Output::RadianceTemperature).plot();
  EXPECT_EQ(plot->axisRect()->backgroundBrush().color(), QColor(255, 250, 230));
  EXPECT_EQ(plot->plotLayout()->margins(), QMargins(25, 25, 25, 25));
  EXPECT_EQ(control<ColorButton>("panelBackground")->color(), QColor(255, 250, 230));
}

TEST_F(ChartEditorPagesTest, FormatOfTheSelectedSeriesSurvivesCalculate) {
  useRectangularResponsivity();
  calculate();
  openEditor(Output::SpectralRadiance);
  showPage<ChartEditorFormatPage>();
  selectSeries(0);
  answerColour(QColor(0, 128, 0));
  click("formatColor");
  control<QDoubleSpinBox>("formatWidth")->setValue(3.5);
  choose("formatLineStyle", 1);  // dash
  choose("formatMarker", 3);     // square
  control<QDoubleSpinBox>("formatMarkerSize")->setValue(9);
  EXPECT_FALSE(control<QWidget>("formatFillColor")->isEnabled());  // a line has no fill

  selectSeries(1);  // the responsivity area
  EXPECT_TRUE(control<QWidget>("formatFillColor")->isEnabled());
  EXPECT_EQ(control<QSpinBox>("formatTransparency")->value(), 50);
  answerColour(QColor(255, 200, 0));
  click("formatFillColor");
  control<QSpinBox>("formatTransparency")->setValue(75);
  calculate();

  QCPGraph* line = graph(Output::SpectralRadiance, 0);
  EXPECT_EQ(line->pen().color(), QColor(0, 128, 0));
  EXPECT_DOUBLE_EQ(line->pen().widthF(), 3.5);
  EXPECT_EQ(line->pen().style(), Qt::DashLine);
  EXPECT_EQ(line->scatterStyle().shape(), QCPScatterStyle::ssSquare);
  EXPECT_DOUBLE_EQ(line->scatterStyle().size(), 9);
  EXPECT_EQ(line->dataCount(), 200);
  const QBrush fill = graph(Output::SpectralRadiance, 1)->brush();
  EXPECT_EQ(fill.style(), Qt::SolidPattern);  // a chosen colour replaces the shading
  EXPECT_EQ(fill.color().rgb(), QColor(255, 200, 0).rgb());
  EXPECT_EQ(fill.color().alpha(), AlphaForTransparency(75));
}

TEST_F(ChartEditorPagesTest, TransparencyKeepsTheShadingOfAnArea) {
  openEditor(Output::SpectralRadiance);
  showPage<ChartEditorFormatPage>();
  selectSeries(1);
  control<QSpinBox>("formatTransparency")->setValue(20);
  const SeriesStyle& style = chart(Output::SpectralRadiance).seriesStyle(1);
  EXPECT_TRUE(style.fillColorEnd.isValid());
  EXPECT_EQ(style.fillColor.alpha(), AlphaForTransparency(20));
  EXPECT_EQ(style.fillColorEnd.alpha(), AlphaForTransparency(20));
}

TEST_F(ChartEditorPagesTest, DataLabelsWithTheirFormatLastThroughCalculate) {
  clickRadio("rgCalc", 2);
  openEditor(Output::IrradianceDistribution);
  showPage<ChartEditorMarksPage>();
  selectSeries(1);
  EXPECT_FALSE(box("marksVisible")->isChecked());
  box("marksVisible")->click();
  control<QComboBox>("marksFormat")->setCurrentText("0.000");
  calculate();
  const SeriesStyle& style = chart(Output::IrradianceDistribution).seriesStyle(1);
  EXPECT_TRUE(style.dataLabels);
  EXPECT_EQ(style.dataLabelFormat, "0.000");
  EXPECT_FALSE(chart(Output::IrradianceDistribution).seriesStyle(0).dataLabels);

  selectSeries(0);  // the page shows the series chosen
  EXPECT_FALSE(box("marksVisible")->isChecked());
}

TEST_F(ChartEditorPagesTest, DataPageShowsEveryPointOfTheSelectedSeries) {
  useRectangularResponsivity();
  form_->seNSpectralPoints.SetValue(10001);
  calculate();
  openEditor(Output::SpectralRadiance);
  showPage<ChartEditorDataPage>();
  auto* table = control<QTableView>("dataTable");
  QAbstractItemModel* model = table->model();
  const TChartSeries& radiance = form_->chSR.Series(0);
  ASSERT_EQ(model->rowCount(), 10001);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Wavelength (µm)");
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Spectral Radiance");
  for (int row : {0, 5000, 10000}) {
    EXPECT_EQ(model->index(row, 0).data().toString(),
              QString::fromStdString(FormatGeneral(radiance.Xs()[row], 15, 0, '.')));
    EXPECT_EQ(model->index(row, 1).data().toString(),
              QString::fromStdString(FormatGeneral(radiance.Ys()[row], 15, 0, '.')));
  }
  EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_EQ(control<QLabel>("dataCount")->text(), "10001 points");

  selectSeries(1);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Spectral Responsivity");
  EXPECT_EQ(model->index(0, 1).data().toString(),
            QString::fromStdString(FormatGeneral(form_->chSR.Series(1).Ys()[0], 15, 0, '.')));
}

TEST_F(ChartEditorPagesTest, DataTableShowsPointsThatCannotBeComputed) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{1.5, "1.5"},
                        {std::numeric_limits<double>::infinity(), "∞"},
                        {-std::numeric_limits<double>::infinity(), "-∞"},
                        {std::numeric_limits<double>::quiet_NaN(), "NaN"}};
  for (const Case& c : cases) EXPECT_EQ(ChartValueText(c.value, '.'), QString::fromUtf8(c.text));
}

TEST_F(ChartEditorPagesTest, GeneralPageSetsEverySeriesWidthAndAntialiasing) {
  clickRadio("rgCalc", 2);
  openEditor(Output::IrradianceDistribution);
  showPage<ChartEditorGeneralPage>();
  control<QDoubleSpinBox>("allSeriesWidth")->setValue(4);
  box("antialiasing")->click();
  calculate();
  ChartView& view = chart(Output::IrradianceDistribution);
  for (int i = 0; i < 3; ++i)
    EXPECT_DOUBLE_EQ(graph(Output::IrradianceDistribution, i)->pen().widthF(), 4);
  EXPECT_EQ(view.seriesStyle(2).penStyle, Qt::DotLine);  // only the width changed
  EXPECT_FALSE(view.panel().antialiasing);
  EXPECT_EQ(view.plot()->antialiasedElements(), QCP::aeNone);
}

}  // namespace
}  // namespace lumivar::testing
