#include "model/ObjectTemperature.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/BandQuadrature.h"
#include "model/InBandSolve.h"
#include "model/Planck.h"
#include "model/ScenePieces.h"
#include "model/SceneQuadrature.h"

namespace lumivar {

const Real HighestObjectTemperature = 10000;

namespace {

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

const TabulatedCurve* MeasuredCurve(const ResponsivityModel& responsivity) {
  const auto* tabulated = std::get_if<TabulatedResponsivity>(&responsivity);
  return tabulated ? tabulated->Curve.get() : nullptr;
}

// The pieces the detector's integrals run over: the band, cut at every sample of the curves. A
// uniform detector takes in the whole spectrum, which is cut at every doubling of x as well, so
// that each piece holds a smooth stretch of a Planck curve and no piece spans its decades.
std::vector<Real> DetectorPoints(const ObjectMeasurement& measurement) {
  const TabulatedCurve* measured = MeasuredCurve(measurement.Responsivity);
  if (ResponsivityKindOf(measurement.Responsivity) != TResponsivityKind::Uniform)
    return SceneBreakPoints(measurement.Seen, measurement.Band.From, measurement.Band.To, measured);
  const SpectralBand whole = WholeSpectrum(measurement.Scale);
  const std::vector<Real> samples = SceneBreakPoints(measurement.Seen, whole.From, whole.To);
  std::vector<Real> points{samples.front()};
  for (std::size_t i = 1; i < samples.size(); ++i) {
    for (Real x = 2 * samples[i - 1]; x < samples[i]; x *= 2) points.push_back(x);
    points.push_back(samples[i]);
  }
  return points;
}

// What the detector makes of any spectral quantity of the measurement: ∫ R·w·f dx, piece by
// piece between the samples of all curves so that every piece is smooth.
class DetectorView {
 public:
  explicit DetectorView(const ObjectMeasurement& measurement)
      : measurement_(measurement),
        scene_(measurement.Seen),
        photon_(measurement.Basis == TResponsivityBasis::Photon),
        points_(DetectorPoints(measurement)) {
    if (ResponsivityKindOf(measurement.Responsivity) == TResponsivityKind::Uniform)
      wholeSpectrum_ = WholeSpectrumCalibration();
  }

  template <typename Spectral>
  Real Signal(Spectral spectral) {
    const TSpectralScale scale = measurement_.Scale;
    const auto integrand = [&](Real x) {
      const Real weighted = ResponsivityAt(measurement_.Responsivity, x) * spectral(x);
      return photon_ ? weighted / PhotonEnergy(scale, x) : weighted;
    };
    const Integral integral = IntegratePieces(integrand, points_, scale);
    accurate_ = accurate_ && integral.Accurate;
    return integral.Value * wholeSpectrum_;
  }

  Real Planck(Real x, Real t) const { return SpectralRadiance(measurement_.Scale, x, t); }
  Real PlanckSlope(Real x, Real t) const { return SpectralRadianceSlope(measurement_.Scale, x, t); }
  Real Emissivity(Real x) const { return scene_.Emissivity.At(x); }
  Real Transmittance(Real x) const { return scene_.PathTransmittance.At(x); }

  Real BlackBody(Real t) {
    return Signal([&](Real x) { return Planck(x, t); });
  }
  Real BlackBodySlope(Real t) {
    return Signal([&](Real x) { return PlanckSlope(x, t); });
  }
  // The object's share τ·ε·Lb(t), and its growth with t.
  Real Object(Real t) {
    return Signal([&](Real x) { return Transmittance(x) * Emissivity(x) * Planck(x, t); });
  }
  Real ObjectSlope(Real t) {
    return Signal([&](Real x) { return Transmittance(x) * Emissivity(x) * PlanckSlope(x, t); });
  }
  // The background's reflection and the path's emission: the signal with the object at 0 K.
  Real Surroundings() {
    return Signal([&](Real x) {
      const Real tau = Transmittance(x);
      return tau * (1 - Emissivity(x)) * Planck(x, scene_.BackgroundK) +
             (1 - tau) * Planck(x, scene_.PathK);
    });
  }

  bool Accurate() const { return accurate_; }
  const Scene& Seen() const { return scene_; }

 private:
  // Over the whole spectrum a black body gives σ·T⁴/π (photons: 4·ζ(3)·k³·T³/(h³·c²)), as
  // the radiation temperature and the scene's whole-spectrum radiance take it. The program's
  // rounded radiation constants integrate to that within about 1e-7 only, a different amount
  // in each spectral variable: the integrals are scaled to it, so that a radiation temperature
  // reads back its own scene in every variable.
  Real WholeSpectrumCalibration() {
    constexpr Real reference = 1000;
    const Real integrated = BlackBody(reference);
    const Real closedForm = photon_ ? BlackBodyPhotonRadiance(reference)
                                    : StefanBoltzmann * FourthPower(reference) / Pi;
    return closedForm / integrated;
  }

