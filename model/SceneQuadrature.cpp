#include "model/SceneQuadrature.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "model/InBandSolve.h"
#include "model/PlanckTerms.h"
#include "model/ScenePieces.h"

namespace lumivar {

namespace {

constexpr std::size_t NodesPerPiece = 5;
// The 5-point rule's nodes from the left end, and its weights; the 2-point Gauss rule's
// weights on the same nodes (1 at ±1/√3, 0 elsewhere).
constexpr double NodeAbscissa[NodesPerPiece] = {
    -static_cast<double>(PieceNodes[0]), -static_cast<double>(PieceNodes[1]), 0,
    static_cast<double>(PieceNodes[1]), static_cast<double>(PieceNodes[0])};
constexpr double KronrodWeight[NodesPerPiece] = {
    static_cast<double>(PieceKronrod[0]), static_cast<double>(PieceKronrod[1]),
    static_cast<double>(PieceKronrod[2]), static_cast<double>(PieceKronrod[1]),
    static_cast<double>(PieceKronrod[0])};
constexpr double GaussWeight[NodesPerPiece] = {0, 1, 0, 1, 0};

// A piece is settled where its two rules agree to this share of it, or where even the 2-point
// rule's error lies below NegligibleShare of the whole integral. Between close samples the
// rules agree far better anyway; a wide piece (a band without curves, the tails beyond them)
// is halved until the 5-point value is within some 1e-14 of it, where agreeing to 1e-6 could
// leave 1e-11 in a steep Wien tail.
constexpr Real SettledAgreement = 1e-8L;
constexpr Real NegligibleShare = 1e-12L;
// The rules' agreement alone cannot vouch for a piece: the 2-point rule's error changes sign
// with the temperature, and where it passes the 5-point rule's they agree by accident. So a
// piece that is not negligible is trusted only where the 5-point rule is right by its width:
// Planck's law over a piece whose ends differ by at most 5% in x and 1 in its exponent K(x)/T
// is integrated to within 4e-14 (checked against mpmath from the Rayleigh–Jeans to the Wien
// end), and a Gaussian responsivity over half a standard deviation to far below that. Curves
// are linear between their samples, which the rule takes exactly.
constexpr Real TrustedRatio = 1.05L;
constexpr Real TrustedExponentSpread = 1;
constexpr Real TrustedGaussianWidth = 0.5L;
// The pieces between the samples of a densely measured curve are far narrower than the 5-point
// rule needs: where the ends of a piece differ by at most 5e-4 in x and 2e-3 in K(x)/T (and
// by 1e-3 of a Gaussian's standard deviation), the 2-point Gauss rule alone, exact to degree 3,
// leaves below 1e-16 of the piece (its error is of the order of the fourth power of those
// spreads over 4320), and the piece costs two nodes instead of five.
constexpr Real NarrowRatio = 1 + 5e-4L;
constexpr Real NarrowExponentSpread = 2e-3L;
constexpr Real NarrowGaussianWidth = 1e-3L;
// Runs of narrow pieces are taken as panels of at most PanelRatio in x, where one holds at
// least MinPiecesPerPanel pieces, none wider than 1/PiecesPerPanelWidth of the panel's reach
// (so that each piece's 5-point rule takes R·share times the Lagrange polynomials, of degree
// 7, to far below 1e-16). Where the panel's ends differ by at most PanelExponentSpread in K/T,
// the polynomial through eight Chebyshev nodes is within some 1e-14 of Planck's law: its error
// is the eighth derivative (about Planck's law itself in units of K/T, and its 8!/x⁸ multiple
// in the Rayleigh–Jeans tail) times (width/2)⁸/(8!·2⁷).
constexpr Real PanelRatio = 1.01L;
constexpr Real PanelExponentSpread = 0.25L;
constexpr std::size_t MinPiecesPerPanel = 16;
constexpr Real PiecesPerPanelWidth = 64;
// Enough halvings for any scene whose curves are not wildly coarse; beyond it the value is
// returned as inaccurate rather than using unbounded memory.
constexpr std::size_t MaxAddedPieces = 10000;

// Above this exponent e^−y leaves the normal doubles (e^−708 is the smallest).
constexpr double FastExponentLimit = 700;
// Where e^−y is not a normal double, R·A·w·e^−y lies below 1e-260 in every variable for any
// temperature up to 10000 K: against a signal of at least this much it is nothing, and a
// weaker signal is integrated again in the extended range.
constexpr Real WeakestDoubleSignal = 1e-200L;

// 1 / (e^y − 1) in double precision for y below FastExponentLimit, as a measured curve's
// quadrature does: e^y − 1 loses nothing to cancellation above y = 1, and expm1 keeps the
// digits below.
// K(x) and A(x) of Planck's law A(x) / (e^(K(x)/T) − 1) and, for a detector given per photon,
// 1/(photon energy), in double precision from one reciprocal of x.
struct NodeTerms {
  double Exponent;
  double Prefactor;
  double PerPhoton;
};

// The photon energy is E(1)/x for a wavelength and E(1)·x otherwise: `perUnitPhoton` is 1/E(1).
NodeTerms PlanckTermsAt(TSpectralScale scale, double x, double perUnitPhoton,
                        const RadiationConstants& constants) {
  const double inverse = 1 / x;
  if (scale == TSpectralScale::Wavelength) {
    const double square = inverse * inverse;
    return {static_cast<double>(constants.C2WL) * inverse,
            static_cast<double>(constants.C1WL) * (square * square * inverse), perUnitPhoton * x};
  }
  return {ExponentCoefficient(scale, x, constants), Prefactor(scale, x, constants),
          perUnitPhoton * inverse};
}

inline double FastBoseFactor(double y) {
  return y >= 1 ? 1 / (std::exp(y) - 1) : 1 / std::expm1(y);
}

}  // namespace

namespace {

const TabulatedCurve* MeasuredCurve(const ResponsivityModel& responsivity) {
  const auto* tabulated = std::get_if<TabulatedResponsivity>(&responsivity);
  return tabulated ? tabulated->Curve.get() : nullptr;
}

}  // namespace

double SceneQuadrature::CurveSpan::At(double x) const {
  if (Curve) return TabulatedInPiece(*Curve, Sample, x);
  if (Reciprocal == 0) return ValueFrom;
  return ValueFrom * ((To - x) * Reciprocal) + ValueTo * ((x - From) * Reciprocal);
}

SceneQuadrature::CurveSpan SceneQuadrature::SampleCursor::Span(double x) {
  const std::vector<double>& samples = curve_->X;
  CurveSpan span;
  if (samples.size() < 2) return span;
  if (!(x >= samples.front() && x <= samples.back())) {
    if (curve_->Outside == CurveOutside::HeldEnds && !std::isnan(x))
      span.ValueFrom = x < samples.front() ? curve_->R.front() : curve_->R.back();
    return span;
  }
  // The piece [X[i], X[i + 1]] that holds x, as TabulatedAt finds it.
  if (x < samples[piece_]) {
    const std::size_t after = std::upper_bound(samples.begin(), samples.end(), x) - samples.begin();
    piece_ = std::min(after, samples.size() - 1) - 1;
  }
  while (piece_ + 2 < samples.size() && samples[piece_ + 1] <= x) ++piece_;
  span.Sample = piece_;
  span.From = samples[piece_];
  span.To = samples[piece_ + 1];
  if (!(span.From < span.To)) {  // a step: the later value, as TabulatedInPiece takes it
    span.ValueFrom = curve_->R[piece_ + 1];
    return span;
  }
  if (curve_->Interpolation != CurveInterpolation::Linear) {
    span.Curve = curve_;
    return span;
  }
  span.Reciprocal = 1 / (span.To - span.From);
  span.ValueFrom = curve_->R[piece_];
  span.ValueTo = curve_->R[piece_ + 1];
  return span;
}

// The layout left on the thread by the last quadrature.
struct SceneQuadrature::Layout {
  LayoutKey Key;
  std::vector<Piece> Pieces;
  std::vector<Node> Nodes;
  std::vector<PieceValue> Values;
  std::vector<Panel> Panels;
  std::vector<std::size_t> Loose;
  double Area = 0;
  double Moment = 0;
  std::array<double, 4> ShareArea{};

