#pragma once
// Settings for all series at once: antialiasing and one line width for every series.
#include "ui/qt/charteditor/ChartEditorWidgets.h"

class QCheckBox;
class QDoubleSpinBox;

namespace lumivar {

class ChartEditorGeneralPage : public ChartEditorPage {
  Q_OBJECT
 public:
  ChartEditorGeneralPage(ChartView& view, QWidget* parent);

 protected:
  void load() override;

 private:
  void setAllWidths(double width);

  QCheckBox* antialiasing_;
  QDoubleSpinBox* width_;
};

}  // namespace lumivar
