#pragma once
// The loop of BlackBodyTemperatures, included once by each file that compiles it for a set of
// processor features (the baseline, and one with fused multiply-add where the machine has it).
// Every step is error-free or carries its error in a second double, so both builds give the
// same bits. KERNEL_NAMESPACE names the build.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "model/Constants.h"

namespace lumivar::python::KERNEL_NAMESPACE {

// A value as the sum of two doubles that do not overlap.
struct Pair {
  double Head, Tail;
};

inline Pair Split(Real value) {
  const double head = static_cast<double>(value);
  return {head, static_cast<double>(value - head)};
}

// a·b exactly.
inline Pair ExactProduct(double a, double b) {
  const double p = a * b;
#ifdef __FP_FAST_FMA
  return {p, std::fma(a, b, -p)};
#else
  // Dekker's product: each factor cut into two halves whose products are exact.
  constexpr double Splitter = 134217729.0;  // 2^27 + 1
  const double ca = Splitter * a, cb = Splitter * b;
  const double ah = ca - (ca - a), al = a - ah;
  const double bh = cb - (cb - b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
#endif
}

// n − q·d exactly, for a quotient q = n/d rounded.
inline double Remainder(double n, double q, double d) {
#ifdef __FP_FAST_FMA
  return std::fma(-q, d, n);
#else
  const Pair p = ExactProduct(q, d);
  return (n - p.Head) - p.Tail;
#endif
}

// a + b exactly, for any a and b.
inline Pair ExactSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, for |a| of at least b's binary order.
inline Pair QuickSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

inline Pair Times(Pair a, double b) {
  const Pair p = ExactProduct(a.Head, b);
  return {p.Head, p.Tail + a.Tail * b};
}

inline Pair Times(Pair a, Pair b) {
  const Pair p = ExactProduct(a.Head, b.Head);
  return {p.Head, p.Tail + (a.Head * b.Tail + a.Tail * b.Head)};
}

// n/d to double-double accuracy.
inline Pair Over(Pair n, Pair d) {
  const double q = n.Head / d.Head;
  return {q, (Remainder(n.Head, q, d.Head) + n.Tail - q * d.Tail) / d.Head};
}

inline std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// ln 2 as a 43-bit head (k·head is exact for every exponent k) and the rest.
constexpr double Ln2Head = 6.93147180369123816490e-01;
constexpr double Ln2Tail = 1.90821492927058770002e-10;
constexpr std::uint64_t SqrtHalfBits = 0x3fe6a09e667f3bcdULL;  // √½
// 2^52 as the bits of a double: an integer added to them is read back as 2^52 + the integer.
constexpr std::uint64_t TwoTo52Bits = 0x4330000000000000ULL;
constexpr double TwoTo52 = 4503599627370496.0;

// ln(y) for y = y.Head + y.Tail, y.Head ≥ 1 and finite: y.Head = 2^k·m with m in [√½, √2), and
// ln m = 2·atanh(s), s = (m − 1)/(m + 1), |s| < 0.172: 2s in double-double, the rest of the
// series (below 1 % of it) in double.
inline Pair Logarithm(Pair y) {
  const std::uint64_t bits = Bits(y.Head);
  const std::uint64_t k = (bits - SqrtHalfBits) >> 52;  // y ≥ 1: k ≥ 0
  const double m = FromBits(bits - (k << 52));
  const double kd = FromBits(TwoTo52Bits + k) - TwoTo52;
  const Pair d = QuickSum(1.0, m);
  const double n = m - 1;  // exact
  const double s = n / d.Head;
  const double sTail = (Remainder(n, s, d.Head) - s * d.Tail) / d.Head;
  const double z = s * s;
  // 2·(s³/3 + s⁵/5 + … + s²³/23): the next term is below 2^−62 of ln m.
  constexpr double Coefficients[] = {2.0 / 3,  2.0 / 5,  2.0 / 7,  2.0 / 9,  2.0 / 11, 2.0 / 13,
                                     2.0 / 15, 2.0 / 17, 2.0 / 19, 2.0 / 21, 2.0 / 23};
  double series = 0;
#pragma GCC unroll 11
  for (int j = 10; j >= 0; --j) series = series * z + Coefficients[j];
  // ln(y.Head + y.Tail) = ln(y.Head) + t − t²/2 with t = y.Tail / y.Head.
  const double t = y.Tail / y.Head;
  const Pair head = ExactSum(kd * Ln2Head, 2 * s);
  const double tail = head.Tail + (kd * Ln2Tail + (2 * sTail + s * z * series + (t - 0.5 * t * t)));
  return QuickSum(head.Head, tail);
}

inline bool Within(double value, double low, double high) {
  return (value >= low) & (value <= high);
}

// The temperature of one element, or NaN outside the range the arithmetic is exact in.
inline double WavelengthTemperature(double x, double radiance) {
  // A/L = C1/(x⁵·L), K = C2/x.
  static_assert(static_cast<Real>(static_cast<double>(C1WL)) == C1WL, "C1 is a double");
  const Pair c1 = Split(C1WL), c2 = Split(C2WL);
  const Pair x2 = ExactProduct(x, x);
  const Pair ratio = Over(c1, Times(Times(Times(x2, x2), x), radiance));
  const Pair y = ExactSum(1.0, ratio.Head);
  const Pair t = Over(c2, Times(Logarithm({y.Head, y.Tail + ratio.Tail}), x));
  const bool exact =
      Within(x, 1e-20, 1e20) & Within(radiance, 1e-250, 1e250) & Within(ratio.Head, 1e-200, 1e200);
  // NaN added rather than chosen: a choice is a branch the compiler does not vectorise.
  return t.Head + t.Tail + (exact ? 0.0 : std::numeric_limits<double>::quiet_NaN());
}

// The same in wavenumber or frequency: A/L = C1·x³/L, K = C2·x.
inline double CubeTemperature(Pair c1, Pair c2, double x, double radiance) {
  const Pair ratio = Over(Times(c1, Times(ExactProduct(x, x), x)), {radiance, 0.0});
  const Pair y = ExactSum(1.0, ratio.Head);
  const Pair t = Over(Times(c2, x), Logarithm({y.Head, y.Tail + ratio.Tail}));
  const bool exact =
      Within(x, 1e-20, 1e20) & Within(radiance, 1e-250, 1e250) & Within(ratio.Head, 1e-200, 1e200);
  // NaN added rather than chosen: a choice is a branch the compiler does not vectorise.
  return t.Head + t.Tail + (exact ? 0.0 : std::numeric_limits<double>::quiet_NaN());
}

// out[i] = f(x[i], radiance[i]), with a step of 0 for an operand repeated: a loop for each, so
// that the compiler vectorises the contiguous loads.
template <typename F>
inline void Loop(F f, const double* x, std::ptrdiff_t xStep, const double* radiance,
                 std::ptrdiff_t radianceStep, double* out, std::ptrdiff_t n) {
  if (xStep == 1 && radianceStep == 1) {
    for (std::ptrdiff_t i = 0; i < n; ++i) out[i] = f(x[i], radiance[i]);
  } else if (xStep == 0 && radianceStep == 1) {
    const double x0 = *x;
    for (std::ptrdiff_t i = 0; i < n; ++i) out[i] = f(x0, radiance[i]);
  } else if (xStep == 1 && radianceStep == 0) {
    const double radiance0 = *radiance;
    for (std::ptrdiff_t i = 0; i < n; ++i) out[i] = f(x[i], radiance0);
  } else {
    for (std::ptrdiff_t i = 0; i < n; ++i) out[i] = f(x[i * xStep], radiance[i * radianceStep]);
  }
}

inline void BlackBodyTemperatures(TSpectralScale scale, const double* x, std::ptrdiff_t xStep,
                                  const double* radiance, std::ptrdiff_t radianceStep, double* out,
                                  std::ptrdiff_t n) {
  if (scale == TSpectralScale::Wavelength)
    return Loop(WavelengthTemperature, x, xStep, radiance, radianceStep, out, n);
  const bool wavenumber = scale == TSpectralScale::Wavenumber;
  const Pair c1 = Split(wavenumber ? C1WN : C1FR), c2 = Split(wavenumber ? C2WN : C2FR);
  Loop([c1, c2](double xi, double li) { return CubeTemperature(c1, c2, xi, li); }, x, xStep,
       radiance, radianceStep, out, n);
}

}  // namespace lumivar::python::KERNEL_NAMESPACE
