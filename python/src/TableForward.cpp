#include "TableForward.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>

namespace lumivar::python {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Points of each grid: cubic pieces this narrow meet what they stand for far below the
// table's tolerance.
constexpr int GridPoints = 65536;

// The cubic Hermite piece through y0, y1 with slopes m0, m1 (per piece) at s ∈ [0, 1].
double Hermite(double y0, double y1, double m0, double m1, double s) {
  const double s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * y0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * y1 +
         (s3 - s2) * m1;
}

double HermiteSlope(double y0, double y1, double m0, double m1, double s) {
  const double s2 = s * s;
  return (6 * s2 - 6 * s) * y0 + (3 * s2 - 4 * s + 1) * m0 + (-6 * s2 + 6 * s) * y1 +
         (3 * s2 - 2 * s) * m1;
}

// The piece of a uniform grid from `low` by `step` holding `value`, and the place in it;
// false outside the grid.
bool Locate(double value, double low, double step, std::size_t points, std::size_t& k, double& s) {
  const double at = (value - low) / step;
  if (!(at >= 0 && at <= static_cast<double>(points - 1))) return false;
  k = std::min(static_cast<std::size_t>(at), points - 2);
  s = at - static_cast<double>(k);
  return true;
}

}  // namespace

TableForward::TableForward(std::shared_ptr<const InBandTemperatureTable> table)
    : table_(std::move(table)) {
  static std::atomic<std::uint64_t> made{0};
  serial_ = ++made;
  if (!table_->Size()) return;
  // The ends pulled in a little: the table's own ends may round outside it.
  const double lowest = std::log(static_cast<double>(table_->LowestRadiance())) + 1e-9;
  topLog_ = std::log(static_cast<double>(table_->HighestRadiance())) - 1e-9;
  lowZ_ = PlaceOf(lowest);
  step_ = -lowZ_ / (GridPoints - 1);
  BuildInverse();
  BuildForward();
}

void TableForward::BuildInverse() {
  const auto tableTemperature = [&](double radiance) {
    return static_cast<double>(table_->Temperature(radiance).Value);
  };
  const auto inverseAt = [&](double z) { return 1 / tableTemperature(std::exp(LogOf(z))); };
  for (int k = 0; k < GridPoints; ++k) inverseT_.push_back(inverseAt(lowZ_ + k * step_));
  // Slopes by fourth-order central differences (the ends by the grid's own neighbours).
  const double h = step_ / 4;
  for (int k = 0; k < GridPoints; ++k) {
    const double z = lowZ_ + k * step_;
    slope_.push_back((8 * (inverseAt(z + h) - inverseAt(z - h)) -
                      (inverseAt(z + 2 * h) - inverseAt(z - 2 * h))) /
                     (12 * h));
  }
  for (int k = 0; k + 1 < GridPoints; ++k) {
    const double radiance = std::exp(LogOf(lowZ_ + (k + 0.5) * step_));
    const double t = tableTemperature(radiance);
    const double error = std::abs(GridTemperature(radiance, false) - t) / Tolerance(t);
    inverseChecked_.push_back(error <= GridTolerance);
  }
}

void TableForward::BuildForward() {  // The second grid over the temperatures of the first, pulled
                                     // in likewise.
  lowLogT_ = -std::log(inverseT_.front()) + 1e-9;
  stepT_ = (-std::log(inverseT_.back()) - 1e-9 - lowLogT_) / (GridPoints - 1);
  for (int j = 0; j < GridPoints; ++j) {
    const double w = lowLogT_ + j * stepT_;
    double slope = 0;
    logRadiance_.push_back(SolvedLogRadiance(std::exp(-w), slope));
    logSlope_.push_back(-std::exp(-w) / slope);  // d(ln L)/dw = −u / (du/dv)
  }
  for (int j = 0; j + 1 < GridPoints; ++j) {
    const double t = std::exp(lowLogT_ + (j + 0.5) * stepT_);
    double slope = 0;
    const double solved = SolvedLogRadiance(1 / t, slope);
    // A difference in ln L as one in temperature: dT = d(ln L)·(d(1/T)/d(ln L))·(−T²).
    const double error =
        std::abs((std::log(GridRadiance(t, false)) - solved) * slope * t * t) / Tolerance(t);
    std::size_t k = 0;
    double s = 0;
    const bool inverseChecked =
        Locate(PlaceOf(solved), lowZ_, step_, inverseT_.size(), k, s) && inverseChecked_[k];
    forwardChecked_.push_back(inverseChecked && error <= GridTolerance);
  }
}

