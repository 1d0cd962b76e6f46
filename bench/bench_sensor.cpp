// Cost of one sensor figure set (detector power, signal, noise, NETD from the exact derivative)
// against the in-band radiance temperature of the same scene through the same detector, side
// by side: the grey scene and the whole measurement equation (emissivity and path curves), a
// rectangular, a Gaussian and a measured band, a camera with grey optics, one with an optics
// curve inside the integral, and a radiometer that also integrates its surround. The figure
// set should stay within twice the radiance temperature's time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "model/SceneInBand.h"
#include "model/SensorSignal.h"

namespace {

using namespace lumivar;

constexpr auto WL = TSpectralScale::Wavelength;

std::shared_ptr<const TabulatedCurve> SampledCurve(double from, double to, double step,
                                                   double (*value)(double), CurveOutside outside) {
  auto curve = std::make_shared<TabulatedCurve>();
  curve->Outside = outside;
  for (double x = from; x <= to + 1e-9; x += step) {
    curve->X.push_back(x);
    curve->R.push_back(value(x));
  }
  return curve;
}

Scene GreyScene() {
  Scene scene;
  scene.SourceK = 310;
  scene.BackgroundK = 293.15L;
  scene.Emissivity.Grey = 0.9L;
  return scene;
}

// A paint's emissivity from 2 to 20 µm every 0.25 µm, the air's transmittance from 7 to 15 µm
// every 0.1 µm (made-up smooth curves sampled as measured ones are).
Scene WholeScene() {
  Scene scene = GreyScene();
  scene.Emissivity.Curve = SampledCurve(
      2, 20, 0.25, [](double x) { return 0.9 - 0.05 * std::cos(x); }, CurveOutside::HeldEnds);
  scene.PathTransmittance.Curve = SampledCurve(
      7, 15, 0.1, [](double x) { return 0.85 - 0.1 * std::sin(2 * x); }, CurveOutside::HeldEnds);
  scene.PathK = 288;
  return scene;
}

const ResponsivityModel Rectangular = RectangularResponsivity{8, 14};
const ResponsivityModel Gaussian = GaussianResponsivity(11, 6);
// A camera curve from 7.5 to 14.5 µm every 0.05 µm.
const ResponsivityModel Measured = TabulatedResponsivity{SampledCurve(
    7.5, 14.5, 0.05,
    [](double x) { return std::sin(3.14159265358979 * (x - 7.5) / 7) * (0.7 + 0.03 * x); },
    CurveOutside::Zero)};
// A germanium window's transmittance from 2 to 16 µm every 0.2 µm.
const std::shared_ptr<const TabulatedCurve> Window = SampledCurve(
    2, 16, 0.2, [](double x) { return 0.92 - 0.002 * (x - 9) * (x - 9); }, CurveOutside::HeldEnds);

SensorModel DetectivityCamera() {
  SensorModel sensor;
  sensor.FNumber = 1;
  sensor.DetectorSide = 17e-6L;
  sensor.GreyTransmittance = 0.85L;
  sensor.ChargeRate = 1.5L / ElementaryCharge;
  sensor.Readout = TSensorReadout::Gain;
  sensor.Gain = 1e7L;
  sensor.Detectivity = 2e7L;
  sensor.Bandwidth = 60;
  return sensor;
}

SensorModel Radiometer() {
  SensorModel sensor = DetectivityCamera();
  sensor.Optics = TSensorOptics::Radiometer;
  sensor.ApertureArea = 7.8e-3L;
  sensor.FieldOfView = 1e-4L;
  sensor.FillFactor = 0.01L;
  return sensor;
}

void InBandTemperature(benchmark::State& state, const Scene& scene, const ResponsivityModel& band) {
  const SpectralBand limits = InBandLimits(band);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        SceneInBandRadianceTemperature(scene, band, limits, WL, TResponsivityBasis::Energy));
}

void SensorFigureSet(benchmark::State& state, const Scene& scene, const ResponsivityModel& band,
                     const SensorModel& sensor,
                     std::shared_ptr<const TabulatedCurve> optics = nullptr) {
  const SpectralBand limits = SensorBand(band, WL);
  const bool surround = sensor.Optics == TSensorOptics::Radiometer && sensor.FillFactor < 1;
  for (auto _ : state) {
    SensorQuadrature quadrature(scene, band, limits, WL, TResponsivityBasis::Energy, optics);
    benchmark::DoNotOptimize(SensorFiguresOf(sensor, quadrature.At(scene.SourceK, surround)));
  }
}

#define SIDE_BY_SIDE(name, scene, band)                                       \
  void BM_InBandTemperature##name(benchmark::State& state) {                  \
    InBandTemperature(state, scene(), band);                                  \
  }                                                                           \
  BENCHMARK(BM_InBandTemperature##name)->Unit(benchmark::kMicrosecond);       \
  void BM_SensorCamera##name(benchmark::State& state) {                       \
    SensorFigureSet(state, scene(), band, DetectivityCamera());               \
  }                                                                           \
  BENCHMARK(BM_SensorCamera##name)->Unit(benchmark::kMicrosecond);            \
  void BM_SensorCameraOpticsCurve##name(benchmark::State& state) {            \
    SensorFigureSet(state, scene(), band, DetectivityCamera(), Window);       \
  }                                                                           \
  BENCHMARK(BM_SensorCameraOpticsCurve##name)->Unit(benchmark::kMicrosecond); \
  void BM_SensorRadiometer##name(benchmark::State& state) {                   \
    SensorFigureSet(state, scene(), band, Radiometer());                      \
  }                                                                           \
  BENCHMARK(BM_SensorRadiometer##name)->Unit(benchmark::kMicrosecond);

SIDE_BY_SIDE(Grey8to14, GreyScene, Rectangular)
SIDE_BY_SIDE(Whole8to14, WholeScene, Rectangular)
SIDE_BY_SIDE(GreyGauss11, GreyScene, Gaussian)
SIDE_BY_SIDE(WholeGauss11, WholeScene, Gaussian)
SIDE_BY_SIDE(GreyMeasured, GreyScene, Measured)
SIDE_BY_SIDE(WholeMeasured, WholeScene, Measured)

}  // namespace
