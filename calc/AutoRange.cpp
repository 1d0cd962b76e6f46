// The automatic spectral range and the spin step of the spectral entries.
#include <algorithm>

#include "calc/CalcShared.h"
#include "calc/CalcState.h"
#include "calc/Calculate.h"
#include "model/Planck.h"

namespace lumivar {

namespace {

// Each end moves away from the peak by this factor per step.
constexpr Real AutoRangeFactor = 1.5L;

struct TRange {
  Real lower;
  Real upper;
};

// Widens [peak, peak] until the Planck curve at each end has fallen to the threshold fraction
// of its maximum. The test comes before each step, so each end moves at least once.
TRange SearchRange(TSpectralScale scale, Real t, Real peak, Real peakRadiance, Real threshold) {
  TRange range{peak, peak};
  while (threshold < SpectralRadiance(scale, range.lower, t) / peakRadiance)
    range.lower /= AutoRangeFactor;
  while (threshold < SpectralRadiance(scale, range.upper, t) / peakRadiance)
    range.upper *= AutoRangeFactor;
  return range;
}

}  // namespace

void cbAutoLimitsClick(TMainForm& f) {
  const bool automatic = f.cbAutoLimits.Checked();
  f.seMin.SetEnabled(!automatic);
  f.seMax.SetEnabled(!automatic);
  f.lblThreshold.SetVisible(automatic);
  f.comboThreshold.SetVisible(automatic);
  if (!automatic) return;

  // The items are the program's own texts, written with "." whatever the user's locale.
  CalcState.AutoThreshold = ParseProgramNumber(f.comboThreshold.Text());
  const Real entered = f.seTS.Value();
  // 0 as entered counts in every scale (0 °C and 0 °F too): the full limits of the scale.
  TRange range{f.seMin.MinValue(), f.seMax.MaxValue()};
  if (entered != 0) {
    const TSpectralScale spectral = f.SpectralScale();
    const Real t = ScaleToKelvin(entered, f.TemperatureScale());
    const Real peak = PeakPosition(spectral, t);
    const Real peakRadiance = SpectralRadiance(spectral, peak, t);
    if (peakRadiance == 0) {
      // At 0 K: the entry clamps 0 to its Min, so the range spans the scale's limits.
      f.seMin.SetValue(0);
      f.seMax.SetValue(f.seMax.MaxValue());
      return;
    }
    range = SearchRange(spectral, t, peak, peakRadiance, CalcState.AutoThreshold);
  }
  f.seMin.SetValue(range.lower);
  f.seMax.SetValue(range.upper);
}

void comboThresholdSelect(TMainForm& f) { cbAutoLimitsClick(f); }

void seNSpectralPointsChange(TMainForm& f) {
  const int entered = f.seNSpectralPoints.IntValue();
  // Typed text is clamped only when the entry loses the focus; the arrays hold at most
  // MaxSpectralPoints, and a grid needs two points.
  CalcParams.SpectralPointCount = std::clamp(entered, 2, MaxSpectralPoints);
  // Below 2 the user is still typing: a step from it would divide by zero or be negative.
  if (entered < 2) return;
  const Real step = (f.seMax.Value() - f.seMin.Value()) / (CalcParams.SpectralPointCount - 1);
  for (TSpinEdit* entry : {&f.seMin, &f.seMax, &f.seRectMean, &f.seRectWidth, &f.seMean, &f.seFWHM})
    entry->SetIncrement(step);
}

}  // namespace lumivar
