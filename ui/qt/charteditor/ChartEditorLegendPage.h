#pragma once
// The legend: shown or hidden, where it stands and whether it has a frame.
#include "ui/qt/charteditor/ChartEditorWidgets.h"

class QCheckBox;

namespace lumivar {

class ChartEditorLegendPage : public ChartEditorPage {
  Q_OBJECT
 public:
  ChartEditorLegendPage(ChartView& view, QWidget* parent);

 protected:
  void load() override;

 private:
  QCheckBox* visible_;
  QComboBox* position_;
  QCheckBox* frame_;
};

QString LegendPositionName(LegendPosition position);
constexpr LegendPosition LegendPositions[] = {LegendPosition::Below, LegendPosition::Above,
                                              LegendPosition::Left, LegendPosition::Right,
                                              LegendPosition::Inside};

}  // namespace lumivar
