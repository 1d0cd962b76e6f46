// The sensor signal's entries of TFMain: the optics, the detector's response, the read-out
// and the noise. Each choice shows the entries of the description it chooses; the entries hold
// the instrument in the units lumivar-cli takes (µm, cm², sr, A/W, V/A, ms, cm·Hz½/W, Hz,
// electrons), and the computation judges the values as it judges the command line's.
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/ComputeSensorSignal.h"
#include "ui/logic/FMain.h"

namespace lumivar {

namespace {

// A thermal camera of 25 µm pixels at f/2 with a transimpedance amplifier and D*-limited
// noise: a signal of a few volts from the default source.
struct SensorEntryLimits {
  TSpinEdit TMainForm::*Entry;
  Real Min, Max, Default, Increment;
};
constexpr Real Steradians = 12.566370614359172954L;  // the whole sphere
const SensorEntryLimits EntryLimits[] = {
    {&TMainForm::seFNumber, 0.5L, 100, 2, 0.1L},
    {&TMainForm::seDetSize, 0.01L, 100000, 25, 1},
    {&TMainForm::seAperture, 0.0001L, 100000, 1, 0.1L},
    {&TMainForm::seFOV, 0.00000001L, Steradians, 0.001L, 0.0001L},
    {&TMainForm::seFill, 0, 1, 1, 0.01L},
    {&TMainForm::seOpticsTau, 0, 1, 1, 0.01L},
    {&TMainForm::sePeakResp, 0.0001L, 1000, 1, 0.1L},
    {&TMainForm::sePeakQE, 0.0001L, 1000, 0.7L, 0.01L},
    {&TMainForm::seGain, 1, 1e15L, 1e5L, 1000},
    {&TMainForm::seIntTime, 0.0001L, 1e6L, 1, 0.1L},
    {&TMainForm::seDStar, 1, 1e16L, 1e10L, 1e9L},
    {&TMainForm::seBandwidth, 0.001L, 1e12L, 100, 10},
    {&TMainForm::seReadNoise, 0, 1e9L, 0, 1},
    {&TMainForm::seDarkCurrent, 0, 1e15L, 0, 100},
};

// The entry's value, or the message naming it for text that holds none.
bool ReadEntry(TSpinEdit& entry, const char* name, Real& value, std::string& message) {
  if (!entry.Unreadable()) {
    value = entry.Value();
    if (std::isfinite(value)) return true;
  }
  message = std::string("Incorrect value for ") + name;
  return false;
}

bool ReadOptional(TSpinEdit& entry, const char* name, std::optional<Real>& value,
                  std::string& message) {
  Real read = 0;
  if (!ReadEntry(entry, name, read, message)) return false;
  value = read;
  return true;
}

// Splits the file's column heads, which runs of blanks separate: "Ts (K)      P (W)  …".
std::vector<std::string> ColumnHeads(const std::string& line) {
  std::vector<std::string> heads;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find("  ", start);
    if (end == std::string::npos) end = line.size();
    heads.push_back(line.substr(start, end - start));
    start = line.find_first_not_of(' ', end);
    if (start == std::string::npos) break;
  }
  return heads;
}

}  // namespace

std::vector<TSpinEdit*> TFMain::SensorEntries(TMainForm& form) {
  std::vector<TSpinEdit*> entries;
  for (const SensorEntryLimits& limits : EntryLimits) entries.push_back(&(form.*limits.Entry));
  return entries;
}

void TFMain::PrepareSensorControls() {
  for (const SensorEntryLimits& limits : EntryLimits) {
    TSpinEdit& entry = this->*limits.Entry;
    entry.SetMinValue(limits.Min);
    entry.SetMaxValue(limits.Max);
    entry.SetValue(limits.Default);
    entry.SetIncrement(limits.Increment);
  }
  const int widths[SensorColumnCount] = {60, 88, 86, 82, 76, 86};
  for (int col = 0; col < SensorColumnCount; ++col) sgSS.SetColWidth(col, widths[col]);
  ApplySensorHeads(nullptr);
}

void TFMain::SensorChoiceClick() {
  if (busy_) return;
  ShowSensorControls(OutputKind() == TOutputKind::SensorSignal);
  ApplyScaleLabels();
}

