#include "model/InBandTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumivar {

namespace {

// The table ends where the black body's in-band radiance falls below this: the integrand is
// then still far inside the double range the integrator works in.
constexpr Real SmallestTabulatedRadiance = 1e-200L;
// The start of the table: eight nodes per doubling of the temperature, refined from there.
constexpr int NodesPerOctave = 8;
constexpr int MaxOctaves = 24;
// Halvings of an interval at most; far more than the tolerance needs.
constexpr int MaxRefinements = 20;

// The cubic Hermite interpolant of u on [v0, v1] with slopes m0, m1, at v.
Real Hermite(Real v0, Real u0, Real m0, Real v1, Real u1, Real m1, Real v) {
  const Real h = v1 - v0;
  const Real s = (v - v0) / h;
  const Real r = 1 - s;
  return (1 + 2 * s) * r * r * u0 + s * r * r * h * m0 + s * s * (3 - 2 * s) * u1 -
         s * s * r * h * m1;
}

}  // namespace

InBandTemperatureTable::InBandTemperatureTable(const ResponsivityModel& responsivity,
                                               TSpectralScale scale)
    : responsivity_(responsivity), band_(InBandLimits(responsivity)), scale_(scale) {
  // The lowest octave whose radiance the integrator still holds accurately.
  int octaves = 0;
  while (octaves < MaxOctaves &&
         RadianceAt(std::ldexp(HighestTabulatedTemperature, -(octaves + 1))) >=
             SmallestTabulatedRadiance)
    ++octaves;
  const Real lowest = std::ldexp(HighestTabulatedTemperature, -octaves);
  const int steps = std::max(1, octaves * NodesPerOctave);
  Node low = MakeNode(lowest, RadianceAt(lowest));
  lowestRadiance_ = low.Radiance;
  Append(low);
  for (int k = 1; k <= steps; ++k) {
    const Real t = k == steps ? HighestTabulatedTemperature
                              : lowest * std::exp2(static_cast<Real>(k) / NodesPerOctave);
    const Node high = MakeNode(t, RadianceAt(t));
    Refine(low, high, 0);
    low = high;
  }
  highestRadiance_ = low.Radiance;
}

Real InBandTemperatureTable::RadianceAt(Real t) {
  const InBandValue radiance = InBandRadiance(t, 0, 1, responsivity_, band_, scale_);
  accurate_ = accurate_ && radiance.Accurate;
  return radiance.Value;
}

// v = ln L and u = 1/T, so du/dv = −L / (T² · dL/dT).
InBandTemperatureTable::Node InBandTemperatureTable::MakeNode(Real t, Real radiance) {
  const InBandValue slope = BlackBodyInBandSlope(t, responsivity_, band_, scale_);
  accurate_ = accurate_ && slope.Accurate;
  return {t, radiance, 1 / t, std::log(radiance), -radiance / (t * t * slope.Value)};
}

// Appends `high` after `low`, with nodes between them until the interpolated temperature of
// the radiance at each interval's middle (geometric, in T) is that middle temperature.
void InBandTemperatureTable::Refine(const Node& low, const Node& high, int depth) {
  const Real middle = std::sqrt(low.T * high.T);
  const Real radiance = RadianceAt(middle);
  const Real u = Hermite(low.LogRadiance, low.InverseT, low.Slope, high.LogRadiance, high.InverseT,
                         high.Slope, std::log(radiance));
  const Real error = std::fabs(1 / u - middle);
  if (error <= InBandTableTolerance || depth >= MaxRefinements) {
    checkedError_ = std::max(checkedError_, error);
    Append(high);
    return;
  }
  const Node node = MakeNode(middle, radiance);
  Refine(low, node, depth + 1);
  Refine(node, high, depth + 1);
}

void InBandTemperatureTable::Append(const Node& node) {
  logRadiance_.push_back(node.LogRadiance);
  inverseT_.push_back(node.InverseT);
  slope_.push_back(node.Slope);
}

InBandValue InBandTemperatureTable::Temperature(Real radiance) const {
  if (std::isnan(radiance)) return {radiance, true};
  if (radiance == 0) return {0, true};
  if (!(radiance >= lowestRadiance_ && radiance <= highestRadiance_))
    return BlackBodyInBandTemperature(radiance, responsivity_, band_, scale_);
  const Real v = std::log(radiance);
  const std::size_t last = logRadiance_.size() - 1;
  std::size_t i =
      std::upper_bound(logRadiance_.begin(), logRadiance_.end(), v) - logRadiance_.begin();
  i = std::min(std::max<std::size_t>(i, 1), last) - 1;
  const Real u = Hermite(logRadiance_[i], inverseT_[i], slope_[i], logRadiance_[i + 1],
                         inverseT_[i + 1], slope_[i + 1], v);
  return {1 / u, accurate_};
}

}  // namespace lumivar
