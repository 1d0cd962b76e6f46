#pragma once
// The chart title: shown or hidden, its text, font and colour.
#include "ui/qt/charteditor/ChartEditorWidgets.h"

class QCheckBox;
class QFontComboBox;
class QSpinBox;

namespace lumivar {

class ChartEditorTitlesPage : public ChartEditorPage {
  Q_OBJECT
 public:
  ChartEditorTitlesPage(ChartView& view, QWidget* parent);

 protected:
  void load() override;

 private:
  void change(const std::function<void(ChartTitle&)>& edit);

  QCheckBox* visible_;
  QLineEdit* text_;
  QFontComboBox* family_;
  QSpinBox* size_;
  QCheckBox* bold_;
  QCheckBox* italic_;
  ColorButton* color_;
};

}  // namespace lumivar
