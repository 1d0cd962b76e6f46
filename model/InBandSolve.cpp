#include "model/InBandSolve.h"

#include <cmath>
#include <limits>

#include "model/Numerics.h"
#include "model/PlanckTerms.h"

namespace lumivar {

namespace {

constexpr Real HottestTemperature = 10000;  // K, the top of the solve's bracket
constexpr int MaxSteps = 60;
// Halley's error after a step is about the cube of the step: one this small (relative, in 1/T)
// leaves nothing the extended precision could hold.
constexpr Real ConvergedStep = 1e-7L;

Real FirstGuess(const BandQuadrature& quadrature, Real radiance) {
  const Real x = quadrature.ResponsivityCentre();
  return PointGuess(quadrature.Scale(), x, quadrature.ResponsivityArea() * quadrature.ScaleFactor(),
                    quadrature.WeightedPrefactor(x), radiance, quadrature.Constants());
}

// The step in u towards g(u) = 0 from g and F's derivatives: Halley's, with g′ = F′/F and
// g″ = F″/F − g′²; Newton's where Halley's correction would more than double it.
Real HalleyStep(Real g, const BandIntegrals& black) {
  const Real slope = black.ByInverseT / black.Radiance;
  const Real curvature = black.ByInverseT2 / black.Radiance - slope * slope;
  const Real newton = -g / slope;
  const Real correction = 1 - g * curvature / (2 * slope * slope);
  return correction > 0.5L ? newton / correction : newton;
}

// The bracketed root finder on the same integrals, for a solve that Halley's method did not
// settle.
InBandValue BracketedSolve(BandQuadrature& quadrature, Real radiance, Progress* progress) {
  bool accurate = true;
  const auto mismatch = [&](Real t) {
    const BandIntegrals black = quadrature.Black(t);
    accurate = accurate && black.Accurate;
    return radiance - black.Radiance;
  };
  const Root root = FindRootChecked(mismatch, 0, HottestTemperature, 1e-19L, progress);
  return {root.X, accurate && root.Converged};
}

}  // namespace

Real PointGuess(TSpectralScale scale, Real x, Real weight, Real prefactor, Real radiance,
                const RadiationConstants& constants) {
  if (!(x > 0 && weight > 0)) return HottestTemperature;
  const Real level = radiance / weight;
  const Real ratio = prefactor / level;
  // A weak signal's ratio overflows; its logarithm does not.
  const Real logRatio =
      std::isfinite(ratio) ? std::log1p(ratio) : std::log(prefactor) - std::log(level);
  const Real t = ExponentCoefficient(scale, x, constants) / logRatio;
  return t > 0 && t < HottestTemperature ? t : HottestTemperature;
}

// Halley's method on g(u) = ln F − ln L in u = 1/T, where F is the black body's in-band
// radiance: g is convex and falling in u (each Planck term is, and so is their sum), and
// nearly a straight line in the Wien tail, so from the first guess two or three integrals
// settle the root. The root stays bracketed in [lowU, highU], and a step that would leave the
// bracket bisects it instead; the hot end of the bracket, 10000 K, is only evaluated when a
// step would pass it.
InBandValue SolveBlackBodyInBand(BandQuadrature& quadrature, Real radiance, Progress* progress) {
  if (radiance == 0) return {0, true};
  if (!(radiance > 0)) return BracketedSolve(quadrature, radiance, progress);
  const Real logTarget = std::log(radiance);
  const Real hottestU = 1 / HottestTemperature;
  Real lowU = hottestU;                                // too hot at or below it
  Real highU = std::numeric_limits<Real>::infinity();  // too cold at or above it
  bool accurate = true;
  Real t = FirstGuess(quadrature, radiance);
  bool atHottest = t == HottestTemperature;
  bool hottestSeen = false;
  Real u = atHottest ? hottestU : 1 / t;
  for (int step = 0; step < MaxSteps; ++step) {
    if (progress && progress->Cancelled()) return {t, false};
    const BandIntegrals black = quadrature.Black(t);
    accurate = accurate && black.Accurate;
    Real next;
    if (black.Radiance > 0) {
      const Real g = std::log(black.Radiance) - logTarget;  // positive: too hot
      if (g == 0) return {t, accurate};
      if (atHottest && g < 0) {
        if (progress) progress->Message(RootNotBracketedMessage);
        return {HottestTemperature, false};
      }
      (g > 0 ? lowU : highU) = u;
      next = u + HalleyStep(g, black);
      if (next > lowU && next < highU && std::fabs(next - u) <= ConvergedStep * u)
        return {1 / next, accurate};
    } else {
      // Nothing of the black body left in the extended range: far too cold.
      highU = u;
      next = std::sqrt(lowU * u);
    }
    hottestSeen = hottestSeen || atHottest;
    atHottest = false;
    if (!(next > lowU && next < highU)) {
      if (next <= lowU && !hottestSeen) {
        atHottest = true;  // the root may lie above the bracket: look at its end
        next = hottestU;
      } else {
        next = std::isfinite(highU) ? lowU + (highU - lowU) / 2 : 2 * u;
      }
    }
    u = next;
    t = atHottest ? HottestTemperature : 1 / u;
  }
  return BracketedSolve(quadrature, radiance, progress);
}

}  // namespace lumivar
