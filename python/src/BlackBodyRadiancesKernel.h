#pragma once
// The loop of BlackBodyRadiances, included once by each file that compiles it for a set of
// processor features. Planck's law A(x)/(e^y − 1), y = K(x)/T, in double-double: y to about
// 106 bits, e^y as 2^(k/32)·e^r with |r| ≤ ln 2/64 and e^r − 1 by its series, the prefactor and
// the quotient carried with their errors, and one rounding at the end. Every step is error-free
// or carries its error in a second double, so every build gives the same bits.
#include <cmath>
#include <cstdint>
#include <limits>

#include "DoubleDouble.h"

namespace lumivar::python::KERNEL_NAMESPACE {

// 2^(j/32), j = 0…31, as the sum of two doubles (the head the nearest double).
constexpr double PowerHead[32] = {1.0,
                                  1.0218971486541166,
                                  1.0442737824274138,
                                  1.0671404006768237,
                                  1.0905077326652577,
                                  1.1143867425958924,
                                  1.1387886347566916,
                                  1.1637248587775775,
                                  1.189207115002721,
                                  1.215247359980469,
                                  1.241857812073484,
                                  1.2690509571917332,
                                  1.2968395546510096,
                                  1.3252366431597413,
                                  1.3542555469368927,
                                  1.383909881963832,
                                  1.4142135623730951,
                                  1.4451808069770467,
                                  1.4768261459394993,
                                  1.5091644275934228,
                                  1.5422108254079407,
                                  1.5759808451078865,
                                  1.6104903319492543,
                                  1.645755478153965,
                                  1.681792830507429,
                                  1.718619298122478,
                                  1.7562521603732995,
                                  1.7947090750031072,
                                  1.8340080864093424,
                                  1.8741676341103,
                                  1.9152065613971474,
                                  1.9571441241754002};
constexpr double PowerTail[32] = {0.0,
                                  5.109225028973444e-17,
                                  8.551889705537965e-17,
                                  -7.899853966841582e-17,
                                  -3.046782079812471e-17,
                                  1.0410278456845571e-16,
                                  8.912812676025408e-17,
                                  3.8292048369240935e-17,
                                  3.982015231465646e-17,
                                  -7.712630692681488e-17,
                                  4.658027591836937e-17,
                                  2.667932131342186e-18,
                                  2.5382502794888315e-17,
                                  -2.8587312100388614e-17,
                                  7.70094837980299e-17,
                                  -6.770511658794786e-17,
                                  -9.667293313452913e-17,
                                  -3.0237581349939873e-17,
                                  -3.483994556892796e-17,
                                  -1.016455327754295e-16,
                                  7.949834809697621e-17,
                                  -1.0136916471278304e-17,
                                  2.4707192569797888e-17,
                                  -1.0125679913674773e-16,
                                  8.199010020581497e-17,
                                  -1.851380418263111e-17,
                                  2.960140695448873e-17,
                                  1.8227458427912087e-17,
                                  3.283107224245627e-17,
                                  -6.122763413004143e-17,
                                  -1.0619946056195963e-16,
                                  8.960767791036668e-17};
constexpr double InverseExpStep = 46.16624130844683;  // 32/ln 2
// ln 2/32 as a 38-bit head (k·head is exact for every k up to 2^15) and the rest.
constexpr double ExpStepHead = 0.021660849392446835;
constexpr double ExpStepTail = 5.145609244655338e-14;
// 1.5·2^52: a double below 2^51 added to it is rounded to an integer, found in its last bits.
constexpr double RoundingShift = 6755399441055744.0;
// y above this leaves e^y − 1 and its products near the top of the double range.
constexpr double HighestExponent = 700;

// e^y − 1 for y in [0, HighestExponent], y = y.Head + y.Tail, to about 2^−100 of its value.
LUMIVAR_ELEMENT Pair ExpMinusOne(Pair y) {
  const double shifted = y.Head * InverseExpStep + RoundingShift;
  const double kd = shifted - RoundingShift;
  const std::uint64_t k = Bits(shifted) - Bits(RoundingShift);
  // r = y − k·ln 2/32: the head's difference is exact (the two lie within a factor of 2 of each
  // other, or k is 0), and larger than the tails' but where r is so small that the sum's
  // rounding is far below e^y − 1 ≥ 2^(1/32) − 1.
  const Pair r = QuickSum(y.Head - kd * ExpStepHead, y.Tail - kd * ExpStepTail);
  // e^r − 1 = r + r²/2 + r³·(1/6 + r/24 + …): the first two terms in double-double, the rest
  // (below 2e-5 of r) in double; the next term is below 1e-20 of r.
  const Pair square = ExactProduct(r.Head, r.Head);
  const double h = r.Head;
  const double series =
      1.0 / 6 +
      h * (1.0 / 24 +
           h * (1.0 / 120 +
                h * (1.0 / 720 + h * (1.0 / 5040 + h * (1.0 / 40320 + h * (1.0 / 362880))))));
  const Pair lead = QuickSum(h, 0.5 * square.Head);
  const Pair e = QuickSum(
      lead.Head,
      lead.Tail + (r.Tail + (h * r.Tail + (0.5 * square.Tail + h * square.Head * series))));
  // 2^(k/32) = 2^m·2^(j/32), and e^y − 1 = (2^(k/32) − 1) + 2^(k/32)·(e^r − 1).
  const std::uint64_t j = k & 31;
  const double scale = FromBits(((k >> 5) + 1023) << 52);
  const Pair power{PowerHead[j] * scale, PowerTail[j] * scale};
  // 2^(k/32) ≥ 1, and 2^(k/32) − 1 is 0 or above 2^(k/32)·|e^r − 1|: sums of a larger and a
  // smaller term.
  const Pair less = QuickSum(power.Head, -1.0);
  const Pair product = Times(power, e);
  const Pair sum = QuickSum(less.Head, product.Head);
  return QuickSum(sum.Head, sum.Tail + ((less.Tail + power.Tail) + product.Tail));
}

// The radiance, or NaN where the arithmetic may leave the double range (the caller computes
// those one by one): y outside [1e−100, HighestExponent], or x, T, or the radiance extreme.
LUMIVAR_ELEMENT double Checked(Pair radiance, double x, double t, Pair y) {
  const bool exact = Within(x, 1e-30, 1e30) & Within(t, 1e-100, 1e100) &
                     Within(y.Head, 1e-100, HighestExponent) & Within(radiance.Head, 1e-280, 1e280);
  // NaN added rather than chosen: a choice is a branch the compiler does not vectorise.
  return radiance.Head + radiance.Tail + (exact ? 0.0 : std::numeric_limits<double>::quiet_NaN());
}

// C1/(x⁵·(e^y − 1)), y = C2/(x·T).
LUMIVAR_ELEMENT double WavelengthRadiance(Pair c1, Pair c2, double x, double t) {
  const Pair y = Over(c2, 1 / c2.Head, ExactProduct(x, t));
  const Pair x2 = ExactProduct(x, x);
  const Pair denominator = Times(Times(Times(x2, x2), x), ExpMinusOne(y));
  return Checked(Over(c1, 1 / c1.Head, denominator), x, t, y);
}

// C1·x³/(e^y − 1), y = C2·x/T: in wavenumber and frequency.
LUMIVAR_ELEMENT double CubeRadiance(Pair c1, Pair c2, double x, double t) {
  const Pair y = Over(Times(c2, x), {t, 0.0});
  const Pair numerator = Times(c1, Times(ExactProduct(x, x), x));
  return Checked(Over(numerator, ExpMinusOne(y)), x, t, y);
}

inline bool BlackBodyRadiances(const RadiationConstants& c, const double* x, std::ptrdiff_t xStep,
                               const double* t, std::ptrdiff_t tStep, double* out,
                               std::ptrdiff_t n) {
  const Pair c1{c.C1, c.C1Tail}, c2{c.C2, c.C2Tail};
  if (c.Wavelength)
    return Loop([c1, c2](double xi, double ti)
                    LUMIVAR_LAMBDA { return WavelengthRadiance(c1, c2, xi, ti); },
                x, xStep, t, tStep, out, n);
  return Loop([c1, c2](double xi, double ti)
                  LUMIVAR_LAMBDA { return CubeRadiance(c1, c2, xi, ti); },
              x, xStep, t, tStep, out, n);
}

}  // namespace lumivar::python::KERNEL_NAMESPACE
