#pragma once
// The pieces ChartView adds to QCustomPlot: tick labels by number picture, legend entries with
// a check box, and data labels at the points.
#include <qcustomplot.h>

#include <QPoint>
#include <cmath>

#include "ui/qt/ChartFormat.h"
#include "ui/qt/ChartStyle.h"

namespace lumivar {

class ChartView;

// Tick labels written by a number picture (see FormatByPattern); Base chooses the tick steps
// (QCPAxisTicker automatic, QCPAxisTickerFixed, QCPAxisTickerLog).
template <class Base>
class PatternTicker : public Base {
 public:
  PatternTicker(QString pattern, QChar separator)
      : pattern_(std::move(pattern)), separator_(separator) {}

 protected:
  QString getTickLabel(double tick, const QLocale&, QChar, int) override {
    return FormatByPatternForAxis(tick, pattern_, separator_);
  }

 private:
  QString pattern_;
  QChar separator_;
};

// A fixed tick step chosen by the user, kept unless the range would need more than MaxTicks
// ticks (a later Calculate may bring data spanning a far wider range): then the smallest whole
// multiple of the step that fits is used, so the axis never asks for millions of ticks.
class CappedFixedTicker : public PatternTicker<QCPAxisTickerFixed> {
 public:
  static constexpr double MaxTicks = 1000;
  using PatternTicker<QCPAxisTickerFixed>::PatternTicker;

 protected:
  double getTickStep(const QCPRange& range) override {
    const double step = tickStep();
    const double ticks = range.size() / step;
    if (!(ticks > MaxTicks)) return step;
    return step * std::ceil(ticks / MaxTicks);
  }
};

// One legend entry: a check box (the series is shown), the series' symbol and its title.
class ChartLegendItem : public QCPAbstractLegendItem {
  Q_OBJECT
 public:
  ChartLegendItem(QCPLegend* legend, ChartView& view, int series);
  int series() const { return series_; }
  bool hit(const QPoint& pos) const { return mOuterRect.contains(pos); }

 protected:
  void draw(QCPPainter* painter) override;
  QSize minimumOuterSizeHint() const override;

 private:
  void drawCheckBox(QCPPainter* painter, const QRect& box) const;
  void drawSymbol(QCPPainter* painter, const QRect& icon) const;
  QSize textSize() const;

  ChartView& view_;
  int series_;
};

// Values written next to the points of the series whose style asks for data labels. Labels
// that would overlap are skipped, so 10001 points stay readable and fast.
class ChartDataLabels : public QCPLayerable {
  Q_OBJECT
 public:
  explicit ChartDataLabels(ChartView& view);

 protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
  void draw(QCPPainter* painter) override;
  QRect clipRect() const override;

 private:
  void drawSeries(QCPPainter* painter, int series);
  ChartView& view_;
};

}  // namespace lumivar
