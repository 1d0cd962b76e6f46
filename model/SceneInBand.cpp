#include "model/SceneInBand.h"

#include <algorithm>
#include <cmath>

#include "model/BandQuadrature.h"
#include "model/InBandSolve.h"
#include "model/Numerics.h"
#include "model/RisingSolve.h"
#include "model/SceneQuadrature.h"

namespace lumivar {

namespace {

const TabulatedCurve* MeasuredCurve(const ResponsivityModel& responsivity) {
  const auto* tabulated = std::get_if<TabulatedResponsivity>(&responsivity);
  return tabulated ? tabulated->Curve.get() : nullptr;
}

bool EnergyOfGreyScene(const Scene& scene, bool energy) {
  return energy && scene.IsGreyWithoutPath();
}

// Kelvins: above the scene's hottest temperature (a little, so that a root there still lies
// inside despite rounding), below which its signal's black body lies: every temperature of the
// scene weighs in with a share in 0…1, the shares adding up to 1 at each point.
Real HottestOf(const Scene& scene) {
  const bool path = !(scene.PathTransmittance.IsGrey() && scene.PathTransmittance.Grey == 1);
  const Real hottest = std::max({scene.SourceK, scene.BackgroundK, path ? scene.PathK : 0});
  return std::min(HighestObjectTemperature, hottest * (1 + 1e-3L));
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
  SceneQuadrature quadrature(scene, responsivity, band, scale, basis);
  const Integral target = quadrature.Signal();
  // The signal of a radiating scene is positive: a 0 here lies below the extended range, and a
  // signal that is no number must not become the end of a bracket.
  if (!std::isfinite(target.Value) || (target.Value == 0 && scene.Radiates()))
    return {InfiniteValue, false};
  // Once the signal is known, the scene is no longer needed: its in-band radiance temperature
  // is the black body giving the same signal, the grey scene's inversion; a measured curve's
  // by the black share of the same quadrature.
  if (MeasuredCurve(responsivity)) {
    const InBandValue kelvin =
        SolveBlackShare(quadrature, target.Value, progress, HottestOf(scene));
    return {kelvin.Value, target.Accurate && kelvin.Accurate};
  }
  BandQuadrature smooth(responsivity, band, scale, basis, scene.Physics());
  const InBandValue kelvin = SolveBlackBodyInBand(smooth, target.Value, progress);
  return {kelvin.Value, target.Accurate && kelvin.Accurate};
}

InBandValue BlackBodyThroughSceneQuadrature(const ResponsivityModel& responsivity,
                                            SpectralBand band, TSpectralScale scale,
                                            TResponsivityBasis basis, Real signal,
                                            Progress* progress,
                                            const RadiationConstants& constants) {
  Scene black;
  black.Constants = ChoiceOf(constants);
  SceneQuadrature quadrature(black, responsivity, band, scale, basis);
  return SolveBlackShare(quadrature, signal, progress);
}

}  // namespace lumivar