// A camera's f-number, or a radiometer's aperture, field and fill factor; the detector's side
// for a camera, and for the noise from D*. The response at the peak in the responsivity's
// basis; the read-out's gain or time; D* and its bandwidth, or the counted electrons' read
// noise and dark current.
void TFMain::ShowSensorControls(bool shown) {
  const bool camera = rgOptics.ItemIndex() == 0;
  const bool detectivity = rgNoise.ItemIndex() == 0;
  const bool gain = rgReadout.ItemIndex() == 0;
  const bool perPhoton = ResponsivityBasis() == TResponsivityBasis::Photon;
  const std::pair<TControl*, bool> controls[] = {
      {&gbOptics, true},
      {&rgOptics, true},
      {&seFNumber, camera},
      {&seDetSize, camera || detectivity},
      {&seAperture, !camera},
      {&seFOV, !camera},
      {&seFill, !camera},
      {&seOpticsTau, true},
      {&gbSensorDetector, true},
      {&sePeakResp, !perPhoton},
      {&sePeakQE, perPhoton},
      {&rgReadout, true},
      {&seGain, gain},
      {&seIntTime, !gain},
      {&gbNoise, true},
      {&rgNoise, true},
      {&seDStar, detectivity},
      {&seBandwidth, detectivity},
      {&seReadNoise, !detectivity},
      {&seDarkCurrent, !detectivity},
  };
  for (const auto& [control, wanted] : controls) control->SetVisible(shown && wanted);
}

bool TFMain::ReadSensor(std::string& message) {
  SensorInputs& sensor = inputs_.Sensor;
  sensor = SensorInputs();
  SensorOpticsInputs& optics = sensor.Optics;
  SensorDetectorInputs& detector = sensor.Detector;
  const bool camera = rgOptics.ItemIndex() == 0;
  const bool detectivity = rgNoise.ItemIndex() == 0;
  const bool ok =
      ReadEntry(seOpticsTau, "Optics Transmittance", optics.Transmittance, message) &&
      (camera ? ReadOptional(seFNumber, "F-number", optics.FNumber, message)
              : ReadOptional(seAperture, "Aperture Area", optics.ApertureArea, message) &&
                    ReadOptional(seFOV, "Field of View", optics.FieldOfView, message) &&
                    ReadEntry(seFill, "Fill Factor", optics.FillFactor, message)) &&
      (!(camera || detectivity) ||
       ReadOptional(seDetSize, "Detector Size", optics.DetectorSize, message)) &&
      (ResponsivityBasis() == TResponsivityBasis::Photon
           ? ReadOptional(sePeakQE, "Peak Quantum Efficiency", detector.PeakQuantumEfficiency,
                          message)
           : ReadOptional(sePeakResp, "Peak Responsivity", detector.PeakResponsivity, message)) &&
      (rgReadout.ItemIndex() == 0
           ? ReadOptional(seGain, "Gain", detector.Gain, message)
           : ReadOptional(seIntTime, "Integration Time", detector.IntegrationTime, message));
  if (!ok) return false;
  if (detectivity)
    return ReadOptional(seDStar, "Detectivity", detector.Detectivity, message) &&
           ReadOptional(seBandwidth, "Bandwidth", detector.Bandwidth, message);
  return ReadOptional(seReadNoise, "Read Noise", detector.ReadNoise, message) &&
         ReadOptional(seDarkCurrent, "Dark Current", detector.DarkCurrent, message);
}

// The table's heads and the chart's axis titles name the units the result was computed in:
// those of its read-out and basis; without a result, only the quantities.
void TFMain::ApplySensorHeads(const CalcResult* result) {
  std::vector<std::string> heads = {"Ts", "P", "Signal", "Noise", "SNR", "NETD (K)"};
  if (result) {
    const std::vector<std::string> named = ColumnHeads(result->ColumnHeads);
    if (named.size() == heads.size()) heads = named;
  }
  for (int col = 0; col < SensorColumnCount; ++col)
    sgSS.SetCell(col, 0, heads[static_cast<std::size_t>(col)]);
  sgSS.NotifyDataChanged();
  const bool named = heads[0].size() > 3;  // "Ts (K)"
  chSS.BottomAxis.SetTitle("Source Temperature" + (named ? heads[0].substr(2) : std::string()));
  chSS.LeftAxis.SetTitle(heads[2]);
  chSS.RightAxis.SetTitle(heads[5]);
}

}  // namespace lumivar
