#include "model/SceneQuadrature.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "model/InBandSolve.h"
#include "model/PlanckTerms.h"
#include "model/ScenePieces.h"
#include "model/SpareVectors.h"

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
NodeTerms PlanckTermsAt(TSpectralScale scale, double x, double perUnitPhoton) {
  const double inverse = 1 / x;
  if (scale == TSpectralScale::Wavelength) {
    const double square = inverse * inverse;
    return {static_cast<double>(C2WL) * inverse,
            static_cast<double>(C1WL) * (square * square * inverse), perUnitPhoton * x};
  }
  return {ExponentCoefficient(scale, x), Prefactor(scale, x), perUnitPhoton * inverse};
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

// The vectors stay on the thread for the next quadrature.
SceneQuadrature::~SceneQuadrature() {
  SpareVectors<Node, Piece, PieceValue>::GiveBack(nodes_, pieces_, values_);
}

SceneQuadrature::SceneQuadrature(const Scene& scene, const ResponsivityModel& responsivity,
                                 SpectralBand band, TSpectralScale scale, TResponsivityBasis basis)
    : scene_(scene),
      responsivity_(responsivity),
      scale_(scale),
      perPhoton_(basis == TResponsivityBasis::Photon),
      wholeSpectrum_(ResponsivityKindOf(responsivity) == TResponsivityKind::Uniform),
      band_(wholeSpectrum_ ? WholeSpectrum(scale) : band),
      factor_(SpectralScaleFactor(scale)),
      perUnitPhoton_(static_cast<double>(1 / PhotonEnergy(scale, 1))),
      responsivityCurve_(MeasuredCurve(responsivity)),
      emissivityCurve_(scene.Emissivity.Curve.get()),
      transmittanceCurve_(scene.PathTransmittance.Curve.get()) {
  SpareVectors<Node, Piece, PieceValue>::Take(nodes_, pieces_, values_);
  const Real from = std::max<Real>(band_.From, 0);
  if (!(band_.To > from)) return;
  const std::vector<Real> points =
      SceneBreakPoints(scene, from, band_.To, MeasuredCurve(responsivity));
  pieces_.reserve(2 * points.size() + 16);
  nodes_.reserve(NodesPerPiece * pieces_.capacity());
  values_.reserve(pieces_.capacity());
  for (std::size_t i = 1; i < points.size(); ++i) AddPieces(points[i - 1], points[i]);
  first_ = false;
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

SceneQuadrature::Piece SceneQuadrature::MakePiece(Real from, Real to) const {
  const Real spread =
      std::fabs(ExponentCoefficient(scale_, to) - ExponentCoefficient(scale_, from));
  const auto* gauss = std::get_if<GaussianResponsivity>(&responsivity_);
  const bool narrow =
      to <= NarrowRatio * from && (!gauss || to - from <= NarrowGaussianWidth * gauss->Sigma);
  return {from, to, spread, narrow};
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
  for (std::size_t j = 0; j < NodesPerPiece; ++j) {
    const double x = middle + half * NodeAbscissa[j];
    Node& node = nodes_[index * NodesPerPiece + j];
    const NodeTerms planck = PlanckTermsAt(scale_, x, perUnitPhoton_);
    node = {planck.Exponent, 0, {0, 0, 0, 1}};
    const double r = measured ? (x > 0 ? responsivity.At(x) : 0) : SmoothResponsivityAt(x);
    if (r == 0) continue;
    node.Prefactor = r * planck.Prefactor * weight;
    if (perPhoton_) node.Prefactor *= planck.PerPhoton;
    const double e = emissivity.At(x);
    const double t = transmittance.At(x);
    node.Share = {t * e, t * (1 - e), 1 - t, 1};
    if (!first_) continue;
    const double share = KronrodWeight[j] * weight * r;
    area_ += share;
    moment_ += share * x;
    for (std::size_t k = 0; k < shareArea_.size(); ++k) shareArea_[k] += share * node.Share[k];
  }
}

template <bool Extended, bool Slope>
SceneQuadrature::PieceValue SceneQuadrature::Evaluate(std::size_t index,
                                                      const std::vector<Term>& terms, bool narrow,
                                                      bool& underflow) const {
  using Float = std::conditional_t<Extended, Real, double>;
  Float kronrod = 0;
  Float gauss = 0;
  Float byT = 0;
  const Node* nodes = &nodes_[index * NodesPerPiece];
  // The 2-point rule's nodes are the second and the fourth.
  const std::size_t step = narrow ? 2 : 1;
  for (std::size_t j = narrow ? 1 : 0; j < NodesPerPiece; j += step) {
    const Node& node = nodes[j];
    if (node.Prefactor == 0) continue;
    Float value = 0;
    Float slope = 0;
    for (const Term& term : terms) {
      const Float share = node.Share[term.Share];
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
    const Float weight = static_cast<Float>(narrow ? GaussWeight[j] : KronrodWeight[j]);
    kronrod += weight * value;
    gauss += static_cast<Float>(GaussWeight[j]) * value;
    if (Slope) byT += weight * slope;
  }
  return {kronrod, gauss, byT};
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
  const auto evaluate = [&](std::size_t p) {
    const Piece& piece = pieces_[p];
    const bool narrow = piece.Narrow && piece.Spread * coldest <= NarrowExponentSpread;
    return extended ? Evaluate<true, Slope>(p, terms, narrow, underflow)
                    : Evaluate<false, Slope>(p, terms, narrow, underflow);
  };
  values_.resize(pieces_.size());
  Real total = 0;
  for (std::size_t p = 0; p < pieces_.size(); ++p) {
    values_[p] = evaluate(p);
    total += values_[p].Kronrod;
  }
  if (underflow && !(std::fabs(total) >= WeakestDoubleSignal)) {
    extended = true;
    total = 0;
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
      values_[p] = evaluate(p);
      total += values_[p].Kronrod;
    }
  }
  ShareIntegral sums;
  const std::size_t maxPieces = pieces_.size() + MaxAddedPieces;
  for (std::size_t p = 0; p < pieces_.size();) {
    const Piece piece = pieces_[p];
    const Real middle = (piece.From + piece.To) / 2;
    if (!std::isfinite(values_[p].Kronrod) || pieces_.size() >= maxPieces ||
        !(middle > piece.From && middle < piece.To)) {
      sums.Accurate =
          sums.Accurate && std::isfinite(values_[p].Kronrod) && Settled(p, terms, total);
      ++p;
      continue;
    }
    if (Settled(p, terms, total)) {
      ++p;
      continue;
    }
    // The left half takes the piece's place and is checked next; the right half goes last.
    total -= values_[p].Kronrod;
    pieces_[p] = MakePiece(piece.From, middle);
    SetNodes(p);
    pieces_.push_back(MakePiece(middle, piece.To));
    nodes_.resize(nodes_.size() + NodesPerPiece);
    SetNodes(pieces_.size() - 1);
    values_[p] = evaluate(p);
    values_.push_back(evaluate(pieces_.size() - 1));
    total += values_[p].Kronrod + values_.back().Kronrod;
  }
  for (const PieceValue& value : values_) {
    sums.Value += value.Kronrod;
    sums.ByT += value.ByT;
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
    return {t * e, t * (1 - e), 1 - t, 1};
  };
  const std::array<Real, 4> low = sharesAt(band_.From);
  const std::array<Real, 4> high = sharesAt(band_.To);
  for (const Term& term : terms) {
    const BlackBodyTails tails =
        BlackBodyTailsAt(scale_, quantity, 1 / term.InverseT, band_.From, band_.To);
    sums.Value += low[term.Share] * tails.Low + high[term.Share] * tails.High;
    sums.ByT += low[term.Share] * tails.LowByT + high[term.Share] * tails.HighByT;
  }
  constexpr Real reference = 1000;
  const Real calibration =
      ClosedFormBlackBody(quantity, reference) / WholeBlackBody(scale_, quantity, reference);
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

SceneQuadrature::Term SceneQuadrature::MakeTerm(TSceneShare share, Real t) {
  const Real inverseT = 1 / t;
  return {static_cast<std::size_t>(share), inverseT, static_cast<double>(inverseT)};
}

Real SceneQuadrature::WholeSpectrumGuess(TSceneShare share, Real signal) {
  constexpr Real reference = 1000;
  const Real black =
      ClosedFormBlackBody(perPhoton_ ? TQuantity::Photon : TQuantity::Energy, reference);
  Real mean = Share(share, reference).Value / black;
  if (!(mean > 0)) mean = 1;
  return reference * std::pow(signal / (mean * black), 1 / (perPhoton_ ? 3.0L : 4.0L));
}

Real SceneQuadrature::GuessTemperature(TSceneShare share, Real signal) {
  if (wholeSpectrum_) return WholeSpectrumGuess(share, signal);
  const Real centre = area_ > 0 ? moment_ / area_ : 0;
  Real prefactor = centre > 0 ? Prefactor(scale_, centre) : 0;
  if (perPhoton_ && centre > 0) prefactor /= PhotonEnergy(scale_, centre);
  return PointGuess(scale_, centre, shareArea_[static_cast<std::size_t>(share)], prefactor, signal);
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
