/*
 * Computes what a sensor delivers from a scene. At construction, SensorQuadrature picks one of two
 * integrators: the grey band quadrature, used when the scene is grey with no path, there is no
 * optics curve and the band is rectangular or Gaussian, or else the full scene quadrature. At then
 * integrates the source's share at each requested temperature. The background, path and surround
 * shares are cached after their first evaluation, so the same object does not see later changes to
 * those temperatures. SensorFiguresOf turns the radiances into power, read-out signal, noise, SNR,
 * NETD and irradiance.
 */
#include "model/SensorSignal.h"

#include <cmath>
#include <utility>

namespace lumivar {

namespace {

bool SmoothBand(const ResponsivityModel& responsivity) {
  const TResponsivityKind kind = ResponsivityKindOf(responsivity);
  return kind == TResponsivityKind::Rectangular || kind == TResponsivityKind::Gaussian;
}

// ∫ R·Lb(x, t) dx and its derivative by t; 0 at 0 K.
ShareIntegral BlackShare(BandQuadrature& quadrature, Real t) {
  // The negated test also catches NaN, which, like 0 K and below, yields a zero value and slope
  // marked accurate.
  if (!(t > 0)) return {};
  const BandIntegrals black = quadrature.Black(t);
  // dF/dT = dF/du · du/dT with u = 1/T.
  return {black.Radiance, -black.ByInverseT / (t * t), black.Accurate};
}

}  // namespace

SensorQuadrature::SensorQuadrature(const Scene& scene, const ResponsivityModel& responsivity,
                                   SpectralBand band, TSpectralScale scale,
                                   TResponsivityBasis basis,
                                   std::shared_ptr<const TabulatedCurve> optics)
    : scene_(scene) {
  // All three conditions must hold to use the grey integrator: any optics curve, path, non-grey
  // factor or other band shape needs the scene's pieces.
  if (!optics && scene.IsGreyWithoutPath() && SmoothBand(responsivity))
    grey_.emplace(responsivity, band, scale, basis, scene.Physics());
  else
    quadrature_.emplace(scene, responsivity, band, scale, basis, std::move(optics));
}

SensorRadiances SensorQuadrature::GreyAt(Real sourceK, bool surround) {
  const Real emissivity = scene_.Emissivity.Grey;
  const ShareIntegral source = BlackShare(*grey_, sourceK);
  // The background's temperature is fixed over a sweep, so its integral is taken on the first call
  // only and reused after.
  if (!fixedDone_) {
    background_ = BlackShare(*grey_, scene_.BackgroundK);
    fixedDone_ = true;
  }
  SensorRadiances radiances;
  // The grey integrator returns bare black-body integrals, so ε and 1 − ε are applied here; only
  // the source's term grows with Ts.
  radiances.Scene = emissivity * source.Value + (1 - emissivity) * background_.Value;
  radiances.BySourceK = emissivity * source.ByT;
  radiances.Accurate = source.Accurate && background_.Accurate;
  if (surround) radiances.Surround = background_.Value;
  return radiances;
}

SensorRadiances SensorQuadrature::At(Real sourceK, bool surround) {
  if (grey_) return GreyAt(sourceK, surround);
  // The source first: its pass refines the pieces where the signal lies, and the other shares
  // start from those.
  SceneQuadrature& quadrature = *quadrature_;
  const ShareIntegral source = quadrature.Share(TSceneShare::Source, sourceK);
  if (!fixedDone_) {
    // Integrated once at the scene's own background and path temperatures and reused for every
    // later source temperature.
    background_ = quadrature.Share(TSceneShare::Background, scene_.BackgroundK);
    path_ = quadrature.Share(TSceneShare::Path, scene_.PathK);
    fixedDone_ = true;
  }
  SensorRadiances radiances;
  // The scene quadrature's shares already carry their factors (τ·ε, τ·(1 − ε), 1 − τ), so they add
  // without weights.
  radiances.Scene = source.Value + background_.Value + path_.Value;
  radiances.BySourceK = source.ByT;
  radiances.Accurate = source.Accurate && background_.Accurate && path_.Accurate;
  if (!surround) return radiances;
  // A black body at the background's temperature behind the path: the source's and the
  // background's shares (τ·ε + τ·(1 − ε) = τ) both at that temperature, and the path's emission.
  if (!surroundDone_) {
    surround_ = quadrature.Share(TSceneShare::Source, scene_.BackgroundK);
    surroundDone_ = true;
  }
  radiances.Surround = surround_.Value + background_.Value + path_.Value;
  radiances.Accurate = radiances.Accurate && surround_.Accurate;
  return radiances;
}

SpectralBand SensorBand(const ResponsivityModel& responsivity, TSpectralScale scale) {
  // A rectangle returns its band exactly as entered, not the limits the general routine would
  // compute.
  if (const auto* rectangle = std::get_if<RectangularResponsivity>(&responsivity))
    return rectangle->Band();
  if (ResponsivityKindOf(responsivity) == TResponsivityKind::Uniform) return WholeSpectrum(scale);
  return InBandLimits(responsivity);
}

Real SensorThroughput(const SensorModel& sensor) {
  if (sensor.Optics == TSensorOptics::Radiometer)
    return sensor.GreyTransmittance * sensor.ApertureArea * sensor.FieldOfView;
  const Real side = sensor.DetectorSide;
  // For example, a 10 µm side at N = 1 gives π·1e-10 / 5 ≈ 6.3e-11 m², times the grey
  // transmittance.
  return sensor.GreyTransmittance * Pi * (side * side) /
         (1 + 4 * (sensor.FNumber * sensor.FNumber));
}

namespace {

// The read-out's signal per electron per second of the detector: G·q volts, t electrons, or q
// amperes.
Real SignalPerChargeRate(const SensorModel& sensor) {
  switch (sensor.Readout) {
    case TSensorReadout::Gain:
      return sensor.Gain * sensor.Charge;
    case TSensorReadout::Integration:
      return sensor.IntegrationTime;
    case TSensorReadout::Current:
      // The current read-out falls through to q after the switch.
      break;
  }
  return sensor.Charge;
}

Real IrradianceArea(const SensorModel& sensor) {
  return sensor.Optics == TSensorOptics::Radiometer ? sensor.ApertureArea
                                                    : sensor.DetectorSide * sensor.DetectorSide;
}

}  // namespace

SensorFigures SensorFiguresOf(const SensorModel& sensor, const SensorRadiances& radiances) {
  const bool radiometer = sensor.Optics == TSensorOptics::Radiometer;
  const Real f = radiometer ? sensor.FillFactor : 1;
  const Real throughput = SensorThroughput(sensor);
  // The surround only where the source leaves part of the field to it: f = 1 needs no Lsur.
  const Real seen = f == 1 ? radiances.Scene : f * radiances.Scene + (1 - f) * radiances.Surround;
  const Real signalPerPower = sensor.ChargeRate * SignalPerChargeRate(sensor);

  SensorFigures figures;
  figures.Accurate = radiances.Accurate;
  figures.Power = throughput * seen;
  figures.Signal = signalPerPower * figures.Power;
  if (sensor.Noise == TSensorNoise::Detectivity) {
    // NEP = √(d²·Δf) / D*, with √(d²) taken as d.
    figures.Nep = sensor.DetectorSide * std::sqrt(sensor.Bandwidth) / sensor.Detectivity;
    figures.Noise = signalPerPower * figures.Nep;
  } else {
    const Real t = sensor.IntegrationTime;
    // The signal serves as its own shot-noise variance; the dark charge i_d·t and the read noise
    // squared add to it before the root.
    figures.Noise =
        std::sqrt(figures.Signal + sensor.DarkCurrent * t + sensor.ReadNoise * sensor.ReadNoise);
  }
  figures.SignalToNoise = figures.Noise > 0 ? figures.Signal / figures.Noise : InfiniteValue;
  // Only the fraction f that the source fills grows with Ts; the surround does not depend on it.
  const Real signalBySourceK = signalPerPower * throughput * f * radiances.BySourceK;
  // A slope of zero or below gives InfiniteValue rather than a negative or undefined NETD.
  figures.Netd = signalBySourceK > 0 ? figures.Noise / signalBySourceK : InfiniteValue;
  figures.Irradiance = figures.Power / IrradianceArea(sensor);
  return figures;
}

}  // namespace lumivar
