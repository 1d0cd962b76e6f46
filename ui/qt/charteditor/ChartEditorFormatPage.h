#pragma once
// The drawing of the selected series: colour, width and style of its line, fill colour and
// transparency of an area (or bars), and its point markers.
#include "ui/qt/charteditor/ChartEditorWidgets.h"

class QDoubleSpinBox;
class QGroupBox;
class QSpinBox;

namespace lumivar {

class ChartEditorFormatPage : public ChartEditorPage {
  Q_OBJECT
 public:
  ChartEditorFormatPage(ChartView& view, SeriesSelection& selection, QWidget* parent);

 protected:
  void load() override;

 private:
  void buildControls(QLayout* layout);
  void connectControls();
  void change(const std::function<void(SeriesStyle&)>& edit);

  SeriesSelection& selection_;
  ColorButton* color_;
  QDoubleSpinBox* width_;
  QComboBox* penStyle_;
  QGroupBox* fillGroup_;
  ColorButton* fill_;
  QSpinBox* transparency_;
  QComboBox* marker_;
  QDoubleSpinBox* markerSize_;
};

// Transparency in percent (0 opaque, 100 invisible) and the alpha of a colour.
int TransparencyPercent(const QColor& color);
int AlphaForTransparency(int percent);

}  // namespace lumivar
