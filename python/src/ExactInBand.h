#pragma once
// The in-band temperature of many radiances to the last bits (exact=True): from the table's
// value (on its grid where it has one), one Halley step on a fixed quadrature, vectorised over
// the values (InBandHalleySteps). Each value takes the quadrature of its own octave of
// temperature (the panels as wide as its coldest end allows), so that its result does not
// depend on the other values of the call.
#include <cstddef>
#include <memory>
#include <vector>

#include "BlackBodyKernels.h"
#include "model/InBandTable.h"

namespace lumivar::python {

class ExactInBand {
 public:
  // `measured`: the table is a measured curve's, whose quadrature serves every temperature.
  ExactInBand(std::shared_ptr<const InBandTemperatureTable> table, bool measured);

  // out[i] = the temperature of radiance[i·step] to within a few units of its last place, for
  // n elements; NaN where the table's own exact solve is needed (NaN, 0, outside the table or
  // the loop's range), which the caller does one by one. `grid` may be null. Whether any
  // element is NaN.
  bool Temperatures(const GridView* grid, const double* radiance, std::ptrdiff_t step, double* out,
                    std::ptrdiff_t n) const;

 private:
  struct Nodes {
    std::vector<double> ExponentHead, ExponentTail, WeightHead, WeightTail, InverseWeight;
    BandNodesView View{};
  };
  static std::shared_ptr<const Nodes> MakeNodes(const InBandTemperatureTable::Quadrature& q);
  // The quadrature for a first guess t, or null.
  const Nodes* For(double t) const;

  std::shared_ptr<const InBandTemperatureTable> table_;
  int lowestOctave_ = 0;
  std::vector<std::shared_ptr<const Nodes>> octaves_;  // from 2^lowestOctave_ K up
  double lowest_ = 0, highest_ = 0;                    // the radiances served
};

}  // namespace lumivar::python
