#include "model/InBandTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "model/CurveQuadrature.h"
#include "model/Numerics.h"
#include "model/ScenePieces.h"
#include "model/SceneQuadrature.h"

namespace lumivar {

namespace {

// The table ends where the black body's in-band radiance falls below this.
constexpr Real SmallestTabulatedRadiance = 1e-200L;
// The start of the table: eight nodes per doubling of the temperature, refined from there.
constexpr int NodesPerOctave = 8;
constexpr int MaxOctaves = 32;
// Halvings of an interval at most; far more than the tolerance needs.
constexpr int MaxRefinements = 20;

// The quadrature. A panel spans at most PanelExponentWidth·T of Planck's exponent K(x)/T at
// the coldest temperature served, where its nodes see e^(−K/T) vary by e² at most: an 8-point
// Gauss rule is then exact to about 1e-18, and so is the 16-point product rule of a measured
// curve. Panels whose exponent lies NegligibleExponent·T above the band's smallest contribute
// less than e^−41 ≈ 1e-18 of the integral at that temperature, so they may widen with their
// distance from it. The table's own double sums need far less (1e-13): panels twice as wide in
// the exponent, widening from e^−30 on, take half the nodes.
constexpr int GaussNodes = 8;
constexpr int ProductNodes = 16;
constexpr Real PreciseWidth = 2, PreciseNegligible = 41;
constexpr Real QuickWidth = 4, QuickNegligible = 30;
constexpr Real QuickAgreement = 1e-12L;
// The coldest temperature the quadrature serves: Planck's exponent 600 at the band's cold end,
// where the radiance is far below the table's smallest.
constexpr Real ColdestExponent = 600;
// Where the quadrature is compared with the adaptive integral, and how closely it must agree.
constexpr Real CheckedTemperatures[] = {300, 3000, 1e5L};
constexpr Real QuadratureAgreement = 1e-9L;
// A radiance this little above the top is the top's, rounded.
constexpr Real TopRounding = 1e-15L;
// Steps of the exact temperature at most; each gains far more than the digits it needs.
constexpr int NewtonSteps = 6;
// A Halley step this small (as a part of T) left an error of about its cube times a factor of
// order Planck's exponent: far below the extended last place.
constexpr Real HalleyEnough = 1e-8L;

// The cubic Hermite interpolant of u on [v0, v1] with slopes m0, m1, at v.
Real Hermite(Real v0, Real u0, Real m0, Real v1, Real u1, Real m1, Real v) {
  const Real h = v1 - v0;
  const Real s = (v - v0) / h;
  const Real r = 1 - s;
  return (1 + 2 * s) * r * r * u0 + s * r * r * h * m0 + s * s * (3 - 2 * s) * u1 -
         s * s * r * h * m1;
}

// Gauss–Legendre nodes and weights on [−1, 1].
struct Rule {
  std::vector<Real> Node, Weight;
};

Rule GaussLegendre(int n) {
  Rule rule{std::vector<Real>(n), std::vector<Real>(n)};
  for (int i = 0; i < n; ++i) {
    Real x = std::cos(Pi * (i + 0.75L) / (n + 0.5L));
    Real derivative = 1;
    for (int step = 0; step < 100; ++step) {
      Real p0 = 1, p1 = x;
      for (int k = 2; k <= n; ++k) {
        const Real p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      derivative = n * (x * p1 - p0) / (x * x - 1);
      const Real dx = p1 / derivative;
      x -= dx;
      if (std::fabs(dx) <= 1e-21L) break;
    }
    rule.Node[n - 1 - i] = x;
    rule.Weight[n - 1 - i] = 2 / ((1 - x * x) * derivative * derivative);
  }
  return rule;
}

const Rule& GaussRule() {
  static const Rule rule = GaussLegendre(GaussNodes);
  return rule;
}

const Rule& ProductRule() {
  static const Rule rule = GaussLegendre(ProductNodes);
  return rule;
}

// Planck's law as A(x) / (e^(K(x)/T) − 1) in each spectral variable, and K's inverse.
Real Exponent(TSpectralScale scale, Real x, const RadiationConstants& constants) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return constants.C2WN * x;
    case TSpectralScale::Frequency:
      return constants.C2FR * x;
    case TSpectralScale::Wavelength:
      break;
  }
  return constants.C2WL / x;
}

Real SpectralValueOfExponent(TSpectralScale scale, Real k, const RadiationConstants& constants) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return k / constants.C2WN;
    case TSpectralScale::Frequency:
      return k / constants.C2FR;
    case TSpectralScale::Wavelength:
      break;
  }
  return constants.C2WL / k;
}

