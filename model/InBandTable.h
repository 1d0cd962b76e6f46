#pragma once
// The black-body in-band radiance temperature of many radiances at once (a whole radiance
// image), at a small fraction of the cost of one solve each, to within a certified tolerance.
//
// The in-band radiance L(T) of a black body is tabulated once, with its exact slope dL/dT,
// and inverted by cubic Hermite interpolation of u = 1/T against v = ln L: in Wien's limit
// ln L is nearly linear in 1/T, so the interpolant is close to exact, and the exact slopes
// make it fourth order everywhere. Each interval is refined until the interpolated temperature
// of the radiance at its middle agrees with that middle temperature to within
// InBandTableTolerance. Radiances outside the table are solved exactly.
#include <cstddef>
#include <vector>

#include "model/InBand.h"

namespace lumivar {

// Kelvins: the largest difference the table leaves at its check points.
constexpr Real InBandTableTolerance = 1e-7L;

class InBandTemperatureTable {
 public:
  // Tabulates over InBandLimits(responsivity) from HighestTabulatedTemperature down to where the
  // radiance leaves the range an integral in double precision keeps accurately. Takes a few
  // hundred to a few thousand integrals (some milliseconds).
  InBandTemperatureTable(const ResponsivityModel& responsivity, TSpectralScale scale);

  // Kelvins on [0, 10000] K, what BlackBodyInBandTemperature gives for this radiance
  // (W·m⁻²·sr⁻¹) over InBandLimits(responsivity) to within InBandTableTolerance plus the solve's
  // own tolerance. NaN gives NaN; 0 gives 0 K.
  InBandValue Temperature(Real radiance) const;

  // The tabulated range: the in-band radiances of the black body at its ends.
  Real LowestRadiance() const { return lowestRadiance_; }
  Real HighestRadiance() const { return highestRadiance_; }
  Real LowestTemperature() const { return 1 / inverseT_.front(); }
  std::size_t Size() const { return inverseT_.size(); }
  // Kelvins: the largest difference found at the check points of the final intervals.
  Real CheckedError() const { return checkedError_; }
  // Whether every integral of the table converged.
  bool Accurate() const { return accurate_; }

 private:
  struct Node {
    Real T, Radiance, InverseT, LogRadiance, Slope;  // Slope: d(1/T)/d(ln L)
  };
  Node MakeNode(Real t, Real radiance);
  Real RadianceAt(Real t);
  void Refine(const Node& low, const Node& high, int depth);
  void Append(const Node& node);

  ResponsivityModel responsivity_;
  SpectralBand band_;
  TSpectralScale scale_;
  std::vector<Real> logRadiance_;  // increasing
  std::vector<Real> inverseT_;
  std::vector<Real> slope_;
  Real lowestRadiance_ = 0;
  Real highestRadiance_ = 0;
  Real checkedError_ = 0;
  bool accurate_ = true;
};

// Kelvins: the upper end of the table, the upper end of the exact solve's bracket.
constexpr Real HighestTabulatedTemperature = 10000;

}  // namespace lumivar
