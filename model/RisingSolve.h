#pragma once
// Internal to the model: the temperature at which a signal that rises with it, given with its
// slope by one call (a share of the scene's quadrature), reaches a target.
#include <cmath>
#include <limits>

#include "model/InBand.h"
#include "model/Numerics.h"
#include "model/Progress.h"
#include "model/SceneQuadrature.h"

namespace lumivar {

// Kelvins: the upper end of the solve, as for the in-band radiance temperature.
extern const Real HighestObjectTemperature;

// The solve stops once its Newton step is below this share of the temperature (a few units of
// the extended type's last place), or below the integrals' noise floor once the steps stop
// shrinking: far beneath any printed digit either way.
constexpr Real SettledStep = 1e-18L;
constexpr Real NoiseFloorStep = 1e-12L;
constexpr int MaxSolveSteps = 200;
// The scene's quadrature sums its nodes in double precision: about 1e-15 of the signal is
// rounding, where Newton's steps would only wander. A mismatch below this share of the target
// is settled, some 1e-15 of the temperature away from the root.
constexpr Real SignalNoise = 1e-14L;

struct Solved {
  Real Kelvin = 0;
  bool Settled = true;
};

// The temperature on [0, HighestObjectTemperature] where a rising signal reaches `target`:
// Newton's steps with the signal's own slope (both from one call), kept inside the bracket that
// every evaluation narrows, halving it whenever a step would leave it; settled as well where
// the mismatch lies within `noise` of the target. The caller has checked that the signal at the
// upper end reaches the target.
template <typename SignalAndSlope>
Solved SolveRising(SignalAndSlope signal, Real target, Real guess, Real noise, Progress* progress) {
  Real low = 0;
  Real high = HighestObjectTemperature;
  Real t = guess > low && guess < high ? guess : high / 2;
  Real lastStep = std::numeric_limits<Real>::infinity();
  for (int i = 0; i < MaxSolveSteps; ++i) {
    if (progress && progress->Cancelled()) return {t, false};
    const ShareIntegral at = signal(t);
    const Real mismatch = at.Value - target;
    if (mismatch == 0) return {t, true};
    if (std::fabs(mismatch) <= noise * std::fabs(target) && at.ByT > 0)
      return {t - mismatch / at.ByT, true};
    (mismatch < 0 ? low : high) = t;
    Real next = at.ByT > 0 ? t - mismatch / at.ByT : high;
    if (!(next > low && next < high)) next = low + (high - low) / 2;
    const Real step = std::fabs(next - t);
    if (step <= SettledStep * t || (step >= lastStep && step <= NoiseFloorStep * t))
      return {next, true};
    lastStep = step;
    t = next;
  }
  return {t, false};
}

// Kelvins on [0, top] (top at most HighestObjectTemperature): the black body whose signal
// through the quadrature's detector is `signal` (its black share, whatever the scene's curves),
// by SolveRising from the quadrature's first guess. Above the black body's signal at the top it
// shows "Root must be bracketed…" and gives the top, not accurate; 0 gives 0 K. A scene's signal
// has its root below its hottest temperature, where the quadrature's pieces already serve.
inline InBandValue SolveBlackShare(SceneQuadrature& quadrature, Real signal, Progress* progress,
                                   Real top = HighestObjectTemperature) {
  if (signal == 0) return {0, true};
  if (std::isnan(signal)) return {signal, false};
  bool accurate = true;
  const auto share = [&](Real t) {
    const ShareIntegral integral = quadrature.Share(TSceneShare::Black, t);
    accurate = accurate && integral.Accurate;
    return integral;
  };
  // Without a root on [0, top] the bracketed root finder's message, at the nearer end.
  const ShareIntegral hottest = share(top);
  if (!(signal > 0 && hottest.Value >= signal)) {
    if (progress) progress->Message(RootNotBracketedMessage);
    return {signal > 0 ? top : 0, false};
  }
  const Solved solved =
      SolveRising(share, signal, quadrature.GuessTemperature(TSceneShare::Black, signal),
                  SignalNoise, progress);
  return {solved.Kelvin, solved.Settled && accurate};
}

}  // namespace lumivar
