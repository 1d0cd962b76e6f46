#include "ui/qt/ChartParts.h"

#include "ui/qt/ChartView.h"

namespace lumivar {
namespace {
constexpr int CheckBoxSize = 11;
constexpr int CheckBoxGap = 4;
const QColor CheckBoxFrame(112, 112, 112);
}  // namespace

// Legend entries.

ChartLegendItem::ChartLegendItem(QCPLegend* legend, ChartView& view, int series)
    : QCPAbstractLegendItem(legend), view_(view), series_(series) {
  setAntialiased(false);
}

QSize ChartLegendItem::textSize() const {
  QFontMetrics metrics(mFont);
  return metrics
      .boundingRect(0, 0, 0, mParentLegend->iconSize().height(), Qt::TextDontClip,
                    view_.seriesTitle(series_))
      .size();
}

QSize ChartLegendItem::minimumOuterSizeHint() const {
  const QSize icon = mParentLegend->iconSize();
  const QSize text = textSize();
  const int width =
      CheckBoxSize + CheckBoxGap + icon.width() + mParentLegend->iconTextPadding() + text.width();
  const int height = std::max({CheckBoxSize, icon.height(), text.height()});
  return {width + mMargins.left() + mMargins.right(), height + mMargins.top() + mMargins.bottom()};
}

void ChartLegendItem::draw(QCPPainter* painter) {
  const QSize icon = mParentLegend->iconSize();
  const QSize text = textSize();
  const int height = std::max({CheckBoxSize, icon.height(), text.height()});
  const int top = mRect.top();
  QRect box(mRect.left(), top + (height - CheckBoxSize) / 2, CheckBoxSize, CheckBoxSize);
  QRect iconRect(box.right() + 1 + CheckBoxGap, top + (height - icon.height()) / 2, icon.width(),
                 icon.height());
  drawCheckBox(painter, box);
  drawSymbol(painter, iconRect);
  painter->setFont(mFont);
  painter->setPen(QPen(mTextColor));
  const int textLeft = iconRect.right() + 1 + mParentLegend->iconTextPadding();
  painter->drawText(textLeft, top, text.width(), height, Qt::AlignLeft | Qt::AlignVCenter,
                    view_.seriesTitle(series_));
}

void ChartLegendItem::drawCheckBox(QCPPainter* painter, const QRect& box) const {
  painter->setAntialiasing(false);
  painter->setPen(QPen(CheckBoxFrame, 1));
  painter->setBrush(Qt::white);
  painter->drawRect(box.adjusted(0, 0, -1, -1));
  if (!view_.seriesVisible(series_)) return;
  painter->setAntialiasing(true);
  painter->setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF tick[3] = {box.topLeft() + QPointF(2.5, 5.5), box.topLeft() + QPointF(4.5, 7.5),
                           box.topLeft() + QPointF(8.5, 3)};
  painter->drawPolyline(tick, 3);
}

void ChartLegendItem::drawSymbol(QCPPainter* painter, const QRect& icon) const {
  const SeriesStyle& style = view_.seriesStyle(series_);
  const bool filled = style.kind == SeriesKind::Area || style.kind == SeriesKind::Bars;
  QPen pen(style.color, std::min(style.width, 2.0), style.penStyle, style.capStyle);
  painter->setAntialiasing(false);
  if (view_.legendSettings().squareSymbols || filled) {
    const int side = std::min(icon.width(), icon.height());
    QRect square(icon.left(), icon.top() + (icon.height() - side) / 2, side, side);
    // A light, half transparent fill would vanish on the legend's white: the swatch shows
    // the fill as it looks over white, opaque, framed a shade darker than the outline.
    const QColor fill = style.fillColor;
    const double alpha = fill.alphaF();
    const QColor overWhite =
        QColor::fromRgbF(fill.redF() * alpha + (1 - alpha), fill.greenF() * alpha + (1 - alpha),
                         fill.blueF() * alpha + (1 - alpha));
    painter->setBrush(filled ? QBrush(overWhite.darker(110)) : QBrush(style.color));
    painter->setPen(QPen(style.color.darker(filled ? 160 : 130), 1));
    painter->drawRect(square.adjusted(0, 0, -1, -1));
    return;
  }
  painter->setPen(pen);
  const int y = icon.center().y();
  if (style.kind != SeriesKind::Points)
    painter->drawLine(QLineF(icon.left(), y, icon.right() + 1, y));
  if (style.marker != QCPScatterStyle::ssNone || style.kind == SeriesKind::Points) {
    const auto shape =
        style.marker == QCPScatterStyle::ssNone ? QCPScatterStyle::ssDisc : style.marker;
    QCPScatterStyle scatter(shape, style.color, style.color, std::min(style.markerSize, 8.0));
    scatter.applyTo(painter, pen);
    scatter.drawShape(painter, QPointF(icon.center()));
  }
}

// Data labels.

QRectF DataLabelRect(const QPointF& point, const QSizeF& text, const QRectF& plotArea) {
  QRectF label(QPointF(point.x() - text.width() / 2, point.y() - 4 - text.height()), text);
  // Below the point where there is no room above it; never beyond the plot's sides.
  if (label.top() < plotArea.top()) label.moveTop(point.y() + 4);
  if (label.bottom() > plotArea.bottom()) label.moveBottom(plotArea.bottom());
  if (label.top() < plotArea.top()) label.moveTop(plotArea.top());
  if (label.right() > plotArea.right()) label.moveRight(plotArea.right());
  if (label.left() < plotArea.left()) label.moveLeft(plotArea.left());
  return label;
}

ChartDataLabels::ChartDataLabels(ChartView& view)
    : QCPLayerable(view.plot(), QStringLiteral("legend")), view_(view) {}

void ChartDataLabels::applyDefaultAntialiasingHint(QCPPainter* painter) const {
  painter->setAntialiasing(false);
}

QRect ChartDataLabels::clipRect() const { return view_.plot()->axisRect()->rect(); }

void ChartDataLabels::draw(QCPPainter* painter) {
  for (int series = 0; series < view_.seriesCount(); ++series)
    if (view_.seriesStyle(series).dataLabels && view_.seriesVisible(series))
      drawSeries(painter, series);
}

void ChartDataLabels::drawSeries(QCPPainter* painter, int series) {
  const SeriesStyle& style = view_.seriesStyle(series);
  const TChartSeries& data = view_.chart().Series(series);
  QCPAxis* keyAxis = view_.axis(AxisId::Bottom);
  QCPAxis* valueAxis = view_.axis(style.axis == ValueAxis::Right ? AxisId::Right : AxisId::Left);
  const QChar separator = QChar::fromLatin1(view_.chart().DecimalSeparator());
  painter->setFont(view_.plot()->font());
  painter->setPen(style.color.darker(150));
  QFontMetrics metrics(painter->font());
  double lastRight = -1e300;
  for (int i = 0; i < data.Count(); ++i) {
    const double x = data.Xs()[i];
    const double y = data.Ys()[i];
    if (!std::isfinite(y) || !keyAxis->range().contains(x)) continue;
    const QString text = FormatByPattern(y, style.dataLabelFormat, separator);
    const QPointF at(keyAxis->coordToPixel(x), valueAxis->coordToPixel(y));
    const QRectF label =
        DataLabelRect(at, QSizeF(metrics.horizontalAdvance(text), metrics.height()), clipRect());
    if (label.left() < lastRight + 4) continue;  // would overlap the previous label
    painter->drawText(QPointF(label.left(), label.top() + metrics.ascent()), text);
    lastRight = label.right();
  }
}

}  // namespace lumivar
