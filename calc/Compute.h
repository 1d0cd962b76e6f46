#pragma once
// The three calculations and the automatic spectral range: pure functions from inputs to a
// result. Progress (the wait indicator of the in-band solves) and messages reach the caller
// through the optional `progress`.
#include "calc/CalcInputs.h"
#include "calc/CalcResult.h"
#include "model/Progress.h"

namespace lumivar {

CalcResult ComputeSpectralRadiance(const SpectralRadianceInputs& inputs,
                                   Progress* progress = nullptr);
CalcResult ComputeRadianceTemperature(const RadianceTemperatureInputs& inputs,
                                      Progress* progress = nullptr);
CalcResult ComputeIrradianceDistribution(const IrradianceInputs& inputs,
                                         Progress* progress = nullptr);

// The spectral grid: Count points from Min to Max, evenly spaced.
Real SpectralStep(const SpectralInputs& inputs);

struct SpectralRange {
  Real Min = 0;
  Real Max = 0;
};

// The range over which the source's Planck curve stays above `threshold` times its maximum:
// each end moves away from the peak by a factor 1.5 until the curve there has fallen to the
// threshold. A source entered as 0 (in any scale) gets [lowest, highest], the limits of the
// entries; a source at 0 K has no peak and gets [0, highest].
SpectralRange AutomaticSpectralRange(TSpectralScale spectral, TTemperatureScale temperature,
                                     Real sourceEntered, Real threshold, Real lowest, Real highest,
                                     const RadiationConstants& constants = Codata2006);

}  // namespace lumivar
