#include "calc/FormatDigits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "model/NearestInteger.h"

namespace lumivar {

namespace {

// --- the reference route: shortest text, then half-up rounding of its digits ---------------

TDecimalDigits ShortestDigits(Real magnitude) {
  TDecimalDigits out;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  const char* p = buf;
  const char* end = res.ptr;
  for (; p < end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') out.d[out.count++] = *p;
  }
  int e10 = 0;
  if (p < end) std::from_chars(p + 1 + (p[1] == '+'), end, e10);
  out.exponent = e10 + 1;
  while (out.count > 1 && out.d[out.count - 1] == '0') --out.count;
  return out;
}

void RoundHalfUp(TDecimalDigits& digits, int keep) {
  if (keep >= digits.count) return;
  if (keep < 0) {
    digits.count = 0;
    return;
  }
  const bool up = digits.d[keep] >= '5';
  digits.count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && digits.d[i] == '9') --i;
    if (i < 0) {
      digits.d[0] = '1';
      digits.count = 1;
      ++digits.exponent;
    } else {
      ++digits.d[i];
      digits.count = i + 1;
    }
  }
  while (digits.count > 0 && digits.d[digits.count - 1] == '0') --digits.count;
}

// --- the quick route --------------------------------------------------------------------
//
// Scale the magnitude so that the digits to keep form the integer part, in extended
// arithmetic, and round that. The scaled value carries at most three roundings (a table power
// and two operations, each within 2^-64 relative, 2^-63 under a directed rounding mode), and
// the shortest text lies within half an ulp (2^-64 relative) of the value itself. When no
// rounding midpoint lies within that budget of the scaled value, the shortest text and the
// value round alike and the answer is certain; otherwise the reference route decides.

constexpr bool kExtended80 =
    std::numeric_limits<Real>::digits == 64 && std::numeric_limits<Real>::max_exponent == 16384;

constexpr Real kRoundingBudget = 0x1p-61L;  // 8 × 2^-64

// 10^0 .. 10^27 are exact in a 64-bit significand (5^27 < 2^63).
constexpr Real kExactPow10[28] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                  1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                  1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// 10^(±27q), q = 0..16, each rounded correctly by the compiler.
constexpr int kStride = 27;
constexpr Real kPow10Up[17] = {1e0L,   1e27L,  1e54L,  1e81L,  1e108L, 1e135L,
                               1e162L, 1e189L, 1e216L, 1e243L, 1e270L, 1e297L,
                               1e324L, 1e351L, 1e378L, 1e405L, 1e432L};
constexpr Real kPow10Down[17] = {1e0L,    1e-27L,  1e-54L,  1e-81L,  1e-108L, 1e-135L,
                                 1e-162L, 1e-189L, 1e-216L, 1e-243L, 1e-270L, 1e-297L,
                                 1e-324L, 1e-351L, 1e-378L, 1e-405L, 1e-432L};

constexpr auto kIntPow10 = [] {
  std::array<std::uint64_t, 19> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// Beyond 17 kept digits the rounding budget nears a twentieth of the last digit, and the
// decade test below would no longer be safe.
constexpr int kMaxQuickDigits = 17;

// magnitude × 10^power with at most two roundings after the table's own.
bool ScaleByPow10(Real magnitude, int power, Real& scaled) {
  const int steps = (power < 0 ? -power : power) / kStride;
  const int rest = (power < 0 ? -power : power) % kStride;
  if (steps > 16) return false;
  if (power >= 0) {
    scaled = magnitude * kPow10Up[steps] * kExactPow10[rest];
  } else {
    scaled = magnitude * kPow10Down[steps] / kExactPow10[rest];
  }
  return true;
}

// floor(log10 m), give or take one, from the binary exponent and significand of m.
int EstimateDecade(std::uint64_t significand, int binaryExponent) {
  // f − 1 stays within 0.086 below log2 f on [1, 2); centre the error.
  const double f = static_cast<double>(significand >> 11) * 0x1p-52;
  const double log10m = (binaryExponent + (f - 1) + 0.043) * 0.30102999566398120;
  const int truncated = static_cast<int>(log10m);
  return truncated - (log10m < truncated);
}

// The binary exponent and significand (leading bit at the top) of a normal magnitude; false
// for zero, subnormal and non-finite values, which have no relative half ulp. Read from the
// magnitude's double wherever it has a normal one: the bits of the extended value are read
// back from memory just after the value was stored there, which stalls for longer than the
// conversion takes, and the digits a double drops cannot move the estimate above.
bool BinaryParts(Real magnitude, std::uint64_t& significand, int& binaryExponent) {
  const double approximate = static_cast<double>(magnitude);
  if (approximate >= std::numeric_limits<double>::min() &&
      approximate <= std::numeric_limits<double>::max()) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &approximate, sizeof bits);
    significand = (bits << 11) | (1ULL << 63);
    binaryExponent = static_cast<int>(bits >> 52) - 1023;
    return true;
  }
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, &magnitude, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&magnitude) + 8,
              sizeof signAndExponent);
  const int biased = signAndExponent & 0x7fff;
  binaryExponent = biased - 16383;
  return biased != 0 && biased != 0x7fff && (significand >> 63) != 0;
}

