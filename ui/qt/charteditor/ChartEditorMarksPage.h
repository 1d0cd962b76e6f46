#pragma once
// Data labels of the selected series: shown at its points or not, and their number format.
#include "ui/qt/charteditor/ChartEditorWidgets.h"

class QCheckBox;

namespace lumivar {

class ChartEditorMarksPage : public ChartEditorPage {
  Q_OBJECT
 public:
  ChartEditorMarksPage(ChartView& view, SeriesSelection& selection, QWidget* parent);

 protected:
  void load() override;

 private:
  void change(const std::function<void(SeriesStyle&)>& edit);

  SeriesSelection& selection_;
  QCheckBox* visible_;
  QComboBox* format_;
};

}  // namespace lumivar
