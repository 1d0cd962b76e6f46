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

}  // namespace

InBandValue SceneInBandRadiance(const Scene& scene, const ResponsivityModel& responsivity,
                                SpectralBand band, TSpectralScale scale, TQuantity quantity,
                                Progress* progress) {
  const bool energy = quantity == TQuantity::Energy;
  if (EnergyOfGreyScene(scene, energy))
    return InBandRadiance(scene.SourceK, scene.BackgroundK, scene.Emissivity.Grey, responsivity,
                          band, scale, progress);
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
                                     responsivity, band, scale, progress);
  ProgressStep step(progress);
  const Integral target = SceneQuadrature(scene, responsivity, band, scale, basis).Signal();
  // The signal of a radiating scene is positive: a 0 here lies below the extended range, and a
  // signal that is no number must not become the end of a bracket.
  if (!std::isfinite(target.Value) || (target.Value == 0 && scene.Radiates()))
    return {InfiniteValue, false};
  // Once the signal is known, the scene is no longer needed: its in-band radiance temperature
  // is the black body giving the same signal, the grey scene's inversion; a measured curve's
  // through the scene's quadrature.
  if (MeasuredCurve(responsivity)) {
    const InBandValue kelvin =
        BlackBodyThroughSceneQuadrature(responsivity, band, scale, basis, target.Value, progress);
    return {kelvin.Value, target.Accurate && kelvin.Accurate};
  }
  BandQuadrature quadrature(responsivity, band, scale, basis);
  const InBandValue kelvin = SolveBlackBodyInBand(quadrature, target.Value, progress);
  return {kelvin.Value, target.Accurate && kelvin.Accurate};
}

InBandValue BlackBodyThroughSceneQuadrature(const ResponsivityModel& responsivity,
                                            SpectralBand band, TSpectralScale scale,
                                            TResponsivityBasis basis, Real signal,
                                            Progress* progress) {
  if (signal == 0) return {0, true};
  if (std::isnan(signal)) return {signal, false};
  const Scene black;
  SceneQuadrature quadrature(black, responsivity, band, scale, basis);
  bool accurate = true;
  const auto share = [&](Real t) {
    const ShareIntegral integral = quadrature.Share(TSceneShare::Black, t);
    accurate = accurate && integral.Accurate;
    return integral;
  };
  // Without a root on [0, 10000] K the bracketed root finder's message, at the nearer end.
  const ShareIntegral hottest = share(HighestObjectTemperature);
  if (!(signal > 0 && hottest.Value >= signal)) {
    if (progress) progress->Message(RootNotBracketedMessage);
    return {signal > 0 ? HighestObjectTemperature : 0, false};
  }
  const Solved solved =
      SolveRising(share, signal, quadrature.GuessTemperature(TSceneShare::Black, signal),
                  SignalNoise, progress);
  return {solved.Kelvin, solved.Settled && accurate};
}

}  // namespace lumivar
