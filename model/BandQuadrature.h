#pragma once
// In-band integrals of a smooth responsivity model (rectangular, Gaussian) in extended
// precision: F = ∫ R(x)·Lb(x, T) dx and, in the same pass, its first two derivatives by
// u = 1/T, the variable in which a temperature solve works.
//
// The band is cut into panels, each integrated with the 21-point Gauss–Kronrod rule (the
// 10-point Gauss rule inside it gives the error estimate); a panel whose estimate is too large
// is halved. The nodes do not depend on the temperature, so each keeps R(x)·A(x)·weight and
// K(x) of Planck's law A(x) / (e^(K(x)/T) − 1): an integral at another temperature costs one
// exponential per node, on the panels the last one ended with. A temperature solve evaluates
// a handful of such integrals at nearby temperatures, where those panels already suffice.
//
// Extended precision throughout, so a weak signal far below the double range keeps its digits
// without scaling.
//
// A detector given per photon weights Planck's law by 1/(photon energy) at each node: another
// smooth weight of the same form, so the photon signal and its derivatives come from the same
// pass.
#include <vector>

#include "model/Constants.h"
#include "model/Responsivity.h"
#include "model/Scene.h"

namespace lumivar {

struct BandIntegrals {
  Real Radiance = 0;     // F, W·m⁻²·sr⁻¹
  Real ByInverseT = 0;   // dF/du, u = 1/T: W·m⁻²·sr⁻¹·K
  Real ByInverseT2 = 0;  // d²F/du², W·m⁻²·sr⁻¹·K²
  bool Accurate = true;
};

class BandQuadrature {
 public:
  // The part of `band` where x > 0 (Planck's law is 0 elsewhere), for a model whose At(x) is
  // smooth inside the band. Not for a measured curve, which has kinks at its samples.
  BandQuadrature(const ResponsivityModel& responsivity, SpectralBand band, TSpectralScale scale,
                 TResponsivityBasis basis = TResponsivityBasis::Energy,
                 const RadiationConstants& constants = Codata2006);

  // ∫ R·(ε·Lb(x, ts) + (1 − ε)·Lb(x, tbg)) dx, without derivatives.
  BandIntegrals Mix(Real ts, Real tbg, Real emissivity);
  // ∫ R·Lb(x, t) dx and its derivatives by 1/t.
  BandIntegrals Black(Real t);

  // ∫ R dx and ∫ x·R dx over the first panel set, in the unit of x: where the band's weight
  // lies, for a first guess of a temperature.
  Real ResponsivityArea() const { return area_; }
  Real ResponsivityCentre() const { return centre_; }
  // A(x)·w(x) of Planck's law A(x) / (e^(K(x)/T) − 1) in the detector's basis.
  Real WeightedPrefactor(Real x) const;
  Real ScaleFactor() const { return factor_; }
  TSpectralScale Scale() const { return scale_; }
  const RadiationConstants& Constants() const { return constants_; }
  std::size_t PanelCount() const { return panels_.size(); }

 private:
  static constexpr int Nodes = 21;
  struct Panel {
    Real From;
    Real To;
    Real Exponent[Nodes];   // K(x)
    Real Prefactor[Nodes];  // R(x)·A(x)·half width·spectral scale factor
    // Last evaluation: the Kronrod sums and the error estimate of the value.
    Real Value = 0;
    Real ByInverseT = 0;
    Real ByInverseT2 = 0;
    Real Error = 0;
  };
  template <class NodeValues>
  BandIntegrals Integrate(NodeValues nodeValues);
  template <class NodeValues>
  void Evaluate(Panel& panel, NodeValues nodeValues) const;
  Panel MakePanel(Real from, Real to) const;

  const ResponsivityModel& responsivity_;
  TSpectralScale scale_;
  RadiationConstants constants_;
  bool perPhoton_;
  Real factor_;
  Real area_ = 0;
  Real centre_ = 0;
  std::vector<Panel> panels_;
};

}  // namespace lumivar
