#include "model/ScenePieces.h"

#include <algorithm>
#include <cmath>

#include "model/Planck.h"
#include "model/PlanckTerms.h"

namespace lumivar {

namespace {

// ∫ u^n / (e^u − 1) du over [0, ∞): Γ(n + 1)·ζ(n + 1), i.e. π⁴/15 and 2·ζ(3).
Real BoseWhole(int n) { return n == 3 ? 6.4939394022668291491L : 2.4041138063191885708L; }

// B₂ₖ / (2k)!, k = 1…12: the series u / (e^u − 1) = 1 − u/2 + Σ B₂ₖ u^2k / (2k)!.
constexpr Real BernoulliTerms[] = {
    0.0833333333333333333333L,    -0.00138888888888888888889L,  0.0000330687830687830687831L,
    -8.26719576719576719577e-7L,  2.08767569878680989792e-8L,   -5.28419013868749318485e-10L,
    1.33825365306846788328e-11L,  -3.38968029632258286683e-13L, 8.58606205627784456414e-15L,
    -2.17486869855806187304e-16L, 5.5090028283602295152e-18L,   -1.39544646858125233407e-19L};

// Below z = 1 the Bernoulli series converges by (z/2π)² a term; above, the sum over e^−kz.
constexpr Real SeriesSwitch = 1;

// ∫₀^z u^n / (e^u − 1) du for z < SeriesSwitch.
Real BoseBelowSmall(int n, Real z) {
  Real power = std::pow(z, static_cast<Real>(n));
  Real sum = power / n - power * z / (2 * (n + 1));
  const Real z2 = z * z;
  for (int k = 1; k <= 12; ++k) {
    power *= z2;
    sum += BernoulliTerms[k - 1] * power / (n + 2 * k);
  }
  return sum;
}

// ∫_z^∞ u^n / (e^u − 1) du = Σₖ e^−kz · Σⱼ n!/(n − j)! · z^(n−j) / k^(j+1), for z ≥ SeriesSwitch.
Real BoseAboveLarge(int n, Real z) {
  Real sum = 0;
  for (int k = 1; k <= 200; ++k) {
    const Real kk = k;
    const Real decay = std::exp(-kk * z);
    Real inner = 0;
    Real falling = 1;  // n! / (n − j)!
    for (int j = 0; j <= n; ++j) {
      inner +=
          falling * std::pow(z, static_cast<Real>(n - j)) / std::pow(kk, static_cast<Real>(j + 1));
      falling *= n - j;
    }
    const Real term = decay * inner;
    sum += term;
    if (term <= sum * 1e-21L) break;
  }
  return sum;
}

// The energy of a photon as a coefficient of x (or of 1/x for wavelengths).
Real PhotonEnergyCoefficient(TSpectralScale scale) { return PhotonEnergy(scale, 1); }

// ∫ Lb(x, t) dx over the whole spectrum (per photon energy for photons) in the factor of the
// scale, from the same constants as Planck's law: C1·(t/C2)⁴·π⁴/15 and C1/E·(t/C2)³·2ζ(3).
Real WholeBlackBody(TSpectralScale scale, TQuantity quantity, Real t) {
  const Real c1 = Prefactor(scale, Real(1));
  const Real c2 = ExponentCoefficient(scale, Real(1));
  const Real ratio = t / c2;
  if (quantity == TQuantity::Photon)
    return SpectralScaleFactor(scale) * c1 / PhotonEnergyCoefficient(scale) * ratio * ratio *
           ratio * BoseWhole(2);
  return SpectralScaleFactor(scale) * c1 * FourthPower(ratio) * BoseWhole(3);
}

// The share of a black body at t that lies below x = `low` and above x = `high`.
struct TailShares {
  Real Low = 0;
  Real High = 0;
};
TailShares BlackBodyTails(TSpectralScale scale, TQuantity quantity, Real t, Real low, Real high) {
  const int n = quantity == TQuantity::Photon ? 2 : 3;
  const Real zLow = ExponentCoefficient(scale, low) / t;
  const Real zHigh = ExponentCoefficient(scale, high) / t;
  // u = K(x)/t falls with the wavelength and rises with the wavenumber and the frequency.
  if (scale == TSpectralScale::Wavelength)
    return {BoseShareAbove(n, zLow), BoseShareBelow(n, zHigh)};
  return {BoseShareBelow(n, zLow), BoseShareAbove(n, zHigh)};
}

}  // namespace

Real BoseShareBelow(int n, Real z) {
  if (!(z > 0)) return 0;
  if (z < SeriesSwitch) return BoseBelowSmall(n, z) / BoseWhole(n);
  return 1 - BoseAboveLarge(n, z) / BoseWhole(n);
}

Real BoseShareAbove(int n, Real z) {
  if (!(z > 0)) return 1;
  if (z < SeriesSwitch) return 1 - BoseBelowSmall(n, z) / BoseWhole(n);
  return BoseAboveLarge(n, z) / BoseWhole(n);
}

std::vector<Real> MergedBreakPoints(Real from, Real to,
                                    std::initializer_list<const TabulatedCurve*> curves) {
  std::vector<Real> points{from};
  // A curve's samples are in order: merging them keeps the whole in order.
  for (const TabulatedCurve* curve : curves) {
    if (!curve) continue;
    const auto start = static_cast<std::ptrdiff_t>(points.size());
    for (const double x : curve->X)
      if (x > from && x < to) points.push_back(x);
    const auto merged = points.begin() + start;
    if (std::is_sorted(merged, points.end()))
      std::inplace_merge(points.begin() + 1, merged, points.end());
    else
      std::sort(points.begin() + 1, points.end());
  }
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (to > from) points.push_back(to);
  return points;
}

std::vector<Real> SceneBreakPoints(const Scene& scene, Real from, Real to,
                                   const TabulatedCurve* responsivity) {
  return MergedBreakPoints(
      from, to, {scene.Emissivity.Curve.get(), scene.PathTransmittance.Curve.get(), responsivity});
}

namespace {

// Where the whole piece and its two halves agree to HalvesTolerance, the halves are right to
// about 1e-12 (see PieceTolerance).
constexpr Real HalvesTolerance = 1e-10L;

struct PieceRules {
  Real Kronrod;  // ∫ over the piece by the 5-point rule
  Real Gauss;    // by the 2-point rule
};

PieceRules RulesOver(SpectralFunctionRef f, Real from, Real to) {
  const Real middle = (from + to) / 2;
  const Real half = (to - from) / 2;
  const Real outer = f(middle - half * PieceNodes[0]) + f(middle + half * PieceNodes[0]);
  const Real inner = f(middle - half * PieceNodes[1]) + f(middle + half * PieceNodes[1]);
  return {half * (PieceKronrod[0] * outer + PieceKronrod[1] * inner + PieceKronrod[2] * f(middle)),
          half * inner};
}

// The piece's integral by the short rules, or NAN where they cannot vouch for it.
Real QuickPiece(SpectralFunctionRef f, Real from, Real to) {
  const PieceRules whole = RulesOver(f, from, to);
  if (!(std::fabs(whole.Kronrod - whole.Gauss) <= PieceTolerance * std::fabs(whole.Kronrod)))
    return NAN;
  const Real middle = (from + to) / 2;
  const Real halves = RulesOver(f, from, middle).Kronrod + RulesOver(f, middle, to).Kronrod;
  if (std::fabs(whole.Kronrod - halves) <= HalvesTolerance * std::fabs(halves) &&
      std::isfinite(halves))
    return halves;
  return NAN;
}

}  // namespace

Integral IntegratePieces(SpectralFunctionRef f, const std::vector<Real>& points,
                         TSpectralScale scale) {
  Integral sum;
  Real quick = 0;  // the pieces the short rules took, before the factor of the scale
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Real piece = QuickPiece(f, points[i - 1], points[i]);
    if (!std::isnan(piece)) {
      quick += piece;
      continue;
    }
    const Integral adaptive = IntegrateSpectralChecked(f, points[i - 1], points[i], scale);
    sum.Value += adaptive.Value;
    sum.Accurate = sum.Accurate && adaptive.Accurate;
  }
  sum.Value += quick * SpectralScaleFactor(scale);
  return sum;
}

