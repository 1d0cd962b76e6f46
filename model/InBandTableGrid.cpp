#include "model/InBandTableGrid.h"

#include <cmath>
#include <limits>

namespace lumivar {

namespace {

double Cubic(const double* c, double s) { return c[0] + s * (c[1] + s * (c[2] + s * c[3])); }

// Whether the piece with coefficients c meets the table's interpolant at its middle v within
// half of GridTolerance of the table's tolerance (the rest for the rounding of ln L where the
// grid is read); or, where it does not (a piece spanning one of the table's nodes), whether the
// quadrature's radiance at the piece's temperature has v as its logarithm to within the
// table's tolerance in temperature.
bool Certified(const InBandTemperatureTable& table, const double* c, Real v,
               std::size_t& interval) {
  const InBandTemperatureTable::Inverse middle = table.InverseAt(v, interval);
  const Real t = 1 / middle.U;
  const Real allowed = InBandTableTolerance + InBandTableRelativeTolerance * t;
  const Real gridT = 1 / Cubic(c, 0.5);
  if (std::fabs(gridT - t) <= InBandTemperatureGrid::GridTolerance / 2 * allowed) return true;
  // dT = d(ln L)·(du/dv)·(−T²).
  const Real miss = (std::log(table.QuickRadiance(gridT)) - v) * middle.Slope * gridT * gridT;
  return std::fabs(miss) <= allowed / 2;
}

}  // namespace

InBandTemperatureGrid::InBandTemperatureGrid(const InBandTemperatureTable& table) {
  if (table.Size() < 2) return;
  // The ends pulled in a little, so that the grid's double ends lie inside the table.
  const Real low = table.LowestLogRadiance() + 1e-12L;
  const Real high = table.HighestLogRadiance() - 1e-12L;
  const Real step = (high - low) / Pieces;
  lowLog_ = static_cast<double>(low);
  inverseStep_ = static_cast<double>(1 / step);
  lowestRadiance_ = static_cast<double>(std::exp(low));
  highestRadiance_ = static_cast<double>(std::exp(high));
  coefficients_.resize(4 * Pieces);
  std::size_t interval = 0, middleInterval = 0;
  InBandTemperatureTable::Inverse start = table.InverseAt(low, interval);
  for (std::size_t k = 0; k < Pieces; ++k) {
    const Real from = low + static_cast<Real>(k) * step;
    const InBandTemperatureTable::Inverse end = table.InverseAt(from + step, interval);
    // The cubic Hermite piece through both ends in s = (v − from)/step.
    const Real m0 = start.Slope * step, m1 = end.Slope * step;
    double* c = &coefficients_[4 * k];
    c[0] = static_cast<double>(start.U);
    c[1] = static_cast<double>(m0);
    c[2] = static_cast<double>(3 * (end.U - start.U) - 2 * m0 - m1);
    c[3] = static_cast<double>(2 * (start.U - end.U) + m0 + m1);
    if (Certified(table, c, from + step / 2, middleInterval)) {
      ++certified_;
    } else {
      for (int j = 0; j < 4; ++j) c[j] = std::numeric_limits<double>::quiet_NaN();
    }
    start = end;
  }
}

double InBandTemperatureGrid::Temperature(double radiance) const {
  if (!(radiance >= lowestRadiance_ && radiance <= highestRadiance_) || coefficients_.empty())
    return std::numeric_limits<double>::quiet_NaN();
  const double at = (std::log(radiance) - lowLog_) * inverseStep_;
  const double clamped = std::fmin(std::fmax(at, 0.0), static_cast<double>(Pieces) - 0.5);
  const auto k = static_cast<std::size_t>(clamped);
  return 1 / Cubic(&coefficients_[4 * k], at - static_cast<double>(k));
}

}  // namespace lumivar
