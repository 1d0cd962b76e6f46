#pragma once
// A horizontal splitter whose right pane is a side panel: a 7 px grooved size bar on its left
// edge that the user drags, with a hot spot (the small arrow in its middle; a double-click on
// the bar does the same) that collapses the panel or brings it back at its former width.
#include <QSplitter>
#include <QSplitterHandle>

namespace lumivar {

class SidePanelSplitter : public QSplitter {
  Q_OBJECT
 public:
  explicit SidePanelSplitter(QWidget* parent);
  // The side panel is the second widget; `width` is its width at start and its maximum.
  void setSidePanel(QWidget* panel, int width);
  // The side panel's width and maximum become `width` (a table that needs more room than
  // it had): it is shown at that width unless the user folded it away.
  void fitPanel(int width);
  bool panelCollapsed() const;
  void togglePanel();

 protected:
  QSplitterHandle* createHandle() override;

 private:
  int panelWidth_ = 0;
  int restoreWidth_ = 0;
};

class SidePanelHandle : public QSplitterHandle {
  Q_OBJECT
 public:
  SidePanelHandle(Qt::Orientation orientation, SidePanelSplitter* parent);
  QSize sizeHint() const override;
  QRect hotSpot() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  SidePanelSplitter* splitter_;
};

}  // namespace lumivar
