#pragma once
// The axes: for the left, right and bottom axis its visibility, title, range (each end
// automatic or fixed), increment, logarithmic scale, label format and grid.
#include "ui/qt/charteditor/ChartEditorWidgets.h"

class QCheckBox;
class QListWidget;

namespace lumivar {

class ChartEditorAxesPage : public ChartEditorPage {
  Q_OBJECT
 public:
  ChartEditorAxesPage(ChartView& view, QWidget* parent);
  AxisId currentAxis() const;

 protected:
  void load() override;

 private:
  void buildControls(QLayout* layout);
  void connectControls();
  void change(const std::function<void(AxisSettings&)>& edit);
  void setAutomatic(NumberEdit* end, bool automatic);
  void showAutomaticEnds();
  void applyRange();
  void applyIncrement(std::optional<double> step);

  QListWidget* axes_;
  QCheckBox* visible_;
  QLineEdit* title_;
  NumberEdit* min_;
  QCheckBox* autoMin_;
  NumberEdit* max_;
  QCheckBox* autoMax_;
  NumberEdit* increment_;
  QCheckBox* logarithmic_;
  QComboBox* format_;
  QCheckBox* grid_;
};

// Whether [min, max] is a range the axis can show: finite, increasing, above 0 on a
// logarithmic scale.
bool IsValidAxisRange(double min, double max, bool logarithmic);
// Whether `step` spaces the ticks of `range` sparsely enough to draw: a fixed increment far
// below the range would ask the axis for millions of ticks.
bool IsDrawableIncrement(double step, double rangeSize);
constexpr int MaxTicksPerAxis = 1000;
// `value` rounded to six significant digits, down or up: an automatic range shown that way
// still holds every point when the user fixes it.
double RoundOutward(double value, bool up);

}  // namespace lumivar