  static Layout& OfThread() {
    thread_local Layout layout;
    return layout;
  }
};

namespace {

// Layouts of more nodes than this (beyond the largest curve a file may hold, 100 000 samples
// at five nodes a piece, reserved for twice the pieces) go back to the system.
constexpr std::size_t LargestKeptLayout = 1100000;

bool SameCurve(const TabulatedCurve* curve, const std::weak_ptr<const TabulatedCurve>& kept) {
  // A curve still held is never moved nor changed, so its address names it.
  return curve == nullptr || (!kept.expired() && kept.lock().get() == curve);
}

}  // namespace

bool SceneQuadrature::LayoutKey::Matches(const LayoutKey& other) const {
  if (!Valid || !other.Valid || Kind != other.Kind || P != other.P || Q != other.Q ||
      From != other.From || To != other.To || Scale != other.Scale ||
      PerPhoton != other.PerPhoton || Constants != other.Constants)
    return false;
  for (int i = 0; i < 4; ++i)
    if (Curves[i] != other.Curves[i] || !SameCurve(Curves[i], Kept[i])) return false;
  return true;
}

SceneQuadrature::LayoutKey SceneQuadrature::KeyOf() const {
  LayoutKey key;
  key.Valid = true;
  key.Kind = responsivity_.index();
  if (const auto* rect = std::get_if<RectangularResponsivity>(&responsivity_)) {
    key.P = rect->From;
    key.Q = rect->To;
  } else if (const auto* gauss = std::get_if<GaussianResponsivity>(&responsivity_)) {
    key.P = gauss->Mean;
    key.Q = gauss->Sigma;
  }
  const auto* measured = std::get_if<TabulatedResponsivity>(&responsivity_);
  const std::shared_ptr<const TabulatedCurve> curves[4] = {measured ? measured->Curve : nullptr,
                                                           scene_.Emissivity.Curve,
                                                           scene_.PathTransmittance.Curve, optics_};
  for (int i = 0; i < 4; ++i) {
    key.Curves[i] = curves[i].get();
    key.Kept[i] = curves[i];
  }
  key.From = band_.From;
  key.To = band_.To;
  key.Scale = scale_;
  key.PerPhoton = perPhoton_;
  key.Constants = scene_.Constants;
  return key;
}

// The layout stays on the thread for the next quadrature.
SceneQuadrature::~SceneQuadrature() {
  if (nodes_.capacity() > LargestKeptLayout) return;
  Layout& kept = Layout::OfThread();
  kept.Key = key_;
  kept.Pieces.swap(pieces_);
  kept.Nodes.swap(nodes_);
  kept.Values.swap(values_);
  kept.Panels.swap(panels_);
  kept.Loose.swap(loose_);
  kept.Area = area_;
  kept.Moment = moment_;
  kept.ShareArea = shareArea_;
}

SceneQuadrature::SceneQuadrature(const Scene& scene, const ResponsivityModel& responsivity,
                                 SpectralBand band, TSpectralScale scale, TResponsivityBasis basis,
                                 std::shared_ptr<const TabulatedCurve> optics)
    : scene_(scene),
      responsivity_(responsivity),
      scale_(scale),
      constants_(scene.Physics()),
      perPhoton_(basis == TResponsivityBasis::Photon),
      wholeSpectrum_(ResponsivityKindOf(responsivity) == TResponsivityKind::Uniform),
      band_(wholeSpectrum_ ? WholeSpectrum(scale) : band),
      factor_(SpectralScaleFactor(scale)),
      perUnitPhoton_(static_cast<double>(1 / PhotonEnergy(scale, 1, constants_))),
      responsivityCurve_(MeasuredCurve(responsivity)),
      emissivityCurve_(scene.Emissivity.Curve.get()),
      transmittanceCurve_(scene.PathTransmittance.Curve.get()),
      optics_(std::move(optics)),
      opticsCurve_(optics_.get()) {
  key_ = KeyOf();
  Layout& kept = Layout::OfThread();
  const bool same = kept.Key.Matches(key_);
  kept.Key.Valid = false;
  pieces_.swap(kept.Pieces);
  nodes_.swap(kept.Nodes);
  values_.swap(kept.Values);
  panels_.swap(kept.Panels);
  loose_.swap(kept.Loose);
  if (same) {
    area_ = kept.Area;
    moment_ = kept.Moment;
    shareArea_ = kept.ShareArea;
    first_ = false;
    return;
  }
  pieces_.clear();
  nodes_.clear();
  values_.clear();
  panels_.clear();
  loose_.clear();
  Build();
}

void SceneQuadrature::Build() {
  const Real from = std::max<Real>(band_.From, 0);
  if (!(band_.To > from)) {
    first_ = false;
    return;
  }
  const std::vector<Real> points =
      MergedBreakPoints(from, band_.To,
                        {scene_.Emissivity.Curve.get(), scene_.PathTransmittance.Curve.get(),
                         MeasuredCurve(responsivity_), optics_.get()});
  pieces_.reserve(2 * points.size() + 16);
  nodes_.reserve(NodesPerPiece * pieces_.capacity());
  values_.reserve(pieces_.capacity());
  for (std::size_t i = 1; i < points.size(); ++i) AddPieces(points[i - 1], points[i]);
  first_ = false;
  BuildPanels();
}

// Planck's law changes over spans of x in proportion to x, so a piece that spans more than a
// factor of 2 could hide all of the radiance between its few nodes: such a piece starts out
// cut at doublings of x.
void SceneQuadrature::AddPieces(Real from, Real to) {
  if (!(from < to)) return;
  const auto add = [&](Real a, Real b) {
    pieces_.push_back(MakePiece(a, b));
    nodes_.resize(nodes_.size() + NodesPerPiece);
    SetNodes(pieces_.size() - 1);
  };
  for (; from > 0 && to > 2 * from; from *= 2) add(from, 2 * from);
  add(from, to);
}

SceneQuadrature::Piece SceneQuadrature::MakePiece(Real from, Real to, std::size_t panel) const {
  const Real spread = std::fabs(ExponentCoefficient(scale_, to, constants_) -
                                ExponentCoefficient(scale_, from, constants_));
  const auto* gauss = std::get_if<GaussianResponsivity>(&responsivity_);
  const bool narrow =
      to <= NarrowRatio * from && (!gauss || to - from <= NarrowGaussianWidth * gauss->Sigma);
  return {from, to, spread, narrow, panel};
}

void SceneQuadrature::BuildPanels() {
  panels_.clear();
  std::size_t first = 0;
  while (first < pieces_.size()) {
    const Real reach = PanelRatio * pieces_[first].From;
    const Real widest = (reach - pieces_[first].From) / PiecesPerPanelWidth;
    std::size_t end = first;
    while (end < pieces_.size() && pieces_[end].Narrow && pieces_[end].To <= reach &&
           pieces_[end].To - pieces_[end].From <= widest &&
           (end == first || pieces_[end].From == pieces_[end - 1].To))
      ++end;
    // A panel pays where it takes the place of many pieces.
    if (end - first < MinPiecesPerPanel) {
      first = std::max(end, first + 1);
      continue;
    }
    Panel panel{pieces_[first].From, pieces_[end - 1].To, 0, {}, first, end, {}};
    panel.Spread = std::fabs(ExponentCoefficient(scale_, panel.To, constants_) -
                             ExponentCoefficient(scale_, panel.From, constants_));
    SetPanelWeights(panel, first, end);
    for (std::size_t p = first; p < end; ++p) pieces_[p].Panel = panels_.size();
    panels_.push_back(panel);
    first = end;
  }
  loose_.clear();
  for (std::size_t p = 0; p < pieces_.size(); ++p)
    if (pieces_[p].Panel == NoPanel) loose_.push_back(p);
}

void SceneQuadrature::SetPanelWeights(Panel& panel, std::size_t first, std::size_t end) const {
  const double middle = static_cast<double>((panel.From + panel.To) / 2);
  const double half = static_cast<double>((panel.To - panel.From) / 2);
  const double factor = static_cast<double>(factor_);
  double at[PanelNodes];                  // the Chebyshev nodes, as −1…1 across the panel
  double inverseDenominator[PanelNodes];  // 1 / Πᵢ≠ⱼ (atⱼ − atᵢ)
  for (std::size_t j = 0; j < PanelNodes; ++j)
    at[j] = std::cos((2 * j + 1) * 3.14159265358979323846 / (2 * PanelNodes));
  for (std::size_t j = 0; j < PanelNodes; ++j) {
    double denominator = 1;
    for (std::size_t i = 0; i < PanelNodes; ++i)
      if (i != j) denominator *= at[j] - at[i];
    inverseDenominator[j] = 1 / denominator;
  }
  for (std::size_t j = 0; j < PanelNodes; ++j) {
    const double x = middle + half * at[j];
    const NodeTerms planck = PlanckTermsAt(scale_, x, perUnitPhoton_, constants_);
    Node& node = panel.Nodes[j];
    node = {planck.Exponent, planck.Prefactor * factor * (perPhoton_ ? planck.PerPhoton : 1), {}};
  }
  // ∫ R·share·ℓⱼ dx: each piece's nodes carry R·A·w·share, their weight and the scale's
  // factor; A·w·factor is divided out again.
  for (std::size_t p = first; p < end; ++p) {
    const Node* nodes = &nodes_[p * NodesPerPiece];
    const double pieceMiddle = static_cast<double>((pieces_[p].From + pieces_[p].To) / 2);
    const double pieceHalf = static_cast<double>((pieces_[p].To - pieces_[p].From) / 2);
    for (std::size_t n = 0; n < NodesPerPiece; ++n) {
      if (nodes[n].Prefactor == 0) continue;
      const double x = pieceMiddle + pieceHalf * NodeAbscissa[n];
      const NodeTerms planck = PlanckTermsAt(scale_, x, perUnitPhoton_, constants_);
      const double smooth = planck.Prefactor * factor * (perPhoton_ ? planck.PerPhoton : 1);
      const double weighted = KronrodWeight[n] * nodes[n].Prefactor / smooth;
      const double t = (x - middle) / half;
      // ℓⱼ(t) = Πᵢ<ⱼ (t − atᵢ) · Πᵢ>ⱼ (t − atᵢ) / Πᵢ≠ⱼ (atⱼ − atᵢ), from running products.
      double before[PanelNodes];
      double product = 1;
      for (std::size_t j = 0; j < PanelNodes; ++j) {
        before[j] = product;
        product *= t - at[j];
      }
      double after = 1;
      for (std::size_t j = PanelNodes; j-- > 0;) {
        const double lagrange = before[j] * after * inverseDenominator[j] * weighted;
        after *= t - at[j];
        for (std::size_t k = 0; k < 4; ++k) panel.Nodes[j].Share[k] += nodes[n].Share[k] * lagrange;
      }
    }
  }
}

double SceneQuadrature::SmoothResponsivityAt(double x) const {
  if (!(x > 0)) return 0;
  if (const auto* rect = std::get_if<RectangularResponsivity>(&responsivity_))
    return static_cast<double>(rect->From) <= x && x <= static_cast<double>(rect->To) ? 1 : 0;
  if (const auto* gauss = std::get_if<GaussianResponsivity>(&responsivity_)) {
    const double sigma = static_cast<double>(gauss->Sigma);
    const double offset = x - static_cast<double>(gauss->Mean);
    return sigma > 0 ? std::exp(-(offset * offset) / (2 * sigma * sigma)) : 0;
  }
  return static_cast<double>(ResponsivityAt(responsivity_, x));
}

SceneQuadrature::CurveSpan SceneQuadrature::FactorSpan(const SpectralFactor& factor,
                                                       SampleCursor& cursor, double x) {
  if (!factor.IsGrey()) return cursor.Span(x);
  CurveSpan grey;
  grey.ValueFrom = static_cast<double>(factor.Grey);
  return grey;
}

void SceneQuadrature::SetNodes(std::size_t index) {
  const Piece piece = pieces_[index];
  const double middle = static_cast<double>((piece.From + piece.To) / 2);
  const double half = static_cast<double>((piece.To - piece.From) / 2);
  const double weight = half * static_cast<double>(factor_);
  const bool measured = std::holds_alternative<TabulatedResponsivity>(responsivity_);
  const CurveSpan responsivity = measured ? responsivityCurve_.Span(middle) : CurveSpan{};
  const CurveSpan emissivity = FactorSpan(scene_.Emissivity, emissivityCurve_, middle);
  const CurveSpan transmittance = FactorSpan(scene_.PathTransmittance, transmittanceCurve_, middle);
  const CurveSpan optics = optics_ ? opticsCurve_.Span(middle) : CurveSpan{};
  for (std::size_t j = 0; j < NodesPerPiece; ++j) {
    const double x = middle + half * NodeAbscissa[j];
    Node& node = nodes_[index * NodesPerPiece + j];
    const NodeTerms planck = PlanckTermsAt(scale_, x, perUnitPhoton_, constants_);
    node = {planck.Exponent, 0, {0, 0, 0, 1}};
    double r = measured ? (x > 0 ? responsivity.At(x) : 0) : SmoothResponsivityAt(x);
    if (optics_) r *= optics.At(x);
    if (r == 0) continue;
    node.Prefactor = r * planck.Prefactor * weight;
    if (perPhoton_) node.Prefactor *= planck.PerPhoton;
    // A grey factor is put in by the terms' weights (see Term).
    const bool greyEmissivity = scene_.Emissivity.IsGrey();
    const bool greyTransmittance = scene_.PathTransmittance.IsGrey();
    const double e = emissivity.At(x);
    const double t = greyTransmittance ? 1 : transmittance.At(x);
    node.Share = {greyEmissivity ? t : t * e, greyEmissivity ? t : t * (1 - e),
                  greyTransmittance ? 1 : 1 - t, 1};
    if (!first_) continue;
    const double share = KronrodWeight[j] * weight * r;
    area_ += share;
    moment_ += share * x;
    for (std::size_t k = 0; k < shareArea_.size(); ++k) shareArea_[k] += share * node.Share[k];
  }
}

template <bool Extended, bool Slope>
SceneQuadrature::PieceValue SceneQuadrature::EvaluateNodes(
    const Node* nodes, std::size_t first, std::size_t end, std::size_t step, const double* weights,
    const double* gaussWeights, const std::vector<Term>& terms, bool& underflow) const {
  using Float = std::conditional_t<Extended, Real, double>;
  Float kronrod = 0;
  Float gauss = 0;
  Float byT = 0;
  for (std::size_t j = first; j < end; j += step) {
    const Node& node = nodes[j];
    if (node.Prefactor == 0) continue;
    Float value = 0;
    Float slope = 0;
    for (const Term& term : terms) {
      const Float share = static_cast<Float>(node.Share[term.Share]) * term.Weight;
      if (share == 0) continue;
      Float inverseT;
      if constexpr (Extended)
        inverseT = term.InverseT;
      else
        inverseT = term.FastInverseT;
      const Float y = node.Exponent * inverseT;
      Float bose;  // 1 / (e^y − 1)
      Float planck;
      if constexpr (!Extended) {
        if (!(y < FastExponentLimit)) {
          underflow = true;
          continue;
        }
        bose = FastBoseFactor(y);
        planck = node.Prefactor * bose;
      } else if (ExponentFits(y)) {
        bose = 1 / std::expm1(y);
        planck = node.Prefactor * bose;
      } else {
        bose = 0;
        planck = std::exp(std::log(static_cast<Float>(node.Prefactor)) - y);
      }
      value += share * planck;
      // ∂Lb/∂T = Lb · y·e^y / ((e^y − 1)·T) = Lb · y·(1 + 1/(e^y − 1)) / T.
      if (Slope) slope += share * planck * y * (1 + bose) * inverseT;
    }
    kronrod += static_cast<Float>(weights[j]) * value;
    if (gaussWeights) gauss += static_cast<Float>(gaussWeights[j]) * value;
    if (Slope) byT += static_cast<Float>(weights[j]) * slope;
  }
  return {kronrod, gaussWeights ? gauss : kronrod, byT};
}

template <bool Extended, bool Slope>
SceneQuadrature::PieceValue SceneQuadrature::Evaluate(std::size_t index,
                                                      const std::vector<Term>& terms, bool narrow,
                                                      bool& underflow) const {
  const Node* nodes = &nodes_[index * NodesPerPiece];
  // The 2-point rule's nodes are the second and the fourth.
  if (narrow)
    return EvaluateNodes<Extended, Slope>(nodes, 1, NodesPerPiece, 2, GaussWeight, nullptr, terms,
                                          underflow);
  return EvaluateNodes<Extended, Slope>(nodes, 0, NodesPerPiece, 1, KronrodWeight, GaussWeight,
                                        terms, underflow);
}

bool SceneQuadrature::Settled(std::size_t index, const std::vector<Term>& terms, Real total) const {
  const PieceValue& value = values_[index];
  const Real negligible = NegligibleShare * std::fabs(total);
  const Real error = std::fabs(value.Kronrod - value.Gauss);
  if (error <= negligible && std::fabs(value.Kronrod) <= negligible) return true;
  if (!(error <= SettledAgreement * std::fabs(value.Kronrod) || error <= negligible)) return false;
  const Piece& piece = pieces_[index];
  if (!(piece.To <= TrustedRatio * piece.From)) return false;
  for (const Term& term : terms)
    if (piece.Spread * term.InverseT > TrustedExponentSpread) return false;
  const auto* gauss = std::get_if<GaussianResponsivity>(&responsivity_);
  return !gauss || piece.To - piece.From <= TrustedGaussianWidth * gauss->Sigma;
}

template <bool Slope>
ShareIntegral SceneQuadrature::Integrate(const std::vector<Term>& terms) {
  bool underflow = false;
  bool extended = false;
  Real coldest = 0;  // the largest 1/T of the terms
  for (const Term& term : terms) coldest = std::max(coldest, term.InverseT);
  // A panel stands for its pieces where it is narrow enough at every term's temperature.
  usable_.resize(panels_.size());
  for (std::size_t i = 0; i < panels_.size(); ++i)
    usable_[i] = panels_[i].Spread * coldest <= PanelExponentSpread;
  const auto evaluate = [&](std::size_t p) {
    const Piece& piece = pieces_[p];
    const bool narrow = piece.Narrow && piece.Spread * coldest <= NarrowExponentSpread;
    return extended ? Evaluate<true, Slope>(p, terms, narrow, underflow)
                    : Evaluate<false, Slope>(p, terms, narrow, underflow);
  };
  // The pieces taken one by one: those outside the usable panels.
  active_ = loose_;
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    if (usable_[i]) continue;
    for (std::size_t p = panels_[i].First; p < panels_[i].End; ++p) active_.push_back(p);
    active_.insert(active_.end(), panels_[i].Added.begin(), panels_[i].Added.end());
  }
  static constexpr double PanelWeights[PanelNodes] = {1, 1, 1, 1, 1, 1, 1, 1};
  PieceValue panelSum;
  const auto evaluateAll = [&] {
    Real total = 0;
    for (const std::size_t p : active_) {
      values_[p] = evaluate(p);
      total += values_[p].Kronrod;
    }
    panelSum = {};
    for (std::size_t i = 0; i < panels_.size(); ++i) {
      if (!usable_[i]) continue;
      const Node* nodes = panels_[i].Nodes.data();
      const PieceValue value =
          extended ? EvaluateNodes<true, Slope>(nodes, 0, PanelNodes, 1, PanelWeights, nullptr,
                                                terms, underflow)
                   : EvaluateNodes<false, Slope>(nodes, 0, PanelNodes, 1, PanelWeights, nullptr,
                                                 terms, underflow);
      panelSum.Kronrod += value.Kronrod;
      panelSum.ByT += value.ByT;
    }
    return total + panelSum.Kronrod;
  };
  values_.resize(pieces_.size());
  Real total = evaluateAll();
  if (underflow && !(std::fabs(total) >= WeakestDoubleSignal)) {
    extended = true;
    total = evaluateAll();
  }
  ShareIntegral sums;
  const std::size_t maxPieces = pieces_.size() + MaxAddedPieces;
  for (std::size_t a = 0; a < active_.size();) {
    const std::size_t p = active_[a];
    const Piece piece = pieces_[p];
    const Real middle = (piece.From + piece.To) / 2;
    if (!std::isfinite(values_[p].Kronrod) || pieces_.size() >= maxPieces ||
        !(middle > piece.From && middle < piece.To)) {
      sums.Accurate =
          sums.Accurate && std::isfinite(values_[p].Kronrod) && Settled(p, terms, total);
      ++a;
      continue;
    }
    if (Settled(p, terms, total)) {
      ++a;
      continue;
    }
    // The left half takes the piece's place and is checked next; the right half goes last.
    total -= values_[p].Kronrod;
    pieces_[p] = MakePiece(piece.From, middle, piece.Panel);
    SetNodes(p);
    pieces_.push_back(MakePiece(middle, piece.To, piece.Panel));
    nodes_.resize(nodes_.size() + NodesPerPiece);
    SetNodes(pieces_.size() - 1);
    active_.push_back(pieces_.size() - 1);
    if (piece.Panel == NoPanel)
      loose_.push_back(pieces_.size() - 1);
    else
      panels_[piece.Panel].Added.push_back(pieces_.size() - 1);
    values_[p] = evaluate(p);
    values_.push_back(evaluate(pieces_.size() - 1));
    total += values_[p].Kronrod + values_.back().Kronrod;
  }
  sums.Value = panelSum.Kronrod;
  sums.ByT = panelSum.ByT;
  for (const std::size_t p : active_) {
    sums.Value += values_[p].Kronrod;
    sums.ByT += values_[p].ByT;
  }
  if (wholeSpectrum_) AddTailsAndCalibrate(terms, sums);
  return sums;
}

