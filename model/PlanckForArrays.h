#pragma once
// Planck's law for whole arrays of doubles: the exponential taken from a table of 2^(j/256) and a
// short polynomial in extended precision, at about a quarter of the cost of the library's form.
// Inline, so that a loop over an array keeps its operands in registers: an extended argument
// passed to a function goes through memory, and reading it back costs as much as the rest.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "model/Constants.h"
#include "model/NearestInteger.h"
#include "model/Planck.h"
#include "model/PlanckTerms.h"

namespace lumivar {

namespace planck_for_arrays {

static_assert(std::numeric_limits<Real>::digits == 64, "the x87 extended format is assumed");

constexpr int TableBits = 8;
constexpr int TableSize = 1 << TableBits;
// Constants that are exact in double, or whose rounding to double is far below the extended
// rounding of what they touch, are doubles: the x87 unit reads a double operand much faster.
// ln 2 / 256 as a 40-bit head, so that k·head is exact for every k that can occur, and the
// rest; and its reciprocal (which only picks k).
constexpr double Ln2PartHead = 0.00270760617405940706703404430299997329711914063;
constexpr double Ln2PartTail = 2.879297877018671446028922e-15;
constexpr double InverseLn2Part = 369.3299304675746322841407;
// Below this e^y − 1 cancels more than one bit: the library's expm1 keeps them. Above the
// other, 2^(y/ln 2) leaves double's exponent range, in which the power of two is formed: the
// library's form (the radiance there is below e^−700 of its prefactor).
constexpr Real QuickLowest = 0.7L;
constexpr Real QuickHighest = 700;

// 2^(j/256) as the sum of two doubles: loading doubles is much quicker than loading extended
// values, and the sum rounds to the extended value.
struct PowersOfTwo {
  double Head[TableSize];
  double Tail[TableSize];
  PowersOfTwo() {
    for (int j = 0; j < TableSize; ++j) {
      const Real power = std::exp2(static_cast<Real>(j) / TableSize);
      Head[j] = static_cast<double>(power);
      Tail[j] = static_cast<double>(power - Head[j]);
    }
  }
};
inline const PowersOfTwo Powers;

// 2^m as a double, for m in double's normal exponent range.
inline double TwoToThe(int m) {
  const std::uint64_t bits = static_cast<std::uint64_t>(m + 1023) << 52;
  double power;
  std::memcpy(&power, &bits, sizeof power);
  return power;
}

// e^y = 2^(k/256)·e^r with k the nearest integer to 256·y/ln 2 and |r| <= ln 2/512, where the
// series of e^r to r⁵ is within 1e-20 of it; for 0 <= y <= 700. Within two units of the last
// place.
inline Real QuickExp(Real y) {
  const std::int64_t k = NearestInteger(y * InverseLn2Part);
  const Real kr = static_cast<Real>(k);
  const Real r = (y - kr * Ln2PartHead) - kr * Ln2PartTail;
  // |r| < 1.4e-3: the coefficients from r³ on need no more than double precision.
  const Real series = 1 + r * (1 + r * (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120)))));
  const int j = static_cast<int>(k & (TableSize - 1));
  const Real fraction = static_cast<Real>(Powers.Head[j]) + static_cast<Real>(Powers.Tail[j]);
  return fraction * series * static_cast<Real>(TwoToThe(static_cast<int>(k >> TableBits)));
}

}  // namespace planck_for_arrays

// SpectralRadiance for whole arrays of doubles: the same value to within ten units of the
// extended last place (rounded to double, the same number but for about one in several
// thousand, which lies next to it).
inline Real SpectralRadianceForArrays(TSpectralScale scale, double xd, double td,
                                      const RadiationConstants& constants = Codata2006) {
  using namespace planck_for_arrays;
  const Real x = xd;
  const Real t = td;
  if (x <= 0 || t == 0) return 0;
  Real prefactor;
  Real y;
  switch (scale) {
    case TSpectralScale::Wavenumber:
      prefactor = constants.C1WN * (x * x * x);
      y = constants.C2WN * x / t;
      break;
    case TSpectralScale::Frequency:
      prefactor = constants.C1FR * (x * x * x);
      y = constants.C2FR * x / t;
      break;
    case TSpectralScale::Wavelength:
    default: {
      const Real x2 = x * x;
      prefactor = constants.C1WL / (x2 * x2 * x);
      y = constants.C2WL / (x * t);
      break;
    }
  }
  if (!(y >= QuickLowest && y <= QuickHighest)) return SpectralRadiance(scale, x, t, constants);
  return prefactor / (QuickExp(y) - 1);
}

}  // namespace lumivar
