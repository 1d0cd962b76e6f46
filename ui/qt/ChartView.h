#pragma once
// ChartView: a QCustomPlot bound to one TChart of the window logic.
//
// The TChart owns what the program writes: the points of each series, the legend titles,
// which series are shown, whether the legend is shown and the axis titles. ChartView listens to
// its notices and redraws; the user's legend check boxes and renames write back to the TChart.
// Everything else (kind and drawing of each series, axis ranges, ticks, label formats, grids,
// chart title, legend place and frame, panel) is ChartView's own state, set through the setters
// below; the chart editor uses the same API. A setter re-applies at once and survives
// Calculate: data are rebuilt from the TChart, and only the automatic ends of the axes follow
// them. A chart whose series are all empty shows a neutral range on its automatic ends, not
// the range of the data it held before.
//
// Mouse: drag a rectangle to zoom (silver), double-click to restore the full view; a click on a
// legend entry shows or hides its series.
#include <QWidget>
#include <optional>
#include <vector>

#include "ui/logic/Controls.h"
#include "ui/qt/ChartStyle.h"

class QCustomPlot;
class QCPAbstractPlottable;
class QCPAxis;
class QCPTextElement;
class QCPLayoutGrid;
class QCPLayoutElement;

namespace lumivar {

// What an axis shows while it has nothing to fit: 0 … 1, or 1 … 10 on a logarithmic scale.
QCPRange NeutralAxisRange(bool logarithmic);
// The range of an axis with settings `s` over data spanning `data` (nothing: the chart is
// empty): each fixed end as set, each automatic end from the data, or neutral without data.
// Where an automatic end would meet or pass the fixed one, it is put the data's span (a factor
// on a log scale, or the fixed end's size) beyond the fixed end, so the range stays increasing.
QCPRange AxisRange(const AxisSettings& s, const std::optional<QCPRange>& data);
// An automatic value axis's range for data spanning `data`: a little room above the highest
// point, and a range around the value for data whose spread is below what doubles resolve.
QCPRange ReadableValueRange(const QCPRange& data, bool logarithmic);

class ChartLegendItem;
class ChartDataLabels;

class ChartView : public QWidget {
  Q_OBJECT
 public:
  explicit ChartView(TChart& chart, QWidget* parent = nullptr);
  ~ChartView() override;

  TChart& chart() { return chart_; }
  QCustomPlot* plot() { return plot_; }
  int seriesCount() const { return chart_.SeriesCount(); }
  // The plottable drawing series `series`: a QCPGraph, or QCPBars for SeriesKind::Bars. It is
  // replaced when the kind changes between bars and the other kinds.
  QCPAbstractPlottable* plottable(int series) const;
  QCPAxis* axis(AxisId id) const;

  // Series.
  const SeriesStyle& seriesStyle(int series) const { return styles_[series]; }
  void setSeriesStyle(int series, const SeriesStyle& style);
  QString seriesTitle(int series) const;
  void setSeriesTitle(int series, const QString& title);  // writes TChartSeries::SetTitle
  bool seriesVisible(int series) const;
  void setSeriesVisible(int series, bool visible);  // writes TChartSeries::SetVisible

  // Axes. Titles are the TChart's (TChartAxis): the scale switches rewrite them.
  const AxisSettings& axisSettings(AxisId id) const { return axes_[static_cast<int>(id)]; }
  void setAxisSettings(AxisId id, const AxisSettings& settings);
  // Whether the axis is drawn: its settings show it and, for a value axis, a shown series
  // uses it.
  bool axisShown(AxisId id) const;
  QString axisTitle(AxisId id) const;
  void setAxisTitle(AxisId id, const QString& title);  // writes TChartAxis::SetTitle

  // Chart title, legend, panel.
  const ChartTitle& title() const { return title_; }
  void setTitle(const ChartTitle& title);
  const LegendSettings& legendSettings() const { return legend_; }
  void setLegendSettings(const LegendSettings& settings);
  bool legendVisible() const { return chart_.LegendVisible(); }
  void setLegendVisible(bool visible);  // writes TChart::SetLegendVisible
  const PanelSettings& panel() const { return panel_; }
  void setPanel(const PanelSettings& settings);

  // Back to the full view: automatic ends fitted to the data, fixed ends at their values.
  void resetView();
  // Reads the TChart again (data, titles, visibility) and queues a repaint.
  void refresh();

 signals:
  // After anything shown changed (data, style, visibility, titles).
  void refreshed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool panWithMouse(QEvent* event);
  // A drag with the right or middle button moves the view; where it started and the ranges
  // then.
  struct Pan {
    QPoint start;
    QCPRange ranges[3];
  };
  std::optional<Pan> pan_;
  void buildPlottable(int series);
  void applySeriesStyle(int series);
  void linkChannelFill(int series);
  void applySeriesData(int series);
  void applyAxis(AxisId id);
  void applyAxisTitles();
  void applyAxisVisibility();
  void arrangeLayout();
  void fitLegendColumns();
  void fitAxes();
  void fitAxis(AxisId id, bool chartEmpty);
  void queueReplot();
  void onLegendClick(int series);

  TChart& chart_;
  QCustomPlot* plot_;
  std::vector<QCPAbstractPlottable*> plottables_;
  std::vector<SeriesStyle> styles_;
  std::vector<ChartLegendItem*> legendItems_;
  AxisSettings axes_[3];
  ChartTitle title_;
  LegendSettings legend_;
  PanelSettings panel_;
  QCPTextElement* titleElement_;
  QCPLayoutGrid* legendBand_;
  QCPLayoutElement* spacers_[2];
  ChartDataLabels* dataLabels_;
  std::vector<std::pair<TNotifier*, int>> connections_;
};

}  // namespace lumivar
