#pragma once
// The loops of BlackBodyRadiancesSingle and BlackBodyTemperaturesSingle, included once by each
// file that compiles them for a set of processor features (see BlackBodyKernels.h). A float32
// result needs far fewer digits than a double one: Planck's law and its inverse in plain double
// arithmetic, each step within a few units of a double's last place, are within 1e−14 of the
// exact value, so the float nearest to it is the float nearest to the exact value but in the
// rarest ties, and never further than 1 float ulp. KERNEL_NAMESPACE names the build.
#include <cmath>
#include <cstdint>
#include <limits>

#include "BlackBodyKernels.h"
#include "BlackBodyRadiancesKernel.h"
#include "DoubleDouble.h"

namespace lumivar::python::KERNEL_NAMESPACE {

// The float range without its subnormal numbers: a result outside it is computed one by one.
constexpr double LowestSingle = 1.2e-38, HighestSingle = 3.4e38;

// e^y − 1 for y in [0, HighestExponent] in double: 2^(k/32)·e^r with |r| ≤ ln 2/64, e^r − 1 by
// its series to r⁶ (the next term is below 1e−17 of it); at worst a few bits lost where
// 2^(k/32) − 1 cancels, for y below ln 2.
LUMIVAR_ELEMENT double ExpMinusOneSingle(double y) {
  const double shifted = y * InverseExpStep + RoundingShift;
  const double kd = shifted - RoundingShift;
  const std::uint64_t k = Bits(shifted) - Bits(RoundingShift);
  const double r = (y - kd * ExpStepHead) - kd * ExpStepTail;
  const double e =
      r + r * r * (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720)))));
  const double power = PowerHead[k & 31] * FromBits(((k >> 5) + 1023) << 52);
  return (power - 1) + power * e;
}

// ln(1 + a) for a in [0, 1e300], to about 1e−13 of it (a float result needs no more): u = 1 + a
// rounded is 2^k·m with m in [√½, √2), ln m = 2·atanh(s), s = (m − 1)/(m + 1), |s| < 0.172, by
// its series to s¹³; and what the rounding of u lost, (a − (u − 1))/u, with 1/u = 2^−k·(1 − s)/
// (1 + s) taken as 2^−k·(1 − s)²·(1 + s²) (to 1e−3 of it: the term is below 2^−53 of the sum).
LUMIVAR_ELEMENT double LnOnePlusSingle(double a) {
  const double u = 1 + a;
  const std::uint64_t k = (Bits(u) - SqrtHalfBits) >> 52;  // u ≥ 1: k ≥ 0
  const double m = FromBits(Bits(u) - (k << 52));
  const double s = (m - 1) / (m + 1);
  const double z = s * s;
  // In pairs (Estrin's scheme): a shorter chain of dependent operations than Horner's.
  const double z2 = z * z;
  const double series = (2.0 / 3 + z * (2.0 / 5)) +
                        z2 * ((2.0 / 7 + z * (2.0 / 9)) + z2 * (2.0 / 11 + z * (2.0 / 13)));
  const double kd = FromBits(TwoTo52Bits + k) - TwoTo52;
  const double inverse = FromBits((1023 - k) << 52) * ((1 - s) * (1 - s) * (1 + z));
  return kd * Ln2Head + (kd * Ln2Tail + (2 * s + s * z * series)) + (a - (u - 1)) * inverse;
}

// NaN where the arithmetic may leave its range (the caller computes those one by one).
LUMIVAR_ELEMENT double CheckedSingle(double value, bool inside) {
  const bool exact = inside & Within(value, LowestSingle, HighestSingle);
  // NaN added rather than chosen: a choice is a branch the compiler does not vectorise.
  return value + (exact ? 0.0 : std::numeric_limits<double>::quiet_NaN());
}

// Planck's law: C1/(x⁵·(e^y − 1)), y = C2/(x·T), or C1·x³/(e^y − 1), y = C2·x/T.
template <bool Wavelength>
LUMIVAR_ELEMENT double RadianceSingle(double c1, double c2, double x, double t) {
  const double y = Wavelength ? c2 / (x * t) : c2 * x / t;
  const double x2 = x * x;
  const double e = ExpMinusOneSingle(y);
  const double radiance = Wavelength ? c1 / (x2 * x2 * x * e) : c1 * (x2 * x) / e;
  return CheckedSingle(radiance, Within(x, 1e-30, 1e30) & Within(t, 1e-100, 1e100) &
                                     Within(y, 1e-100, HighestExponent));
}

// Its inverse: C2/(x·ln(1 + a)), a = C1/(x⁵·L), or C2·x/ln(1 + a), a = C1·x³/L.
template <bool Wavelength>
LUMIVAR_ELEMENT double TemperatureSingle(double c1, double c2, double x, double radiance) {
  const double x2 = x * x;
  const double a = Wavelength ? c1 / (x2 * x2 * x * radiance) : c1 * (x2 * x) / radiance;
  const double lnOnePlusA = LnOnePlusSingle(a);
  const double t = Wavelength ? c2 / (x * lnOnePlusA) : c2 * x / lnOnePlusA;
  return CheckedSingle(
      t, Within(x, 1e-20, 1e20) & Within(radiance, 1e-250, 1e250) & Within(a, 1e-200, 1e200));
}

inline bool BlackBodyRadiancesSingle(const RadiationConstants& c, SingleOperand x, SingleOperand t,
                                     float* out, std::ptrdiff_t n) {
  const double c1 = c.C1, c2 = c.C2;
  if (c.Wavelength)
    return SingleLoop([c1, c2](double xi, double ti)
                          LUMIVAR_LAMBDA { return RadianceSingle<true>(c1, c2, xi, ti); },
                      x, t, out, n);
  return SingleLoop([c1, c2](double xi, double ti)
                        LUMIVAR_LAMBDA { return RadianceSingle<false>(c1, c2, xi, ti); },
                    x, t, out, n);
}

inline bool BlackBodyTemperaturesSingle(const RadiationConstants& c, SingleOperand x,
                                        SingleOperand radiance, float* out, std::ptrdiff_t n) {
  const double c1 = c.C1, c2 = c.C2;
  if (c.Wavelength)
    return SingleLoop([c1, c2](double xi, double li)
                          LUMIVAR_LAMBDA { return TemperatureSingle<true>(c1, c2, xi, li); },
                      x, radiance, out, n);
  return SingleLoop([c1, c2](double xi, double li)
                        LUMIVAR_LAMBDA { return TemperatureSingle<false>(c1, c2, xi, li); },
                    x, radiance, out, n);
}

}  // namespace lumivar::python::KERNEL_NAMESPACE
