#include "model/InBand.h"

#include <algorithm>
#include <cmath>

#include "model/CalcState.h"
#include "model/Numerics.h"
#include "model/WindowLink.h"

namespace lumivar {

const Real GaussBandFactor = std::sqrt(-2 * std::log(1e-6L));

namespace {

// The "Please wait..." pane and the hourglass, shown for the lifetime of the object so that
// they are hidden again however the integration ends.
class WaitIndicator {
 public:
  WaitIndicator() { WindowLink().ShowWait(); }
  ~WaitIndicator() { WindowLink().HideWait(); }
  WaitIndicator(const WaitIndicator&) = delete;
  WaitIndicator& operator=(const WaitIndicator&) = delete;
};

// Bracket of the in-band temperature solve, in kelvins, and its absolute tolerance.
constexpr Real LowestInBandTemperature = 0;
constexpr Real HighestInBandTemperature = 10000;
constexpr Real InBandTemperatureTolerance = 1e-19L;

// Integration limits are kept inside the range where the Planck functions and the integrator
// stay well-behaved; the ends are handled in double precision like the integrator's nodes.
constexpr double LowestBandLimit = 1e-12;
constexpr double HighestBandLimit = 1e12;

}  // namespace

Real InBandIntegrand(Real x) {
  CalcState.PlanckT = CalcState.TSourceK;
  const Real sourceRadiance = CalcState.PlanckFunc(x);
  CalcState.PlanckT = CalcState.TBackgroundK;
  const Real backgroundRadiance = CalcState.PlanckFunc(x);
  const Real responsivity = CalcState.RespFunc(x);
  const Real emissivity = CalcState.Emissivity;
  return responsivity * (emissivity * sourceRadiance + (1 - emissivity) * backgroundRadiance);
}

Real BlackInBandIntegrand(Real x) { return CalcState.PlanckFunc(x) * CalcState.RespFunc(x); }

Real InBandRadiance() {
  WaitIndicator wait;
  CalcState.PlanckT = CalcState.TSourceK;
  if (WindowLink().ResponsivityKind() == TResponsivityKind::Uniform) return NoInBandValue;
  return IntegrateSpectral(InBandIntegrand, CalcState.BandFrom, CalcState.BandTo);
}

// Positive below the in-band radiance temperature, negative above it.
Real InBandMismatch(Real t) {
  CalcState.PlanckT = t;
  return CalcState.TargetInBand -
         IntegrateSpectral(BlackInBandIntegrand, CalcState.BandFrom, CalcState.BandTo);
}

// Whether the scene sends any radiance: a source that is warm and emits, or a warm background
// that the source reflects.
bool SceneRadiates() {
  const Real emissivity = CalcState.Emissivity;
  return (CalcState.TSourceK > 0 && emissivity > 0) ||
         (CalcState.TBackgroundK > 0 && emissivity < 1);
}

void InBandRadianceTemperature(Real& result) {
  WaitIndicator wait;
  CalcState.TargetInBand = IntegrateSpectral(InBandIntegrand, CalcState.BandFrom, CalcState.BandTo);
  // The in-band radiance of a radiating scene is positive: a 0 here lies below the extended
  // range, and its temperature cannot be computed (the solve would settle on 0 K).
  if (CalcState.TargetInBand == 0 && SceneRadiates()) {
    result = InfiniteValue;
    return;
  }
  const Real kelvin = FindRoot(InBandMismatch, LowestInBandTemperature, HighestInBandTemperature,
                               InBandTemperatureTolerance);
  result = KelvinToScale(kelvin, WindowLink().TemperatureScale());
}

void ApplyBandLimits(bool gaussian) {
  if (gaussian) {
    const Real halfWidth = GaussBandFactor * CalcState.GaussSigma;
    CalcState.BandFrom = CalcState.GaussMean - halfWidth;
    CalcState.BandTo = CalcState.GaussMean + halfWidth;
  }
  const double from = static_cast<double>(CalcState.BandFrom);
  const double to = static_cast<double>(CalcState.BandTo);
  CalcState.BandFrom = std::clamp(std::min(from, to), LowestBandLimit, HighestBandLimit);
  CalcState.BandTo = std::clamp(std::max(from, to), LowestBandLimit, HighestBandLimit);
}

}  // namespace lumivar
