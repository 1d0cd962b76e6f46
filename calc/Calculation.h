#pragma once
// The calculation's front door, shared by the window, lumivar-cli and Python.
//
// Data path of every calculation:
//
//   front end: the window's controls (ui/logic), the command line's options (cli/), Python's
//   keywords (python/src)
//     -> values by input name (TInputValues; names, units, limits: calc/InputTable.h)
//     -> Validate: one set of range rules and refusal messages -> Inputs
//     -> Calculate(inputs, progress): the output's compute function from the outputs' table
//        (calc/OutputTable.h), e.g. ComputeSpectralRadiance -> CalcResult
//     -> the window keeps a shared_ptr<const CalcResult> and shows it; BuildExportFile(result)
//        gives the file's bytes (export/), which WriteFileSafely writes; Python reads the
//        result's numbers themselves.
//
// Values flow down and results flow up: no front end types text into another's controls.
// The window keeps its entries' own behaviour (clamping when an entry is left, the user's
// decimal separator, unreadable text kept red) and fills the same Inputs from its controls.
#include <string>
#include <vector>

#include "calc/CalcInputs.h"
#include "calc/CalcResult.h"
#include "calc/ComputeObjectTemperature.h"
#include "calc/InputTable.h"
#include "calc/OutputTable.h"
#include "calc/SensorInputs.h"
#include "model/Progress.h"

namespace lumivar {

// The ratio temperature's second channel: its responsivity, its reading and the reading's
// standard uncertainty. The first channel's are the spectral responsivity and the reading.
struct SecondChannelInputs {
  ResponsivityInputs Responsivity;
  TReadingKind ReadingKind = TReadingKind::Temperature;
  Real Reading = 0;
  Real ReadingUncertainty = 0;
};

// What the ratio temperature reads besides the scene and its two channels.
struct RatioOnlyInputs {
  SecondChannelInputs Channel2;
  // The reading is the signal ratio S1/S2 itself, in the first channel's reading.
  bool SignalRatio = false;
  // k = ε1/ε2 of a grey source and its standard uncertainty.
  Real EmissivityRatio = 1;
  Real EmissivityRatioUncertainty = 0;
};

// Everything a calculation of any output is computed from, as values.
struct Inputs {
  TOutputKind Output = TOutputKind::SpectralRadiance;
  // The scene, the scales, the responsivity and the spectral range with its point count.
  SpectralInputs Spectral;
  // The discs and the detector plane; its Source is Spectral's.
  IrradianceInputs Irradiance;
  // The object temperature's reading and uncertainties.
  ReadingInputs Reading;
  // The sensor signal's instrument and sweep; its Spectral is Spectral above, put in when it is
  // computed.
  SensorInputs Sensor;
  // The ratio temperature's second channel, its kind of reading and its emissivity ratio.
  RatioOnlyInputs Ratio;
  // The spectral range derived from the source temperature, ending where the source's Planck
  // curve has fallen to Threshold times its peak.
  bool AutomaticRange = false;
  Real Threshold = 0.01L;

  TInputScales Scales() const {
    return {Spectral.Source.TemperatureScale, Spectral.SpectralScale, Spectral.Responsivity.Basis};
  }
};

// The values a front end gives, by row, in the order given; a later value of the same row
// replaces an earlier one.
struct TGivenInput {
  const TInputRow* Row = nullptr;
  TInputValue Value;
};
using TInputValues = std::vector<TGivenInput>;

// Writes a value of `row` into the inputs: the row's Apply, directed to the ratio
// temperature's channel 2 for that channel's rows.
void ApplyInput(const TInputRow& row, Inputs& inputs, const TInputValue& value);

// Reads the text of a value as the command line writes it ("." as the decimal separator, an
// optional exponent; an item's name; a unit's name). "" when read, else the message naming
// the option: "malformed number 'x' for --emissivity".
std::string ReadInputText(const TInputRow& row, const std::string& text, TInputValue& value);

// What Validate does with a value beyond its row's limits.
enum class TLimitRule {
  AsTheWindow,  // the row's rule: clamped as the window's entry clamps it, or taken as given
  Refuse,       // every limit refuses, naming the input and its limits
};

struct TValidation {
  Inputs Checked;
  std::string Refusal;  // "" when the values make inputs
  // The refusal is about which values were given together (a curve file without its choice,
  // a reading without its output), not about a value.
  bool Usage = false;
};

// Inputs from the values given, every other input at its default; the spectral range of an
// automatic range as the window's entries show it. Curve files are read here. `separator` is
// the decimal separator of the result's texts; `views`: whether the result carries the
// table's texts and the chart's series.
TValidation Validate(const TInputValues& given, TLimitRule rule, char separator = '.',
                     bool views = true);

// The rules Calculate applies to inputs whose values are each within their limits: a measured
// curve for "From File", a spectral range whose Max lies above its Min. "" when they hold.
std::string InputsProblem(const Inputs& inputs);

// The chosen output computed from `inputs`, or the message that refuses them.
TOutputOutcome Calculate(const Inputs& inputs, Progress* progress = nullptr);

}  // namespace lumivar
