#pragma once
// Tabs whose tab under the mouse is highlighted, so the user sees which page a click opens.
#include <QTabBar>
#include <QTabWidget>

namespace lumivar {

class ChartEditorTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit ChartEditorTabBar(QWidget* parent = nullptr);
  int hoveredTab() const { return hovered_; }  // -1: none

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void setHovered(int index);
  int hovered_ = -1;
};

class ChartEditorTabs : public QTabWidget {
  Q_OBJECT
 public:
  explicit ChartEditorTabs(QWidget* parent = nullptr);
  ChartEditorTabBar* hoverTabBar() const { return bar_; }

 private:
  ChartEditorTabBar* bar_;
};

}  // namespace lumivar