Real Prefactor(TSpectralScale scale, Real x, const RadiationConstants& constants) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return constants.C1WN * x * x * x;
    case TSpectralScale::Frequency:
      return constants.C1FR * x * x * x;
    case TSpectralScale::Wavelength:
      break;
  }
  const Real x2 = x * x;
  return constants.C1WL / (x2 * x2 * x);
}

// A measured curve between two samples: linear in x, or in 1/x.
Real PieceValue(const TabulatedCurve& curve, std::size_t k, Real x) {
  const Real x0 = curve.X[k], x1 = curve.X[k + 1];
  const Real s = curve.Interpolation == CurveInterpolation::Reciprocal
                     ? (1 / x - 1 / x0) / (1 / x1 - 1 / x0)
                     : (x - x0) / (x1 - x0);
  return curve.R[k] + s * (curve.R[k + 1] - curve.R[k]);
}

// The product rule's weights on [a, b], ∫ f(x)·ℓj(x) dx for the Lagrange basis ℓj of its nodes,
// from the Legendre moments ∫ f·Pm dx of τ = (2x − a − b)/(b − a): the rule's n nodes integrate
// every Pm·Pk of degree < 2n exactly, so ℓj = Wj·Σm (m + ½)·Pm(τj)·Pm, and a point of f costs one
// pass of Legendre's recurrence, without a division. The points of a piece go through the
// recurrence side by side in `Number` (double: each Pm within a few units of its last place, an
// error that averages out over a panel's points and moves a weight by about 1e-16 of itself,
// below a double's rounding of the temperature), and the pieces' sums add up with what their
// rounding drops kept beside them.
struct LegendreRecurrence {
  Real Rising[ProductNodes], Falling[ProductNodes];  // (2m − 1)/m and (m − 1)/m
  Real Expansion[ProductNodes][ProductNodes];        // Wj·(m + ½)·Pm(τj)
};

const LegendreRecurrence& TheRecurrence() {
  static const LegendreRecurrence recurrence = [] {
    LegendreRecurrence r{};
    for (int m = 1; m < ProductNodes; ++m) {
      r.Rising[m] = static_cast<Real>(2 * m - 1) / m;
      r.Falling[m] = static_cast<Real>(m - 1) / m;
    }
    const Rule& nodes = ProductRule();
    for (int j = 0; j < ProductNodes; ++j) {
      Real p0 = 0, p1 = 1;  // P₋₁ taken as 0
      for (int m = 0; m < ProductNodes; ++m) {
        const Real pm = m == 0 ? 1 : r.Rising[m] * nodes.Node[j] * p1 - r.Falling[m] * p0;
        if (m > 0) {
          p0 = p1;
          p1 = pm;
        }
        r.Expansion[j][m] = nodes.Weight[j] * (m + 0.5L) * pm;
      }
    }
    return r;
  }();
  return recurrence;
}

template <typename Number>
class ProductMoments {
 public:
  static constexpr int MostPoints = ProductNodes;

