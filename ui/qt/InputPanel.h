#pragma once
// The input controls of the main window: the left panel (scales, source, background,
// responsivity, geometry, output and "Calculate") and the spectral range group above the
// spectral result pages. Every widget is named after its control (seTS, rgScale, ...).
class QGroupBox;
class QWidget;

namespace lumivar {

class TFMain;

QWidget* BuildInputPanel(TFMain& form, QWidget* parent);
QGroupBox* BuildRangeGroup(TFMain& form, QWidget* parent);

}  // namespace lumivar
