#pragma once
// The in-band temperature table on a grid uniform in ln L, for whole radiance images: the piece
// holding a radiance is found by arithmetic rather than a search, and its cubic is evaluated in
// double, so that a vectorised loop takes a few nanoseconds a value.
//
// Each piece is the table's own interpolant sampled at its ends (values and slopes), checked
// at its middle against that interpolant (within GridTolerance of the table's tolerance), or,
// for a piece that spans one of the table's nodes and misses it there, against the quadrature
// the table was made from (within the table's tolerance). A piece that passes neither is not
// used (its coefficients are NaN, and the caller asks the table itself). So each value is
// within (1 + GridTolerance) times the table's tolerance of the exact temperature, as the
// table's own values are within its tolerance.
#include <cstddef>
#include <vector>

#include "model/InBandTable.h"

namespace lumivar {

class InBandTemperatureGrid {
 public:
  static constexpr std::size_t Pieces = std::size_t{1} << 16;
  static constexpr Real GridTolerance = 1e-3L;

  explicit InBandTemperatureGrid(const InBandTemperatureTable& table);

  // Piece k over ln L from LowLog() + k/InverseStep(): 1/T = c0 + s·(c1 + s·(c2 + s·c3)) for s in
  // [0, 1], with the coefficients at 4k…4k+3; NaN in a piece not certified. Empty for a table
  // without entries.
  const std::vector<double>& Coefficients() const { return coefficients_; }
  double LowLog() const { return lowLog_; }
  double InverseStep() const { return inverseStep_; }
  // The radiances the grid covers.
  double LowestRadiance() const { return lowestRadiance_; }
  double HighestRadiance() const { return highestRadiance_; }
  std::size_t CertifiedPieces() const { return certified_; }

  // The temperature of one radiance from the grid (ln L by the library): NaN outside the grid
  // or in a piece not certified.
  double Temperature(double radiance) const;

 private:
  std::vector<double> coefficients_;
  double lowLog_ = 0, inverseStep_ = 0;
  double lowestRadiance_ = 0, highestRadiance_ = 0;
  std::size_t certified_ = 0;
};

}  // namespace lumivar