SceneShares WholeSpectrumShares(const Scene& scene, TSpectralScale scale, TQuantity quantity) {
  // The span of all samples; outside it every factor of the scene is constant.
  Real from = InfiniteValue;
  Real to = 0;
  for (const TabulatedCurve* curve :
       {scene.Emissivity.Curve.get(), scene.PathTransmittance.Curve.get()}) {
    if (!curve || curve->X.empty()) continue;
    from = std::min<Real>(from, curve->X.front());
    to = std::max<Real>(to, curve->X.back());
  }
  const std::vector<Real> points = SceneBreakPoints(scene, from, to);
  const auto transmittance = [&](Real x) { return scene.PathTransmittance.At(x); };
  const auto emissivity = [&](Real x) { return scene.Emissivity.At(x); };
  // The share of the black body at t that the weight w lets through.
  const auto share = [&](Real t, auto weight) -> Real {
    if (t <= 0 || points.size() < 2) return 0;
    const auto weighted = [&](Real x) {
      const Real radiance = SpectralRadiance(scale, x, t);
      const Real value =
          quantity == TQuantity::Photon ? radiance / PhotonEnergy(scale, x) : radiance;
      return weight(x) * value;
    };
    const Real inside = IntegratePieces(weighted, points, scale).Value;
    const TailShares tails = BlackBodyTails(scale, quantity, t, from, to);
    return inside / WholeBlackBody(scale, quantity, t) + weight(from) * tails.Low +
           weight(to) * tails.High;
  };
  SceneShares shares;
  shares.Source = share(scene.SourceK, [&](Real x) { return transmittance(x) * emissivity(x); });
  shares.Background =
      share(scene.BackgroundK, [&](Real x) { return transmittance(x) * (1 - emissivity(x)); });
  shares.Path = share(scene.PathK, [&](Real x) { return 1 - transmittance(x); });
  return shares;
}

}  // namespace lumivar
