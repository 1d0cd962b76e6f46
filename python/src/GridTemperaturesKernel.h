#pragma once
// The loop of GridTemperatures, included once by each file that compiles it for a set of
// processor features (see BlackBodyKernels.h): ln L by a short series, the piece by arithmetic,
// its cubic in double.
#include <cmath>
#include <cstdint>
#include <limits>

#include "BlackBodyKernels.h"
#include "DoubleDouble.h"

namespace lumivar::python::KERNEL_NAMESPACE {

// ln y for a positive normal y, to about 2e−16 of ln y's magnitude (or absolutely, near 1): y =
// 2^k·m with m in [√½, √2), ln m = 2·atanh(s), s = (m − 1)/(m + 1), |s| < 0.172, by its series
// to s¹⁹ (the next term is below 3e−17 of it).
LUMIVAR_ELEMENT double NaturalLog(double y) {
  const std::int64_t k = static_cast<std::int64_t>(Bits(y) - SqrtHalfBits) >> 52;
  const double m = FromBits(Bits(y) - (static_cast<std::uint64_t>(k) << 52));
  const double s = (m - 1) / (m + 1);
  const double z = s * s;
  constexpr double Coefficients[] = {2.0 / 3,  2.0 / 5,  2.0 / 7,  2.0 / 9, 2.0 / 11,
                                     2.0 / 13, 2.0 / 15, 2.0 / 17, 2.0 / 19};
  double series = 0;
#pragma GCC unroll 9
  for (int j = 8; j >= 0; --j) series = series * z + Coefficients[j];
  const double kd = static_cast<double>(k);
  return kd * Ln2Head + (kd * Ln2Tail + (2 * s + s * z * series));
}

LUMIVAR_ELEMENT double GridTemperature(const GridView& grid, double radiance) {
  const double at = (NaturalLog(radiance) - grid.LowLog) * grid.InverseStep;
  // Clamped before it picks the piece, so that a value outside the grid reads inside it.
  const double above = at > 0 ? at : 0.0;
  const double clamped = above < grid.LastPiece ? above : grid.LastPiece;
  const auto k = static_cast<std::int32_t>(clamped);
  const double s = at - static_cast<double>(k);
  const double* c = grid.Coefficients + 4 * k;
  const double t = 1 / (c[0] + s * (c[1] + s * (c[2] + s * c[3])));
  const bool inside = Within(radiance, grid.Lowest, grid.Highest);
  // NaN added rather than chosen: a choice is a branch the compiler does not vectorise.
  return t + (inside ? 0.0 : std::numeric_limits<double>::quiet_NaN());
}

inline bool GridTemperatures(const GridView& grid, const double* radiance, std::ptrdiff_t step,
                             double* out, std::ptrdiff_t n) {
  const double none = 0;
  const GridView copy = grid;  // in registers, not read through a pointer the stores may touch
  return Loop([copy](double, double l) { return GridTemperature(copy, l); }, &none, 0, radiance,
              step, out, n);
}

}  // namespace lumivar::python::KERNEL_NAMESPACE
