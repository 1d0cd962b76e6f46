#pragma once
// The black body's in-band radiance of a responsivity and its inverse, in double precision on
// fine grids drawn from the certified in-band table: for whole images of object temperatures,
// where each pixel needs both at a few tens of nanoseconds.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/InBandTable.h"

namespace lumivar::python {

// Each grid is cubic Hermite pieces, checked when it is built at the middle of every piece
// against what it stands for (the table's temperature; the exact inverse of the first grid): a
// piece that differs by more than GridTolerance of the table's tolerance there is not used,
// and its values come from the table (temperatures) or are NaN (radiances: the caller solves
// them). So each value is within (1 + GridTolerance) times the table's tolerance, in
// temperature, of the exact one.
class TableForward {
 public:
  static constexpr double GridTolerance = 1e-3;

  explicit TableForward(std::shared_ptr<const InBandTemperatureTable> table);
  // The in-band radiance (W·m⁻²·sr⁻¹) at t in kelvins (0 or more): NaN outside the table's
  // range or where the grid is not certified.
  double Radiance(double t) const;
  // The temperature (K) of the black body whose in-band radiance this is (positive): NaN
  // outside the table's range; from the table where the grid is not certified.
  double Temperature(double radiance) const;
  const InBandTemperatureTable& Table() const { return *table_; }
  // Different for every grid made in this process (an address may come back for another).
  std::uint64_t Serial() const { return serial_; }

 private:
  void BuildInverse();
  void BuildForward();
  // ln L at 1/T = u by Newton's method on the pieces of the first grid, and d(1/T)/d(ln L)
  // there; NaN outside it.
  double SolvedLogRadiance(double u, double& slope) const;
  // The grids' values: NaN outside, and (when `certifiedOnly`) in a piece not certified.
  double GridTemperature(double radiance, bool certifiedOnly) const;
  double GridRadiance(double t, bool certifiedOnly) const;
  double Tolerance(double t) const;

  std::shared_ptr<const InBandTemperatureTable> table_;
  std::uint64_t serial_;
  // The place of v = ln L on the first grid, z = −ln(1 + top − v), top the table's highest
  // ln L: nearly ln T + a constant both in Wien's limit (where ln L is nearly linear in 1/T)
  // and near the top, so that the grid is about as fine at every temperature. And back.
  double PlaceOf(double logRadiance) const;
  double LogOf(double z) const;

  // The table's inverse on a uniform grid of z: 1/T (decreasing) and d(1/T)/dz.
  double topLog_ = 0, lowZ_ = 0, step_ = 0;
  std::vector<double> inverseT_;
  std::vector<double> slope_;
  std::vector<std::uint8_t> inverseChecked_;  // per piece [k, k + 1]
  // Its inverse on a uniform grid of w = ln T: ln L and d(ln L)/dw.
  double lowLogT_ = 0, stepT_ = 0;
  std::vector<double> logRadiance_;
  std::vector<double> logSlope_;
  std::vector<std::uint8_t> forwardChecked_;
};

}  // namespace lumivar::python
