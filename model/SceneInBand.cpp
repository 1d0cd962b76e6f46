#include "model/SceneInBand.h"

#include <algorithm>
#include <cmath>

#include "model/BandQuadrature.h"
#include "model/CurveQuadrature.h"
#include "model/InBandSolve.h"
#include "model/Numerics.h"
#include "model/SceneQuadrature.h"

namespace lumivar {

namespace {

constexpr Real HighestInBandTemperature = 10000;
constexpr Real InBandTemperatureTolerance = 1e-19L;

const TabulatedCurve* MeasuredCurve(const ResponsivityModel& responsivity) {
  const auto* tabulated = std::get_if<TabulatedResponsivity>(&responsivity);
  return tabulated ? tabulated->Curve.get() : nullptr;
}

bool EnergyOfGreyScene(const Scene& scene, bool energy) {
  return energy && scene.IsGreyWithoutPath();
}

// The narrowest bracket of the in-band temperature: every temperature of the scene weighs in
// with a share in 0…1, the shares adding up to 1 at each point, so the signal lies between the
// black bodies of the lowest and the highest. Widened a little so that a root at an end still
// changes sign across it despite rounding.
SpectralBand SceneTemperatureBracket(const Scene& scene) {
  const bool path = !(scene.PathTransmittance.IsGrey() && scene.PathTransmittance.Grey == 1);
  Real lowest = std::min(scene.SourceK, scene.BackgroundK);
  Real highest = std::max(scene.SourceK, scene.BackgroundK);
  if (path) {
    lowest = std::min(lowest, scene.PathK);
    highest = std::max(highest, scene.PathK);
  }
  constexpr Real Widening = 1e-3L;
  return {std::max<Real>(0, lowest * (1 - Widening)),
          std::min(HighestInBandTemperature, highest * (1 + Widening))};
}

}  // namespace

InBandValue SceneInBandRadiance(const Scene& scene, const ResponsivityModel& responsivity,
                                SpectralBand band, TSpectralScale scale, TQuantity quantity,
                                Progress* progress) {
  const bool energy = quantity == TQuantity::Energy;
  if (EnergyOfGreyScene(scene, energy))
    return InBandRadiance(scene.SourceK, scene.BackgroundK, scene.Emissivity.Grey, responsivity,
                          band, scale, progress, scene.Physics());
  ProgressStep step(progress);
  if (ResponsivityKindOf(responsivity) == TResponsivityKind::Uniform) return {NoInBandValue, true};
  const TResponsivityBasis basis = energy ? TResponsivityBasis::Energy : TResponsivityBasis::Photon;
  const Integral signal = SceneQuadrature(scene, responsivity, band, scale, basis).Signal();
  return {signal.Value, signal.Accurate};
}

InBandValue SceneInBandRadianceTemperature(const Scene& scene,
                                           const ResponsivityModel& responsivity, SpectralBand band,
                                           TSpectralScale scale, TResponsivityBasis basis,
                                           Progress* progress) {
  if (EnergyOfGreyScene(scene, basis == TResponsivityBasis::Energy))
    return InBandRadianceTemperature(scene.SourceK, scene.BackgroundK, scene.Emissivity.Grey,
                                     responsivity, band, scale, progress, scene.Physics());
  ProgressStep step(progress);
  const Integral target = SceneQuadrature(scene, responsivity, band, scale, basis).Signal();
  // The signal of a radiating scene is positive: a 0 here lies below the extended range, and a
  // signal that is no number must not become the end of a bracket.
  if (!std::isfinite(target.Value) || (target.Value == 0 && scene.Radiates()))
    return {InfiniteValue, false};
  // Once the signal is known, the scene is no longer needed: its in-band radiance temperature
  // is the black body giving the same signal, the grey scene's inversion. A measured curve's
  // quadrature is solved within the scene's temperatures, as the grey scene's is.
  if (const TabulatedCurve* curve = MeasuredCurve(responsivity)) {
    CurveQuadrature quadrature(*curve, band, scale, basis, scene.Physics());
    bool accurate = target.Accurate;
    const auto mismatch = [&](Real t) {
      const Integral black = quadrature.Black(t);
      accurate = accurate && black.Accurate;
      return target.Value - black.Value;
    };
    const SpectralBand bracket = SceneTemperatureBracket(scene);
    const Root root =
        FindRootChecked(mismatch, bracket.From, bracket.To, InBandTemperatureTolerance, progress);
    return {root.X, accurate && root.Converged};
  }
  BandQuadrature quadrature(responsivity, band, scale, basis, scene.Physics());
  const InBandValue kelvin = SolveBlackBodyInBand(quadrature, target.Value, progress);
  return {kelvin.Value, target.Accurate && kelvin.Accurate};
}

}  // namespace lumivar
