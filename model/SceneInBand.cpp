#include "model/SceneInBand.h"

#include <algorithm>
#include <optional>

#include "model/CurveQuadrature.h"
#include "model/Numerics.h"
#include "model/Planck.h"
#include "model/ScenePieces.h"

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

// ∫ R(x)·Q(x) dx for any spectral quantity Q of the scene, piece by piece.
template <typename SpectralQuantity>
Integral DetectorSignal(const std::vector<Real>& points, const ResponsivityModel& responsivity,
                        TSpectralScale scale, bool photon, SpectralQuantity quantity) {
  return std::visit(
      [&](const auto& model) {
        const auto integrand = [&](Real x) {
          const Real weighted = model.At(x) * quantity(x);
          return photon ? weighted / PhotonEnergy(scale, x) : weighted;
        };
        return IntegratePieces(integrand, points, scale);
      },
      responsivity);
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
                          band, scale, progress);
  ProgressStep step(progress);
  if (ResponsivityKindOf(responsivity) == TResponsivityKind::Uniform) return {NoInBandValue, true};
  const std::vector<Real> points =
      SceneBreakPoints(scene, band.From, band.To, MeasuredCurve(responsivity));
  const Integral signal = DetectorSignal(points, responsivity, scale, !energy, [&](Real x) {
    return SceneSpectralRadiance(scene, scale, x);
  });
  return {signal.Value, signal.Accurate};
}

InBandValue SceneInBandRadianceTemperature(const Scene& scene,
                                           const ResponsivityModel& responsivity, SpectralBand band,
                                           TSpectralScale scale, TResponsivityBasis basis,
                                           Progress* progress) {
  const bool energy = basis == TResponsivityBasis::Energy;
  if (EnergyOfGreyScene(scene, energy))
    return InBandRadianceTemperature(scene.SourceK, scene.BackgroundK, scene.Emissivity.Grey,
                                     responsivity, band, scale, progress);
  ProgressStep step(progress);
  const TabulatedCurve* curve = MeasuredCurve(responsivity);
  const std::vector<Real> points = SceneBreakPoints(scene, band.From, band.To, curve);
  const Integral target = DetectorSignal(points, responsivity, scale, !energy, [&](Real x) {
    return SceneSpectralRadiance(scene, scale, x);
  });
  // The signal of a radiating scene is positive: a 0 here lies below the extended range.
  if (target.Value == 0 && scene.Radiates()) return {InfiniteValue, false};
  // The black body has no kink but those of the responsivity: its samples alone are the
  // pieces, and a measured curve's quadrature serves the energy basis as it does the grey
  // scene.
  const std::vector<Real> blackPoints = MergedBreakPoints(band.From, band.To, {curve});
  std::optional<CurveQuadrature> quadrature;
  if (energy && curve) quadrature.emplace(*curve, band, scale);
  bool accurate = target.Accurate;
  const auto mismatch = [&](Real t) {
    const Integral black =
        quadrature ? quadrature->Black(t)
                   : DetectorSignal(blackPoints, responsivity, scale, !energy,
                                    [&](Real x) { return SpectralRadiance(scale, x, t); });
    accurate = accurate && black.Accurate;
    return target.Value - black.Value;
  };
  const SpectralBand bracket = SceneTemperatureBracket(scene);
  const Root root =
      FindRootChecked(mismatch, bracket.From, bracket.To, InBandTemperatureTolerance, progress);
  return {root.X, accurate && root.Converged};
}

}  // namespace lumivar
