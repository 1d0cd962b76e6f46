// Cost of the in-band radiance temperature through the whole measurement equation (an
// emissivity curve, a path with a transmittance curve and its own emission) against the grey
// source before a black background, for the same 8–14 µm band, a Gaussian one and a measured
// camera curve, per watt and per photon: the whole equation should stay within twice the grey
// scene's time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/Common.h"
#include "model/SceneInBand.h"

namespace {

using namespace lumivar;

constexpr auto WL = TSpectralScale::Wavelength;

// Made-up smooth curves sampled as measured ones are: a paint's emissivity from 2 to 20 µm
// every 0.25 µm, the air's transmittance from 7 to 15 µm every 0.1 µm.
std::shared_ptr<const TabulatedCurve> SampledCurve(double from, double to, double step,
                                                   double (*value)(double)) {
  auto curve = std::make_shared<TabulatedCurve>();
  curve->Outside = CurveOutside::HeldEnds;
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

Scene WholeScene() {
  Scene scene = GreyScene();
  scene.Emissivity.Curve =
      SampledCurve(2, 20, 0.25, [](double x) { return 0.9 - 0.05 * std::cos(x); });
  scene.PathTransmittance.Curve =
      SampledCurve(7, 15, 0.1, [](double x) { return 0.85 - 0.1 * std::sin(2 * x); });
  scene.PathK = 288;
  return scene;
}

const ResponsivityModel Rectangular = RectangularResponsivity{8, 14};
const ResponsivityModel Gaussian = GaussianResponsivity(11, 6);
// A made-up camera curve from 7.5 to 14.5 µm every 0.05 µm, rising and falling smoothly.
const ResponsivityModel Measured = [] {
  auto curve = std::make_shared<TabulatedCurve>();
  for (int i = 0; i <= 140; ++i) {
    const double x = 7.5 + 0.05 * i;
    curve->X.push_back(x);
    curve->R.push_back(std::sin(3.14159265358979 * (x - 7.5) / 7) * (0.7 + 0.03 * x));
  }
  return TabulatedResponsivity{curve};
}();

void Solve(benchmark::State& state, const Scene& scene, const ResponsivityModel& band,
           TResponsivityBasis basis) {
  const SpectralBand limits = InBandLimits(band);
  for (auto _ : state)
    benchmark::DoNotOptimize(SceneInBandRadianceTemperature(scene, band, limits, WL, basis));
}

void BM_SceneGrey8to14(benchmark::State& state) {
  Solve(state, GreyScene(), Rectangular, TResponsivityBasis::Energy);
}
BENCHMARK(BM_SceneGrey8to14)->Unit(benchmark::kMicrosecond);

void BM_SceneWhole8to14(benchmark::State& state) {
  Solve(state, WholeScene(), Rectangular, TResponsivityBasis::Energy);
}
BENCHMARK(BM_SceneWhole8to14)->Unit(benchmark::kMicrosecond);

void BM_SceneWhole8to14Photon(benchmark::State& state) {
  Solve(state, WholeScene(), Rectangular, TResponsivityBasis::Photon);
}
BENCHMARK(BM_SceneWhole8to14Photon)->Unit(benchmark::kMicrosecond);

void BM_SceneWholeGauss11Photon(benchmark::State& state) {
  Solve(state, WholeScene(), Gaussian, TResponsivityBasis::Photon);
}
BENCHMARK(BM_SceneWholeGauss11Photon)->Unit(benchmark::kMicrosecond);

void BM_SceneGreyMeasured(benchmark::State& state) {
  Solve(state, GreyScene(), Measured, TResponsivityBasis::Energy);
}
BENCHMARK(BM_SceneGreyMeasured)->Unit(benchmark::kMicrosecond);

void BM_SceneWholeMeasured(benchmark::State& state) {
  Solve(state, WholeScene(), Measured, TResponsivityBasis::Energy);
}
BENCHMARK(BM_SceneWholeMeasured)->Unit(benchmark::kMicrosecond);

void BM_SceneWholeMeasuredPhoton(benchmark::State& state) {
  Solve(state, WholeScene(), Measured, TResponsivityBasis::Photon);
}
BENCHMARK(BM_SceneWholeMeasuredPhoton)->Unit(benchmark::kMicrosecond);

// The signal alone, the part of the solve that the scene's curves make dearer.
void BM_SceneWholeSignal8to14(benchmark::State& state) {
  const Scene scene = WholeScene();
  const SpectralBand limits = InBandLimits(Rectangular);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        SceneInBandRadiance(scene, Rectangular, limits, WL, TQuantity::Energy));
}
BENCHMARK(BM_SceneWholeSignal8to14)->Unit(benchmark::kMicrosecond);

void BM_SceneGreyGauss11(benchmark::State& state) {
  Solve(state, GreyScene(), Gaussian, TResponsivityBasis::Energy);
}
BENCHMARK(BM_SceneGreyGauss11)->Unit(benchmark::kMicrosecond);

void BM_SceneWholeGauss11(benchmark::State& state) {
  Solve(state, WholeScene(), Gaussian, TResponsivityBasis::Energy);
}
BENCHMARK(BM_SceneWholeGauss11)->Unit(benchmark::kMicrosecond);

}  // namespace