  ProductMoments() {
    const LegendreRecurrence& r = TheRecurrence();
    for (int m = 0; m < ProductNodes; ++m) {
      rising_[m] = static_cast<Number>(r.Rising[m]);
      falling_[m] = static_cast<Number>(r.Falling[m]);
    }
  }
  // `count` (at most MostPoints) points τ with their weighted values w·f: Legendre's recurrence
  // for all of them at once, their sums by m, then those added into the moments without rounding
  // (Knuth's two-sum keeps what a double sum drops).
  void Add(const Number* tau, const Number* weighted, int count) {
    Number p0[MostPoints], p1[MostPoints], sum[ProductNodes] = {};
    for (int q = 0; q < count; ++q) {
      p0[q] = 1;
      p1[q] = tau[q];
      sum[0] += weighted[q];
      sum[1] += weighted[q] * tau[q];
    }
    for (int m = 2; m < ProductNodes; ++m) {
      for (int q = 0; q < count; ++q) {
        const Number p2 = rising_[m] * tau[q] * p1[q] - falling_[m] * p0[q];
        p0[q] = p1[q];
        p1[q] = p2;
        sum[m] += weighted[q] * p2;
      }
    }
    for (int m = 0; m < ProductNodes; ++m) {
      const Number total = moment_[m] + sum[m];
      const Number back = total - moment_[m];
      dropped_[m] += (moment_[m] - (total - back)) + (sum[m] - back);
      moment_[m] = total;
    }
  }
  std::vector<Real> Weights() const {
    const LegendreRecurrence& r = TheRecurrence();
    std::vector<Real> weights(ProductNodes, 0);
    for (int j = 0; j < ProductNodes; ++j)
      for (int m = 0; m < ProductNodes; ++m)
        weights[j] += r.Expansion[j][m] * (static_cast<Real>(moment_[m]) + dropped_[m]);
    return weights;
  }

 private:
  Number rising_[ProductNodes] = {}, falling_[ProductNodes] = {};
  Number moment_[ProductNodes] = {}, dropped_[ProductNodes] = {};
};

// ∫ f(x)·ℓj(x) dx over [a, b] for a factor f smooth between consecutive `breaks` (a curve's
// samples), value(k, x) its value at x in [breaks[k], breaks[k + 1]]: each piece inside the panel
// is integrated on its own by the `inner` rule, so the kinks at its ends cost nothing.
template <typename Number, class Breaks, class Value>
std::vector<Real> ProductWeights(const Breaks& breaks, Real a, Real b, const Rule& inner,
                                 Value value) {
  ProductMoments<Number> moments;
  const int count = static_cast<int>(inner.Node.size());
  Number tau[ProductMoments<Number>::MostPoints], weighted[ProductMoments<Number>::MostPoints];
  std::size_t k = std::upper_bound(breaks.begin(), breaks.end(), a) - breaks.begin();
  k = k == 0 ? 0 : k - 1;
  for (; k + 1 < breaks.size() && breaks[k] < b; ++k) {
    const Real from = std::max<Real>(a, breaks[k]);
    const Real to = std::min<Real>(b, breaks[k + 1]);
    if (!(to > from)) continue;
    for (int q = 0; q < count; ++q) {
      const Real x = (from + to) / 2 + (to - from) / 2 * inner.Node[q];
      weighted[q] = static_cast<Number>(inner.Weight[q] * (to - from) / 2 * value(k, x));
      tau[q] = static_cast<Number>((2 * x - a - b) / (b - a));
    }
    moments.Add(tau, weighted, count);
  }
  return moments.Weights();
}

// Gauss–Legendre nodes and weights in double, for the inner rule of a piece.
struct InnerRule {
  int Count;
  std::array<double, GaussNodes> Node, Weight;
};

InnerRule InnerRuleOf(const Rule& rule) {
  InnerRule inner{static_cast<int>(rule.Node.size()), {}, {}};
  for (int q = 0; q < inner.Count; ++q) {
    inner.Node[q] = static_cast<double>(rule.Node[q]);
    inner.Weight[q] = static_cast<double>(rule.Weight[q]);
  }
  return inner;
}

// A piece of a linear curve at most this wide in the panel's τ takes NarrowNodes points: R·Pm,
// of degree 16, then meets the 5-point rule within 14·w¹¹·R + 19·w¹⁰·ΔR (its error term with
// the 10th and 9th derivatives of P15 at 1), below 3e−23 of the curve's values, where the
// 8-point rule serves wider pieces. A panel of a densely measured curve holds thousands of them.
constexpr double NarrowPiece = 0.004;
constexpr int NarrowNodes = 5;

