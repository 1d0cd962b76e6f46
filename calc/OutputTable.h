#pragma once
// The outputs as one table: for each, the name the command line and Python give it, what it
// reads besides the scene, and the function that computes it. Adding an output: one entry
// here and its compute function (and, for the window, its views in ui/logic/OutputTable.h and
// its file in export/).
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
};

// A result, or (without one) the message that refuses the inputs.
struct TOutputOutcome {
  std::shared_ptr<const CalcResult> Result;
  std::string Refusal;
};

struct TOutputRow {
  TOutputKind Kind;
  const char* Name;  // "spectral-radiance": --output's value, calculate()'s first argument
  TOutputReads Reads;
  TOutputOutcome (*Compute)(const Inputs& inputs, Progress* progress);
};

// One row per output, in the order of TOutputKind.
const std::vector<TOutputRow>& OutputRows();
const TOutputRow& OutputRowOf(TOutputKind output);

}  // namespace lumivar