void SceneQuadrature::AddTailsAndCalibrate(const std::vector<Term>& terms,
                                           ShareIntegral& sums) const {
  const TQuantity quantity = perPhoton_ ? TQuantity::Photon : TQuantity::Energy;
  const auto sharesAt = [&](Real x) -> std::array<Real, 4> {
    const Real e = scene_.Emissivity.At(x);
    const Real t = scene_.PathTransmittance.At(x);
    const Real o = optics_ ? TabulatedAt(*optics_, x) : 1;
    return {o * t * e, o * t * (1 - e), o * (1 - t), o};
  };
  const std::array<Real, 4> low = sharesAt(band_.From);
  const std::array<Real, 4> high = sharesAt(band_.To);
  for (const Term& term : terms) {
    const BlackBodyTails tails =
        BlackBodyTailsAt(scale_, quantity, 1 / term.InverseT, band_.From, band_.To, constants_);
    sums.Value += low[term.Share] * tails.Low + high[term.Share] * tails.High;
    sums.ByT += low[term.Share] * tails.LowByT + high[term.Share] * tails.HighByT;
  }
  constexpr Real reference = 1000;
  const Real calibration = ClosedFormBlackBody(quantity, reference, constants_) /
                           WholeBlackBody(scale_, quantity, reference, constants_);
  sums.Value *= calibration;
  sums.ByT *= calibration;
}