// The same for a curve linear in x between its samples (the usual measured curve), in double
// throughout: besides the recurrence, a point costs a few multiplications.
std::vector<Real> LinearCurveProductWeights(const TabulatedCurve& curve, Real a, Real b) {
  static const InnerRule wide = InnerRuleOf(GaussRule());
  static const InnerRule narrow = InnerRuleOf(GaussLegendre(NarrowNodes));
  ProductMoments<double> moments;
  const double low = static_cast<double>(a), high = static_cast<double>(b);
  const double centre = static_cast<double>((a + b) / 2), scale = static_cast<double>(2 / (b - a));
  double tau[GaussNodes], weighted[GaussNodes];
  const std::vector<double>& xs = curve.X;
  const std::vector<double>& rs = curve.R;
  std::size_t k = std::upper_bound(xs.begin(), xs.end(), low) - xs.begin();
  k = k == 0 ? 0 : k - 1;
  for (; k + 1 < xs.size() && xs[k] < high; ++k) {
    const double from = std::max(low, xs[k]), to = std::min(high, xs[k + 1]);
    if (!(to > from)) continue;
    const double middle = (from + to) / 2, half = (to - from) / 2;
    const double slope = (rs[k + 1] - rs[k]) / (xs[k + 1] - xs[k]);
    const InnerRule& inner = (to - from) * scale <= NarrowPiece ? narrow : wide;
    for (int q = 0; q < inner.Count; ++q) {
      const double x = middle + half * inner.Node[q];
      weighted[q] = inner.Weight[q] * half * (rs[k] + (x - xs[k]) * slope);
      tau[q] = (x - centre) * scale;
    }
    moments.Add(tau, weighted, inner.Count);
  }
  return moments.Weights();
}

Real FactorAt(const std::shared_ptr<const TabulatedCurve>& curve, Real x) {
  return curve ? TabulatedAt(*curve, x) : 1;
}

}  // namespace

InBandTemperatureTable::InBandTemperatureTable(const ResponsivityModel& responsivity,
                                               TSpectralScale scale, InBandWeight weight,
                                               const RadiationConstants& constants)
    : responsivity_(responsivity),
      band_(InBandLimits(responsivity)),
      scale_(scale),
      constants_(constants),
      signalWeight_(std::move(weight)) {
  const Real coldEnd = scale == TSpectralScale::Wavelength ? band_.To : band_.From;
  const Real coldest = std::max(Exponent(scale, coldEnd, constants) / ColdestExponent,
                                std::ldexp(HighestTabulatedTemperature, -MaxOctaves));
  BuildQuadrature(coldest, 1);
  if (!QuadratureAgrees(coldest)) {
    BuildQuadrature(coldest, 0.25L);
    accurate_ = QuadratureAgrees(coldest);
  }
  // The lowest octave whose radiance is still above the smallest tabulated.
  int octaves = 0;
  while (octaves < MaxOctaves &&
         Quick(std::ldexp(HighestTabulatedTemperature, -(octaves + 1))).Radiance >=
             SmallestTabulatedRadiance)
    ++octaves;
  if (octaves == 0) return;  // no table: every radiance is solved
  const Real lowest = std::ldexp(HighestTabulatedTemperature, -octaves);
  const int steps = octaves * NodesPerOctave;
  Node low = MakeNode(lowest);
  lowestRadiance_ = low.Radiance;
  Append(low);
  for (int k = 1; k <= steps; ++k) {
    const Real t = k == steps ? HighestTabulatedTemperature
                              : lowest * std::exp2(static_cast<Real>(k) / NodesPerOctave);
    const Node high = MakeNode(t);
    Refine(low, high, 0);
    low = high;
  }
  // The top in extended precision: a radiance given as the top's double is still inside.
  highestRadiance_ = Precise(HighestTabulatedTemperature).Radiance;
}

