#include "model/ScenePieces.h"

#include <algorithm>
#include <cmath>

#include "model/Planck.h"
#include "model/PlanckTerms.h"
#include "model/SceneQuadrature.h"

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
Real PhotonEnergyCoefficient(TSpectralScale scale, const RadiationConstants& constants) {
  return PhotonEnergy(scale, 1, constants);
}

// A tail of the black body beyond u = z, as a share of the whole, and its change with t where
// z = K(x)/t: the share below z changes by z^n/(e^z − 1)/Γ(n + 1)ζ(n + 1) · dz/dt, dz/dt = −z/t.
struct TailShare {
  Real Share = 0;
  Real ByT = 0;
};
TailShare BoseTail(int n, Real z, bool above, Real t) {
  if (!(z > 0)) return {above ? Real(1) : Real(0), 0};
  const Real density = std::pow(z, static_cast<Real>(n)) / std::expm1(z) / BoseWhole(n);
  const Real belowByT = -density * z / t;
  if (above) return {BoseShareAbove(n, z), -belowByT};
  return {BoseShareBelow(n, z), belowByT};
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

Real WholeBlackBody(TSpectralScale scale, TQuantity quantity, Real t,
                    const RadiationConstants& constants) {
  const Real c1 = Prefactor(scale, Real(1), constants);
  const Real c2 = ExponentCoefficient(scale, Real(1), constants);
  const Real ratio = t / c2;
  if (quantity == TQuantity::Photon)
    return SpectralScaleFactor(scale) * c1 / PhotonEnergyCoefficient(scale, constants) * ratio *
           ratio * ratio * BoseWhole(2);
  return SpectralScaleFactor(scale) * c1 * FourthPower(ratio) * BoseWhole(3);
}

Real ClosedFormBlackBody(TQuantity quantity, Real t, const RadiationConstants& constants) {
  return quantity == TQuantity::Photon ? BlackBodyPhotonRadiance(t, constants)
                                       : constants.StefanBoltzmann * FourthPower(t) / Pi;
}

BlackBodyTails BlackBodyTailsAt(TSpectralScale scale, TQuantity quantity, Real t, Real low,
                                Real high, const RadiationConstants& constants) {
  if (!(t > 0)) return {};
  const int n = quantity == TQuantity::Photon ? 2 : 3;
  // u = K(x)/t falls with the wavelength and rises with the wavenumber and the frequency.
  const bool rising = scale != TSpectralScale::Wavelength;
  const TailShare below = BoseTail(n, ExponentCoefficient(scale, low, constants) / t, !rising, t);
  const TailShare above = BoseTail(n, ExponentCoefficient(scale, high, constants) / t, rising, t);
  const Real whole = WholeBlackBody(scale, quantity, t, constants);
  const Real wholeByT = (n + 1) * whole / t;
  return {whole * below.Share, whole * above.Share, wholeByT * below.Share + whole * below.ByT,
          wholeByT * above.Share + whole * above.ByT};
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

SceneShares WholeSpectrumShares(const Scene& scene, TSpectralScale scale, TQuantity quantity) {
  const ResponsivityModel uniform = UniformResponsivity{};
  const TResponsivityBasis basis =
      quantity == TQuantity::Photon ? TResponsivityBasis::Photon : TResponsivityBasis::Energy;
  SceneQuadrature quadrature(scene, uniform, WholeSpectrum(scale), scale, basis);
  const auto share = [&](TSceneShare which, Real t) -> Real {
    if (!(t > 0)) return 0;
    return quadrature.Share(which, t).Value / ClosedFormBlackBody(quantity, t, scene.Physics());
  };
  return {share(TSceneShare::Source, scene.SourceK),
          share(TSceneShare::Background, scene.BackgroundK), share(TSceneShare::Path, scene.PathK)};
}

}  // namespace lumivar
