#include "model/InBand.h"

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

// The temperature on [0, 10000] K whose black-body in-band radiance is `radiance`.
TInBandValue SolveBlackBody(Real radiance, const TResponsivity& responsivity, TBand band,
                            TSpectralScale scale, TProgress* progress) {
  bool accurate = true;
  const TRoot root = std::visit(
      [&](const auto& model) {
        // Positive below the in-band radiance temperature, negative above it.
        const auto mismatch = [&](Real t) {
          const auto black = [&](Real x) { return SpectralRadiance(scale, x, t) * model.At(x); };
          const TIntegral integral = IntegrateSpectralChecked(black, band.From, band.To, scale);
          accurate = accurate && integral.Accurate;
          return radiance - integral.Value;
        };
        return FindRootChecked(mismatch, LowestInBandTemperature, HighestInBandTemperature,
                               InBandTemperatureTolerance, progress);
      },
      responsivity);
  return {root.X, accurate && root.Converged};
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
  const TIntegral target = MixInBand(ts, tbg, emissivity, responsivity, band, scale);
  const TInBandValue kelvin = SolveBlackBody(target.Value, responsivity, band, scale, progress);
  return {kelvin.Value, target.Accurate && kelvin.Accurate};
}

TInBandValue BlackBodyInBandTemperature(Real radiance, const TResponsivity& responsivity,
                                        TBand band, TSpectralScale scale, TProgress* progress) {
  TProgressStep step(progress);
  return SolveBlackBody(radiance, responsivity, band, scale, progress);
}

TInBandValue BlackBodyInBandSlope(Real t, const TResponsivity& responsivity, TBand band,
                                  TSpectralScale scale) {
  const TIntegral integral = std::visit(
      [&](const auto& model) {
        const auto slope = [&](Real x) { return SpectralRadianceSlope(scale, x, t) * model.At(x); };
        return IntegrateSpectralChecked(slope, band.From, band.To, scale);
      },
      responsivity);
  return {integral.Value, integral.Accurate};
}

}  // namespace lumivar
