#include "model/InBand.h"

#include <algorithm>

#include "model/CurveQuadrature.h"
#include "model/Numerics.h"
#include "model/Planck.h"

namespace lumivar {

namespace {

// Bracket of the in-band temperature solve, in kelvins, and its absolute tolerance.
constexpr Real LowestInBandTemperature = 0;
constexpr Real HighestInBandTemperature = 10000;
constexpr Real InBandTemperatureTolerance = 1e-19L;

template <typename Model>
Real MixIntegrand(Real x, Real ts, Real tbg, Real emissivity, const Model& model,
                  TSpectralScale scale) {
  const Real sourceRadiance = SpectralRadiance(scale, x, ts);
  const Real backgroundRadiance = SpectralRadiance(scale, x, tbg);
  const Real responsivity = model.At(x);
  return responsivity * (emissivity * sourceRadiance + (1 - emissivity) * backgroundRadiance);
}

// The integral of the mix over the band, with the responsivity model fixed for the whole
// integration so that the integrand at each node makes no choice.
TIntegral MixInBand(Real ts, Real tbg, Real emissivity, const TResponsivity& responsivity,
                    TBand band, TSpectralScale scale) {
  return std::visit(
      [&](const auto& model) {
        const auto integrand = [&](Real x) {
          return MixIntegrand(x, ts, tbg, emissivity, model, scale);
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

// The mix lies between the black-body signals of its two temperatures, so its in-band
// temperature lies between them: a bracket far narrower than [0, 10000] K saves the solve for
// a measured curve most of its integrals. It is widened a little so that a root at an end
// (ε of 0 or 1, equal temperatures) still changes sign across it despite rounding.
TBand MixTemperatureBracket(Real ts, Real tbg, Real emissivity) {
  if (!(emissivity >= 0 && emissivity <= 1))
    return {LowestInBandTemperature, HighestInBandTemperature};
  constexpr Real Widening = 1e-3L;
  return {std::max(LowestInBandTemperature, std::min(ts, tbg) * (1 - Widening)),
          std::min(HighestInBandTemperature, std::max(ts, tbg) * (1 + Widening))};
}

// A measured curve, integrated piece by piece between its samples.
TInBandValue CurveInBandTemperature(Real ts, Real tbg, Real emissivity,
                                    const TTabulatedCurve& curve, TBand band, TSpectralScale scale,
                                    TProgress* progress) {
  TCurveQuadrature quadrature(curve, band, scale);
  const TIntegral target = quadrature.Mix(ts, tbg, emissivity);
  if (target.Value == 0 && SceneRadiates(ts, tbg, emissivity)) return {InfiniteValue, false};
  bool accurate = target.Accurate;
  const auto mismatch = [&](Real t) {
    const TIntegral integral = quadrature.Black(t);
    accurate = accurate && integral.Accurate;
    return target.Value - integral.Value;
  };
  const TBand bracket = MixTemperatureBracket(ts, tbg, emissivity);
  const TRoot root =
      FindRootChecked(mismatch, bracket.From, bracket.To, InBandTemperatureTolerance, progress);
  return {root.X, accurate && root.Converged};
}

const TTabulatedCurve* MeasuredCurve(const TResponsivity& responsivity) {
  const auto* tabulated = std::get_if<TTabulatedResponsivity>(&responsivity);
  return tabulated ? tabulated->Curve.get() : nullptr;
}

}  // namespace

Real InBandIntegrand(Real x, Real ts, Real tbg, Real emissivity, const TResponsivity& responsivity,
                     TSpectralScale scale) {
  return std::visit(
      [&](const auto& model) { return MixIntegrand(x, ts, tbg, emissivity, model, scale); },
      responsivity);
}

TInBandValue InBandRadiance(Real ts, Real tbg, Real emissivity, const TResponsivity& responsivity,
                            TSpectralScale scale, TProgress* progress) {
  return InBandRadiance(ts, tbg, emissivity, responsivity, InBandLimits(responsivity), scale,
                        progress);
}

TInBandValue InBandRadiance(Real ts, Real tbg, Real emissivity, const TResponsivity& responsivity,
                            TBand band, TSpectralScale scale, TProgress* progress) {
  TProgressStep step(progress);
  if (ResponsivityKindOf(responsivity) == TResponsivityKind::Uniform) return {NoInBandValue, true};
  if (const TTabulatedCurve* curve = MeasuredCurve(responsivity)) {
    const TIntegral integral = TCurveQuadrature(*curve, band, scale).Mix(ts, tbg, emissivity);
    return {integral.Value, integral.Accurate};
  }
  const TIntegral integral = MixInBand(ts, tbg, emissivity, responsivity, band, scale);
  return {integral.Value, integral.Accurate};
}

TInBandValue InBandRadianceTemperature(Real ts, Real tbg, Real emissivity,
                                       const TResponsivity& responsivity, TSpectralScale scale,
                                       TProgress* progress) {
  return InBandRadianceTemperature(ts, tbg, emissivity, responsivity, InBandLimits(responsivity),
                                   scale, progress);
}

TInBandValue InBandRadianceTemperature(Real ts, Real tbg, Real emissivity,
                                       const TResponsivity& responsivity, TBand band,
                                       TSpectralScale scale, TProgress* progress) {
  TProgressStep step(progress);
  if (const TTabulatedCurve* curve = MeasuredCurve(responsivity))
    return CurveInBandTemperature(ts, tbg, emissivity, *curve, band, scale, progress);
  const TIntegral target = MixInBand(ts, tbg, emissivity, responsivity, band, scale);
  // The in-band radiance of a radiating scene is positive: a 0 here lies below the extended
  // range, and its temperature cannot be computed (the solve would settle on 0 K).
  if (target.Value == 0 && SceneRadiates(ts, tbg, emissivity)) return {InfiniteValue, false};
  bool accurate = target.Accurate;
  const TRoot root = std::visit(
      [&](const auto& model) {
        // Positive below the in-band radiance temperature, negative above it.
        const auto mismatch = [&](Real t) {
          const auto black = [&](Real x) { return SpectralRadiance(scale, x, t) * model.At(x); };
          const TIntegral integral = IntegrateSpectralChecked(black, band.From, band.To, scale);
          accurate = accurate && integral.Accurate;
          return target.Value - integral.Value;
        };
        return FindRootChecked(mismatch, LowestInBandTemperature, HighestInBandTemperature,
                               InBandTemperatureTolerance, progress);
      },
      responsivity);
  return {root.X, accurate && root.Converged};
}

}  // namespace lumivar
