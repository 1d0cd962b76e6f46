#pragma once
// The look of a chart, apart from what the window logic owns. The logic's TChart holds the data,
// the legend titles, which series are shown, whether the legend is shown and the axis titles
// (because Calculate and the scale switches rewrite them). Everything else a user may change in
// the chart editor lives here, in plain values that ChartView applies.
#include <qcustomplot.h>

#include <QColor>
#include <QFont>
#include <QString>

namespace lumivar {

enum class SeriesKind { Line, Area, Points, Bars };
enum class ValueAxis { Left, Right };
enum class AxisId { Left, Right, Bottom };
enum class LegendPosition { Below, Above, Left, Right, Inside };

struct SeriesStyle {
  SeriesKind kind = SeriesKind::Line;
  ValueAxis axis = ValueAxis::Left;
  QColor color = Qt::red;  // line, outline, bar edge and marker colour
  double width = 2;        // pen width, px
  Qt::PenStyle penStyle = Qt::SolidLine;
  Qt::PenCapStyle capStyle = Qt::FlatCap;
  QColor fillColor = Qt::transparent;  // area and bars; its alpha is the transparency
  QColor fillColorEnd;                 // valid: the fill shades vertically to this colour
  // An area filled down to another series (a band between two curves) rather than to the axis;
  // -1: to the axis. Only for Area.
  int fillToSeries = -1;
  QCPScatterStyle::ScatterShape marker = QCPScatterStyle::ssNone;
  double markerSize = 6;
  bool dataLabels = false;
  QString dataLabelFormat = QStringLiteral("###0.###");
};

struct AxisSettings {
  bool visible = true;
  // Each end of the range on its own: an automatic end follows the data after every change of
  // the data, a fixed end stays at min or max.
  bool autoMin = true;
  bool autoMax = true;
  double min = 0;       // the lower end when it is fixed
  double max = 1;       // the upper end when it is fixed
  double tickStep = 0;  // 0: chosen by the axis
  bool logarithmic = false;
  QString labelFormat = QStringLiteral("###0.###");
  bool gridVisible = true;
  QColor gridColor = QColor(200, 200, 200);
  Qt::PenStyle gridStyle = Qt::DotLine;
  QFont titleFont;
  QFont labelFont;
};

struct ChartTitle {
  bool visible = false;
  QString text;
  QFont font;
  QColor color = Qt::black;
};

struct LegendSettings {
  LegendPosition position = LegendPosition::Below;
  bool frame = true;
  bool squareSymbols = false;  // a filled square per series instead of a line sample
};

struct PanelSettings {
  QColor background = Qt::white;
  int border = 10;  // px of empty panel around the chart
  bool antialiasing = true;
};

}  // namespace lumivar
