#pragma once
// The outputs as one table: for each, the name the command line and Python give it, what it
// reads besides the scene, the function that computes it, and the columns of its table as
// Python names them. Adding an output: its TOutputKind, one entry here and its compute
// function (and, for the window, its views in ui/logic/OutputTable.h; its file in export/).
#include <memory>
#include <string>
#include <vector>

#include "calc/CalcResult.h"
#include "model/Progress.h"

namespace lumivar {

struct Inputs;  // calc/Calculation.h

// What an output reads besides the source, the background and the path.
enum class TOutputReads {
  SpectralRange,  // the responsivity and the spectral range with its point count
  Geometry,       // the discs, their distance and the offsets across the detector plane
  Reading,        // the responsivity, the instrument's reading and the uncertainties
  Sensor,         // the responsivity and the instrument: optics, detector, read-out, noise
  TwoChannels,    // as Reading for two channels, and the emissivity ratio
};

// A result, or (without one) the message that refuses the inputs.
struct TOutputOutcome {
  std::shared_ptr<const CalcResult> Result;
  std::string Refusal;
};

// The unit of a column of a result's table.
enum class TColumnUnit {
  None,
  Spectral,          // the spectral variable's, named by the result's scale texts
  Temperature,       // the result's temperature scale
  SpectralRadiance,  // of the result's spectral variable and quantity
  Millimetre,
  Irradiance,  // W/m²
  // The sensor signal's: the detector power's (W, photons/s), the signal's and the noise's (A,
  // V, electrons) as its summary gives them, and kelvins (a temperature difference).
  SensorPower,
  SensorSignal,
  Kelvin,
};

struct TResultColumn {
  const char* Name;  // "": the spectral variable, named by the scale ("wavelength")
  const std::vector<Real> CalcResult::*Values;
  TColumnUnit Unit;
};

struct TOutputRow {
  TOutputKind Kind;
  const char* Name;  // "spectral-radiance": --output's value, calculate()'s first argument
  TOutputReads Reads;
  TOutputOutcome (*Compute)(const Inputs& inputs, Progress* progress);
  std::vector<TResultColumn> Columns;
};

// One row per output, in the order the command line's --help and the window list them.
const std::vector<TOutputRow>& OutputRows();
const TOutputRow& OutputRowOf(TOutputKind output);

}  // namespace lumivar
