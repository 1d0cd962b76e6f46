#include "model/InBand.h"

#include <algorithm>
#include <cmath>

#include "model/BandQuadrature.h"
#include "model/CurveQuadrature.h"
#include "model/InBandSolve.h"
#include "model/Numerics.h"
#include "model/Planck.h"
#include "model/RisingSolve.h"
#include "model/SceneInBand.h"
#include "model/SceneQuadrature.h"

namespace lumivar {

namespace {

using PlanckFunction = Real (*)(Real x, Real t, const RadiationConstants& constants);

// Planck's law of the spectral scale, chosen once per integral rather than at every node.
PlanckFunction PlanckOf(TSpectralScale scale) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return SpectralRadianceWN;
    case TSpectralScale::Frequency:
      return SpectralRadianceFR;
    case TSpectralScale::Wavelength:
      break;
  }
  return SpectralRadianceWL;
}

template <typename Model>
Real MixIntegrand(Real x, Real ts, Real tbg, Real emissivity, const Model& model,
                  PlanckFunction planck, const RadiationConstants& constants) {
  const Real sourceRadiance = planck(x, ts, constants);
  const Real backgroundRadiance = planck(x, tbg, constants);
  const Real responsivity = model.At(x);
  return responsivity * (emissivity * sourceRadiance + (1 - emissivity) * backgroundRadiance);
}

// The integral of the mix over the band, with the responsivity model fixed for the whole
// integration so that the integrand at each node makes no choice.
Integral MixInBand(Real ts, Real tbg, Real emissivity, const ResponsivityModel& responsivity,
                   SpectralBand band, TSpectralScale scale, const RadiationConstants& constants) {
  return std::visit(
      [&](const auto& model) {
        const PlanckFunction planck = PlanckOf(scale);
        const auto integrand = [&](Real x) {
          return MixIntegrand(x, ts, tbg, emissivity, model, planck, constants);
        };
        return IntegrateSpectralChecked(integrand, band.From, band.To, scale);
      },
      responsivity);
}

// Whether the scene sends any radiance: a source that is warm and emits, or a warm background
// that the source reflects.
bool SceneRadiates(Real ts, Real tbg, Real emissivity) {
  return (ts > 0 && emissivity > 0) || (tbg > 0 && emissivity < 1);
}

// The temperature on [0, 10000] K whose black-body in-band radiance is `radiance`: Halley's
// method on a smooth model's integrals, Newton's on the scene's quadrature for a measured curve.
InBandValue SolveBlackBody(Real radiance, const ResponsivityModel& responsivity, SpectralBand band,
                           TSpectralScale scale, Progress* progress,
                           const RadiationConstants& constants) {
  if (!std::holds_alternative<TabulatedResponsivity>(responsivity)) {
    BandQuadrature quadrature(responsivity, band, scale, TResponsivityBasis::Energy, constants);
    return SolveBlackBodyInBand(quadrature, radiance, progress);
  }
  return BlackBodyThroughSceneQuadrature(responsivity, band, scale, TResponsivityBasis::Energy,
                                         radiance, progress, constants);
}

// A measured curve: the mix's signal and the black body giving it, both through the scene's
// quadrature.
InBandValue CurveInBandTemperature(Real ts, Real tbg, Real emissivity,
                                   const ResponsivityModel& responsivity, SpectralBand band,
                                   TSpectralScale scale, Progress* progress,
                                   const RadiationConstants& constants) {
  Scene mix;
  mix.Constants = ChoiceOf(constants);
  mix.SourceK = ts;
  mix.BackgroundK = tbg;
  mix.Emissivity.Grey = emissivity;
  SceneQuadrature quadrature(mix, responsivity, band, scale, TResponsivityBasis::Energy);
  const Integral target = quadrature.Signal();
  // A signal that is no number must not become the target of the solve.
  if (!std::isfinite(target.Value) || (target.Value == 0 && SceneRadiates(ts, tbg, emissivity)))
    return {InfiniteValue, false};
  // The mix's black body lies below the hotter of its temperatures.
  const Real hottest = std::min(HighestObjectTemperature, std::max(ts, tbg) * (1 + 1e-3L));
  const InBandValue kelvin = SolveBlackShare(quadrature, target.Value, progress, hottest);
  return {kelvin.Value, target.Accurate && kelvin.Accurate};
}

