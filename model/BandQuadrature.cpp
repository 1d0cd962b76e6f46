#include "model/BandQuadrature.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/Numerics.h"
#include "model/PlanckTerms.h"

namespace lumivar {

namespace {

// The 21-point Gauss–Kronrod rule on [−1, 1]: the positive abscissae, largest first, the odd
// ones (1, 3, …, 9) being those of the 10-point Gauss rule, and 0 last; to 25 digits.
constexpr Real KronrodAbscissa[11] = {0.9956571630258080807355273L,
                                      0.973906528517171720077964L,
                                      0.9301574913557082260012072L,
                                      0.8650633666889845107320967L,
                                      0.7808177265864168970637176L,
                                      0.6794095682990244062343274L,
                                      0.5627571346686046833390001L,
                                      0.4333953941292471907992659L,
                                      0.2943928627014601981311266L,
                                      0.148874338981631210884826L,
                                      0.0L};
constexpr Real KronrodWeight[11] = {
    0.0116946388673718742780644L,  0.03255816230796472747881897L, 0.0547558965743519960313813L,
    0.07503967481091995276704314L, 0.09312545458369760553506547L, 0.1093871588022976418992106L,
    0.1234919762620658510779581L,  0.134709217311473325928054L,   0.1427759385770600807970943L,
    0.1477391049013384913748415L,  0.1494455540029169056649365L};
constexpr Real GaussWeight[5] = {0.06667134430868813759356881L, 0.1494513491505805931457763L,
                                 0.2190863625159820439955349L, 0.2692667193099963550912269L,
                                 0.295524224714752870173893L};

// The 21 nodes in the order a panel keeps them: each positive abscissa and its mirror, then 0.
struct Rule {
  Real Abscissa[21];
  Real Kronrod[21];
  Real Gauss[21];  // 0 off the Gauss nodes
};

constexpr Rule MakeRule() {
  Rule rule{};
  for (int j = 0; j < 10; ++j) {
    const Real gauss = j % 2 == 1 ? GaussWeight[j / 2] : 0;
    for (int side = 0; side < 2; ++side) {
      const int k = 2 * j + side;
      rule.Abscissa[k] = side == 0 ? KronrodAbscissa[j] : -KronrodAbscissa[j];
      rule.Kronrod[k] = KronrodWeight[j];
      rule.Gauss[k] = gauss;
    }
  }
  rule.Abscissa[20] = 0;
  rule.Kronrod[20] = KronrodWeight[10];
  rule.Gauss[20] = 0;
  return rule;
}

constexpr Rule Gk21 = MakeRule();

// The sum of the panels' error estimates may be this share of the integral. The estimate is
// that of the Gauss rule, made sharper as below; the Kronrod sum is far better still.
constexpr Real Tolerance = 1e-16L;
// Beyond this many panels the integrand is not the smooth function the rule is for.
constexpr std::size_t MaxPanels = 400;

// One node's R·Lb and, for a black body, its derivatives by u = 1/T.
struct NodeValue {
  Real Value;
  Real ByInverseT = 0;
  Real ByInverseT2 = 0;
};

// With y = K·u and E = e^y − 1, R·Lb = R·A / E, and
//   d(R·Lb)/du   = −R·Lb · K · (1 + 1/E),
//   d²(R·Lb)/du² =  R·Lb · K² · (1 + 1/E) · (1 + 2/E).
// Once e^y overflows, Wien's form e^(ln(R·A·w) − y), where 1/E is 0.
inline NodeValue BlackNode(Real exponent, Real prefactor, Real inverseT) {
  if (prefactor == 0) return {0};
  const Real y = exponent * inverseT;
  Real value;
  Real reciprocal = 0;  // 1/E
  if (ExponentFits(y)) {
    reciprocal = 1 / std::expm1(y);
    value = prefactor * reciprocal;
  } else {
    value = std::exp(std::log(prefactor) - y);
  }
  const Real first = value * exponent * (1 + reciprocal);
  return {value, -first, first * exponent * (1 + 2 * reciprocal)};
}

inline Real BlackValue(Real exponent, Real prefactor, Real t) {
  if (prefactor == 0 || t == 0) return 0;
  const Real y = exponent / t;
  if (ExponentFits(y)) return prefactor / std::expm1(y);
  return std::exp(std::log(prefactor) - y);
}

// A Gaussian falls too steeply for one panel over its ±5.3σ: panels of about 2.7σ each meet
// the tolerance from the start, where halving would first evaluate the wider ones in vain.
int InitialPanelCount(const ResponsivityModel& responsivity, Real width) {
  const auto* gauss = std::get_if<GaussianResponsivity>(&responsivity);
  if (!gauss || !(gauss->Sigma > 0)) return 1;
  constexpr Real PanelSigmas = 2.7L;
  return static_cast<int>(std::clamp<Real>(std::ceil(width / (PanelSigmas * gauss->Sigma)), 1, 64));
}

}  // namespace

BandQuadrature::BandQuadrature(const ResponsivityModel& responsivity, SpectralBand band,
                               TSpectralScale scale, TResponsivityBasis basis,
                               const RadiationConstants& constants)
    : responsivity_(responsivity),
      scale_(scale),
      constants_(constants),
      perPhoton_(basis == TResponsivityBasis::Photon),
      factor_(SpectralScaleFactor(scale)) {
  const Real from = std::max<Real>(band.From, 0);
  if (!(band.To > from)) return;
  const int count = InitialPanelCount(responsivity, band.To - from);
  panels_.reserve(static_cast<std::size_t>(count) + 8);
  for (int i = 0; i < count; ++i)
    panels_.push_back(
        MakePanel(from + (band.To - from) * i / count,
                  i + 1 == count ? band.To : from + (band.To - from) * (i + 1) / count));
  // ∫ R dx and ∫ x·R dx from the first panels' nodes.
  Real moment = 0;
  for (const Panel& panel : panels_) {
    const Real half = (panel.To - panel.From) / 2;
    const Real middle = panel.From + half;
    for (int k = 0; k < Nodes; ++k) {
      const Real x = middle + half * Gk21.Abscissa[k];
      const Real r = ResponsivityAt(responsivity_, x) * Gk21.Kronrod[k] * half;
      area_ += r;
      moment += r * x;
    }
  }
  centre_ = area_ > 0 ? moment / area_ : from + (band.To - from) / 2;
}

Real BandQuadrature::WeightedPrefactor(Real x) const {
  const Real prefactor = Prefactor(scale_, x, constants_);
  return perPhoton_ ? prefactor / PhotonEnergy(scale_, x, constants_) : prefactor;
}

BandQuadrature::Panel BandQuadrature::MakePanel(Real from, Real to) const {
  Panel panel;
  panel.From = from;
  panel.To = to;
  const Real half = (to - from) / 2;
  const Real middle = from + half;
  const Real scale = half * factor_;
  std::visit(
      [&](const auto& model) {
        for (int k = 0; k < Nodes; ++k) {
          const Real x = middle + half * Gk21.Abscissa[k];
          panel.Exponent[k] = ExponentCoefficient(scale_, x, constants_);
          const Real r = x > 0 ? model.At(x) : 0;
          panel.Prefactor[k] = r == 0 ? 0 : r * WeightedPrefactor(x) * scale;
        }
      },
      responsivity_);
  return panel;
}

// The Kronrod sum, and its error estimated as QUADPACK does: the difference to the Gauss sum,
// raised to the power 1.5 against the integrand's spread over the panel (the Kronrod rule
// converges that much faster than the Gauss rule for a smooth integrand), and never below
// what rounding leaves.
template <class NodeValues>
void BandQuadrature::Evaluate(Panel& panel, NodeValues nodeValues) const {
  Real values[Nodes];
  Real kronrod = 0;
  Real gauss = 0;
  Real first = 0;
  Real second = 0;
  for (int k = 0; k < Nodes; ++k) {
    const NodeValue node = nodeValues(panel.Exponent[k], panel.Prefactor[k]);
    values[k] = node.Value;
    kronrod += Gk21.Kronrod[k] * node.Value;
    gauss += Gk21.Gauss[k] * node.Value;
    first += Gk21.Kronrod[k] * node.ByInverseT;
    second += Gk21.Kronrod[k] * node.ByInverseT2;
  }
  const Real mean = kronrod / 2;
  Real spread = 0;
  Real magnitude = 0;
  for (int k = 0; k < Nodes; ++k) {
    spread += Gk21.Kronrod[k] * std::fabs(values[k] - mean);
    magnitude += Gk21.Kronrod[k] * std::fabs(values[k]);
  }
  Real error = std::fabs(kronrod - gauss);
  if (spread != 0 && error != 0) {
    const Real ratio = 200 * error / spread;
    error = spread * std::min<Real>(1, ratio * std::sqrt(ratio));
  }
  constexpr Real Rounding = 50 * std::numeric_limits<Real>::epsilon();
  panel.Value = kronrod;
  panel.ByInverseT = first;
  panel.ByInverseT2 = second;
  panel.Error = std::max(error, Rounding * magnitude);
}

// Evaluates every panel, then halves the one with the largest estimate until the estimates
// add up to the tolerance; the halves stay for the next integral.
template <class NodeValues>
BandIntegrals BandQuadrature::Integrate(NodeValues nodeValues) {
  for (Panel& panel : panels_) Evaluate(panel, nodeValues);
  while (true) {
    BandIntegrals sums;
    Real error = 0;
    std::size_t worst = 0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
      sums.Radiance += panels_[i].Value;
      sums.ByInverseT += panels_[i].ByInverseT;
      sums.ByInverseT2 += panels_[i].ByInverseT2;
      error += panels_[i].Error;
      if (panels_[i].Error > panels_[worst].Error) worst = i;
    }
    // Below the normal numbers the values carry fewer digits than any tolerance asks for.
    if (error <= Tolerance * std::fabs(sums.Radiance) || error < std::numeric_limits<Real>::min())
      return sums;
    if (panels_.size() >= MaxPanels) {
      sums.Accurate = false;
      return sums;
    }
    const Real from = panels_[worst].From;
    const Real to = panels_[worst].To;
    const Real middle = from + (to - from) / 2;
    panels_[worst] = MakePanel(from, middle);
    Evaluate(panels_[worst], nodeValues);
    panels_.push_back(MakePanel(middle, to));
    Evaluate(panels_.back(), nodeValues);
  }
}

BandIntegrals BandQuadrature::Mix(Real ts, Real tbg, Real emissivity) {
  const Real background = 1 - emissivity;
  return Integrate([&](Real exponent, Real prefactor) {
    const Real value = emissivity * BlackValue(exponent, prefactor, ts) +
                       background * BlackValue(exponent, prefactor, tbg);
    return NodeValue{value};
  });
}

BandIntegrals BandQuadrature::Black(Real t) {
  if (t == 0) return {};
  const Real inverseT = 1 / t;
  return Integrate([inverseT](Real exponent, Real prefactor) {
    return BlackNode(exponent, prefactor, inverseT);
  });
}

}  // namespace lumivar
