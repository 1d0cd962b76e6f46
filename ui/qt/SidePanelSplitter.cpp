/*
 * Makes a two-pane horizontal splitter whose second pane is a side panel: SidePanelSplitter keeps
 * the panel's maximum width (panelWidth_) and the width to reopen it at (restoreWidth_), and
 * SidePanelHandle draws the bar between the panes and sends clicks on its hot spot or
 * double-clicks to togglePanel(). setSidePanel must come after the first pane is added, because
 * the code addresses the panes as indices 0 and 1.
 */
#include "ui/qt/SidePanelSplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace lumivar {
namespace {
constexpr int BarWidth = 7;
constexpr int HotSpotHeight = 40;
}  // namespace

SidePanelSplitter::SidePanelSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
  setHandleWidth(BarWidth);
  // No pane collapses while the user drags the bar; setSidePanel then lets the panel alone fold to
  // zero.
  setChildrenCollapsible(false);
  setOpaqueResize(true);
}

QSplitterHandle* SidePanelSplitter::createHandle() {
  return new SidePanelHandle(orientation(), this);
}

void SidePanelSplitter::setSidePanel(QWidget* panel, int width) {
  panelWidth_ = width;
  restoreWidth_ = width;
  panel->setMaximumWidth(width);
  panel->setMinimumWidth(0);
  addWidget(panel);
  setCollapsible(0, false);
  setCollapsible(1, true);
  setStretchFactor(0, 1);
  setStretchFactor(1, 0);
  // The large first value gives the left pane almost all the room, and the panel's maximum caps it
  // at `width`.
  setSizes({10000, width});
}

void SidePanelSplitter::fitPanel(int width) {
  if (count() < 2 || width == panelWidth_) return;
  panelWidth_ = width;
  restoreWidth_ = width;
  widget(1)->setMaximumWidth(width);
  // A folded panel stays folded, but restoreWidth_ is already updated, so it reopens at the new
  // width.
  if (panelCollapsed()) return;
  const QList<int> s = sizes();
  // The total is kept and the left pane takes the rest. For example, with sizes {700, 300} and a
  // width of 380 this gives {620, 380}; max(0, ...) stops the left pane going negative when the
  // total is below `width`.
  setSizes({std::max(0, s[0] + s[1] - width), width});
}

bool SidePanelSplitter::panelCollapsed() const { return count() > 1 && sizes().value(1) == 0; }

void SidePanelSplitter::togglePanel() {
  QList<int> s = sizes();
  if (s.size() < 2) return;
  const int total = s[0] + s[1];
  if (s[1] > 0) {
    // Remembers the width the user left the panel at, so that reopening returns to it.
    restoreWidth_ = s[1];
    setSizes({total, 0});
  } else {
    // Reopens at the remembered width, never above the current maximum, and at panelWidth_ when
    // nothing was remembered.
    const int width = std::min(restoreWidth_ > 0 ? restoreWidth_ : panelWidth_, panelWidth_);
    setSizes({std::max(0, total - width), width});
  }
}

SidePanelHandle::SidePanelHandle(Qt::Orientation orientation, SidePanelSplitter* parent)
    : QSplitterHandle(orientation, parent), splitter_(parent) {
  // Mouse tracking delivers move events with no button held, which the cursor change over the hot
  // spot needs.
  setMouseTracking(true);
}

QSize SidePanelHandle::sizeHint() const { return {BarWidth, HotSpotHeight}; }

QRect SidePanelHandle::hotSpot() const {
  return QRect(0, (height() - HotSpotHeight) / 2, width(), HotSpotHeight);
}

void SidePanelHandle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, palette().window());
  // Grooved edges: a dark line and a light line on each side.
  p.setPen(palette().color(QPalette::Mid));
  p.drawLine(r.left(), r.top(), r.left(), r.bottom());
  p.drawLine(r.right() - 1, r.top(), r.right() - 1, r.bottom());
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(r.left() + 1, r.top(), r.left() + 1, r.bottom());
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());
  // The hot spot: a small arrow pointing where a click moves the panel's edge.
  const QRect hot = hotSpot();
  p.fillRect(hot.adjusted(1, 0, -1, 0), palette().color(QPalette::Midlight));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(palette().color(QPalette::Dark));
  const qreal cx = hot.center().x() + 0.5;
  const qreal cy = hot.center().y();
  const bool collapsed = splitter_->panelCollapsed();
  // With dir 1 the tip lies at cx + 1.5, so the arrow points right; with dir -1 it points left.
  const qreal dir = collapsed ? -1 : 1;  // collapsed: the panel comes back from the right
  const QPointF arrow[3] = {
      {cx - 1.5 * dir, cy - 3}, {cx + 1.5 * dir, cy}, {cx - 1.5 * dir, cy + 3}};
  p.drawPolygon(arrow, 3);
}

void SidePanelHandle::mousePressEvent(QMouseEvent* event) {
  // A click on the hot spot is not passed on, so it toggles the panel without starting a drag.
  if (event->button() == Qt::LeftButton && hotSpot().contains(event->position().toPoint())) {
    splitter_->togglePanel();
    // Repaints so the arrow turns to the new state.
    update();
    return;
  }
  QSplitterHandle::mousePressEvent(event);
}

void SidePanelHandle::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    splitter_->togglePanel();
    update();
  }
}

void SidePanelHandle::mouseMoveEvent(QMouseEvent* event) {
  setCursor(hotSpot().contains(event->position().toPoint()) ? Qt::PointingHandCursor
                                                            : Qt::SplitHCursor);
  QSplitterHandle::mouseMoveEvent(event);
  // Repaints on each move, so the arrow stays right when a drag folds the panel to zero or opens
  // it again.
  update();
}

}  // namespace lumivar