  const ObjectMeasurement& measurement_;
  const Scene& scene_;
  bool photon_;
  std::vector<Real> points_;
  Real wholeSpectrum_ = 1;
  bool accurate_ = true;
};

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
                            measurement.Basis);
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
  signals.Least = share(TSceneShare::Background, scene.BackgroundK).Value +
                  share(TSceneShare::Path, scene.PathK).Value;
  signals.Hottest = share(TSceneShare::Source, HighestObjectTemperature).Value;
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

// A uniform detector reads the whole spectrum, through the detector's view calibrated to the
// closed forms of the radiation temperature; Newton's method from the reading.
ObjectTemperatureResult WholeSpectrumObjectTemperature(const ObjectMeasurement& measurement,
                                                       Progress* progress) {
  DetectorView view(measurement);
  const Reading& shown = measurement.Shown;
  ObjectSignals signals;
  signals.Reading = ReadingSignal(shown, [&](Real t) { return view.BlackBody(t); });
  signals.Least = view.Surroundings();
  signals.Hottest = view.Object(HighestObjectTemperature);
  ObjectTemperatureResult result = Resolve(signals, true, [&](Real objectSignal) {
    const Real guess = shown.Kind == TReadingKind::Temperature ? shown.Value : 0;
    const auto object = [&](Real t) { return ShareIntegral{view.Object(t), view.ObjectSlope(t)}; };
    const Solved solved = SolveRising(object, objectSignal, guess, 0, progress);
    return InBandValue{solved.Kelvin, solved.Settled};
  });
  result.Accurate = result.Accurate && view.Accurate();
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
  if (ResponsivityKindOf(measurement.Responsivity) == TResponsivityKind::Uniform)
    return WholeSpectrumObjectTemperature(measurement, progress);
  if (GreyScene(measurement.Seen) && SmoothBand(measurement.Responsivity))
    return GreyObjectTemperature(measurement, progress);
  return ObjectTemperatureThroughCurves(measurement, progress);
}

Real ApparentTemperature(const ObjectMeasurement& measurement, Real signal) {
  if (!(signal > 0)) return 0;
  if (SmoothBand(measurement.Responsivity)) {
    BandQuadrature quadrature(measurement.Responsivity, measurement.Band, measurement.Scale,
                              measurement.Basis);
    if (quadrature.Black(HighestObjectTemperature).Radiance < signal)
      return HighestObjectTemperature;
    return SolveBlackBodyInBand(quadrature, signal, nullptr).Value;
  }
  if (ResponsivityKindOf(measurement.Responsivity) == TResponsivityKind::Uniform) {
    DetectorView view(measurement);
    if (view.BlackBody(HighestObjectTemperature) < signal) return HighestObjectTemperature;
    const auto black = [&](Real t) {
      return ShareIntegral{view.BlackBody(t), view.BlackBodySlope(t)};
    };
    return SolveRising(black, signal, 0, 0, nullptr).Kelvin;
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
  DetectorView view(measurement);
  const Scene& scene = view.Seen();
  const Real tb = scene.BackgroundK;
  const Real tp = scene.PathK;
  // ∂S/∂Ts: how the scene's signal grows with the object's temperature.
  const Real rise = view.ObjectSlope(objectK);
  const Reading& shown = measurement.Shown;
  const Real readingRise =
      shown.Kind == TReadingKind::Temperature ? view.BlackBodySlope(shown.Value) : 1;
  Sensitivities s;
  s.Reading = readingRise / rise;
  s.Emissivity = -view.Signal([&](Real x) {
    return view.Transmittance(x) * (view.Planck(x, objectK) - view.Planck(x, tb));
  }) / rise;
  s.BackgroundK = -view.Signal([&](Real x) {
    return view.Transmittance(x) * (1 - view.Emissivity(x)) * view.PlanckSlope(x, tb);
  }) / rise;
  s.PathTransmittance = -view.Signal([&](Real x) {
    const Real epsilon = view.Emissivity(x);
    return epsilon * view.Planck(x, objectK) + (1 - epsilon) * view.Planck(x, tb) -
           view.Planck(x, tp);
  }) / rise;
  s.PathK = -view.Signal([&](Real x) {
    return (1 - view.Transmittance(x)) * view.PlanckSlope(x, tp);
  }) / rise;
  s.Accurate = view.Accurate();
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
  Real variance = 0;
  for (const auto& in : inputs) {
    if (!(in.uncertainty > 0)) continue;
    const Real contribution = std::fabs(in.sensitivity) * in.uncertainty;
    budget.Entries.push_back({in.input, in.uncertainty, in.sensitivity, contribution});
    variance += contribution * contribution;
  }
  budget.Combined = std::sqrt(variance);
  budget.Accurate = s.Accurate;
  return budget;
}

}  // namespace lumivar
