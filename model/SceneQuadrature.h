#pragma once
// Internal to the model: the in-band integrals of the whole scene through a detector,
//   ∫ R(x)·w(x)·share(x)·Lb(x, T) dx,
// w = 1 per watt or 1/(photon energy) per photon, for each share of the scene: τ·ε (the
// source), τ·(1 − ε) (the background it reflects), 1 − τ (the path), or 1 (a black body).
//
// Exact piece by piece between the merged samples of all curves (responsivity, emissivity,
// transmittance): each curve is linear between its samples, so every piece is smooth. Each
// piece takes the 5-point Kronrod extension of the 2-point Gauss rule; where the two differ
// by more than 1e-8 of the piece (and more than 1e-12 of the whole), or where the piece is too
// wide for the rule's error to be known small, the piece is halved, and the halves stay for
// the next integral. The error of the 5-point value then lies well below 1e-12 of the piece.
// The many narrow pieces of a densely measured curve take the 2-point rule alone, or are taken
// a run at a time as a panel by product integration (see Panel): an integral over the largest
// curve a file may hold then costs a few thousand exponentials, not half a million.
//
// The nodes do not depend on the temperatures: each keeps K(x) and R·A·w·weight of Planck's
// law A(x) / (e^(K(x)/T) − 1) and the scene's shares at x, so an integral costs one
// exponential per node and temperature, in double precision where e^−K/T is a normal double
// (like a measured curve's quadrature) and in the extended range for a signal below it.
//
// A uniform detector reads the whole spectrum: the quadrature then covers WholeSpectrum(scale),
// cut at every doubling of x so that no piece spans the decades of a Planck curve, and adds the
// black body's tails beyond it in closed form with the shares' end values. Its integrals are
// scaled to σ·T⁴/π (photons: 4·ζ(3)·k³·T³/(h³·c²)), the whole-spectrum radiance the radiation
// temperature is formed from: the program's rounded radiation constants integrate to it within
// some 1e-7 only, a different amount in each variable.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "model/Numerics.h"
#include "model/Scene.h"

namespace lumivar {

enum class TSceneShare { Source = 0, Background = 1, Path = 2, Black = 3 };

// An integral and its growth with the temperature (for one share at one temperature).
struct ShareIntegral {
  Real Value = 0;
  Real ByT = 0;
  bool Accurate = true;
};

class SceneQuadrature {
 public:
  // The scene's curves and the detector over `band` (the part where x > 0; Planck's law is 0
  // elsewhere), in the variable of `scale`; a uniform detector over the whole spectrum, whatever
  // `band` says. Keeps references to the scene and the model. `optics`: a transmittance curve in
  // front of the detector (an instrument's optics or filter), holding its end values, that
  // weighs every share like the responsivity; null for none.
  SceneQuadrature(const Scene& scene, const ResponsivityModel& responsivity, SpectralBand band,
                  TSpectralScale scale, TResponsivityBasis basis,
                  std::shared_ptr<const TabulatedCurve> optics = nullptr);
  ~SceneQuadrature();
  SceneQuadrature(const SceneQuadrature&) = delete;
  SceneQuadrature& operator=(const SceneQuadrature&) = delete;

  // The scene's in-band signal at its own temperatures.
  Integral Signal();
  // One share's integral at t, and its derivative by t.
  ShareIntegral Share(TSceneShare share, Real t);
  // Whether the share is 0 across the spectrum: a factor of 0 or 1 everywhere (grey, or a curve
  // whose samples all are) makes it so. Such a share costs no integral.
  bool Vanishes(TSceneShare share) const;
  // Kelvins: a first guess of the temperature at which `share` gives `signal`, Planck's law
  // inverted at the centre of the detector's weight with the share's mean over it; over the
  // whole spectrum the Stefan–Boltzmann law with the share's mean at 1000 K.
  Real GuessTemperature(TSceneShare share, Real signal);

  std::size_t PieceCount() const { return pieces_.size(); }

 private:
  static constexpr std::size_t NoPanel = static_cast<std::size_t>(-1);
  struct Piece {
    Real From;
    Real To;
    Real Spread;        // |K(To) − K(From)|: the spread of Planck's exponent times T
    bool Narrow;        // narrow enough in x (and against a Gaussian) for the 2-point rule
    std::size_t Panel;  // the panel the piece lies in, or NoPanel
  };
  Piece MakePiece(Real from, Real to, std::size_t panel = NoPanel) const;
  // In double precision, like a measured curve's quadrature: the values carry far more digits
  // than the 5-point rule's error leaves, and the loop that runs at every node stays cheap.
  struct Node {
    double Exponent;              // K(x)
    double Prefactor;             // R·A·w · half width · the scale's factor; 0 where x ≤ 0
    std::array<double, 4> Share;  // indexed by TSceneShare
  };
  // A curve across one piece of the quadrature. The samples of every curve are break points,
  // so all the nodes of a piece lie between the same two samples: the curve is found once for
  // the piece. Linear in x: each sample weighted by the share of the way from the other, as
  // between any two samples.
  struct CurveSpan {
    const TabulatedCurve* Curve = nullptr;  // for a curve linear in 1/x
    std::size_t Sample = 0;
    double From = 0;
    double To = 0;
    double Reciprocal = 0;  // 1 / (To − From)
    double ValueFrom = 0;   // the value outside the samples when Reciprocal is 0
    double ValueTo = 0;
    double At(double x) const;
  };
  // Finds the spans of a curve for pieces that mostly come in increasing order: the samples
  // are searched again only when a piece lies before the last one.
  class SampleCursor {
   public:
    explicit SampleCursor(const TabulatedCurve* curve) : curve_(curve) {}
    CurveSpan Span(double x);

