#pragma once
// The input controls of the main window: the left panel (scales, source, background, path,
// responsivity, geometry, output and "Calculate"), the spectral range group above the
// spectral result pages and the reading group above the object temperature's. Every widget is named
// after its control (seTS, rgScale, ...).
class QGroupBox;
class QWidget;

namespace lumivar {

class TFMain;

QWidget* BuildInputPanel(TFMain& form, QWidget* parent);
QGroupBox* BuildRangeGroup(TFMain& form, QWidget* parent);
// The object temperature's reading, above its result view where the spectral range would be.
QGroupBox* BuildReadingGroup(TFMain& form, QWidget* parent);
// The sensor signal's instrument, above its result view: the optics, the detector and its
// read-out, the noise, side by side.
QWidget* BuildSensorGroups(TFMain& form, QWidget* parent);

}  // namespace lumivar
