#include "Elements.h"

#include <cmath>
#include <limits>

#include "BlackBodyKernels.h"
#include "model/PlanckForArrays.h"
#include "model/RadianceTemperature.h"
#include "model/ViewFactors.h"

namespace lumivar::python {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Planck's law with its limits: nothing at an infinite spectral value or at 0 K, everything
// at an infinite temperature.
double BlackBodyRadiance(TSpectralScale s, double x, double t) {
  if (std::isinf(x)) return 0;
  if (std::isinf(t)) return x > 0 ? Infinity : 0;
  // As the vectorised loop computes it (so that every layout of an array gives the same bits),
  // and the extended form where that loop's arithmetic is not exact.
  double radiance;
  BlackBodyRadiances(RadiationConstantsOf(s), &x, 0, &t, 0, &radiance, 1);
  return std::isnan(radiance) ? static_cast<double>(SpectralRadianceForArrays(s, x, t)) : radiance;
}

// T = K(x) / ln(1 + A(x)/L) with the ratio in extended precision and its logarithm as the
// double log1p of its leading part plus the first-order term of the rest: within an ulp or so
// of the extended form, at a fraction of the cost of the extended logarithm. Ratios near the
// ends of the double range take the model's own form.
double QuickBlackBodyTemperature(TSpectralScale s, double x, double radiance) {
  // A/L and K in two divisions: C1/(x⁵·L) and C2/x (wavelength), C1·x³/L and C2·x (the others).
  const Real xe = x;
  const bool wavelength = s == TSpectralScale::Wavelength;
  const Real x2 = xe * xe;
  const Real ratio = wavelength
                         ? C1WL / (x2 * x2 * xe * radiance)
                         : (s == TSpectralScale::Wavenumber ? C1WN : C1FR) * x2 * xe / radiance;
  if (!(ratio > 1e-300L && ratio < 1e300L)) return ToDouble(BlackBodyTemperatureAt(s, x, radiance));
  const double head = static_cast<double>(ratio);
  const Real logarithm = std::log1p(head) + (ratio - head) / (1 + head);
  if (wavelength) return static_cast<double>(C2WL / (xe * logarithm));
  return static_cast<double>((s == TSpectralScale::Wavenumber ? C2WN : C2FR) * xe / logarithm);
}

// One element as the vectorised loop computes it (so that every layout of an array gives the
// same bits), and the extended form where that loop's arithmetic is not exact.
double BlackBodyTemperature(TSpectralScale s, double x, double radiance) {
  double t;
  BlackBodyTemperatures(RadiationConstantsOf(s), &x, 0, &radiance, 0, &t, 1);
  return std::isnan(t) ? QuickBlackBodyTemperature(s, x, radiance) : t;
}

}  // namespace

Element SpectralRadianceOf(TSpectralScale s, const std::array<double, 4>& v) {
  if (AnyNaN(v)) return Value(NaN);
  if (v[1] < 0) return Bad(1, BelowAbsoluteZero);
  if (!(v[2] >= 0 && v[2] <= 1)) return Bad(2, NotAFraction);
  if (v[3] < 0) return Bad(3, BelowAbsoluteZero);
  if (std::isinf(v[0]) && (std::isinf(v[1]) || std::isinf(v[3]))) return Bad(0, Undefined);
  const double source = BlackBodyRadiance(s, v[0], v[1]);
  // A black source before a background at 0 K: the mix is the source's radiance itself.
  if (v[2] == 1 && v[3] == 0) return Value(source);
  const Real e = v[2];
  const Real mix = e * source + (1 - e) * BlackBodyRadiance(s, v[0], v[3]);
  return Value(static_cast<double>(mix));
}

Element PeakOf(TSpectralScale s, bool radiance, const std::array<double, 1>& v) {
  if (std::isnan(v[0])) return Value(NaN);
  if (v[0] < 0) return Bad(0, BelowAbsoluteZero);
  // An infinitely hot body peaks at infinite radiance, at 0 µm or infinite 1/cm and THz.
  if (std::isinf(v[0])) return Value(radiance || s != TSpectralScale::Wavelength ? Infinity : 0.0);
  return Value(radiance ? ToDouble(PeakRadiance(s, v[0], 1)) : ToDouble(PeakPosition(s, v[0])));
}

Element RadianceTemperatureOf(TSpectralScale s, const std::array<double, 2>& v) {
  if (AnyNaN(v)) return Value(NaN);
  if (!(v[0] > 0) || std::isinf(v[0])) return Bad(0, NotPositive);
  if (v[1] < 0) return Bad(1, Negative);
  if (v[1] == 0) return Value(0.0);  // only a black body at 0 K sends nothing
  if (std::isinf(v[1])) return Value(Infinity);
  return Value(BlackBodyTemperature(s, v[0], v[1]));
}

namespace {

// A view factor of three lengths, none negative.
template <typename Factor>
Element ViewFactorOf(const std::array<double, 3>& v, Factor factor) {
  if (AnyNaN(v)) return Value(NaN);
  for (int k = 0; k < 3; ++k)
    if (v[k] < 0) return Bad(k, Negative);
  return Value(ToDouble(factor(v[0], v[1], v[2])));
}

}  // namespace

Element DiscToDiscOf(const std::array<double, 3>& v) {
  return ViewFactorOf(v,
                      [](double a, double b, double c) { return DiscToDiscViewFactor(a, b, c); });
}

Element PointToDiscOf(const std::array<double, 3>& v) {
  // The model takes the disc's radius, the distance and then the distance from the axis.
  return ViewFactorOf(v,
                      [](double d, double b, double c) { return PointToDiscViewFactor(b, c, d); });
}

}  // namespace lumivar::python