// Panels from the band's cold end (smallest exponent) to its hot end, each spanning at most
// rule.ExponentWidth·T of the exponent for the temperatures T at which it contributes, with
// their nodes: L(T) = Σ weight / (e^(exponent/T) − 1).
void InBandTemperatureTable::AddPanels(Real coldest, const PanelRule& rule,
                                       std::vector<Real>& exponents,
                                       std::vector<Real>& weights) const {
  const bool wavelength = scale_ == TSpectralScale::Wavelength;
  const Real coldEnd = wavelength ? band_.To : band_.From;
  const Real hotEnd = wavelength ? band_.From : band_.To;
  const Real smallest = Exponent(scale_, coldEnd, constants_);
  const auto* gaussian = std::get_if<GaussianResponsivity>(&responsivity_);
  const auto* tabulated = std::get_if<TabulatedResponsivity>(&responsivity_);
  const bool photon = signalWeight_.Basis == TResponsivityBasis::Photon;
  const auto add = [&](Real x, Real weight) {
    const Real w = weight * Prefactor(scale_, x, constants_) * SpectralScaleFactor(scale_) /
                   (photon ? PhotonEnergy(scale_, x, constants_) : 1);
    if (w == 0) return;
    exponents.push_back(Exponent(scale_, x, constants_));
    weights.push_back(w);
  };
  // The scene's curves: every sample of any curve is a break point of the weight R·τ·ε.
  const std::vector<Real> breaks =
      signalWeight_.HasCurves()
          ? MergedBreakPoints(band_.From, band_.To,
                              {tabulated ? tabulated->Curve.get() : nullptr,
                               signalWeight_.Emissivity.get(), signalWeight_.Transmittance.get()})
          : std::vector<Real>{};
  const auto weightAt = [&](std::size_t, Real x) {
    return ResponsivityAt(responsivity_, x) * FactorAt(signalWeight_.Emissivity, x) *
           FactorAt(signalWeight_.Transmittance, x);
  };
  Real x = coldEnd;
  while (x != hotEnd) {
    const Real k = Exponent(scale_, x, constants_);
    const Real width =
        rule.ExponentWidth * std::max(coldest, (k - smallest) / rule.NegligibleExponent);
    Real next = SpectralValueOfExponent(scale_, k + width, constants_);
    // x⁻⁵ of the wavelength form and the Gaussian need narrow panels of their own.
    if (wavelength) next = std::max(next, x * 0.8L);
    if (gaussian)
      next = wavelength ? std::max(next, x - gaussian->Sigma) : std::min(next, x + gaussian->Sigma);
    next = wavelength ? std::max(next, hotEnd) : std::min(next, hotEnd);
    const Real a = std::min(x, next), b = std::max(x, next);
    if (tabulated || signalWeight_.HasCurves()) {
      const TabulatedCurve* curve = tabulated ? tabulated->Curve.get() : nullptr;
      const bool reciprocal = curve && curve->Interpolation == CurveInterpolation::Reciprocal;
      const std::vector<Real> weights =
          signalWeight_.HasCurves() ? ProductWeights<double>(breaks, a, b, ProductRule(), weightAt)
          : reciprocal              ? ProductWeights<double>(
                             curve->X, a, b, ProductRule(),
                             [&](std::size_t k, Real at) { return PieceValue(*curve, k, at); })
                       : LinearCurveProductWeights(*curve, a, b);
      for (int j = 0; j < ProductNodes; ++j)
        add((a + b) / 2 + (b - a) / 2 * ProductRule().Node[j], weights[j]);
    } else {
      const Rule& gauss = GaussRule();
      for (int j = 0; j < GaussNodes; ++j) {
        const Real node = (a + b) / 2 + (b - a) / 2 * gauss.Node[j];
        add(node, gauss.Weight[j] * (b - a) / 2 * ResponsivityAt(responsivity_, node));
      }
    }
    x = next;
  }
}

// `narrowing` below 1 makes every panel narrower, for a band where the quadrature disagreed.
void InBandTemperatureTable::BuildQuadrature(Real coldest, Real narrowing) {
  coldest_ = coldest;
  narrowing_ = narrowing;
  exponent_.clear();
  weight_.clear();
  AddPanels(coldest, {PreciseWidth * narrowing, PreciseNegligible}, exponent_, weight_);
  std::vector<Real> exponents, weights;
  AddPanels(coldest, {QuickWidth * narrowing, QuickNegligible}, exponents, weights);
  // Double sums of weights scaled to the largest, so that a band far out in the spectrum, whose
  // weights lie outside the double range, still sums in double.
  Real largest = 0;
  for (Real w : weights) largest = std::max(largest, std::fabs(w));
  quickExponent_.assign(exponents.begin(), exponents.end());
  quickWeight_.resize(weights.size());
  for (std::size_t j = 0; j < weights.size(); ++j)
    quickWeight_[j] = static_cast<double>(weights[j] / largest);
  quickScale_ = largest;
}

