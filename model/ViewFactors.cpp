#include "model/ViewFactors.h"

#include <algorithm>
#include <cmath>

namespace lumivar {

namespace {

// Radii are kept within a range where every square below stays far from the extended limits.
constexpr double SmallestRadius = 1e-9;
constexpr double LargestRadius = 1e9;

Real LimitRadius(Real r) {
  return std::clamp(static_cast<double>(r), SmallestRadius, LargestRadius);
}

}  // namespace

// F = (s − √(s² − 4·r1²·r2²)) / (2·r1²) with s = r1² + r2² + h², rewritten without the
// subtraction, which loses every digit for small distant discs:
// F = 2·r2² / (s + √(((r1 − r2)² + h²)·((r1 + r2)² + h²))).
Real DiscToDiscViewFactor(Real r1, Real r2, Real h) {
  r1 = LimitRadius(r1);
  r2 = LimitRadius(r2);
  if (h == 0) {  // touching discs: the smaller disc's share of the larger
    if (r2 >= r1) return 1;
    const Real ratio = r2 / r1;
    return ratio * ratio;
  }
  const Real h2 = h * h;
  const Real sum = r1 * r1 + r2 * r2 + h2;
  const Real near = (r1 - r2) * (r1 - r2) + h2;
  const Real far = (r1 + r2) * (r1 + r2) + h2;
  return 2 * r2 * r2 / (sum + std::sqrt(near * far));
}

// Off the axis F = (Q − P) / (2Q) with P = r² − a² + h² and
// Q = √((h² + (r − a)²)·(h² + (r + a)²)). Where P ≥ 0, Q − P cancels, so the identity
// Q² − P² = 4·a²·h² turns it into 2·a²·h² / (Q·(Q + P)).
Real PointToDiscViewFactor(Real a, Real h, Real r) {
  a = LimitRadius(a);
  if (r == 0) {  // on the axis
    const Real ratio = h / a;
    return 1 / (ratio * ratio + 1);
  }
  const Real h2 = h * h;
  const Real p = r * r - a * a + h2;
  const Real q = std::sqrt((h2 + (r - a) * (r - a)) * (h2 + (r + a) * (r + a)));
  if (p >= 0) return 2 * a * a * h2 / (q * (q + p));
  return (q - p) / (2 * q);
}

}  // namespace lumivar
