#include "model/ObjectTemperature.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/BandQuadrature.h"
#include "model/InBandSolve.h"
#include "model/Planck.h"
#include "model/RisingSolve.h"
#include "model/ScenePieces.h"
#include "model/SceneQuadrature.h"

namespace lumivar {

const Real HighestObjectTemperature = 10000;

namespace {

// The signals a solve compares: the reading's, the surroundings' (the object at 0 K), the
// object's share at the top of the solve.
struct ObjectSignals {
  Real Reading = 0;
  Real Least = 0;
  Real Hottest = 0;
};

TObjectTemperatureStatus StatusOf(const ObjectSignals& signals) {
  const Real objectSignal = signals.Reading - signals.Least;
  if (signals.Hottest <= 0) return TObjectTemperatureStatus::NoObjectSignal;
  if (!(objectSignal > 0)) return TObjectTemperatureStatus::ReadingTooLow;
  if (objectSignal > signals.Hottest) return TObjectTemperatureStatus::ReadingTooHigh;
  return TObjectTemperatureStatus::Solved;
}

// The reading's signal: a temperature is the black body's signal through `black`.
template <typename BlackBody>
Real ReadingSignal(const Reading& shown, BlackBody black) {
  return shown.Kind == TReadingKind::Temperature ? black(shown.Value) : shown.Value;
}

// The result of the signals, with the object's temperature from `solve(object signal)` where
// they allow one; `accurate` whether the signals' integrals converged.
template <typename Solve>
ObjectTemperatureResult Resolve(const ObjectSignals& signals, bool accurate, Solve solve) {
  ObjectTemperatureResult result;
  result.ReadingSignal = signals.Reading;
  result.LeastSignal = signals.Least;
  result.Status = StatusOf(signals);
  if (result.Status == TObjectTemperatureStatus::Solved) {
    const InBandValue kelvin = solve(signals.Reading - signals.Least);
    result.Kelvin = kelvin.Value;
    accurate = accurate && kelvin.Accurate;
  }
  result.Accurate = accurate;
  return result;
}

bool GreyScene(const Scene& scene) {
  return scene.Emissivity.IsGrey() && scene.PathTransmittance.IsGrey();
}

// A grey emissivity and transmittance before a smooth responsivity model: every signal is the
// black body's in-band signal B(T) times a constant, and the object's share τ·ε·B(Ts) is
// inverted as the in-band radiance temperature is, by Halley's method on one quadrature.
ObjectTemperatureResult GreyObjectTemperature(const ObjectMeasurement& measurement,
                                              Progress* progress) {
  const Scene& scene = measurement.Seen;
  BandQuadrature quadrature(measurement.Responsivity, measurement.Band, measurement.Scale,
                            measurement.Basis, scene.Physics());
  bool accurate = true;
  const auto black = [&](Real t) {
    const BandIntegrals integrals = quadrature.Black(t);
    accurate = accurate && integrals.Accurate;
    return integrals.Radiance;
  };
  const Real emissivity = scene.Emissivity.Grey;
  const Real transmittance = scene.PathTransmittance.Grey;
  const Real objectShare = transmittance * emissivity;
  ObjectSignals signals;
  signals.Reading = ReadingSignal(measurement.Shown, black);
  signals.Least = transmittance * (1 - emissivity) * black(scene.BackgroundK) +
                  (1 - transmittance) * black(scene.PathK);
  signals.Hottest = objectShare * black(HighestObjectTemperature);
  return Resolve(signals, accurate, [&](Real objectSignal) {
    return SolveBlackBodyInBand(quadrature, objectSignal / objectShare, progress);
  });
}

ObjectSignalBounds BoundsThrough(SceneQuadrature& quadrature, const Scene& scene) {
  const ShareIntegral background = quadrature.Share(TSceneShare::Background, scene.BackgroundK);
  const ShareIntegral path = quadrature.Share(TSceneShare::Path, scene.PathK);
  const ShareIntegral hottest = quadrature.Share(TSceneShare::Source, HighestObjectTemperature);
  return {background.Value + path.Value, hottest.Value,
          background.Accurate && path.Accurate && hottest.Accurate};
}

// Curves in the scene, or a measured responsivity: the object's share through the scene's
// quadrature, solved by Newton's method from the grey scene's first guess.
ObjectTemperatureResult ObjectTemperatureThroughCurves(const ObjectMeasurement& measurement,
                                                       Progress* progress) {
  const Scene& scene = measurement.Seen;
  SceneQuadrature quadrature(scene, measurement.Responsivity, measurement.Band, measurement.Scale,
                             measurement.Basis);
  bool accurate = true;
  const auto share = [&](TSceneShare which, Real t) {
    const ShareIntegral integral = quadrature.Share(which, t);
    accurate = accurate && integral.Accurate;
    return integral;
  };
  ObjectSignals signals;
  signals.Reading =
      ReadingSignal(measurement.Shown, [&](Real t) { return share(TSceneShare::Black, t).Value; });
  const ObjectSignalBounds bounds = BoundsThrough(quadrature, scene);
  accurate = accurate && bounds.Accurate;
  signals.Least = bounds.Least;
  signals.Hottest = bounds.Hottest;
  // The solve's integrals add to `accurate` as they run.
  ObjectTemperatureResult result = Resolve(signals, accurate, [&](Real objectSignal) {
    const Solved solved = SolveRising(
        [&](Real t) { return share(TSceneShare::Source, t); }, objectSignal,
        quadrature.GuessTemperature(TSceneShare::Source, objectSignal), SignalNoise, progress);
    return InBandValue{solved.Kelvin, solved.Settled};
  });
  result.Accurate = result.Accurate && accurate;
  return result;
}

// A rectangular or Gaussian band, smooth between its ends.
bool SmoothBand(const ResponsivityModel& responsivity) {
  return std::holds_alternative<RectangularResponsivity>(responsivity) ||
         std::holds_alternative<GaussianResponsivity>(responsivity);
}

}  // namespace

ObjectTemperatureResult SolveObjectTemperature(const ObjectMeasurement& measurement,
                                               Progress* progress) {
  ProgressStep step(progress);
  if (GreyScene(measurement.Seen) && SmoothBand(measurement.Responsivity))
    return GreyObjectTemperature(measurement, progress);
  return ObjectTemperatureThroughCurves(measurement, progress);
}

ObjectSignalBounds SignalBoundsOf(const ObjectMeasurement& measurement) {
  SceneQuadrature quadrature(measurement.Seen, measurement.Responsivity, measurement.Band,
                             measurement.Scale, measurement.Basis);
  return BoundsThrough(quadrature, measurement.Seen);
}

Real ApparentTemperature(const ObjectMeasurement& measurement, Real signal) {
  if (!(signal > 0)) return 0;
  if (SmoothBand(measurement.Responsivity)) {
    BandQuadrature quadrature(measurement.Responsivity, measurement.Band, measurement.Scale,
                              measurement.Basis, measurement.Seen.Physics());
    if (quadrature.Black(HighestObjectTemperature).Radiance < signal)
      return HighestObjectTemperature;
    return SolveBlackBodyInBand(quadrature, signal, nullptr).Value;
  }
  SceneQuadrature quadrature(measurement.Seen, measurement.Responsivity, measurement.Band,
                             measurement.Scale, measurement.Basis);
  const auto black = [&](Real t) { return quadrature.Share(TSceneShare::Black, t); };
  if (black(HighestObjectTemperature).Value < signal) return HighestObjectTemperature;
  return SolveRising(black, signal, quadrature.GuessTemperature(TSceneShare::Black, signal),
                     SignalNoise, nullptr)
      .Kelvin;
}

Sensitivities ObjectTemperatureSensitivities(const ObjectMeasurement& measurement, Real objectK) {
  const Scene& scene = measurement.Seen;
  SceneQuadrature quadrature(scene, measurement.Responsivity, measurement.Band, measurement.Scale,
                             measurement.Basis);
  Sensitivities s;
  const auto share = [&](SceneQuadrature& q, TSceneShare which, Real t) {
    const ShareIntegral integral = q.Share(which, t);
    s.Accurate = s.Accurate && integral.Accurate;
    return integral;
  };
  const Real tb = scene.BackgroundK;
  const Real tp = scene.PathK;
  // ∂S/∂Ts: how the scene's signal grows with the object's temperature.
  const ShareIntegral object = share(quadrature, TSceneShare::Source, objectK);
  const Real rise = object.ByT;
  const Reading& shown = measurement.Shown;
  const Real readingRise = shown.Kind == TReadingKind::Temperature
                               ? share(quadrature, TSceneShare::Black, shown.Value).ByT
                               : 1;
  const ShareIntegral background = share(quadrature, TSceneShare::Background, tb);
  // τ·Lb(t) is the object's share and the background's together.
  const auto transmitted = [&](Real t) {
    return share(quadrature, TSceneShare::Source, t).Value +
           share(quadrature, TSceneShare::Background, t).Value;
  };
  s.Reading = readingRise / rise;
  s.Emissivity = -(object.Value + share(quadrature, TSceneShare::Background, objectK).Value -
                   transmitted(tb)) /
                 rise;
  s.BackgroundK = -background.ByT / rise;
  s.PathK = -share(quadrature, TSceneShare::Path, tp).ByT / rise;
  // A shift of the whole transmittance changes the signal by what the scene sends into the
  // path, ε·Lb(Ts) + (1 − ε)·Lb(Tb), less the path's own Lb(Tp): the shares of the scene
  // without its path. A grey transmittance above 0 only scales them.
  const SpectralFactor& path = scene.PathTransmittance;
  if (path.IsGrey() && path.Grey > 0) {
    s.PathTransmittance = -((object.Value + background.Value) / path.Grey -
                            share(quadrature, TSceneShare::Black, tp).Value) /
                          rise;
    return s;
  }
  Scene unobstructed = scene;
  unobstructed.PathTransmittance = SpectralFactor{};
  SceneQuadrature open(unobstructed, measurement.Responsivity, measurement.Band, measurement.Scale,
                       measurement.Basis);
  s.PathTransmittance = -(share(open, TSceneShare::Source, objectK).Value +
                          share(open, TSceneShare::Background, tb).Value -
                          share(open, TSceneShare::Black, tp).Value) /
                        rise;
  return s;
}

UncertaintyBudget ObjectTemperatureBudget(const ObjectMeasurement& measurement, Real objectK,
                                          const InputUncertainties& uncertainties) {
  const Sensitivities s = ObjectTemperatureSensitivities(measurement, objectK);
  const struct {
    TUncertainInput input;
    Real uncertainty, sensitivity;
  } inputs[] = {
      {TUncertainInput::Reading, uncertainties.Reading, s.Reading},
      {TUncertainInput::Emissivity, uncertainties.Emissivity, s.Emissivity},
      {TUncertainInput::BackgroundTemperature, uncertainties.BackgroundK, s.BackgroundK},
      {TUncertainInput::PathTransmittance, uncertainties.PathTransmittance, s.PathTransmittance},
      {TUncertainInput::PathTemperature, uncertainties.PathK, s.PathK},
  };
  UncertaintyBudget budget;
  CombineFirstOrder(budget, inputs);
  budget.Accurate = s.Accurate;
  return budget;
}

}  // namespace lumivar
