#include "model/Responsivity.h"

#include <algorithm>
#include <cmath>

namespace lumivar {

const Real GaussBandFactor = std::sqrt(-2 * std::log(1e-6L));

namespace {

// Integration limits are kept inside the range where the Planck functions and the integrator
// stay well-behaved; the ends are handled in double precision like the integrator's nodes.
constexpr double LowestBandLimit = 1e-12;
constexpr double HighestBandLimit = 1e12;

}  // namespace

Real ResponsivityUniform(Real) { return 1; }

Real ResponsivityRect(Real x, Real from, Real to) {
  const double value = static_cast<double>(x);
  return (static_cast<double>(from) <= value && value <= static_cast<double>(to)) ? 1 : 0;
}

Real GaussSigma(Real fwhm) {
  // FWHM = 2·√(2·ln 2)·σ.
  constexpr Real SqrtTwoLnTwo = 1.1774100225154746910115693264596996377L;
  return (fwhm / 2) / SqrtTwoLnTwo;
}

Real ResponsivityGauss(Real x, Real mean, Real sigma) {
  if (x < 0) return 0;
  const Real offset = x - mean;
  const Real exponent = (offset * offset) / 2 / (sigma * sigma);
  // e^−z taken as 1 / (1 + (e^z − 1)): the same value to a unit or two of the last place, at
  // less than half the cost of the extended exp, and this runs at every integrator node.
  const Real value = 1 / (1 + std::expm1(exponent));
  // A zero width makes the exponent 0/0 or ∞: such a Gaussian is 0 everywhere.
  if (sigma == 0 || std::isnan(value)) return 0;
  return value;
}

SpectralBand GaussianResponsivity::Band() const {
  const Real halfWidth = GaussBandFactor * Sigma;
  return {Mean - halfWidth, Mean + halfWidth};
}

TResponsivityKind ResponsivityKindOf(const ResponsivityModel& responsivity) {
  return static_cast<TResponsivityKind>(responsivity.index());
}

Real ResponsivityAt(const ResponsivityModel& responsivity, Real x) {
  return std::visit([x](const auto& model) { return model.At(x); }, responsivity);
}

SpectralBand LimitBand(SpectralBand band) {
  const double from = static_cast<double>(band.From);
  const double to = static_cast<double>(band.To);
  return {std::clamp(std::min(from, to), LowestBandLimit, HighestBandLimit),
          std::clamp(std::max(from, to), LowestBandLimit, HighestBandLimit)};
}

SpectralBand InBandLimits(const ResponsivityModel& responsivity) {
  if (const auto* rect = std::get_if<RectangularResponsivity>(&responsivity))
    return LimitBand(rect->Band());
  if (const auto* gauss = std::get_if<GaussianResponsivity>(&responsivity))
    return LimitBand(gauss->Band());
  if (const auto* curve = std::get_if<TabulatedResponsivity>(&responsivity))
    return LimitBand(curve->Band());
  return {};
}

}  // namespace lumivar
