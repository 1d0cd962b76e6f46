#pragma once
// In-band integrals over a measured responsivity curve: ∫ R(x)·Lb(x, T) dx, where R is linear
// between its samples. The samples are the break points: the integrand has a kink at each one,
// so every piece between two neighbours is integrated on its own, with a 5-point Gauss–Kronrod
// rule (the 2-point Gauss rule inside it gives the error estimate), and the pieces whose
// estimate is too large are halved until the whole integral is within its tolerance.
//
// The temperature solve evaluates such an integral a dozen times at other temperatures. The
// nodes do not depend on the temperature, so each node keeps R(x)·A(x)·weight and K(x) of
// Planck's law A(x) / (e^(K(x)/T) − 1): an integral then costs one exponential per node. A
// detector given per photon divides each node's weight by the photon energy there.
#include <cstddef>
#include <vector>

#include "model/Constants.h"
#include "model/Numerics.h"
#include "model/Responsivity.h"
#include "model/Scene.h"

namespace lumivar {

class CurveQuadrature {
 public:
  // The pieces of `curve` inside `band` (in the variable of `scale`).
  CurveQuadrature(const TabulatedCurve& curve, SpectralBand band, TSpectralScale scale,
                  TResponsivityBasis basis = TResponsivityBasis::Energy,
                  const RadiationConstants& constants = Codata2006);
  ~CurveQuadrature();
  CurveQuadrature(const CurveQuadrature&) = delete;
  CurveQuadrature& operator=(const CurveQuadrature&) = delete;

  // ∫ R·(ε·Lb(x, ts) + (1 − ε)·Lb(x, tbg)) dx in W·m⁻²·sr⁻¹ (over the photon energy in
  // photons·s⁻¹·m⁻²·sr⁻¹). Halves pieces as needed, and keeps
  // them halved for the next call.
  Integral Mix(Real ts, Real tbg, Real emissivity);
  Integral Black(Real t) { return Mix(t, 0, 1); }

  std::size_t PieceCount() const { return pieces_.size(); }

 private:
  // In double precision, like the values the adaptive integrator works with: half the memory
  // and cheaper arithmetic in the loop that runs a dozen times per solve.
  struct Node {
    double Exponent;  // K(x)
    double Kronrod;   // Kronrod weight · half width · R(x) · A(x)
    double Gauss;     // the same with the Gauss weight (0 off the Gauss nodes)
  };
  struct Piece {
    Real From;
    Real To;
    std::size_t Sample;  // the piece lies within [X[Sample], X[Sample + 1]]
  };
  struct PieceValue {
    Real Kronrod = 0;
    Real Gauss = 0;
    Real Error() const;
  };
  struct Weights;

  // The pieces of [from, to], which lies within [X[sample], X[sample + 1]].
  void AddPieces(Real from, Real to, std::size_t sample);
  void SetPiece(std::size_t index, Piece piece);
  PieceValue Evaluate(std::size_t index, const Weights& weights) const;
  // The same in the extended range, for a weak signal below the double range.
  PieceValue EvaluateExtended(std::size_t index, const Weights& weights) const;
  // Replaces a piece by its two halves and updates the running sums.
  void Halve(std::size_t index, const Weights& weights, Real& total, Real& error);

  const TabulatedCurve& curve_;
  TSpectralScale scale_;
  RadiationConstants constants_;
  bool perPhoton_;
  std::vector<Piece> pieces_;
  std::vector<Node> nodes_;  // NodesPerPiece for each piece, in the order of pieces_
  std::vector<PieceValue> values_;
};

}  // namespace lumivar