const TabulatedCurve* MeasuredCurve(const ResponsivityModel& responsivity) {
  const auto* tabulated = std::get_if<TabulatedResponsivity>(&responsivity);
  return tabulated ? tabulated->Curve.get() : nullptr;
}

}  // namespace

Real InBandIntegrand(Real x, Real ts, Real tbg, Real emissivity,
                     const ResponsivityModel& responsivity, TSpectralScale scale,
                     const RadiationConstants& constants) {
  return std::visit(
      [&](const auto& model) {
        return MixIntegrand(x, ts, tbg, emissivity, model, PlanckOf(scale), constants);
      },
      responsivity);
}

InBandValue InBandRadiance(Real ts, Real tbg, Real emissivity,
                           const ResponsivityModel& responsivity, TSpectralScale scale,
                           Progress* progress, const RadiationConstants& constants) {
  return InBandRadiance(ts, tbg, emissivity, responsivity, InBandLimits(responsivity), scale,
                        progress, constants);
}

InBandValue InBandRadiance(Real ts, Real tbg, Real emissivity,
                           const ResponsivityModel& responsivity, SpectralBand band,
                           TSpectralScale scale, Progress* progress,
                           const RadiationConstants& constants) {
  ProgressStep step(progress);
  if (ResponsivityKindOf(responsivity) == TResponsivityKind::Uniform) return {NoInBandValue, true};
  if (const TabulatedCurve* curve = MeasuredCurve(responsivity)) {
    const Integral integral =
        CurveQuadrature(*curve, band, scale, TResponsivityBasis::Energy, constants)
            .Mix(ts, tbg, emissivity);
    return {integral.Value, integral.Accurate};
  }
  const Integral integral = MixInBand(ts, tbg, emissivity, responsivity, band, scale, constants);
  return {integral.Value, integral.Accurate};
}

InBandValue InBandRadianceTemperature(Real ts, Real tbg, Real emissivity,
                                      const ResponsivityModel& responsivity, TSpectralScale scale,
                                      Progress* progress, const RadiationConstants& constants) {
  return InBandRadianceTemperature(ts, tbg, emissivity, responsivity, InBandLimits(responsivity),
                                   scale, progress, constants);
}

InBandValue InBandRadianceTemperature(Real ts, Real tbg, Real emissivity,
                                      const ResponsivityModel& responsivity, SpectralBand band,
                                      TSpectralScale scale, Progress* progress,
                                      const RadiationConstants& constants) {
  ProgressStep step(progress);
  if (MeasuredCurve(responsivity))
    return CurveInBandTemperature(ts, tbg, emissivity, responsivity, band, scale, progress,
                                  constants);
  // The target and the solve share one quadrature, whose panels the target has placed.
  BandQuadrature quadrature(responsivity, band, scale, TResponsivityBasis::Energy, constants);
  const BandIntegrals target = quadrature.Mix(ts, tbg, emissivity);
  // The in-band radiance of a radiating scene is positive: a 0 here lies below the extended
  // range, and its temperature cannot be computed (the solve would settle on 0 K).
  if (target.Radiance == 0 && SceneRadiates(ts, tbg, emissivity)) return {InfiniteValue, false};
  const InBandValue kelvin = SolveBlackBodyInBand(quadrature, target.Radiance, progress);
  return {kelvin.Value, target.Accurate && kelvin.Accurate};
}

InBandValue BlackBodyInBandTemperature(Real radiance, const ResponsivityModel& responsivity,
                                       SpectralBand band, TSpectralScale scale, Progress* progress,
                                       const RadiationConstants& constants) {
  ProgressStep step(progress);
  return SolveBlackBody(radiance, responsivity, band, scale, progress, constants);
}

InBandValue BlackBodyInBandSlope(Real t, const ResponsivityModel& responsivity, SpectralBand band,
                                 TSpectralScale scale, const RadiationConstants& constants) {
  const Integral integral = std::visit(
      [&](const auto& model) {
        const auto slope = [&](Real x) {
          return SpectralRadianceSlope(scale, x, t, constants) * model.At(x);
        };
        return IntegrateSpectralChecked(slope, band.From, band.To, scale);
      },
      responsivity);
  return {integral.Value, integral.Accurate};
}

}  // namespace lumivar
