#include "ui/qt/ChartView.h"

#include <qcustomplot.h>

#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "ui/qt/ChartFormat.h"
#include "ui/qt/ChartParts.h"

namespace lumivar {
namespace {

const QColor ZoomRectColour(192, 192, 192);  // silver
// Entries per column of a legend beside the chart.
constexpr int LegendWrap = 8;

// Non-finite values (a point that cannot be computed) become gaps, not infinite ranges.
double Plottable(double y) {
  return std::isfinite(y) ? y : std::numeric_limits<double>::quiet_NaN();
}

QBrush FillBrush(const SeriesStyle& style) {
  if (!style.fillColorEnd.isValid()) return QBrush(style.fillColor);
  QLinearGradient gradient(0, 0, 0, 1);
  gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
  gradient.setColorAt(0, style.fillColor);
  gradient.setColorAt(1, style.fillColorEnd);
  return QBrush(gradient);
}

QSharedPointer<QCPAxisTicker> MakeTicker(const AxisSettings& s, char decimalSeparator) {
  const QChar separator = QChar::fromLatin1(decimalSeparator);
  if (s.logarithmic)
    return QSharedPointer<PatternTicker<QCPAxisTickerLog>>::create(s.labelFormat, separator);
  if (s.tickStep > 0) {
    auto fixed = QSharedPointer<CappedFixedTicker>::create(s.labelFormat, separator);
    fixed->setTickStep(s.tickStep);
    fixed->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    return fixed;
  }
  return QSharedPointer<PatternTicker<QCPAxisTicker>>::create(s.labelFormat, separator);
}

void TakeFromLayout(QCPLayoutElement* element) {
  if (QCPLayout* layout = element->layout()) layout->take(element);
}

// The range the shown data of `axis` span, as QCPAxis::rescale gathers it (only the positive
// values for a logarithmic axis); nothing when no shown series has a point there.
std::optional<QCPRange> DataRange(const QCPAxis* axis) {
  const QCP::SignDomain sign =
      axis->scaleType() == QCPAxis::stLogarithmic ? QCP::sdPositive : QCP::sdBoth;
  std::optional<QCPRange> range;
  for (const QCPAbstractPlottable* p : axis->plottables()) {
    if (!p->realVisibility()) continue;
    bool found = false;
    const QCPRange r =
        p->keyAxis() == axis ? p->getKeyRange(found, sign) : p->getValueRange(found, sign);
    if (!found) continue;
    if (range)
      range->expand(r);
    else
      range = r;
  }
  return range;
}

}  // namespace

QCPRange NeutralAxisRange(bool logarithmic) {
  return logarithmic ? QCPRange(1, 10) : QCPRange(0, 1);
}

QCPRange ReadableValueRange(const QCPRange& data, bool logarithmic) {
  constexpr double Headroom = 0.05;  // of the span, above the highest point
  if (logarithmic) {
    if (!(data.lower > 0) || !(data.upper > 0)) return data;
    if (data.upper <= data.lower * (1 + 1e-9)) return QCPRange(data.lower / 1.1, data.upper * 1.1);
    return QCPRange(data.lower, data.upper * std::pow(data.upper / data.lower, Headroom));
  }
  const double magnitude = std::max(std::abs(data.lower), std::abs(data.upper));
  // A spread this small is rounding in the last digits of the values, not a change of them:
  // zoomed into, it would draw steps that are not there.
  if (data.size() <= 1e-9 * magnitude) {
    const double centre = data.center();
    const double half = centre != 0 ? 0.05 * std::abs(centre) : 1;
    return QCPRange(centre - half, centre + half);
  }
  return QCPRange(data.lower, data.upper + Headroom * data.size());
}

QCPRange AxisRange(const AxisSettings& s, const std::optional<QCPRange>& data) {
  const QCPRange neutral = NeutralAxisRange(s.logarithmic);
  if (s.autoMin && s.autoMax) return data.value_or(neutral);
  if (!s.autoMin && !s.autoMax) return QCPRange(s.min, s.max);  // the editor keeps it valid
  // Beside a fixed end, an automatic end without data takes its neutral value, with no span.
  const double neutralEnd = s.autoMin ? neutral.lower : neutral.upper;
  const QCPRange from = data.value_or(QCPRange(neutralEnd, neutralEnd));
  // Plain ends first: QCPRange would swap a pair that comes the wrong way round.
  double lower = s.autoMin ? from.lower : s.min;
  double upper = s.autoMax ? from.upper : s.max;
  if (lower < upper && (!s.logarithmic || lower > 0)) return QCPRange(lower, upper);
  const double fixed = s.autoMin ? upper : lower;
  double automatic;
  if (s.logarithmic) {
    const bool spread = from.lower > 0 && from.upper > from.lower;
    const double factor = spread ? from.upper / from.lower : 10;
    automatic = s.autoMin ? fixed / factor : fixed * factor;
  } else {
    // Without a span of the data, take one of the fixed end's size. A span lost in the
    // rounding of a large fixed end would make both ends equal again.
    double span = from.size() > 0 ? from.size() : std::max(1.0, std::abs(fixed));
    span = std::max(span, 1e-9 * std::abs(fixed));
    automatic = s.autoMin ? fixed - span : fixed + span;
  }
  if (s.autoMin)
    lower = automatic;
  else
    upper = automatic;
  return QCPRange(lower, upper);
}

ChartView::ChartView(TChart& chart, QWidget* parent)
    : QWidget(parent), chart_(chart), plot_(new QCustomPlot(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(plot_);

  // 'e' marks the exponent for the axis painter, whatever the user's locale.
  plot_->setLocale(QLocale::c());
  plot_->setAutoAddPlottableToLegend(false);
  // The wheel zooms in and out about the mouse; a left drag draws the zoom rectangle; a right
  // or middle drag moves the view (panWithMouse).
  plot_->setInteractions(QCP::iRangeZoom);
  plot_->setToolTip(
      QStringLiteral("Drag with the left button to zoom in, turn the mouse wheel to zoom,\n"
                     "drag with the right or middle button to move the view;\n"
                     "double click to show everything again"));
  // Filled areas (the responsivity, a band) lie under every line, which they would tint.
  plot_->addLayer(QStringLiteral("areas"), plot_->layer(QStringLiteral("main")),
                  QCustomPlot::limBelow);
  plot_->setSelectionRectMode(QCP::srmZoom);
  plot_->selectionRect()->setPen(QPen(ZoomRectColour, 1));
  plot_->selectionRect()->setBrush(QColor(192, 192, 192, 60));
  plot_->legend->setVisible(true);
  plot_->legend->setFillOrder(QCPLegend::foColumnsFirst);
  plot_->legend->setWrap(LegendWrap);
  plot_->legend->setRowSpacing(2);
  plot_->legend->setColumnSpacing(12);
  plot_->legend->setMargins(QMargins(6, 3, 6, 3));
  plot_->legend->setIconSize(18, 11);
  titleElement_ = new QCPTextElement(plot_);
  legendBand_ = new QCPLayoutGrid;
  spacers_[0] = new QCPLayoutElement(plot_);
  spacers_[1] = new QCPLayoutElement(plot_);
  plot_->installEventFilter(this);
  // The legend wraps to the width the chart gets (fitLegendColumns), so its one-row width must
  // not become the chart's minimum: beside a 440 px table it would take the table's room.
  plot_->setMinimumWidth(1);

  styles_.resize(chart_.SeriesCount());
  plottables_.assign(chart_.SeriesCount(), nullptr);
  for (int i = 0; i < chart_.SeriesCount(); ++i) {
    auto* item = new ChartLegendItem(plot_->legend, *this, i);
    plot_->legend->addItem(item);
    legendItems_.push_back(item);
  }
  for (int i = 0; i < chart_.SeriesCount(); ++i) buildPlottable(i);
  dataLabels_ = new ChartDataLabels(*this);
  axes_[static_cast<int>(AxisId::Right)].visible = false;  // until a series needs it
  for (AxisId id : {AxisId::Left, AxisId::Right, AxisId::Bottom}) applyAxis(id);

  auto listen = [this](TNotifier& notifier) {
    connections_.emplace_back(&notifier, notifier.Connect([this] { refresh(); }));
  };
  listen(chart_.Changed);
  listen(chart_.DataChanged);
  listen(chart_.LeftAxis.Changed);
  listen(chart_.RightAxis.Changed);
  listen(chart_.BottomAxis.Changed);
  for (int i = 0; i < chart_.SeriesCount(); ++i) listen(chart_.Series(i).Changed);
  setPanel(panel_);
  refresh();
}

ChartView::~ChartView() {
  for (auto& [notifier, id] : connections_) notifier->Disconnect(id);
  // Everything is handed back to the plot's layout, which deletes it while the plot's layers
  // still exist; our own layerable goes first.
  delete dataLabels_;
  QCPLayoutGrid* grid = plot_->plotLayout();
  for (ChartLegendItem* item : legendItems_)
    if (!plot_->legend->hasItem(item)) plot_->legend->addItem(item);
  if (!plot_->legend->layout()) legendBand_->addElement(legendBand_->rowCount(), 0, plot_->legend);
  for (QCPLayoutElement* e :
       {static_cast<QCPLayoutElement*>(legendBand_), static_cast<QCPLayoutElement*>(titleElement_),
        spacers_[0], spacers_[1]})
    if (!e->layout()) grid->addElement(grid->rowCount(), 0, e);
}

QCPAbstractPlottable* ChartView::plottable(int series) const { return plottables_[series]; }

QCPAxis* ChartView::axis(AxisId id) const {
  switch (id) {
    case AxisId::Left:
      return plot_->yAxis;
    case AxisId::Right:
      return plot_->yAxis2;
    case AxisId::Bottom:
      break;
  }
  return plot_->xAxis;
}

// Series.

void ChartView::buildPlottable(int series) {
  if (plottables_[series]) plot_->removePlottable(plottables_[series]);
  const SeriesStyle& style = styles_[series];
  QCPAxis* valueAxis = axis(style.axis == ValueAxis::Right ? AxisId::Right : AxisId::Left);
  if (style.kind == SeriesKind::Bars)
    plottables_[series] = new QCPBars(plot_->xAxis, valueAxis);
  else
    plottables_[series] = new QCPGraph(plot_->xAxis, valueAxis);
  applySeriesStyle(series);
  applySeriesData(series);
}

void ChartView::applySeriesStyle(int series) {
  const SeriesStyle& style = styles_[series];
  QCPAbstractPlottable* p = plottables_[series];
  p->setPen(QPen(QBrush(style.color), style.width, style.penStyle, style.capStyle));
  p->setVisible(chart_.Series(series).Visible());
  const bool filled = style.kind == SeriesKind::Area || style.kind == SeriesKind::Bars;
  p->setLayer(filled ? QStringLiteral("areas") : QStringLiteral("main"));
  if (auto* bars = qobject_cast<QCPBars*>(p)) {
    bars->setBrush(FillBrush(style));
    return;
  }
  auto* graph = static_cast<QCPGraph*>(p);
  graph->setLineStyle(style.kind == SeriesKind::Points ? QCPGraph::lsNone : QCPGraph::lsLine);
  graph->setBrush(style.kind == SeriesKind::Area ? FillBrush(style) : QBrush(Qt::NoBrush));
  linkChannelFill(series);
  QCPScatterStyle::ScatterShape shape = style.marker;
  if (style.kind == SeriesKind::Points && shape == QCPScatterStyle::ssNone)
    shape = QCPScatterStyle::ssDisc;  // points need something to draw
  graph->setScatterStyle(QCPScatterStyle(shape, style.color, style.color, style.markerSize));
}

// A band: the area between this series and the one its style names. A series built later
// completes the link of one built before it.
void ChartView::linkChannelFill(int series) {
  auto graphOf = [this](int index) {
    return index >= 0 && index < seriesCount() ? qobject_cast<QCPGraph*>(plottables_[index])
                                               : nullptr;
  };
  for (int i = 0; i < seriesCount(); ++i) {
    const SeriesStyle& style = styles_[i];
    if (i != series && style.fillToSeries != series) continue;
    if (QCPGraph* graph = graphOf(i))
      graph->setChannelFillGraph(style.kind == SeriesKind::Area ? graphOf(style.fillToSeries)
                                                                : nullptr);
  }
}

void ChartView::applySeriesData(int series) {
  const TChartSeries& s = chart_.Series(series);
  const auto& xs = s.Xs();
  const auto& ys = s.Ys();
  const int n = s.Count();
  if (auto* bars = qobject_cast<QCPBars*>(plottables_[series])) {
    QVector<QCPBarsData> data(n);
    for (int i = 0; i < n; ++i) data[i] = QCPBarsData(xs[i], Plottable(ys[i]));
    bars->data()->set(data, true);
    bars->setWidth(n > 1 ? 0.8 * (xs[n - 1] - xs[0]) / (n - 1) : 1.0);
    return;
  }
  QVector<QCPGraphData> data(n);
  for (int i = 0; i < n; ++i) data[i] = QCPGraphData(xs[i], Plottable(ys[i]));
  // The calculations append points in increasing X.
  static_cast<QCPGraph*>(plottables_[series])->data()->set(data, true);
}

void ChartView::setSeriesStyle(int series, const SeriesStyle& style) {
  const SeriesStyle old = styles_[series];
  styles_[series] = style;
  const bool rebuild =
      (old.kind == SeriesKind::Bars) != (style.kind == SeriesKind::Bars) || old.axis != style.axis;
  if (rebuild) {
    // Rebuilt in index order, so the series keep their drawing order.
    for (int i = 0; i < seriesCount(); ++i) buildPlottable(i);
    fitAxes();
  } else {
    applySeriesStyle(series);
  }
  applyAxisVisibility();
  queueReplot();
  emit refreshed();
}

QString ChartView::seriesTitle(int series) const {
  return QString::fromStdString(chart_.Series(series).Title());
}

void ChartView::setSeriesTitle(int series, const QString& title) {
  chart_.Series(series).SetTitle(title.toStdString());
}

bool ChartView::seriesVisible(int series) const { return chart_.Series(series).Visible(); }

void ChartView::setSeriesVisible(int series, bool visible) {
  chart_.Series(series).SetVisible(visible);
}

// Axes.

void ChartView::applyAxis(AxisId id) {
  const AxisSettings& s = axes_[static_cast<int>(id)];
  QCPAxis* a = axis(id);
  a->setVisible(axisShown(id));
  a->setScaleType(s.logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
  a->setTicker(MakeTicker(s, chart_.DecimalSeparator()));
  // "b" lets the axis raise the exponent of labels written as <mantissa>e<exponent>.
  a->setNumberFormat(PatternHasExponent(s.labelFormat) ? QStringLiteral("eb")
                                                       : QStringLiteral("g"));
  a->grid()->setVisible(s.gridVisible);
  a->grid()->setPen(QPen(s.gridColor, 0, s.gridStyle));
  a->grid()->setSubGridVisible(false);
  a->setSubTicks(false);
  a->setLabelFont(s.titleFont);
  a->setTickLabelFont(s.labelFont);
}

// A value axis is drawn when its settings show it and a shown series uses it: the responsivity
// axis goes with the responsivity curve.
bool ChartView::axisShown(AxisId id) const {
  const AxisSettings& s = axes_[static_cast<int>(id)];
  if (!s.visible || id == AxisId::Bottom) return s.visible;
  const ValueAxis side = id == AxisId::Right ? ValueAxis::Right : ValueAxis::Left;
  for (int i = 0; i < seriesCount(); ++i)
    if (styles_[i].axis == side && chart_.Series(i).Visible()) return true;
  return false;
}

void ChartView::applyAxisVisibility() {
  for (AxisId id : {AxisId::Left, AxisId::Right}) axis(id)->setVisible(axisShown(id));
}

void ChartView::setAxisSettings(AxisId id, const AxisSettings& settings) {
  axes_[static_cast<int>(id)] = settings;
  applyAxis(id);
  fitAxes();
  queueReplot();
  emit refreshed();
}

QString ChartView::axisTitle(AxisId id) const {
  const TChartAxis& a = id == AxisId::Left    ? chart_.LeftAxis
                        : id == AxisId::Right ? chart_.RightAxis
                                              : chart_.BottomAxis;
  return QString::fromStdString(a.Title());
}

void ChartView::setAxisTitle(AxisId id, const QString& title) {
  TChartAxis& a = id == AxisId::Left    ? chart_.LeftAxis
                  : id == AxisId::Right ? chart_.RightAxis
                                        : chart_.BottomAxis;
  a.SetTitle(title.toStdString());
}

void ChartView::applyAxisTitles() {
  for (AxisId id : {AxisId::Left, AxisId::Right, AxisId::Bottom}) axis(id)->setLabel(axisTitle(id));
}

void ChartView::fitAxes() {
  bool chartEmpty = true;
  for (int i = 0; i < seriesCount(); ++i) chartEmpty = chartEmpty && chart_.Series(i).Count() == 0;
  for (AxisId id : {AxisId::Left, AxisId::Right, AxisId::Bottom}) fitAxis(id, chartEmpty);
}

// An emptied chart (a switch, or Calculate before it fills the view) gets the neutral range on
// its automatic ends: the old data's ticks under the new titles would mislead. Data present but
// all hidden leave the automatic ends where they are.
void ChartView::fitAxis(AxisId id, bool chartEmpty) {
  const AxisSettings& s = axes_[static_cast<int>(id)];
  QCPAxis* a = axis(id);
  if (chartEmpty) {
    a->setRange(AxisRange(s, std::nullopt));
  } else if (id == AxisId::Bottom && s.autoMin && s.autoMax) {
    a->rescale(true);  // also centres data that have a single value
  } else {
    // On a value axis the curve's highest point keeps a little room below the top edge.
    std::optional<QCPRange> data = DataRange(a);
    if (data && id != AxisId::Bottom) data = ReadableValueRange(*data, s.logarithmic);
    if (s.autoMin && s.autoMax) {
      if (data) a->setRange(*data);
    } else {
      a->setRange(AxisRange(s, data.value_or(a->range())));
    }
  }
}

void ChartView::resetView() {
  fitAxes();
  queueReplot();
}

// Title, legend, panel.

void ChartView::setTitle(const ChartTitle& title) {
  title_ = title;
  titleElement_->setText(title.text);
  titleElement_->setFont(title.font);
  titleElement_->setTextColor(title.color);
  arrangeLayout();
  queueReplot();
  emit refreshed();
}

void ChartView::setLegendSettings(const LegendSettings& settings) {
  legend_ = settings;
  plot_->legend->setBorderPen(settings.frame ? QPen(Qt::black) : QPen(Qt::NoPen));
  const bool rows = settings.position == LegendPosition::Left ||
                    settings.position == LegendPosition::Right ||
                    settings.position == LegendPosition::Inside;
  plot_->legend->setFillOrder(rows ? QCPLegend::foRowsFirst : QCPLegend::foColumnsFirst, true);
  arrangeLayout();
  queueReplot();
  emit refreshed();
}

void ChartView::setLegendVisible(bool visible) { chart_.SetLegendVisible(visible); }

void ChartView::setPanel(const PanelSettings& settings) {
  panel_ = settings;
  plot_->setBackground(QBrush(settings.background));
  plot_->axisRect()->setBackground(QBrush(settings.background));
  plot_->plotLayout()->setMargins(
      QMargins(settings.border, settings.border, settings.border, settings.border));
  plot_->setAntialiasedElements(settings.antialiasing ? QCP::aeAll : QCP::aeNone);
  plot_->setNotAntialiasedElements(settings.antialiasing ? QCP::aeNone : QCP::aeAll);
  queueReplot();
  emit refreshed();
}

// The legend has an entry for each listed series, in the order of the series. An entry taken
// out of the legend is hidden too: it stays on its layer, where it would still be drawn.
void ChartView::syncLegendItems() {
  QCPLegend* legend = plot_->legend;
  bool same = true;
  for (int i = 0; i < seriesCount(); ++i)
    same = same && legend->hasItem(legendItems_[i]) == chart_.Series(i).Listed();
  if (same) return;
  for (ChartLegendItem* item : legendItems_)
    if (legend->hasItem(item)) legend->take(item);
  legend->simplify();
  for (int i = 0; i < seriesCount(); ++i) {
    const bool listed = chart_.Series(i).Listed();
    legendItems_[i]->setVisible(listed);
    if (listed) legend->addItem(legendItems_[i]);
  }
}

// Places the chart title, the axis rect and the legend band in the plot's layout grid. Hidden
// elements are taken out, so they leave no empty band behind. The band centres the legend
// between two spacers, so the legend keeps its natural size.
void ChartView::arrangeLayout() {
  QCPLayoutGrid* grid = plot_->plotLayout();
  QCPAxisRect* rect = plot_->axisRect();
  QCPLegend* legend = plot_->legend;
  for (QCPLayoutElement* e :
       {static_cast<QCPLayoutElement*>(rect), static_cast<QCPLayoutElement*>(legendBand_),
        static_cast<QCPLayoutElement*>(titleElement_), static_cast<QCPLayoutElement*>(legend),
        spacers_[0], spacers_[1]})
    TakeFromLayout(e);
  grid->simplify();
  legendBand_->simplify();

  const bool shown = chart_.LegendVisible();
  const LegendPosition where = legend_.position;
  const bool vertical = where == LegendPosition::Left || where == LegendPosition::Right;
  legend->setVisible(shown);
  syncLegendItems();
  fitLegendColumns();
  for (int i = 0; i < 3; ++i) {
    QCPLayoutElement* e = i == 1 ? static_cast<QCPLayoutElement*>(legend) : spacers_[i / 2];
    legendBand_->addElement(vertical ? i : 0, vertical ? 0 : i, e);
  }
  for (int i = 0; i < 3; ++i) {
    const double stretch = i == 1 ? 0.001 : 1;
    vertical ? legendBand_->setRowStretchFactor(i, stretch)
             : legendBand_->setColumnStretchFactor(i, stretch);
  }

  int row = 0;
  if (title_.visible) grid->addElement(row++, 0, titleElement_);
  const bool bandShown = shown && where != LegendPosition::Inside;
  const int rectRow = row + (bandShown && where == LegendPosition::Above ? 1 : 0);
  grid->addElement(rectRow, 0, rect);
  if (bandShown) {
    if (where == LegendPosition::Above) grid->addElement(row, 0, legendBand_);
    if (where == LegendPosition::Below) grid->addElement(rectRow + 1, 0, legendBand_);
    if (where == LegendPosition::Left) {
      grid->insertColumn(0);
      grid->addElement(rectRow, 0, legendBand_);
    }
    if (where == LegendPosition::Right) grid->addElement(rectRow, 1, legendBand_);
  } else if (shown) {
    legendBand_->take(legend);
    rect->insetLayout()->addElement(legend, Qt::AlignTop | Qt::AlignRight);
  }
  // The axis rect takes every spare pixel; title and legend keep their natural size.
  for (int r = 0; r < grid->rowCount(); ++r) grid->setRowStretchFactor(r, r == rectRow ? 1 : 0.001);
  for (int c = 0; c < grid->columnCount(); ++c)
    grid->setColumnStretchFactor(c, grid->element(rectRow, c) == rect ? 1 : 0.001);
}

// A legend above or below the chart takes as many columns as fit in the chart's width and
// wraps its other entries into further rows; a legend beside the chart keeps its columns.
void ChartView::fitLegendColumns() {
  QCPLegend* legend = plot_->legend;
  const bool columnsFirst = legend->fillOrder() == QCPLegend::foColumnsFirst;
  const int available = plot_->width() - 2 * panel_.border;
  int columns = columnsFirst ? std::max(1, legend->itemCount()) : LegendWrap;
  auto arrange = [legend, &columns] {
    legend->setWrap(columns);
    legend->setFillOrder(legend->fillOrder(), true);
  };
  arrange();
  while (columnsFirst && columns > 1 && legend->minimumOuterSizeHint().width() > available) {
    --columns;
    arrange();
  }
  legend->setMaximumSize(legend->minimumOuterSizeHint());
}

void ChartView::refresh() {
  for (int i = 0; i < seriesCount(); ++i) {
    applySeriesData(i);
    plottables_[i]->setVisible(chart_.Series(i).Visible());
  }
  applyAxisVisibility();
  applyAxisTitles();
  arrangeLayout();
  fitAxes();
  queueReplot();
  emit refreshed();
}

void ChartView::queueReplot() { plot_->replot(QCustomPlot::rpQueuedReplot); }

void ChartView::onLegendClick(int series) { setSeriesVisible(series, !seriesVisible(series)); }

bool ChartView::panWithMouse(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint pos = mouse->position().toPoint();
  const bool panButton = mouse->button() == Qt::RightButton || mouse->button() == Qt::MiddleButton;
  if (type == QEvent::MouseButtonPress && panButton && plot_->axisRect()->rect().contains(pos)) {
    pan_ = Pan{
        pos,
        {axis(AxisId::Left)->range(), axis(AxisId::Right)->range(), axis(AxisId::Bottom)->range()}};
    plot_->setCursor(Qt::ClosedHandCursor);
    return true;
  }
  if (!pan_) return false;
  if (type == QEvent::MouseMove) {
    // The responsivity axis keeps its fixed 0 ... 1, as with the wheel.
    for (AxisId id : {AxisId::Left, AxisId::Bottom}) {
      QCPAxis* a = axis(id);
      a->setRange(pan_->ranges[static_cast<int>(id)]);
      // The point under the mouse at the start stays under the mouse.
      const bool across = a->orientation() == Qt::Horizontal;
      const double from = a->pixelToCoord(across ? pan_->start.x() : pan_->start.y());
      const double to = a->pixelToCoord(across ? pos.x() : pos.y());
      if (a->scaleType() == QCPAxis::stLogarithmic)
        a->setRange(a->range().lower * from / to, a->range().upper * from / to);
      else
        a->moveRange(from - to);
    }
    plot_->replot(QCustomPlot::rpQueuedReplot);
    return true;
  }
  if (type == QEvent::MouseButtonRelease && panButton) {
    pan_.reset();
    plot_->unsetCursor();
    return true;
  }
  return false;
}

bool ChartView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != plot_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::Resize) {
    fitLegendColumns();  // before the plot lays itself out for its new size
    return false;
  }
  if (panWithMouse(event)) return true;
  if (event->type() == QEvent::MouseButtonDblClick) {
    resetView();
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && chart_.LegendVisible()) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const QPoint pos = mouse->position().toPoint();
    for (ChartLegendItem* item : legendItems_) {
      if (plot_->legend->hasItem(item) && item->hit(pos)) {
        onLegendClick(item->series());
        return false;
      }
    }
  }
  return false;
}

}  // namespace lumivar
