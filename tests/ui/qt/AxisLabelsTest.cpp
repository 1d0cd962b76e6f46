// Axes that read true: no zoom into rounding noise, tick labels with no more digits than a
// double holds, one label style per axis, room above the curve, data labels inside the plot,
// and a legend swatch that can be seen.
#include <qcustomplot.h>

#include "WindowFixture.h"
#include "ui/qt/ChartParts.h"
#include "ui/qt/ChartView.h"

namespace lumivar::testing {
namespace {

int SignificantDigits(const QString& label) {
  QString digits = label.section('e', 0, 0);
  digits.remove('-').remove('.');
  while (digits.startsWith('0')) digits.remove(0, 1);
  return digits.size();
}

TEST(ChartAxisLabels, PlainWhereEveryTickCanBeAndNeverBeyondADoublesDigits) {
  const QString scientific = QString::fromUtf8("#.####\"·10\"E-0##");
  struct Case {
    QVector<double> ticks;
    const char* pattern;  // nullptr: the scientific picture
    QVector<QString> labels;
  };
  const Case cases[] = {
      {{0, 10, 20, 30, 40}, nullptr, {"0", "10", "20", "30", "40"}},
      {{0, 0.25, 0.5, 0.75, 1}, nullptr, {"0", "0.25", "0.5", "0.75", "1"}},
      {{0, 5e10, 1e11, 1.5e11}, nullptr, {"0", "5e10", "1e11", "1.5e11"}},
      {{1e10, 1e11}, nullptr, {"1e10", "1e11"}},
      {{0.1 + 0.2, 1e-17, 0.6}, "0.##########", {"0.3", "0", "0.6"}},
      {{538687999.9994599819, 538688000.0005400181},
       "0.##########",
       {"538687999.99946", "538688000.00054"}},
  };
  for (const Case& c : cases) {
    const QString pattern = c.pattern ? QString::fromLatin1(c.pattern) : scientific;
    const QVector<QString> labels = AxisTickLabels(c.ticks, pattern, '.');
    EXPECT_EQ(labels, c.labels) << labels.join(' ').toStdString();
    for (const QString& l : labels) EXPECT_LE(SignificantDigits(l), 15) << l.toStdString();
  }
}

TEST(ChartAxisLabels, DataLabelsStayInsideThePlot) {
  const QRectF plot(50, 20, 400, 300);
  const QSizeF text(60, 14);
  for (QPointF point : {QPointF(55, 22), QPointF(448, 30), QPointF(250, 319), QPointF(250, 200)}) {
    const QRectF label = DataLabelRect(point, text, plot);
    EXPECT_TRUE(plot.contains(label)) << point.x() << "," << point.y();
    EXPECT_FALSE(label.contains(point)) << "covers its point";
  }
}

// A flat irradiance profile: 10000 K, a 1000 mm source 0.001 mm away.
TEST_F(WindowTest, FlatDataGetARangeAroundTheValue) {
  clickRadio("rgCalc", 2);
  typeInto("seTS", "10000");
  typeInto("seRS", "1000");
  typeInto("seDist", "0.001");
  leaveEntry();
  calculate();
  QCustomPlot* plot = view(TOutputKind::IrradianceDistribution)->chartView()->plot();
  plot->replot();
  const QCPRange range = plot->yAxis->range();
  EXPECT_GE(range.size(), 1e-3 * std::abs(range.center()));
  EXPECT_TRUE(range.contains(5.38688e8));
  for (const QString& label : plot->yAxis->tickVectorLabels())
    EXPECT_LE(SignificantDigits(label), 15) << label.toStdString();
}

// The default spectral radiance: the peak stays below the top edge; the band responsivity's
// legend swatch stands out from the legend's white.
TEST_F(WindowTest, CurveKeepsRoomAboveItAndTheAreaSwatchShows) {
  clickRadio("rgDet", 1);
  calculate();
  ChartView& chart = *view(TOutputKind::SpectralRadiance)->chartView();
  QCustomPlot* plot = chart.plot();
  plot->replot();
  const auto* graph = static_cast<QCPGraph*>(chart.plottable(0));
  bool found = false;
  const QCPRange data = graph->getValueRange(found);
  ASSERT_TRUE(found);
  EXPECT_GE(plot->yAxis->range().upper, data.upper + 0.02 * data.size());

  const QImage image = plot->toPixmap(plot->width(), plot->height(), 1.0).toImage();
  auto* item = plot->legend->item(1);
  const QRect rect = item->rect();
  // The swatch follows the check box and its gap; its inner part, away from the frame.
  const int side = plot->legend->iconSize().height();
  const QPoint centre(rect.left() + 11 + 4 + side / 2, rect.center().y());
  EXPECT_LT(qGray(image.pixel(centre)), 225);
}

}  // namespace
}  // namespace lumivar::testing