// Two decimal digits at a time, for writing an integer's digits.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The `keep` digits of `scaled` (in [10^(keep-1), 10^keep)), rounded to the nearest integer;
// false when a midpoint is too close to call.
bool RoundScaled(Real scaled, int keep, int exponent, TDecimalDigits& out) {
  // Rounds in the current mode, as llrint does, without the library call.
  const long long nearest = NearestInteger(scaled);
  const Real offset = scaled - static_cast<Real>(nearest);
  if (std::fabs(std::fabs(offset) - 0.5L) <= scaled * kRoundingBudget) return false;
  std::uint64_t n = static_cast<std::uint64_t>(nearest);
  // A directed rounding mode may have gone to the farther integer.
  if (offset > 0.5L) ++n;
  if (offset < -0.5L) --n;
  if (n == kIntPow10[keep]) {  // 99…9.5 carries into the next decade
    n = kIntPow10[keep - 1];
    ++exponent;
  }
  int count = keep;
  while (n % 100 == 0) {
    n /= 100;
    count -= 2;
  }
  if (n % 10 == 0) {
    n /= 10;
    --count;
  }
  int i = count;
  for (; i >= 2; i -= 2) {
    std::memcpy(out.d + i - 2, &kDigitPairs[2 * (n % 100)], 2);
    n /= 100;
  }
  if (i == 1) out.d[0] = static_cast<char>('0' + n);
  out.count = count;
  out.exponent = exponent;
  return true;
}

bool QuickRoundedDigits(Real magnitude, int maxDigits, int decimals, TDecimalDigits& out) {
  if constexpr (!kExtended80) return false;
  std::uint64_t significand = 0;
  int binaryExponent = 0;
  if (!BinaryParts(magnitude, significand, binaryExponent)) return false;

  int decade = EstimateDecade(significand, binaryExponent);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int keep = std::min(maxDigits, decade + 1 + decimals);
    // The decade may be one off and the shortest text one decade higher still: below -2
    // nothing can survive the rounding.
    if (keep < -2) {
      out = TDecimalDigits{};
      return true;
    }
    if (keep < 1 || keep > kMaxQuickDigits) return false;
    Real scaled = 0;
    if (!ScaleByPow10(magnitude, keep - 1 - decade, scaled)) return false;
    if (scaled >= kExactPow10[keep]) {
      ++decade;
    } else if (scaled < kExactPow10[keep - 1]) {
      --decade;
    } else {
      return RoundScaled(scaled, keep, decade + 1, out);
    }
  }
  return false;
}

}  // namespace

// v = e^l = 10^(l / ln 10): the decade from the quotient, the mantissa from what is left, with
// ln 10 split in two so that decade·ln 10 loses nothing: the high part has 48 significant bits,
// so its product with a decade of up to 16 bits is exact.
TDecimalScaled DecimalScaledFromLog(Real naturalLog) {
  constexpr Real Ln10High = 162030021356201.0L / 0x1p46L;
  constexpr Real Ln10Low = -4.657967720838851106754923e-15L;  // ln 10 − Ln10High
  constexpr Real Log10E = 0.43429448190325182765L;
  TDecimalScaled value;
  value.Decade = static_cast<int>(std::floor(naturalLog * Log10E));
  const Real rest = naturalLog - value.Decade * Ln10High - value.Decade * Ln10Low;
  value.Mantissa = std::exp(rest);
  // The quotient may have rounded across a decade.
  if (value.Mantissa >= 10) {
    value.Mantissa /= 10;
    ++value.Decade;
  } else if (value.Mantissa < 1) {
    value.Mantissa *= 10;
    --value.Decade;
  }
  return value;
}

TDecimalDigits RoundedDigitsFromShortest(Real value, int maxDigits, int decimals) {
  const Real magnitude = std::fabs(value);
  if (magnitude == 0) return TDecimalDigits{};
  TDecimalDigits digits = ShortestDigits(magnitude);
  RoundHalfUp(digits, std::min(maxDigits, digits.exponent + decimals));
  if (digits.count == 0) digits.exponent = 0;
  return digits;
}

TDecimalDigits RoundedDigits(Real value, int maxDigits, int decimals) {
  const Real magnitude = std::fabs(value);
  // Zero takes the text route too. One named result on every path, built in the caller's
  // place: a copy of the digits just written byte by byte would stall on reading them whole.
  TDecimalDigits digits;
  if (!QuickRoundedDigits(magnitude, maxDigits, decimals, digits))
    digits = RoundedDigitsFromShortest(magnitude, maxDigits, decimals);
  return digits;
}

}  // namespace lumivar
