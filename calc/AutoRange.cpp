// The automatic spectral range.
#include "calc/Compute.h"
#include "model/Planck.h"

namespace lumivar {

namespace {

// Each end moves away from the peak by this factor per step.
constexpr Real AutoRangeFactor = 1.5L;

}  // namespace

// The test comes before each step, so each end moves at least once.
SpectralRange AutomaticSpectralRange(TSpectralScale spectral, TTemperatureScale temperature,
                                     Real sourceEntered, Real threshold, Real lowest, Real highest,
                                     const RadiationConstants& constants) {
  // 0 as entered counts in every scale (0 °C and 0 °F too): the full limits of the scale.
  if (sourceEntered == 0) return {lowest, highest};
  const Real t = ScaleToKelvin(sourceEntered, temperature);
  const Real peak = PeakPosition(spectral, t, constants);
  const Real peakRadiance = SpectralRadiance(spectral, peak, t, constants);
  // At 0 K there is no curve: the range spans the scale (the entry clamps 0 to its Min).
  if (peakRadiance == 0) return {0, highest};
  SpectralRange range{peak, peak};
  while (threshold < SpectralRadiance(spectral, range.Min, t, constants) / peakRadiance)
    range.Min /= AutoRangeFactor;
  while (threshold < SpectralRadiance(spectral, range.Max, t, constants) / peakRadiance)
    range.Max *= AutoRangeFactor;
  return range;
}

}  // namespace lumivar