double TableForward::PlaceOf(double logRadiance) const {
  return -std::log1p(topLog_ - logRadiance);
}

double TableForward::LogOf(double z) const { return topLog_ + 1 - std::exp(-z); }

double TableForward::Tolerance(double t) const {
  return static_cast<double>(InBandTableTolerance + InBandTableRelativeTolerance * t);
}

double TableForward::SolvedLogRadiance(double u, double& slope) const {
  if (inverseT_.empty() || !(u <= inverseT_.front() && u >= inverseT_.back())) return NaN;
  // inverseT_ decreases: the piece [k − 1, k] holding u.
  const auto at = std::lower_bound(inverseT_.begin(), inverseT_.end(), u, std::greater<double>());
  const std::size_t k = std::min<std::size_t>(std::max<std::ptrdiff_t>(at - inverseT_.begin(), 1),
                                              inverseT_.size() - 1);
  const double u0 = inverseT_[k - 1], u1 = inverseT_[k];
  const double m0 = slope_[k - 1] * step_, m1 = slope_[k] * step_;
  // The Hermite piece in s ∈ [0, 1], solved for s by Newton's method from the chord.
  double s = (u - u0) / (u1 - u0);
  for (int iteration = 0; iteration < 4; ++iteration) {
    const double change = (u - Hermite(u0, u1, m0, m1, s)) / HermiteSlope(u0, u1, m0, m1, s);
    s += change;
    if (std::abs(change) < 1e-13) break;
  }
  const double z = lowZ_ + (static_cast<double>(k - 1) + s) * step_;
  // dz/dv = 1/(1 + top − v) = e^z.
  slope = HermiteSlope(u0, u1, m0, m1, s) / step_ * std::exp(z);
  return LogOf(z);
}

double TableForward::GridRadiance(double t, bool certifiedOnly) const {
  std::size_t j = 0;
  double s = 0;
  if (!Locate(std::log(t), lowLogT_, stepT_, logRadiance_.size(), j, s) ||
      (certifiedOnly && !forwardChecked_[j]))
    return NaN;
  return std::exp(Hermite(logRadiance_[j], logRadiance_[j + 1], logSlope_[j] * stepT_,
                          logSlope_[j + 1] * stepT_, s));
}

double TableForward::Radiance(double t) const {
  if (t == 0) return 0;
  return forwardChecked_.empty() ? NaN : GridRadiance(t, true);
}

double TableForward::GridTemperature(double radiance, bool certifiedOnly) const {
  std::size_t k = 0;
  double s = 0;
  if (!Locate(PlaceOf(std::log(radiance)), lowZ_, step_, inverseT_.size(), k, s) ||
      (certifiedOnly && !inverseChecked_[k]))
    return NaN;
  return 1 / Hermite(inverseT_[k], inverseT_[k + 1], slope_[k] * step_, slope_[k + 1] * step_, s);
}

double TableForward::Temperature(double radiance) const {
  if (inverseChecked_.empty()) return NaN;
  const double t = GridTemperature(radiance, true);
  // Inside the grid but in a piece not certified: the table itself.
  if (std::isnan(t) && !std::isnan(GridTemperature(radiance, false)))
    return static_cast<double>(table_->Temperature(radiance).Value);
  return t;
}

}  // namespace lumivar::python
