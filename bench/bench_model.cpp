// Cost of the radiometric model's hot paths: a Planck value (one per table point and one per
// integrator node), a radiance temperature per table point, and the in-band integral and
// temperature solve, with no progress receiver, so only the model is measured.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/Common.h"

namespace {

using namespace lumivar;

// Points spread over a typical thermal spectrum, so that no single exponent is measured.
std::vector<Real> SpectralPoints(Real from, Real to) {
  std::vector<Real> points;
  for (int k = 0; k < 200; ++k) points.push_back(from + (to - from) * k / 199);
  return points;
}

template <Real (*Planck)(Real, Real, const RadiationConstants&)>
void PlanckValue(benchmark::State& state, Real from, Real to) {
  const auto points = SpectralPoints(from, to);
  // A temperature the compiler cannot fold into the call: a literal 300 made each call build
  // the constant on the stack and doubled the measured time.
  Real t = 300;
  benchmark::DoNotOptimize(t);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Planck(points[i], t, Codata2006));
    i = i + 1 == points.size() ? 0 : i + 1;
  }
}

void BM_PlanckWL(benchmark::State& state) { PlanckValue<SpectralRadianceWL>(state, 1, 40); }
void BM_PlanckWN(benchmark::State& state) { PlanckValue<SpectralRadianceWN>(state, 250, 10000); }
void BM_PlanckFR(benchmark::State& state) { PlanckValue<SpectralRadianceFR>(state, 7.5L, 300); }
BENCHMARK(BM_PlanckWL);
BENCHMARK(BM_PlanckWN);
BENCHMARK(BM_PlanckFR);

constexpr auto WL = TSpectralScale::Wavelength;

// A grey source before a warm background: the mixture case, two Planck values and a logarithm.
void BM_RadianceTemperatureAt(benchmark::State& state) {
  const auto points = SpectralPoints(1, 40);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RadianceTemperatureAt(WL, points[i], 1000, 300, 0.9L));
    i = i + 1 == points.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_RadianceTemperatureAt);

// The single-temperature inversion (black background).
void BM_RadianceTemperatureAtSingle(benchmark::State& state) {
  const auto points = SpectralPoints(1, 40);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RadianceTemperatureAt(WL, points[i], 1000, 0, 0.9L));
    i = i + 1 == points.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_RadianceTemperatureAtSingle);

const ResponsivityModel RectangularBand = RectangularResponsivity{8, 14};
const ResponsivityModel GaussianBand = GaussianResponsivity(10, 2);

void BM_InBandRadiance8to14(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(InBandRadiance(300, 0, 1, RectangularBand, WL));
}
BENCHMARK(BM_InBandRadiance8to14)->Unit(benchmark::kMicrosecond);

// Solves the in-band temperature of a grey source at 400 K before a background at 300 K, once
// per iteration.
void SolveInBandTemperature(benchmark::State& state, const ResponsivityModel& band) {
  for (auto _ : state)
    benchmark::DoNotOptimize(InBandRadianceTemperature(400, 300, 0.5L, band, WL));
}

void BM_InBandRadianceTemperature8to14(benchmark::State& state) {
  SolveInBandTemperature(state, RectangularBand);
}
BENCHMARK(BM_InBandRadianceTemperature8to14)->Unit(benchmark::kMicrosecond);

void BM_InBandRadianceTemperatureGauss10(benchmark::State& state) {
  SolveInBandTemperature(state, GaussianBand);
}
BENCHMARK(BM_InBandRadianceTemperatureGauss10)->Unit(benchmark::kMicrosecond);

// The same solve on two threads at once, each with its own scene: the model shares no state,
// so on two free cores each solve takes about the time of one alone (the real time shown is
// per solve and thread).
void BM_InBandRadianceTemperatureGauss10TwoThreads(benchmark::State& state) {
  const Real sourceK = state.thread_index() == 0 ? 400 : 1000;
  for (auto _ : state)
    benchmark::DoNotOptimize(InBandRadianceTemperature(sourceK, 300, 0.5L, GaussianBand, WL));
}
BENCHMARK(BM_InBandRadianceTemperatureGauss10TwoThreads)
    ->Threads(2)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// One irradiance profile point.
void BM_PointToDiscViewFactor(benchmark::State& state) {
  const auto offsets = SpectralPoints(0, 50);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PointToDiscViewFactor(10, 100, offsets[i]));
    i = i + 1 == offsets.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_PointToDiscViewFactor);

}  // namespace
