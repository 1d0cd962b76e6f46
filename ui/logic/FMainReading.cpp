// The object temperature's entries of TFMain: the instrument's reading and the standard
// uncertainties of the inputs. Their limits, defaults and unit labels follow the scales as
// the other entries' do, and they are shown with the object temperature output only.
#include "calc/ComputeObjectTemperature.h"
#include "ui/logic/FMain.h"

namespace lumivar {

namespace {

// Readings the default scene (emissivity 0.95, no background, no path) turns into objects of
// a few thousand kelvins in the default rectangular band about 4.75 µm: 1900 K reads as an
// object at about 1950 K; the radiances, in either basis, as objects at about 1770 K and
// 1230 K.
constexpr Real DefaultReadingK = 1900;
constexpr Real DefaultRadianceReading = 10000;        // W/(m²·sr)
constexpr Real DefaultPhotonRadianceReading = 1e23L;  // photons/(s·m²·sr)
// Above the in-band radiance of any object the solve reaches, in either basis.
constexpr Real HighestRadianceReading = 1e30L;
// A temperature difference: any the scales' span holds.
constexpr Real HighestTemperatureUncertainty = 100000;

void SetLimits(TSpinEdit& entry, Real min, Real max, Real value) {
  entry.SetMinValue(min);
  entry.SetMaxValue(max);
  entry.SetValue(value);
}

}  // namespace

void TFMain::PrepareReadingEntries() {
  const struct {
    TSpinEdit& entry;
    Real max, increment;
  } uncertainties[] = {
      {seEU, 1, 0.01L},
      {sePathTauU, 1, 0.01L},
      {seTbgU, HighestTemperatureUncertainty, 0.1L},
      {sePathTU, HighestTemperatureUncertainty, 0.1L},
  };
  for (const auto& u : uncertainties) {
    SetLimits(u.entry, 0, u.max, 0);
    u.entry.SetIncrement(u.increment);
  }
  for (TSpinEdit* entry : {&seReading, &seReadingU, &seReading2, &seReadingU2})
    entry->SetIncrement(0.1L);
}

// The reading's limits and default for its kind: those of the source temperature's entry and
// 1900 K in the temperature scale, or an in-band radiance in the detector's basis; its
// uncertainty 0.
// The ratio temperature's reading of channel 2 alike.
void TFMain::SetReadingDefaults() {
  for (const auto& [reading, uncertainty] :
       {std::pair{&seReading, &seReadingU}, std::pair{&seReading2, &seReadingU2}}) {
    if (ReadingKind() == TReadingKind::Temperature) {
      SetLimits(*reading, seTS.MinValue(), seTS.MaxValue(),
                KelvinToScale(DefaultReadingK, TemperatureScale()));
      SetLimits(*uncertainty, 0, HighestTemperatureUncertainty, 0);
      continue;
    }
    SetLimits(*reading, 0, HighestRadianceReading,
              ResponsivityBasis() == TResponsivityBasis::Photon ? DefaultPhotonRadianceReading
                                                                : DefaultRadianceReading);
    SetLimits(*uncertainty, 0, HighestRadianceReading, 0);
  }
}

// Entered temperatures are not converted to a new scale but replaced by its defaults; so are
// the uncertainties of the temperatures.
void TFMain::SetTemperatureUncertaintyDefaults() {
  typedReadings_[static_cast<int>(TReadingKind::Temperature)] = {};
  for (TSpinEdit* entry : {&seTbgU, &sePathTU}) entry->SetValue(0);
}

// A reading typed for one kind comes back when the user returns to that kind.
void TFMain::rgReadingClick() {
  if (busy_) return;
  const int left = ReadingKind() == TReadingKind::Temperature ? 1 : 0;
  typedReadings_[left] = {seReading.Text(), seReadingU.Text()};
  ApplyScaleLabels();
  SetReadingDefaults();
  const auto& [reading, uncertainty] = typedReadings_[rgReading.ItemIndex()];
  if (!reading.empty()) seReading.SetText(reading);
  if (!uncertainty.empty()) seReadingU.SetText(uncertainty);
}

// A radiance typed in one basis is no reading in the other.
void TFMain::rgBasisClick() {
  typedReadings_[static_cast<int>(TReadingKind::Radiance)] = {};
  // The sensor's detector responds per watt (A/W) or per photon (its quantum efficiency).
  ShowSensorControls(OutputKind() == TOutputKind::SensorSignal);
  ApplyScaleLabels();
}

void TFMain::ApplyReadingLabels(const ScaleTexts& texts) {
  const char* readingUnit = ReadingKind() == TReadingKind::Temperature
                                ? texts.TemperatureUnit
                                : ReadingSignalUnit(ResponsivityBasis());
  for (TLabel* label : {&lblReading, &lblReadingU}) label->SetCaption(readingUnit);
  for (TLabel* label : {&lblTbgU, &lblPathTU}) label->SetCaption(texts.TemperatureUnit);
  // " K" → "Object Temperature (K)"
  chOT.LeftAxis.SetTitle(std::string("Object Temperature (") + (texts.TemperatureUnit + 1) + ")");
}

// The object temperature is sought, not entered: its entry stays in view, disabled.
void TFMain::ShowReadingControls(bool shown) {
  for (TControl* control : std::initializer_list<TControl*>{
           &gbReading, &rgReading, &seReading, &lblReading, &seReadingU, &lblReadingU, &seEU,
           &seTbgU, &lblTbgU, &sePathTauU, &sePathTU, &lblPathTU})
    control->SetVisible(shown);
  seTS.SetEnabled(!shown);
}

}  // namespace lumivar