bool SceneQuadrature::Vanishes(TSceneShare share) const {
  const SpectralFactor& emissivity = scene_.Emissivity;
  const SpectralFactor& transmittance = scene_.PathTransmittance;
  const bool opaque = transmittance.Everywhere(0);
  switch (share) {
    case TSceneShare::Source:
      return opaque || emissivity.Everywhere(0);
    case TSceneShare::Background:
      return opaque || emissivity.Everywhere(1);
    case TSceneShare::Path:
      return transmittance.Everywhere(1);
    case TSceneShare::Black:
      break;
  }
  return false;
}

double SceneQuadrature::GreyWeight(TSceneShare share) const {
  const SpectralFactor& emissivity = scene_.Emissivity;
  const SpectralFactor& transmittance = scene_.PathTransmittance;
  const Real tau = transmittance.IsGrey() ? transmittance.Grey : 1;
  switch (share) {
    case TSceneShare::Source:
      return static_cast<double>(tau * (emissivity.IsGrey() ? emissivity.Grey : 1));
    case TSceneShare::Background:
      return static_cast<double>(tau * (emissivity.IsGrey() ? 1 - emissivity.Grey : 1));
    case TSceneShare::Path:
      return static_cast<double>(transmittance.IsGrey() ? 1 - transmittance.Grey : 1);
    case TSceneShare::Black:
      break;
  }
  return 1;
}

