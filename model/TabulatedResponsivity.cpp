// A measured responsivity curve: its value between the samples, and the in-band integrals over
// it, piece by piece between the samples.
#include <algorithm>
#include <cmath>

#include "model/CurveQuadrature.h"
#include "model/PlanckTerms.h"
#include "model/Responsivity.h"
#include "model/SpareVectors.h"

namespace lumivar {

namespace {

// The curve at x between the samples (from, rFrom) and (to, rTo), from < to, linear in the
// variable the curve is linear in: each sample weighted by the share of the way from the other.
// For 1/x the shares are formed from differences of x itself, which do not cancel. Each share
// is a product of factors of at most 1 (and to/(to − from)), so neither cancels nor overflows
// anywhere in the double range: a curve that falls from 1 to 0 over decades keeps its small
// values near the far end, whichever variable it is seen in.
template <typename Float>
Float Interpolate(CurveInterpolation interpolation, Float from, Float to, Float rFrom, Float rTo,
                  Float x) {
  if (interpolation == CurveInterpolation::Reciprocal)
    return rFrom * (from / x * ((to - x) / (to - from))) +
           rTo * ((x - from) / x * (to / (to - from)));
  return rFrom * ((to - x) / (to - from)) + rTo * ((x - from) / (to - from));
}

// The curve at x in the piece [X[i], X[i + 1]]. Two samples at one x (a step that a unit
// conversion rounded together) make the curve's value there the later one.
Real InPiece(const TabulatedCurve& curve, std::size_t i, Real x) {
  const Real from = curve.X[i];
  const Real to = curve.X[i + 1];
  if (!(from < to)) return curve.R[i + 1];
  return Interpolate<Real>(curve.Interpolation, from, to, curve.R[i], curve.R[i + 1], x);
}

}  // namespace

Real TabulatedAt(const TabulatedCurve& curve, Real x) {
  const std::vector<double>& samples = curve.X;
  if (samples.size() < 2) return 0;
  if (!(x >= samples.front() && x <= samples.back())) {
    if (curve.Outside == CurveOutside::Zero || std::isnan(x)) return 0;
    return x < samples.front() ? curve.R.front() : curve.R.back();
  }
  // The piece [X[i], X[i + 1]] that holds x; the last sample belongs to the last piece.
  const std::size_t after = std::upper_bound(samples.begin(), samples.end(), x) - samples.begin();
  const std::size_t i = std::min(after, samples.size() - 1) - 1;
  return InPiece(curve, i, x);
}

double TabulatedInPiece(const TabulatedCurve& curve, std::size_t i, double x) {
  const double from = curve.X[i];
  const double to = curve.X[i + 1];
  if (!(from < to)) return curve.R[i + 1];
  return Interpolate<double>(curve.Interpolation, from, to, curve.R[i], curve.R[i + 1], x);
}

Real TabulatedResponsivity::At(Real x) const { return Curve ? TabulatedAt(*Curve, x) : 0; }

SpectralBand TabulatedResponsivity::Band() const {
  if (!Curve || Curve->X.empty()) return {};
  return {Curve->X.front(), Curve->X.back()};
}

namespace {

// The 5-point Kronrod extension of the 2-point Gauss rule on [−1, 1]: nodes 0, ±1/√3 (Gauss)
// and ±√(6/7), weights 28/45, 27/55 and 98/495; the Gauss weights are 1 at ±1/√3.
constexpr std::size_t NodesPerPiece = 5;
constexpr Real KronrodNodes[NodesPerPiece] = {
    -0.92582009977255146156656677658399952L, -0.57735026918962576450914878050195746L, 0,
    0.57735026918962576450914878050195746L, 0.92582009977255146156656677658399952L};
constexpr Real KronrodWeights[NodesPerPiece] = {98.0L / 495, 27.0L / 55, 28.0L / 45, 27.0L / 55,
                                                98.0L / 495};
constexpr Real GaussWeights[NodesPerPiece] = {0, 1, 0, 1, 0};

// The integral is accepted once the Gauss estimates of all pieces differ from the Kronrod ones
// by at most this share of it. The difference is the error of the 2-point rule; the 5-point
// rule is exact to degree 7 and far more accurate still.
constexpr Real RelativeTolerance = 1e-10L;
// Enough halvings for any curve whose pieces are not wildly coarse; beyond it the value is
// returned as inaccurate rather than using unbounded memory.
constexpr std::size_t MaxAddedPieces = 100000;

// Above this exponent 1 / (e^y − 1) leaves the double range (e^709.78 overflows).
constexpr double FastExponentLimit = 700;

// 1 / (e^y − 1) in double precision, for y below FastExponentLimit: the exponential is five to
// twenty times cheaper than the extended one and accurate to 1e-16 (the integrator returns
// double values as well). e^y − 1 loses nothing to cancellation above y = 1, and expm1 keeps
// the digits below.
inline double BoseFactor(double y) { return y >= 1 ? 1 / (std::exp(y) - 1) : 1 / std::expm1(y); }

// The same for any y, in the extended range, with Wien's form where e^y overflows even that:
// a weak signal far below the double range keeps its value.
inline Real ExtendedBoseFactor(Real y) {
  if (ExponentFits(y)) return 1 / std::expm1(y);
  return std::exp(-y);
}

}  // namespace

struct CurveQuadrature::Weights {
  Real SourceWeight;  // ε, or 0 when the source contributes nothing
  Real InverseSource;
  Real BackgroundWeight;
  Real InverseBackground;
};

Real CurveQuadrature::PieceValue::Error() const { return std::fabs(Kronrod - Gauss); }

// The vectors stay on the thread for the next quadrature.
CurveQuadrature::~CurveQuadrature() {
  SpareVectors<Node, Piece, PieceValue>::GiveBack(nodes_, pieces_, values_);
}

SpectralBand WholeSpectrum(TSpectralScale scale) {
  if (scale == TSpectralScale::Frequency) return {2.99792458e-10L, 2.99792458e10L};
  return {1e-8L, 1e12L};
}

CurveQuadrature::CurveQuadrature(const TabulatedCurve& curve, SpectralBand band,
                                 TSpectralScale scale, TResponsivityBasis basis,
                                 const RadiationConstants& constants)
    : curve_(curve),
      scale_(scale),
      constants_(constants),
      perPhoton_(basis == TResponsivityBasis::Photon) {
  SpareVectors<Node, Piece, PieceValue>::Take(nodes_, pieces_, values_);
  if (curve.X.size() < 2) return;
  const SpectralBand shared = WholeSpectrum(scale);
  const Real from = std::max({band.From, shared.From, static_cast<Real>(curve.X.front())});
  const Real to = std::min({band.To, shared.To, static_cast<Real>(curve.X.back())});
  if (!(from < to)) return;
  // The samples strictly inside (from, to) are the break points.
  std::size_t sample =
      std::upper_bound(curve.X.begin(), curve.X.end(), static_cast<double>(from)) - curve.X.begin();
  pieces_.reserve(curve.X.size() - sample + 1);
  nodes_.reserve(NodesPerPiece * (curve.X.size() - sample + 1));
  Real start = from;
  for (; sample < curve.X.size() && curve.X[sample] < to; ++sample) {
    AddPieces(start, curve.X[sample], sample - 1);
    start = curve.X[sample];
  }
  AddPieces(start, to, sample - 1);
}

// Planck's law changes over spans of x in proportion to x, so a piece that spans more than a
// factor of 2 could hide all of the radiance between its few nodes (a flat curve from 500 to
// 1e8 1/cm at 300 K has it all in the first 0.01% of the piece): such a piece starts out cut at
// doublings of x, at most 67 over the whole spectrum integrated. Two samples at one x (a step)
// make no piece.
void CurveQuadrature::AddPieces(Real from, Real to, std::size_t sample) {
  if (!(from < to)) return;
  for (; from > 0 && to > 2 * from; from *= 2) SetPiece(pieces_.size(), {from, 2 * from, sample});
  SetPiece(pieces_.size(), {from, to, sample});
}

void CurveQuadrature::SetPiece(std::size_t index, Piece piece) {
  if (index == pieces_.size()) {
    pieces_.push_back(piece);
    nodes_.resize(nodes_.size() + NodesPerPiece);
  }
  pieces_[index] = piece;
  // The nodes in double precision: the values they give go into a double sum as well.
  const double middle = static_cast<double>((piece.From + piece.To) / 2);
  const double halfWidth = static_cast<double>((piece.To - piece.From) / 2);
  const double sampleFrom = curve_.X[piece.Sample];
  const double sampleTo = curve_.X[piece.Sample + 1];
  const double rFrom = curve_.R[piece.Sample];
  const double rTo = curve_.R[piece.Sample + 1];
  for (std::size_t j = 0; j < NodesPerPiece; ++j) {
    const double x = middle + halfWidth * static_cast<double>(KronrodNodes[j]);
    const double r = Interpolate(curve_.Interpolation, sampleFrom, sampleTo, rFrom, rTo, x);
    double weight = halfWidth * r * Prefactor(scale_, x, constants_);
    if (perPhoton_) weight /= static_cast<double>(PhotonEnergy(scale_, x, constants_));
    nodes_[index * NodesPerPiece + j] = {ExponentCoefficient(scale_, x, constants_),
                                         static_cast<double>(KronrodWeights[j]) * weight,
                                         static_cast<double>(GaussWeights[j]) * weight};
  }
}

CurveQuadrature::PieceValue CurveQuadrature::Evaluate(std::size_t index,
                                                      const Weights& weights) const {
  const Node* nodes = &nodes_[index * NodesPerPiece];
  const double sourceWeight = static_cast<double>(weights.SourceWeight);
  const double backgroundWeight = static_cast<double>(weights.BackgroundWeight);
  const double inverseSource = static_cast<double>(weights.InverseSource);
  const double inverseBackground = static_cast<double>(weights.InverseBackground);
  double kronrod = 0;
  double gauss = 0;
  for (std::size_t j = 0; j < NodesPerPiece; ++j) {
    const double ySource = nodes[j].Exponent * inverseSource;
    const double yBackground = nodes[j].Exponent * inverseBackground;
    double mix = 0;
    if (sourceWeight != 0) {
      if (!(ySource < FastExponentLimit)) return EvaluateExtended(index, weights);
      mix += sourceWeight * BoseFactor(ySource);
    }
    if (backgroundWeight != 0) {
      if (!(yBackground < FastExponentLimit)) return EvaluateExtended(index, weights);
      mix += backgroundWeight * BoseFactor(yBackground);
    }
    kronrod += nodes[j].Kronrod * mix;
    gauss += nodes[j].Gauss * mix;
  }
  return {kronrod, gauss};
}

CurveQuadrature::PieceValue CurveQuadrature::EvaluateExtended(std::size_t index,
                                                              const Weights& weights) const {
  PieceValue value;
  const Node* nodes = &nodes_[index * NodesPerPiece];
  for (std::size_t j = 0; j < NodesPerPiece; ++j) {
    Real mix = 0;
    if (weights.SourceWeight != 0)
      mix += weights.SourceWeight * ExtendedBoseFactor(nodes[j].Exponent * weights.InverseSource);
    if (weights.BackgroundWeight != 0)
      mix += weights.BackgroundWeight *
             ExtendedBoseFactor(nodes[j].Exponent * weights.InverseBackground);
    value.Kronrod += nodes[j].Kronrod * mix;
    value.Gauss += nodes[j].Gauss * mix;
  }
  return value;
}

void CurveQuadrature::Halve(std::size_t index, const Weights& weights, Real& total, Real& error) {
  const Piece piece = pieces_[index];
  const Real middle = (piece.From + piece.To) / 2;
  total -= values_[index].Kronrod;
  error -= values_[index].Error();
  SetPiece(index, {piece.From, middle, piece.Sample});
  SetPiece(pieces_.size(), {middle, piece.To, piece.Sample});
  values_.resize(pieces_.size());
  for (const std::size_t half : {index, pieces_.size() - 1}) {
    values_[half] = Evaluate(half, weights);
    total += values_[half].Kronrod;
    error += values_[half].Error();
  }
}

Integral CurveQuadrature::Mix(Real ts, Real tbg, Real emissivity) {
  // A temperature of 0 K radiates nothing; it is left out rather than divided by.
  const Weights weights{ts > 0 ? emissivity : 0, ts > 0 ? 1 / ts : 0, tbg > 0 ? 1 - emissivity : 0,
                        tbg > 0 ? 1 / tbg : 0};
  values_.resize(pieces_.size());
  Real total = 0;
  Real error = 0;
  for (std::size_t p = 0; p < pieces_.size(); ++p) {
    values_[p] = Evaluate(p, weights);
    total += values_[p].Kronrod;
    error += values_[p].Error();
  }
  const std::size_t maxPieces = pieces_.size() + MaxAddedPieces;
  bool accurate = true;
  // Halve every piece whose error is above the average until the sum is small enough.
  while (error > RelativeTolerance * std::fabs(total)) {
    if (pieces_.size() >= maxPieces) {
      accurate = false;
      break;
    }
    const Real threshold = error / static_cast<Real>(pieces_.size());
    const std::size_t count = pieces_.size();
    std::size_t worst = 0;
    bool halved = false;
    for (std::size_t p = 0; p < count && pieces_.size() < maxPieces; ++p) {
      if (values_[p].Error() > values_[worst].Error()) worst = p;
      if (values_[p].Error() > threshold) {
        Halve(p, weights, total, error);
        halved = true;
      }
    }
    if (!halved) Halve(worst, weights, total, error);
    // Rounding of the running sums must not keep the loop alive.
    if (error < 0) error = 0;
  }
  return {total * SpectralScaleFactor(scale_), accurate};
}

}  // namespace lumivar
