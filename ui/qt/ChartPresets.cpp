#include "ui/qt/ChartPresets.h"

#include "ui/qt/ChartView.h"

namespace lumivar {
namespace {
const QColor Silver(192, 192, 192);

SeriesStyle ResultLine(const QColor& colour) {
  SeriesStyle s;
  s.color = colour;
  s.width = 2;
  return s;
}

// The responsivity curve on the right axis: a half-transparent light grey area.
SeriesStyle ResponsivityArea(const QColor& outline, const QColor& fillEnd) {
  SeriesStyle s;
  s.kind = SeriesKind::Area;
  s.axis = ValueAxis::Right;
  s.color = outline;
  s.width = 1;
  s.fillColor = QColor(226, 226, 226, 128);
  s.fillColorEnd = fillEnd;
  return s;
}

AxisSettings Axis(const char* format) {
  AxisSettings a;
  a.labelFormat = QString::fromUtf8(format);
  return a;
}

// The responsivity axis: fixed at 0 … 1 in quarters, with a dotted silver grid.
AxisSettings ResponsivityAxis() {
  AxisSettings a = Axis("0.##");
  a.autoMin = false;
  a.autoMax = false;
  a.min = 0;
  a.max = 1;
  a.tickStep = 0.25;
  a.gridColor = Silver;
  a.gridStyle = Qt::DotLine;
  return a;
}

void Spectral(ChartView& view, const char* bottomFormat, const char* leftFormat,
              const SeriesStyle& area) {
  view.setSeriesStyle(0, ResultLine(Qt::red));
  view.setSeriesStyle(1, area);
  view.setAxisSettings(AxisId::Bottom, Axis(bottomFormat));
  view.setAxisSettings(AxisId::Left, Axis(leftFormat));
  view.setAxisSettings(AxisId::Right, ResponsivityAxis());
  LegendSettings legend;
  legend.squareSymbols = true;
  view.setLegendSettings(legend);
}

}  // namespace

void ConfigureChart(ChartView& view, TOutputKind output) {
  switch (output) {
    case TOutputKind::SpectralRadiance:
      Spectral(view, "###0.###", "#.####\"·10\"E-0##",
               ResponsivityArea(Qt::gray, QColor(218, 218, 218, 128)));
      break;
    case TOutputKind::RadianceTemperature:
      Spectral(view, "###0.####", "###0.####", ResponsivityArea(Silver, QColor()));
      break;
    case TOutputKind::IrradianceDistribution: {
      view.setSeriesStyle(0, ResultLine(QColor(128, 64, 64)));
      view.setSeriesStyle(1, ResultLine(Qt::red));
      SeriesStyle background = ResultLine(Qt::blue);
      background.penStyle = Qt::DotLine;
      background.capStyle = Qt::SquareCap;
      view.setSeriesStyle(2, background);
      view.setAxisSettings(AxisId::Bottom, Axis("###0.####"));
      view.setAxisSettings(AxisId::Left, Axis("0.##########"));
      AxisSettings right;
      right.visible = false;
      view.setAxisSettings(AxisId::Right, right);
      break;
    }
    case TOutputKind::ObjectTemperature:
      break;  // not among the window's views yet
  }
}

}  // namespace lumivar
