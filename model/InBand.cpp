#include "model/InBand.h"

#include <algorithm>
#include <cmath>

#include "model/BandQuadrature.h"
#include "model/CurveQuadrature.h"
#include "model/InBandSolve.h"
#include "model/Numerics.h"
#include "model/Planck.h"

namespace lumivar {

namespace {

// Bracket of the in-band temperature solve, in kelvins, and its absolute tolerance.
constexpr Real LowestInBandTemperature = 0;
constexpr Real HighestInBandTemperature = 10000;
constexpr Real InBandTemperatureTolerance = 1e-19L;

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
// method on a smooth model's integrals, the bracketed root finder on the adaptive integrator's
// for a measured curve.
InBandValue SolveBlackBody(Real radiance, const ResponsivityModel& responsivity, SpectralBand band,
                           TSpectralScale scale, Progress* progress,
                           const RadiationConstants& constants) {
  if (!std::holds_alternative<TabulatedResponsivity>(responsivity)) {
    BandQuadrature quadrature(responsivity, band, scale, TResponsivityBasis::Energy, constants);
    return SolveBlackBodyInBand(quadrature, radiance, progress);
  }
  bool accurate = true;
  const Root root = std::visit(
      [&](const auto& model) {
        // Positive below the in-band radiance temperature, negative above it.
        const PlanckFunction planck = PlanckOf(scale);
        const auto mismatch = [&](Real t) {
          const auto black = [&](Real x) { return planck(x, t, constants) * model.At(x); };
          const Integral integral = IntegrateSpectralChecked(black, band.From, band.To, scale);
          accurate = accurate && integral.Accurate;
          return radiance - integral.Value;
        };
        return FindRootChecked(mismatch, LowestInBandTemperature, HighestInBandTemperature,
                               InBandTemperatureTolerance, progress);
      },
      responsivity);
  return {root.X, accurate && root.Converged};
}

// The mix lies between the black-body signals of its two temperatures, so its in-band
// temperature lies between them: a bracket far narrower than [0, 10000] K saves the solve for
// a measured curve most of its integrals. It is widened a little so that a root at an end
// (ε of 0 or 1, equal temperatures) still changes sign across it despite rounding.
SpectralBand MixTemperatureBracket(Real ts, Real tbg, Real emissivity) {
  if (!(emissivity >= 0 && emissivity <= 1))
    return {LowestInBandTemperature, HighestInBandTemperature};
  constexpr Real Widening = 1e-3L;
  return {std::max(LowestInBandTemperature, std::min(ts, tbg) * (1 - Widening)),
          std::min(HighestInBandTemperature, std::max(ts, tbg) * (1 + Widening))};
}

// A measured curve, integrated piece by piece between its samples.
InBandValue CurveInBandTemperature(Real ts, Real tbg, Real emissivity, const TabulatedCurve& curve,
                                   SpectralBand band, TSpectralScale scale, Progress* progress,
                                   const RadiationConstants& constants) {
  CurveQuadrature quadrature(curve, band, scale, TResponsivityBasis::Energy, constants);
  const Integral target = quadrature.Mix(ts, tbg, emissivity);
  // A signal that is no number must not become the end of the bracket.
  if (!std::isfinite(target.Value) || (target.Value == 0 && SceneRadiates(ts, tbg, emissivity)))
    return {InfiniteValue, false};
  bool accurate = target.Accurate;
  const auto mismatch = [&](Real t) {
    const Integral integral = quadrature.Black(t);
    accurate = accurate && integral.Accurate;
    return target.Value - integral.Value;
  };
  const SpectralBand bracket = MixTemperatureBracket(ts, tbg, emissivity);
  const Root root =
      FindRootChecked(mismatch, bracket.From, bracket.To, InBandTemperatureTolerance, progress);
  return {root.X, accurate && root.Converged};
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
  if (const TabulatedCurve* curve = MeasuredCurve(responsivity))
    return CurveInBandTemperature(ts, tbg, emissivity, *curve, band, scale, progress, constants);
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
