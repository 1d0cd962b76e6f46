#pragma once
// The loop of InBandHalleySteps, included once by each file that compiles it for a set of
// processor features (see BlackBodyKernels.h): one Halley step of many in-band temperatures on
// one fixed quadrature, L(T) = Σ w/(e^(K/T) − 1), its sum in double-double (each term as
// Planck's law is over arrays) and its two derivatives in double. KERNEL_NAMESPACE names the
// build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "BlackBodyKernels.h"
#include "BlackBodyRadiancesKernel.h"
#include "DoubleDouble.h"

namespace lumivar::python::KERNEL_NAMESPACE {

// Values stepped together: their sums stay in the first-level cache while the nodes go by.
constexpr std::ptrdiff_t HalleyBlock = 256;
// Planck's exponent K/T at the band's cold end above which the sum's terms leave the range
// the loop works in (those above HighestExponent are left out: e^−41 of the sum and less).
constexpr double HighestLeadingExponent = 650;
// A step this small (as a part of T) from a first guess within the table's tolerance leaves an
// error of about its cube: far below a double's last place.
constexpr double HalleyStepEnough = 1e-8;

// The sums of one block, at the nodes from `first` to `last`.
struct HalleySums {
  double InverseHead[HalleyBlock], InverseTail[HalleyBlock];  // u = 1/T
  double Head[HalleyBlock], Tail[HalleyBlock];                // Σ w/(e^y − 1)
  double Rising[HalleyBlock];     // Σ w·r·(1 + r)·y, r = 1/(e^y − 1): T·dL/dT
  double Curvature[HalleyBlock];  // Σ w·r·(1 + r)·y·((1 + 2r)·y − 2): T²·d²L/dT²
};

// `highest`: HighestExponent, passed in so that the compiler does not fold the exponential of
// a term left out into a path of its own, which it does not vectorise.
inline void AddNode(HalleySums& s, Pair exponent, Pair weight, double inverseWeight, double highest,
                    std::ptrdiff_t m) {
  const double* __restrict inverseHead = s.InverseHead;
  const double* __restrict inverseTail = s.InverseTail;
  double* __restrict sumHead = s.Head;
  double* __restrict sumTail = s.Tail;
  double* __restrict sumRising = s.Rising;
  double* __restrict sumCurvature = s.Curvature;
  for (std::ptrdiff_t i = 0; i < m; ++i) {
    const Pair full = Times(exponent, Pair{inverseHead[i], inverseTail[i]});
    // A term beyond the exponential's range counts as 0 (chosen element-wise, not branched).
    const bool counted = full.Head <= highest;
    const Pair y{counted ? full.Head : highest, counted ? full.Tail : 0.0};
    const Pair term = Over(weight, ExpMinusOne(y));
    // Weighed by 0 or 1 rather than chosen, so that the term is computed in every lane.
    const double keep = counted ? 1.0 : 0.0;
    const double head = term.Head * keep;
    const double tail = term.Tail * keep;
    const Pair sum = ExactSum(sumHead[i], head);
    sumHead[i] = sum.Head;
    sumTail[i] += sum.Tail + tail;
    const double r = head * inverseWeight;
    const double rising = head * (1 + r) * y.Head;
    sumRising[i] += rising;
    sumCurvature[i] += rising * ((1 + 2 * r) * y.Head - 2);
  }
}

inline bool InBandHalleySteps(const BandNodesView& nodes, const double* radiance,
                              const double* guess, double* out, std::ptrdiff_t n) {
  std::int64_t nan = 0;
  HalleySums s;
  for (std::ptrdiff_t begin = 0; begin < n; begin += HalleyBlock) {
    const std::ptrdiff_t m = std::min(HalleyBlock, n - begin);
    const double* l = radiance + begin;
    const double* t = guess + begin;
    for (std::ptrdiff_t i = 0; i < m; ++i) {
      const Pair u = Over({1.0, 0.0}, {t[i], 0.0});
      s.InverseHead[i] = u.Head;
      s.InverseTail[i] = u.Tail;
      s.Head[i] = s.Tail[i] = s.Rising[i] = s.Curvature[i] = 0;
    }
    for (std::ptrdiff_t j = 0; j < nodes.Count; ++j)
      AddNode(s, {nodes.ExponentHead[j], nodes.ExponentTail[j]},
              {nodes.WeightHead[j], nodes.WeightTail[j]}, nodes.InverseWeight[j],
              nodes.HighestExponent, m);
    double* result = out + begin;
    for (std::ptrdiff_t i = 0; i < m; ++i) {
      // L(T) − radiance: the heads' difference is exact, the first guess being close.
      const double miss = (s.Head[i] - l[i]) + s.Tail[i];
      const double slope = s.Rising[i] * s.InverseHead[i];
      const double curvature = s.Curvature[i] * s.InverseHead[i] * s.InverseHead[i];
      const double change = 2 * miss * slope / (2 * slope * slope - miss * curvature);
      const double next = t[i] - change;
      const bool settled = (std::fabs(change) <= HalleyStepEnough * t[i]) &
                           (nodes.SmallestExponent * s.InverseHead[i] <= HighestLeadingExponent) &
                           Within(l[i], 1e-250, 1e250);
      // NaN added rather than chosen: a choice is a branch the compiler does not vectorise.
      result[i] = next + (settled ? 0.0 : std::numeric_limits<double>::quiet_NaN());
      nan += result[i] != result[i];
    }
  }
  return nan != 0;
}

}  // namespace lumivar::python::KERNEL_NAMESPACE
