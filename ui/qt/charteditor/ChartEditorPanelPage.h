#pragma once
// The panel around the chart: its background colour and the width of its empty border.
#include "ui/qt/charteditor/ChartEditorWidgets.h"

class QSpinBox;

namespace lumivar {

class ChartEditorPanelPage : public ChartEditorPage {
  Q_OBJECT
 public:
  ChartEditorPanelPage(ChartView& view, QWidget* parent);

 protected:
  void load() override;

 private:
  ColorButton* background_;
  QSpinBox* border_;
};

}  // namespace lumivar
