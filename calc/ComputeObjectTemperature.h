#pragma once
// The object temperature output: from an instrument's reading and the scene of the
// measurement, the object's own temperature, its first-order uncertainty budget, and the
// object temperature against an assumed grey emissivity with its band of ± one standard
// uncertainty.
#include <string>

#include "calc/CalcInputs.h"
#include "calc/CalcResult.h"
#include "model/ObjectTemperature.h"
#include "model/Progress.h"

namespace lumivar {

// The instrument's reading and the standard uncertainties as entered: the reading in the
// temperature scale or in W/(m²·sr) (photons/(s·m²·sr) for a detector per photon), its
// uncertainty in its unit, the temperatures' uncertainties in degrees of the scale.
struct ReadingInputs {
  TReadingKind Kind = TReadingKind::Temperature;
  Real Value = 0;
  Real ReadingUncertainty = 0;
  Real EmissivityUncertainty = 0;
  Real BackgroundUncertainty = 0;
  Real PathTransmittanceUncertainty = 0;
  Real PathTemperatureUncertainty = 0;
};

struct ObjectTemperatureInputs {
  // The scene (its source temperature is what is sought and is not read), the scales and the
  // detector.
  SpectralInputs Spectral;
  ReadingInputs Reading;
};

// The assumed grey emissivities of the chart: 0.05, 0.10, … 1.
constexpr int EmissivityChartPoints = 20;

// The result, or (with an empty result) the message that refuses the inputs: an uncertainty
// below 0, no object signal, no band, a reading that no object temperature gives.
struct ObjectTemperatureOutcome {
  CalcResult Result;
  std::string Refusal;
};
ObjectTemperatureOutcome ComputeObjectTemperature(const ObjectTemperatureInputs& inputs,
                                                  Progress* progress = nullptr);

// The unit text of an in-band radiance reading in the detector's basis, with a leading blank.
const char* ReadingSignalUnit(TResponsivityBasis basis);

// The file's column heads for the chart's table, in the temperature scale.
std::string ObjectTemperatureHeaderLine(TTemperatureScale scale);

}  // namespace lumivar
