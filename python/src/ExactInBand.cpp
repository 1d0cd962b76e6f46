/*
 * Turns radiances into in-band temperatures in bulk. Each radiance gets a first guess from the
 * grid or the table, is matched to the quadrature of the octave its guess falls in, and all
 * radiances of one octave go together to InBandHalleySteps. The constructor builds one Nodes set
 * per octave, from the table's lowest temperature up to HighestTabulatedTemperature. Each set
 * splits the table's extended-precision weights and exponents into double heads and tails and
 * points its View at them. Elements left NaN are for the caller to solve one by one.
 */
#include "ExactInBand.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace lumivar::python {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The loop's weights stay well inside the double range, so that its quotients do.
constexpr Real SmallestWeight = 1e-280L, LargestWeight = 1e280L;

}  // namespace

// Returns null for an empty quadrature, or for one with any weight outside [SmallestWeight,
// LargestWeight] or any exponent outside (0, LargestWeight); that octave's elements then come back
// NaN.
std::shared_ptr<const ExactInBand::Nodes> ExactInBand::MakeNodes(
    const InBandTemperatureTable::Quadrature& q) {
  auto nodes = std::make_shared<Nodes>();
  Real smallest = std::numeric_limits<Real>::infinity();
  for (std::size_t j = 0; j < q.Weight.size(); ++j) {
    const Real w = q.Weight[j], k = q.Exponent[j];
    if (!(w >= SmallestWeight && w <= LargestWeight && k > 0 && k < LargestWeight)) return nullptr;
    smallest = std::min(smallest, k);
    // The head is the double nearest k and the tail is what that rounding lost, so head plus tail
    // carries k past double precision into the kernel's double-double products.
    nodes->ExponentHead.push_back(static_cast<double>(k));
    nodes->ExponentTail.push_back(static_cast<double>(k - nodes->ExponentHead.back()));
    nodes->WeightHead.push_back(static_cast<double>(w));
    nodes->WeightTail.push_back(static_cast<double>(w - nodes->WeightHead.back()));
    nodes->InverseWeight.push_back(static_cast<double>(1 / w));
  }
  if (q.Weight.empty()) return nullptr;
  // The View points into this object's vectors, which are not appended to again, so the pointers
  // hold as long as the Nodes does; its last field is the exponent above which the kernel counts a
  // term as 0.
  nodes->View = {nodes->ExponentHead.data(),    nodes->ExponentTail.data(),
                 nodes->WeightHead.data(),      nodes->WeightTail.data(),
                 nodes->InverseWeight.data(),   static_cast<std::ptrdiff_t>(q.Weight.size()),
                 static_cast<double>(smallest), 700};
  return nodes;
}

ExactInBand::ExactInBand(std::shared_ptr<const InBandTemperatureTable> table, bool measured)
    : table_(std::move(table)) {
  if (!table_->Size()) return;
  // The octaves of temperature from the table's lowest to its highest; a measured curve's
  // quadrature is the table's own for every one.
  lowestOctave_ = std::ilogb(static_cast<double>(table_->LowestTemperature()));
  const int highestOctave = std::ilogb(static_cast<double>(HighestTabulatedTemperature));
  // Octave k covers [2^k, 2^(k+1)) K and takes the quadrature at its coldest end, 2^k. With a
  // lowest temperature of 200 K, ilogb gives 7, so the first octave spans 128 to 256 K.
  for (int k = lowestOctave_; k <= highestOctave; ++k)
    octaves_.push_back(measured && !octaves_.empty()
                           ? octaves_.back()
                           : MakeNodes(table_->ExactQuadrature(std::ldexp(Real{1}, k))));
  lowest_ = static_cast<double>(table_->LowestRadiance());
  // One step below the highest radiance toward 0, so the top radiance itself is left to the
  // caller.
  highest_ = std::nextafter(static_cast<double>(table_->HighestRadiance()), 0.0);
}

const ExactInBand::Nodes* ExactInBand::For(double t) const {
  if (!(t > 0 && t <= static_cast<double>(HighestTabulatedTemperature))) return nullptr;
  // For example, t = 300 K with lowestOctave_ 7 gives ilogb 8, which is index 1.
  const int k = std::ilogb(t) - lowestOctave_;
  if (k < 0 || k >= static_cast<int>(octaves_.size())) return nullptr;
  return octaves_[k].get();
}

bool ExactInBand::Temperatures(const GridView* grid, const double* radiance, std::ptrdiff_t step,
                               double* out, std::ptrdiff_t n) const {
  // The first guesses: the grid's, else the table's, for the radiances the loop serves.
  if (grid) GridTemperatures(*grid, radiance, step, out, n);
  // A contiguous copy of the strided radiances, in the form the kernel takes them.
  std::vector<double> served(static_cast<std::size_t>(n));
  std::vector<const Nodes*> nodes(static_cast<std::size_t>(n));
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    const double l = radiance[i * step];
    served[i] = l;
    const bool inside = l >= lowest_ && l <= highest_;
    // The table is asked only where the grid gave no value, which the grid marks with NaN outside
    // its range.
    if (inside && (!grid || std::isnan(out[i])))
      out[i] = static_cast<double>(table_->Temperature(l).Value);
    nodes[i] = inside ? For(out[i]) : nullptr;
    // Outside the served range the element ends NaN even if the grid gave it a value.
    if (!nodes[i]) out[i] = NaN;
  }
  // The values of each octave together, through its quadrature.
  std::vector<double> l, t, stepped;
  std::vector<std::ptrdiff_t> at;
  bool anyNaN = false;
  for (const auto& octave : octaves_) {
    if (!octave) continue;
    l.clear();
    t.clear();
    at.clear();
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      if (nodes[i] != octave.get()) continue;
      l.push_back(served[i]);
      t.push_back(out[i]);
      at.push_back(i);
      nodes[i] = nullptr;  // a measured curve's octaves share one quadrature: stepped once
    }
    if (at.empty()) continue;
    stepped.resize(at.size());
    InBandHalleySteps(octave->View, l.data(), t.data(), stepped.data(),
                      static_cast<std::ptrdiff_t>(at.size()));
    // Steps that did not settle come back NaN and stay NaN for the caller.
    for (std::size_t j = 0; j < at.size(); ++j) out[at[j]] = stepped[j];
  }
  for (std::ptrdiff_t i = 0; i < n; ++i) anyNaN = anyNaN || std::isnan(out[i]);
  return anyNaN;
}

}  // namespace lumivar::python