InBandTemperatureTable::Quadrature InBandTemperatureTable::ExactQuadrature(Real coldest) const {
  if (std::holds_alternative<TabulatedResponsivity>(responsivity_)) return {exponent_, weight_};
  Quadrature quadrature;
  AddPanels(std::max(coldest, coldest_), {PreciseWidth * narrowing_, PreciseNegligible},
            quadrature.Exponent, quadrature.Weight);
  return quadrature;
}

// Against the black body's radiance by the adaptive integral (a measured curve's pieces set up
// once for all the temperatures checked); a weighted one against the scene's quadrature, which
// halves its pieces until their two rules agree.
bool InBandTemperatureTable::QuadratureAgrees(Real coldest) const {
  Scene seen;
  seen.Constants = ChoiceOf(constants_);
  seen.Emissivity = {1, signalWeight_.Emissivity};
  seen.PathTransmittance = {1, signalWeight_.Transmittance};
  const auto* tabulated = std::get_if<TabulatedResponsivity>(&responsivity_);
  std::optional<CurveQuadrature> curve;
  std::optional<SceneQuadrature> scene;
  if (!signalWeight_.IsBlackBody())
    scene.emplace(seen, responsivity_, band_, scale_, signalWeight_.Basis);
  else if (tabulated)
    curve.emplace(*tabulated->Curve, band_, scale_, TResponsivityBasis::Energy, constants_);
  const auto reference = [&](Real t) -> InBandValue {
    if (scene) {
      const ShareIntegral source = scene->Share(TSceneShare::Source, t);
      return {source.Value, source.Accurate};
    }
    if (curve) {
      const Integral black = curve->Black(t);
      return {black.Value, black.Accurate};
    }
    return InBandRadiance(t, 0, 1, responsivity_, band_, scale_, nullptr, constants_);
  };
  for (const Real t : CheckedTemperatures) {
    if (t < 8 * coldest) continue;
    const InBandValue adaptive = reference(t);
    if (!adaptive.Accurate || adaptive.Value == 0) continue;
    const Real precise = Precise(t).Radiance;
    if (std::fabs(precise / adaptive.Value - 1) > QuadratureAgreement ||
        std::fabs(Quick(t).Radiance / precise - 1) > QuickAgreement)
      return false;
  }
  return true;
}

// Σ w/(e^y − 1) and Σ w·y·e^y/(e^y − 1)²/T with y = K/T; nodes with y > 700 contribute less
// than e^−700 of their weight.
InBandTemperatureTable::Sum InBandTemperatureTable::Quick(Real t) const {
  const double inverse = static_cast<double>(1 / t);
  double radiance = 0, slope = 0;
  for (std::size_t j = 0; j < quickWeight_.size(); ++j) {
    const double y = quickExponent_[j] * inverse;
    if (y > 700) continue;
    const double r = 1 / (y < 0.5 ? std::expm1(y) : std::exp(y) - 1);
    const double term = quickWeight_[j] * r;
    radiance += term;
    slope += term * y * (1 + r);
  }
  return {radiance * quickScale_, slope * quickScale_ / t};
}

InBandTemperatureTable::Sum InBandTemperatureTable::Precise(Real t) const {
  const Real inverse = 1 / t;
  Real radiance = 0, slope = 0, curvature = 0;
  for (std::size_t j = 0; j < weight_.size(); ++j) {
    const Real y = exponent_[j] * inverse;
    if (y > 11000) continue;
    const Real r = 1 / std::expm1(y);
    const Real term = weight_[j] * r;
    radiance += term;
    // d/dT of r(y), y = K/T: r·(1 + r)·y/T; d²/dT²: r·(1 + r)·y·((1 + 2r)·y − 2)/T².
    const Real rising = term * y * (1 + r);
    slope += rising;
    curvature += rising * ((1 + 2 * r) * y - 2);
  }
  return {radiance, slope / t, curvature / (t * t)};
}

// v = ln L and u = 1/T, so du/dv = −L / (T² · dL/dT).
InBandTemperatureTable::Node InBandTemperatureTable::MakeNode(Real t) const {
  const Sum sum = Quick(t);
  return {t, sum.Radiance, 1 / t, std::log(sum.Radiance), -sum.Radiance / (t * t * sum.Slope)};
}

