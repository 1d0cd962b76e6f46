#include "model/InBand.h"

#include "model/Numerics.h"
#include "model/Planck.h"

namespace lumivar {

namespace {

// Bracket of the in-band temperature solve, in kelvins, and its absolute tolerance.
constexpr Real LowestInBandTemperature = 0;
constexpr Real HighestInBandTemperature = 10000;
constexpr Real InBandTemperatureTolerance = 1e-19L;

using PlanckFunction = Real (*)(Real x, Real t);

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
                  PlanckFunction planck) {
  const Real sourceRadiance = planck(x, ts);
  const Real backgroundRadiance = planck(x, tbg);
  const Real responsivity = model.At(x);
  return responsivity * (emissivity * sourceRadiance + (1 - emissivity) * backgroundRadiance);
}

// The integral of the mix over the band, with the responsivity model fixed for the whole
// integration so that the integrand at each node makes no choice.
Integral MixInBand(Real ts, Real tbg, Real emissivity, const ResponsivityModel& responsivity,
                   SpectralBand band, TSpectralScale scale) {
  return std::visit(
      [&](const auto& model) {
        const PlanckFunction planck = PlanckOf(scale);
        const auto integrand = [&](Real x) {
          return MixIntegrand(x, ts, tbg, emissivity, model, planck);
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

// The temperature on [0, 10000] K whose black-body in-band radiance is `radiance`.
InBandValue SolveBlackBody(Real radiance, const ResponsivityModel& responsivity, SpectralBand band,
                           TSpectralScale scale, Progress* progress) {
  bool accurate = true;
  const Root root = std::visit(
      [&](const auto& model) {
        // Positive below the in-band radiance temperature, negative above it.
        const PlanckFunction planck = PlanckOf(scale);
        const auto mismatch = [&](Real t) {
          const auto black = [&](Real x) { return planck(x, t) * model.At(x); };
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

}  // namespace

Real InBandIntegrand(Real x, Real ts, Real tbg, Real emissivity,
                     const ResponsivityModel& responsivity, TSpectralScale scale) {
  return std::visit(
      [&](const auto& model) {
        return MixIntegrand(x, ts, tbg, emissivity, model, PlanckOf(scale));
      },
      responsivity);
}

InBandValue InBandRadiance(Real ts, Real tbg, Real emissivity,
                           const ResponsivityModel& responsivity, TSpectralScale scale,
                           Progress* progress) {
  return InBandRadiance(ts, tbg, emissivity, responsivity, InBandLimits(responsivity), scale,
                        progress);
}

InBandValue InBandRadiance(Real ts, Real tbg, Real emissivity,
                           const ResponsivityModel& responsivity, SpectralBand band,
                           TSpectralScale scale, Progress* progress) {
  ProgressStep step(progress);
  if (ResponsivityKindOf(responsivity) == TResponsivityKind::Uniform) return {NoInBandValue, true};
  const Integral integral = MixInBand(ts, tbg, emissivity, responsivity, band, scale);
  return {integral.Value, integral.Accurate};
}

InBandValue InBandRadianceTemperature(Real ts, Real tbg, Real emissivity,
                                      const ResponsivityModel& responsivity, TSpectralScale scale,
                                      Progress* progress) {
  return InBandRadianceTemperature(ts, tbg, emissivity, responsivity, InBandLimits(responsivity),
                                   scale, progress);
}

InBandValue InBandRadianceTemperature(Real ts, Real tbg, Real emissivity,
                                      const ResponsivityModel& responsivity, SpectralBand band,
                                      TSpectralScale scale, Progress* progress) {
  ProgressStep step(progress);
  const Integral target = MixInBand(ts, tbg, emissivity, responsivity, band, scale);
  // The in-band radiance of a radiating scene is positive: a 0 here lies below the extended
  // range, and its temperature cannot be computed (the solve would settle on 0 K).
  if (target.Value == 0 && SceneRadiates(ts, tbg, emissivity)) return {InfiniteValue, false};
  const InBandValue kelvin = SolveBlackBody(target.Value, responsivity, band, scale, progress);
  return {kelvin.Value, target.Accurate && kelvin.Accurate};
}

InBandValue BlackBodyInBandTemperature(Real radiance, const ResponsivityModel& responsivity,
                                       SpectralBand band, TSpectralScale scale,
                                       Progress* progress) {
  ProgressStep step(progress);
  return SolveBlackBody(radiance, responsivity, band, scale, progress);
}

InBandValue BlackBodyInBandSlope(Real t, const ResponsivityModel& responsivity, SpectralBand band,
                                 TSpectralScale scale) {
  const Integral integral = std::visit(
      [&](const auto& model) {
        const auto slope = [&](Real x) { return SpectralRadianceSlope(scale, x, t) * model.At(x); };
        return IntegrateSpectralChecked(slope, band.From, band.To, scale);
      },
      responsivity);
  return {integral.Value, integral.Accurate};
}

}  // namespace lumivar
