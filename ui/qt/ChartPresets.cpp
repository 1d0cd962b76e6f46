#include "ui/qt/ChartPresets.h"

#include "calc/CalcResult.h"
#include "calc/ComputeSensorSignal.h"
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

// The responsivity axis: fixed at 0 … 1 in quarters. Its grid stays off: the left axis draws
// the chart's grid, and a second set of lines at other heights would only confuse it.
AxisSettings ResponsivityAxis() {
  AxisSettings a = Axis("0.##");
  a.autoMin = false;
  a.autoMax = false;
  a.min = 0;
  a.max = 1;
  a.tickStep = 0.25;
  a.gridVisible = false;
  a.gridColor = Silver;
  a.gridStyle = Qt::DotLine;
  return a;
}

// A curve of the scene on the responsivity's axis (its values lie in 0 … 1 too).
SeriesStyle SceneCurve(const QColor& colour, Qt::PenStyle pen) {
  SeriesStyle s = ResultLine(colour);
  s.axis = ValueAxis::Right;
  s.penStyle = pen;
  return s;
}

void Spectral(ChartView& view, const char* bottomFormat, const char* leftFormat,
              const SeriesStyle& area) {
  view.setSeriesStyle(ValueSeries, ResultLine(Qt::red));
  view.setSeriesStyle(ResponsivitySeries, area);
  view.setSeriesStyle(EmissivitySeries, SceneCurve(Qt::darkGreen, Qt::DashLine));
  view.setSeriesStyle(TransmittanceSeries, SceneCurve(Qt::blue, Qt::DotLine));
  view.setAxisSettings(AxisId::Bottom, Axis(bottomFormat));
  view.setAxisSettings(AxisId::Left, Axis(leftFormat));
  view.setAxisSettings(AxisId::Right, ResponsivityAxis());
}

AxisSettings HiddenAxis() {
  AxisSettings a;
  a.visible = false;
  return a;
}

// The object temperature against the assumed emissivity: the band of ± one standard
// uncertainty filled between its edges, the curve over it, and the chosen emissivity as a dot.
void ObjectTemperature(ChartView& view) {
  const QColor band(255, 120, 120);
  view.setSeriesStyle(0, ResultLine(Qt::red));
  SeriesStyle lower = ResultLine(band);
  lower.width = 1;
  lower.kind = SeriesKind::Area;
  lower.fillColor = QColor(255, 0, 0, 40);
  lower.fillToSeries = 2;
  view.setSeriesStyle(1, lower);
  SeriesStyle upper = ResultLine(band);
  upper.width = 1;
  view.setSeriesStyle(2, upper);
  SeriesStyle chosen = ResultLine(Qt::darkBlue);
  chosen.kind = SeriesKind::Points;
  chosen.marker = QCPScatterStyle::ssDisc;
  chosen.markerSize = 9;
  view.setSeriesStyle(3, chosen);
  // Ticks in steps of 0.025 keep their three decimals: 0.875 and 0.975 alike.
  view.setAxisSettings(AxisId::Bottom, Axis("0.###"));
  view.setAxisSettings(AxisId::Left, Axis("###0.###"));
  view.setAxisSettings(AxisId::Right, HiddenAxis());
}

// The signal and, on the right axis, the NETD against the source's temperature, each over
// decades; the chosen temperature as a dot on the signal's curve.
void SensorSignal(ChartView& view) {
  view.setSeriesStyle(SensorSignalSeries, ResultLine(Qt::red));
  SeriesStyle netd = ResultLine(Qt::blue);
  netd.axis = ValueAxis::Right;
  netd.penStyle = Qt::DashLine;
  view.setSeriesStyle(SensorNetdSeries, netd);
  SeriesStyle chosen = ResultLine(Qt::darkBlue);
  chosen.kind = SeriesKind::Points;
  chosen.marker = QCPScatterStyle::ssDisc;
  chosen.markerSize = 9;
  view.setSeriesStyle(SensorChosenSeries, chosen);
  view.setAxisSettings(AxisId::Bottom, Axis("###0.###"));
  for (const AxisId axis : {AxisId::Left, AxisId::Right}) {
    AxisSettings decades = Axis("#.##\"·10\"E-0##");
    decades.logarithmic = true;
    if (axis == AxisId::Right) decades.gridVisible = false;
    view.setAxisSettings(axis, decades);
  }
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
      view.setAxisSettings(AxisId::Right, HiddenAxis());
      break;
    }
    case TOutputKind::ObjectTemperature:
    // The ratio temperature against the assumed emissivity ratio, drawn alike.
    case TOutputKind::RatioTemperature:
      ObjectTemperature(view);
      break;
    case TOutputKind::SensorSignal:
      SensorSignal(view);
      break;
  }
}

}  // namespace lumivar