   private:
    const TabulatedCurve* curve_;
    std::size_t piece_ = 0;
  };
  // A run of narrow pieces (a densely measured curve) taken at once by product integration:
  // Planck's law A·w/(e^(K/T) − 1) is interpolated by the polynomial through PanelNodes
  // Chebyshev nodes, and each node's Share holds ∫ R·share·ℓ over the panel (ℓ its Lagrange
  // polynomial), summed from the pieces' 5-point rules. Used at the temperatures where the panel
  // is narrow enough in K/T; elsewhere its pieces are integrated one by one.
  static constexpr std::size_t PanelNodes = 8;
  struct Panel {
    Real From;
    Real To;
    Real Spread;
    std::array<Node, PanelNodes> Nodes;  // Prefactor: A·w · the scale's factor
    std::size_t First;                   // its pieces: First…End − 1, and the halves Added
    std::size_t End;
    std::vector<std::size_t> Added;
  };
  void BuildPanels();
  void SetPanelWeights(Panel& panel, std::size_t first, std::size_t end) const;
  // A term of an integral: one share at one temperature. The nodes hold the shares of the
  // scene's curves with a grey factor taken as 1 (ε as 0 in the background's share), so that
  // they serve any grey values: the term's Weight puts them in (ε·τ, (1 − ε)·τ, 1 − τ, 1).
  struct Term {
    std::size_t Share;  // TSceneShare
    Real InverseT;
    double FastInverseT;  // the same for the double loop
    double Weight;
  };
  Term MakeTerm(TSceneShare share, Real t) const;
  double GreyWeight(TSceneShare share) const;
  // What the pieces, nodes and panels depend on: the detector, the band, the variable and
  // basis, the physical constants, and the scene's curves (not its grey values nor its
  // temperatures). A quadrature leaves them on its thread, and the next one for the same key takes
  // them as they are, with the pieces its integrals have halved.
  struct LayoutKey {
    bool Valid = false;
    std::size_t Kind = 0;  // the responsivity model's alternative
    Real P = 0;            // its parameters: a rectangle's ends, a Gaussian's mean and σ
    Real Q = 0;
    const TabulatedCurve* Curves[4] = {};  // the measured responsivity, ε, τ, the optics
    std::weak_ptr<const TabulatedCurve> Kept[4];
    Real From = 0;
    Real To = 0;
    TSpectralScale Scale = TSpectralScale::Wavelength;
    bool PerPhoton = false;
    TConstants Constants = TConstants::Codata2006;
    bool Matches(const LayoutKey& other) const;
  };
  struct Layout;
  LayoutKey KeyOf() const;
  void Build();
  struct PieceValue {
    Real Kronrod = 0;
    Real Gauss = 0;
    Real ByT = 0;
  };

  void AddPieces(Real from, Real to);
  void SetNodes(std::size_t index);
  double SmoothResponsivityAt(double x) const;
  static CurveSpan FactorSpan(const SpectralFactor& factor, SampleCursor& cursor, double x);
  // The 5-point rule and the 2-point rule within it; on a `narrow` piece the 2-point rule alone.
  template <bool Extended, bool Slope>
  PieceValue Evaluate(std::size_t index, const std::vector<Term>& terms, bool narrow,
                      bool& underflow) const;
  // Σ weight·share·Lb over the nodes first, first + step, … below end (Kronrod), the same with
  // `gaussWeights` (Gauss; Kronrod's when null), and the first's growth with T.
  template <bool Extended, bool Slope>
  PieceValue EvaluateNodes(const Node* nodes, std::size_t first, std::size_t end, std::size_t step,
                           const double* weights, const double* gaussWeights,
                           const std::vector<Term>& terms, bool& underflow) const;
  // Σ over the pieces, halving those whose two rules disagree; ByT when `Slope`.
  template <bool Slope>
  ShareIntegral Integrate(const std::vector<Term>& terms);
  // Whether the piece's value stands: negligible, or its two rules agree and its width lets
  // the 5-point rule be trusted at the terms' temperatures.
  bool Settled(std::size_t index, const std::vector<Term>& terms, Real total) const;
  // The whole spectrum: the tails beyond the pieces added to `sums`, all scaled to the closed
  // form.
  void AddTailsAndCalibrate(const std::vector<Term>& terms, ShareIntegral& sums) const;
  Real WholeSpectrumGuess(TSceneShare share, Real signal);

  const Scene& scene_;
  const ResponsivityModel& responsivity_;
  TSpectralScale scale_;
  const RadiationConstants& constants_;  // the scene's
  bool perPhoton_;
  bool wholeSpectrum_;
  SpectralBand band_;
  Real factor_;
  double perUnitPhoton_;  // 1 / (the photon energy at x = 1)
  SampleCursor responsivityCurve_;
  SampleCursor emissivityCurve_;
  SampleCursor transmittanceCurve_;
  std::shared_ptr<const TabulatedCurve> optics_;
  SampleCursor opticsCurve_;
  std::vector<Piece> pieces_;
  std::vector<Node> nodes_;  // NodesPerPiece for each piece, in the order of pieces_
  std::vector<PieceValue> values_;
  std::vector<Panel> panels_;
  std::vector<std::size_t> loose_;  // the pieces outside every panel
  LayoutKey key_;
  std::vector<char> usable_;         // by panel, for the integral under way
  std::vector<std::size_t> active_;  // the pieces it takes one by one
  // Over the first pieces: ∫ R·(the scale's factor) dx, its moment ∫ x·R·… dx and each share's
  // ∫ R·share·… dx, for a first guess.
  bool first_ = true;
  double area_ = 0;
  double moment_ = 0;
  std::array<double, 4> shareArea_{};
};

}  // namespace lumivar
