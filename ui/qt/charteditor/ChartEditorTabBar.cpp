#include "ui/qt/charteditor/ChartEditorTabBar.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumivar {

ChartEditorTabBar::ChartEditorTabBar(QWidget* parent) : QTabBar(parent) {
  setMouseTracking(true);  // move events without a pressed button
  setAttribute(Qt::WA_Hover);
}

void ChartEditorTabBar::mouseMoveEvent(QMouseEvent* event) {
  setHovered(tabAt(event->position().toPoint()));
  QTabBar::mouseMoveEvent(event);
}

void ChartEditorTabBar::leaveEvent(QEvent* event) {
  setHovered(-1);
  QTabBar::leaveEvent(event);
}

void ChartEditorTabBar::setHovered(int index) {
  if (index == hovered_) return;
  hovered_ = index;
  update();
}

void ChartEditorTabBar::paintEvent(QPaintEvent* event) {
  QTabBar::paintEvent(event);
  if (hovered_ < 0 || hovered_ >= count()) return;
  // A wash of the highlight colour over the tab, with a bar along its top edge; the style's
  // own drawing stays visible underneath.
  QPainter painter(this);
  const QRect tab = tabRect(hovered_).adjusted(1, 1, -1, 0);
  QColor wash = palette().color(QPalette::Highlight);
  wash.setAlpha(50);
  painter.fillRect(tab, wash);
  painter.fillRect(QRect(tab.left(), tab.top(), tab.width(), 2),
                   palette().color(QPalette::Highlight));
}

ChartEditorTabs::ChartEditorTabs(QWidget* parent)
    : QTabWidget(parent), bar_(new ChartEditorTabBar(this)) {
  setTabBar(bar_);
  setDocumentMode(false);
}

}  // namespace lumivar
