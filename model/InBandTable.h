#pragma once
// The black-body in-band radiance temperature of many radiances at once (a whole radiance
// image), at a small fraction of the cost of one solve each, to within a certified tolerance;
// and, from the same quadrature, the temperature exact to the last bits of a double.
//
// The in-band radiance L(T) = ∫ R(x)·Lb(x, T) dx of a black body is computed by a fixed
// quadrature whose nodes do not depend on T: panels of Gauss–Legendre nodes (for a measured
// curve, product-integration weights that take the curve's kinks exactly), each panel narrow
// enough in Planck's exponent that the rule is exact to far below a double's rounding down to
// the coldest temperature tabulated. A value of L(T) and of dL/dT then costs one exponential
// per node, whatever the curve's size.
//
// L(T) is tabulated with its exact slope and inverted by cubic Hermite interpolation of
// u = 1/T against v = ln L: in Wien's limit ln L is nearly linear in 1/T, so the interpolant is
// close to exact, and the exact slopes make it fourth order everywhere. Each interval is
// refined until the interpolated temperature of the radiance at its middle agrees with that
// middle temperature to within InBandTableTolerance + InBandTableRelativeTolerance·T.
// Radiances below the table are solved exactly.
#include <cstddef>
#include <memory>
#include <vector>

#include "model/InBand.h"
#include "model/Scene.h"

namespace lumivar {

// Kelvins, and a part of the temperature: the largest difference the table leaves at its
// check points is InBandTableTolerance + InBandTableRelativeTolerance·T.
constexpr Real InBandTableTolerance = 1e-7L;
constexpr Real InBandTableRelativeTolerance = 1e-10L;

// Kelvins: the upper end of the table and of the in-band temperatures solved from it.
constexpr Real HighestTabulatedTemperature = 1e6L;

// What the tabulated signal weighs Planck's law by besides the responsivity: the detector's
// basis (1/(photon energy) per photon) and the curves of a scene that stand between the object
// and the detector (its emissivity, the path's transmittance), so that the table inverts the
// object's share of a scene read through them, ∫ R·w·τ(x)·ε(x)·Lb(x, T) dx. The default is the
// black body's in-band radiance.
struct InBandWeight {
  TResponsivityBasis Basis = TResponsivityBasis::Energy;
  std::shared_ptr<const TabulatedCurve> Emissivity;
  std::shared_ptr<const TabulatedCurve> Transmittance;

  bool HasCurves() const { return Emissivity || Transmittance; }
  bool IsBlackBody() const { return Basis == TResponsivityBasis::Energy && !HasCurves(); }
};

class InBandTemperatureTable {
 public:
  // Tabulates over InBandLimits(responsivity) from HighestTabulatedTemperature down to where the
  // radiance falls below 1e-200 W·m⁻²·sr⁻¹. Takes a few milliseconds. A weight other than the
  // black body's makes the quadrature's nodes carry it (the curves' samples are break points of
  // its panels), checked against the scene's quadrature instead of the adaptive integral.
  InBandTemperatureTable(const ResponsivityModel& responsivity, TSpectralScale scale,
                         InBandWeight weight = {},
                         const RadiationConstants& constants = Codata2006);

  // Kelvins on [0, HighestTabulatedTemperature]: the temperature of the black body whose in-band
  // radiance (W·m⁻²·sr⁻¹) over InBandLimits(responsivity) this is, to within the table's
  // tolerance. NaN gives NaN; 0 gives 0 K; a radiance above the table gives the top, not
  // accurate. Below the table the black body's table solves the radiance exactly; a weighted
  // table gives NaN there (its caller solves the scene).
  InBandValue Temperature(Real radiance) const;
  // The same solved by Halley's method on the quadrature in extended precision, from the
  // table's value: the double nearest the root, within a few units of its last place.
  InBandValue ExactTemperature(Real radiance) const;

  // The quadrature ExactTemperature's Halley step needs at temperatures from `coldest` up:
  // L(T) = Σ Weight / (e^(Exponent/T) − 1), to about 1e−18 of L. The table's own for a measured
  // curve; for a model, panels as wide as `coldest` allows, so fewer nodes for warmer values.
  struct Quadrature {
    std::vector<Real> Exponent, Weight;
  };
  Quadrature ExactQuadrature(Real coldest) const;

  // The interpolant at v = ln L within the table: u = 1/T and du/dv. Its interval is looked for
  // from `interval` upwards (which is updated), so that a walk through increasing v costs no
  // search; start it at 0.
  struct Inverse {
    Real U, Slope;
  };
  Inverse InverseAt(Real v, std::size_t& interval) const;
  // The black body's in-band radiance at t by the quadrature in double precision (to about
  // 1e−12 of it), for checks cheaper than a solve.
  Real QuickRadiance(Real t) const { return Quick(t).Radiance; }
  // ln L at the table's ends.
  Real LowestLogRadiance() const { return logRadiance_.front(); }
  Real HighestLogRadiance() const { return logRadiance_.back(); }

  // The tabulated range: the in-band radiances of the black body at its ends.
  Real LowestRadiance() const { return lowestRadiance_; }
  Real HighestRadiance() const { return highestRadiance_; }
  Real LowestTemperature() const { return 1 / inverseT_.front(); }
  std::size_t Size() const { return inverseT_.size(); }
  // The largest difference found at the check points of the final intervals, as a part of
  // the tolerance there (at most 1).
  Real CheckedError() const { return checkedError_; }
  // Whether the quadrature agreed with the adaptive integral where it was checked, and every
  // interval met the tolerance.
  bool Accurate() const { return accurate_; }

 private:
  struct Node {
    Real T, Radiance, InverseT, LogRadiance, Slope;  // Slope: d(1/T)/d(ln L)
  };
  struct Sum {
    Real Radiance, Slope;  // L and dL/dT
    Real Curvature = 0;    // d²L/dT² (of the precise sum)
  };
  struct PanelRule {
    Real ExponentWidth;
    Real NegligibleExponent;
  };
  void AddPanels(Real coldest, const PanelRule& rule, std::vector<Real>& exponents,
                 std::vector<Real>& weights) const;
  void BuildQuadrature(Real coldest, Real narrowing);
  bool QuadratureAgrees(Real coldest) const;
  Sum Quick(Real t) const;    // in double precision
  Sum Precise(Real t) const;  // in extended precision
  Node MakeNode(Real t) const;
  void Refine(const Node& low, const Node& high, int depth);
  void Append(const Node& node);

  ResponsivityModel responsivity_;
  SpectralBand band_;
  TSpectralScale scale_;
  RadiationConstants constants_;
  InBandWeight signalWeight_;
  // The quadrature: L(T) = Σ weight / (e^(exponent/T) − 1).
  std::vector<Real> exponent_, weight_;
  std::vector<double> quickExponent_, quickWeight_;
  Real quickScale_ = 1;
  // The table.
  std::vector<Real> logRadiance_;  // increasing
  std::vector<Real> inverseT_;
  std::vector<Real> slope_;
  Real lowestRadiance_ = 0;
  Real highestRadiance_ = 0;
  Real checkedError_ = 0;
  Real coldest_ = 0, narrowing_ = 1;  // of the quadrature
  bool accurate_ = true;
};

}  // namespace lumivar