SceneQuadrature::Term SceneQuadrature::MakeTerm(TSceneShare share, Real t) const {
  const Real inverseT = 1 / t;
  return {static_cast<std::size_t>(share), inverseT, static_cast<double>(inverseT),
          GreyWeight(share)};
}

Real SceneQuadrature::WholeSpectrumGuess(TSceneShare share, Real signal) {
  constexpr Real reference = 1000;
  const Real black = ClosedFormBlackBody(perPhoton_ ? TQuantity::Photon : TQuantity::Energy,
                                         reference, constants_);
  Real mean = Share(share, reference).Value / black;
  if (!(mean > 0)) mean = 1;
  return reference * std::pow(signal / (mean * black), 1 / (perPhoton_ ? 3.0L : 4.0L));
}

Real SceneQuadrature::GuessTemperature(TSceneShare share, Real signal) {
  if (wholeSpectrum_) return WholeSpectrumGuess(share, signal);
  const Real centre = area_ > 0 ? moment_ / area_ : 0;
  Real prefactor = centre > 0 ? Prefactor(scale_, centre, constants_) : 0;
  if (perPhoton_ && centre > 0) prefactor /= PhotonEnergy(scale_, centre, constants_);
  return PointGuess(scale_, centre, shareArea_[static_cast<std::size_t>(share)] * GreyWeight(share),
                    prefactor, signal, constants_);
}

Integral SceneQuadrature::Signal() {
  std::vector<Term> terms;
  const struct {
    TSceneShare share;
    Real t;
  } parts[] = {{TSceneShare::Source, scene_.SourceK},
               {TSceneShare::Background, scene_.BackgroundK},
               {TSceneShare::Path, scene_.PathK}};
  for (const auto& part : parts)
    if (part.t > 0 && !Vanishes(part.share)) terms.push_back(MakeTerm(part.share, part.t));
  const ShareIntegral sums = Integrate<false>(terms);
  return {sums.Value, sums.Accurate};
}

ShareIntegral SceneQuadrature::Share(TSceneShare share, Real t) {
  if (!(t > 0) || Vanishes(share)) return {};
  return Integrate<true>({MakeTerm(share, t)});
}

}  // namespace lumivar