// Appends `high` after `low`, with nodes between them until the interpolated temperature of
// the radiance at each interval's middle (geometric, in T) is that middle temperature.
void InBandTemperatureTable::Refine(const Node& low, const Node& high, int depth) {
  const Node middle = MakeNode(std::sqrt(low.T * high.T));
  const Real u = Hermite(low.LogRadiance, low.InverseT, low.Slope, high.LogRadiance, high.InverseT,
                         high.Slope, middle.LogRadiance);
  const Real allowed = InBandTableTolerance + InBandTableRelativeTolerance * middle.T;
  const Real error = std::fabs(1 / u - middle.T) / allowed;
  if (!(error > 1) || depth >= MaxRefinements) {
    checkedError_ = std::max(checkedError_, error);
    accurate_ = accurate_ && error <= 1;
    Append(high);
    return;
  }
  Refine(low, middle, depth + 1);
  Refine(middle, high, depth + 1);
}

void InBandTemperatureTable::Append(const Node& node) {
  logRadiance_.push_back(node.LogRadiance);
  inverseT_.push_back(node.InverseT);
  slope_.push_back(node.Slope);
}

InBandValue InBandTemperatureTable::Temperature(Real radiance) const {
  if (std::isnan(radiance)) return {radiance, true};
  if (radiance == 0) return {0, true};
  if (radiance > highestRadiance_ && !inverseT_.empty())
    return {HighestTabulatedTemperature, radiance <= highestRadiance_ * (1 + TopRounding)};
  if (inverseT_.empty() || radiance < lowestRadiance_) {
    if (!signalWeight_.IsBlackBody()) return {std::numeric_limits<Real>::quiet_NaN(), false};
    return BlackBodyInBandTemperature(radiance, responsivity_, band_, scale_, nullptr, constants_);
  }
  const Real v = std::log(radiance);
  const std::size_t last = logRadiance_.size() - 1;
  std::size_t i =
      std::upper_bound(logRadiance_.begin(), logRadiance_.end(), v) - logRadiance_.begin();
  i = std::min(std::max<std::size_t>(i, 1), last) - 1;
  const Real u = Hermite(logRadiance_[i], inverseT_[i], slope_[i], logRadiance_[i + 1],
                         inverseT_[i + 1], slope_[i + 1], v);
  return {1 / u, accurate_};
}

InBandTemperatureTable::Inverse InBandTemperatureTable::InverseAt(Real v,
                                                                  std::size_t& interval) const {
  const std::size_t last = logRadiance_.size() - 1;
  while (interval + 1 < last && logRadiance_[interval + 1] < v) ++interval;
  const std::size_t i = interval;
  const Real h = logRadiance_[i + 1] - logRadiance_[i];
  const Real s = (v - logRadiance_[i]) / h;
  const Real u = Hermite(logRadiance_[i], inverseT_[i], slope_[i], logRadiance_[i + 1],
                         inverseT_[i + 1], slope_[i + 1], v);
  // The derivatives of the Hermite basis functions in s.
  const Real values = (6 * s * s - 6 * s) * (inverseT_[i] - inverseT_[i + 1]) / h;
  const Real slopes = (3 * s * s - 4 * s + 1) * slope_[i] + (3 * s * s - 2 * s) * slope_[i + 1];
  return {u, values + slopes};
}

InBandValue InBandTemperatureTable::ExactTemperature(Real radiance) const {
  const InBandValue start = Temperature(radiance);
  if (std::isnan(radiance) || radiance == 0 || inverseT_.empty() ||
      radiance > highestRadiance_ * (1 + TopRounding) || radiance < lowestRadiance_)
    return start;
  Real t = start.Value;
  for (int step = 0; step < NewtonSteps; ++step) {
    const Sum sum = Precise(t);
    const Real miss = sum.Radiance - radiance;
    // Halley's step: from the table's value, within 1e−8 of the root, it leaves about the cube
    // of that, far below a double's last place, so one step ends it.
    const Real change = 2 * miss * sum.Slope / (2 * sum.Slope * sum.Slope - miss * sum.Curvature);
    t -= change;
    if (std::fabs(change) <= HalleyEnough * t) break;
  }
  return {t, start.Accurate};
}

}  // namespace lumivar
