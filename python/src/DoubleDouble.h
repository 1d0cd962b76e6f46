#pragma once
// Double-double arithmetic for the vectorised loops: values carried as the sum of two doubles,
// with error-free products, sums and remainders, so that a loop keeps about 106 bits where it
// needs them and the compiler still turns it into vector instructions. Included once by each
// file that compiles the loops for a set of processor features; KERNEL_NAMESPACE names the
// build, so that each keeps its own copy of these inline functions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "BlackBodyKernels.h"
#include "model/Common.h"

// For the functions a loop computes per element: inlined into every loop that calls them
// however many there are, since a loop with a call in it is not vectorised.
#ifndef LUMIVAR_ELEMENT
#define LUMIVAR_ELEMENT inline __attribute__((always_inline))
#define LUMIVAR_LAMBDA __attribute__((always_inline))
#endif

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

// The same for a constant n whose head's reciprocal is `inverse`: 1/d.Head is q·inverse to a
// few units of its last place, which the correction needs, so one division.
inline Pair Over(Pair n, double inverse, Pair d) {
  const double q = n.Head / d.Head;
  return {q, (Remainder(n.Head, q, d.Head) + n.Tail - q * d.Tail) * (q * inverse)};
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
LUMIVAR_ELEMENT Pair Logarithm(Pair y) {
  const std::uint64_t bits = Bits(y.Head);
  const std::uint64_t k = (bits - SqrtHalfBits) >> 52;  // y ≥ 1: k ≥ 0
  const double m = FromBits(bits - (k << 52));
  const double kd = FromBits(TwoTo52Bits + k) - TwoTo52;
  const Pair d = QuickSum(1.0, m);
  const double n = m - 1;  // exact
  const double s = n / d.Head;
  // 1/(1 + m) = (1 − s)/2, to a few units of its last place: the correction needs no more.
  const double sTail = (Remainder(n, s, d.Head) - s * d.Tail) * (0.5 * (1 - s));
  const double z = s * s;
  // 2·(s³/3 + s⁵/5 + … + s²³/23): the next term is below 2^−62 of ln m.
  constexpr double Coefficients[] = {2.0 / 3,  2.0 / 5,  2.0 / 7,  2.0 / 9,  2.0 / 11, 2.0 / 13,
                                     2.0 / 15, 2.0 / 17, 2.0 / 19, 2.0 / 21, 2.0 / 23};
  double series = 0;
#pragma GCC unroll 11
  for (int j = 10; j >= 0; --j) series = series * z + Coefficients[j];
  // ln(y.Head + y.Tail) = ln(y.Head) + t − t²/2 with t = y.Tail / y.Head, which the sum needs to
  // a few bits only: 1/y.Head = 2^−k/m and 1/m = (1 − s)/(1 + s) = (1 − s)²·(1 + z + z² + …),
  // to 3e−5.
  const double inverseScale = FromBits((1023 - k) << 52);
  const double t = y.Tail * inverseScale * ((1 - s) * (1 - s) * (1 + z * (1 + z)));
  const Pair head = ExactSum(kd * Ln2Head, 2 * s);
  const double tail = head.Tail + (kd * Ln2Tail + (2 * sTail + s * z * series + (t - 0.5 * t * t)));
  return QuickSum(head.Head, tail);
}

inline bool Within(double value, double low, double high) {
  return (value >= low) & (value <= high);
}

// out[i] = f(a[i], b[i]), with a step of 0 for an operand repeated: a loop for each, so that
// the compiler vectorises the contiguous loads. Whether any result is NaN.
template <typename F>
inline bool Loop(F f, const double* __restrict a, std::ptrdiff_t aStep, const double* __restrict b,
                 std::ptrdiff_t bStep, double* __restrict out, std::ptrdiff_t n) {
  // The NaN counted as a sum rather than or-ed: a reduction the compiler vectorises.
  std::int64_t nan = 0;
  if (aStep == 1 && bStep == 1) {
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      out[i] = f(a[i], b[i]);
      nan += out[i] != out[i];
    }
  } else if (aStep == 0 && bStep == 1) {
    const double a0 = *a;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      out[i] = f(a0, b[i]);
      nan += out[i] != out[i];
    }
  } else if (aStep == 1 && bStep == 0) {
    const double b0 = *b;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      out[i] = f(a[i], b0);
      nan += out[i] != out[i];
    }
  } else {
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      out[i] = f(a[i * aStep], b[i * bStep]);
      nan += out[i] != out[i];
    }
  }
  return nan != 0;
}

// out[i] = f(a[i], b[i]) rounded to float, for float32 operands or one value repeated: a loop
// for each, as Loop. Whether any result is NaN.
template <typename F>
inline bool SingleLoop(F f, SingleOperand a, SingleOperand b, float* __restrict out,
                       std::ptrdiff_t n) {
  std::int64_t nan = 0;
  if (a.Data && b.Data) {
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      out[i] = static_cast<float>(f(a.Data[i], b.Data[i]));
      nan += out[i] != out[i];
    }
  } else if (b.Data) {
    const double a0 = a.Value;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      out[i] = static_cast<float>(f(a0, b.Data[i]));
      nan += out[i] != out[i];
    }
  } else if (a.Data) {
    const double b0 = b.Value;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      out[i] = static_cast<float>(f(a.Data[i], b0));
      nan += out[i] != out[i];
    }
  } else {
    const float value = static_cast<float>(f(a.Value, b.Value));
    for (std::ptrdiff_t i = 0; i < n; ++i) out[i] = value;
    nan = n > 0 && value != value;
  }
  return nan != 0;
}

}  // namespace lumivar::python::KERNEL_NAMESPACE
