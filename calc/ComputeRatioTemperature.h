#pragma once
// The ratio temperature output: from a two-colour pyrometer's reading and the scene of the
// measurement, the object's temperature, its first-order uncertainty budget with the error
// amplification, each channel's single-band object temperature with the same emissivity, and
// the ratio temperature against an assumed emissivity ratio k with its band of ± one standard
// uncertainty.
#include <array>
#include <string>

#include "calc/CalcInputs.h"
#include "calc/CalcResult.h"
#include "model/Progress.h"
#include "model/RatioTemperature.h"

namespace lumivar {

struct RatioInputs {
  // The scene (its source temperature is what is sought and is not read; its emissivity is
  // channel 1's), the scales and the two channels.
  SourceInputs Source;
  TSpectralScale SpectralScale = TSpectralScale::Wavelength;
  std::array<ResponsivityInputs, 2> Channels;
  // The reading: two apparent temperatures in the temperature scale, two in-band radiances in
  // W/(m²·sr) (photons/(s·m²·sr) for a channel per photon), or the ratio alone (First).
  TRatioReadingKind ReadingKind = TRatioReadingKind::Temperatures;
  Real First = 0;
  Real Second = 0;
  // k = ε1/ε2 for a grey emissivity (not used with an emissivity curve).
  Real EmissivityRatio = 1;
  // Standard uncertainties: the readings' in their units (degrees of the scale for
  // temperatures), k's, the emissivity's, the background's and the path's as for the object
  // temperature.
  Real FirstUncertainty = 0;
  Real SecondUncertainty = 0;
  Real EmissivityRatioUncertainty = 0;
  Real EmissivityUncertainty = 0;
  Real BackgroundUncertainty = 0;
  Real PathTransmittanceUncertainty = 0;
  Real PathTemperatureUncertainty = 0;
  char DecimalSeparator = '.';  // of the result's texts
};

// The assumed emissivity ratios of the chart: 0.80, 0.82, … 1.20.
constexpr int EmissivityRatioChartPoints = 21;
constexpr Real LeastChartEmissivityRatio = 0.8L;
constexpr Real EmissivityRatioChartStep = 0.02L;

// The result, or (with an empty result) the message that refuses the inputs.
struct RatioTemperatureOutcome {
  CalcResult Result;
  std::string Refusal;
};
RatioTemperatureOutcome ComputeRatioTemperature(const RatioInputs& inputs,
                                                Progress* progress = nullptr);

// The file's column heads for the chart's table, in the temperature scale.
std::string RatioTemperatureHeaderLine(TTemperatureScale scale);

}  // namespace lumivar
