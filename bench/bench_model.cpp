// Cost of the radiometric model's hot paths: a Planck value (one per table point and one per
// integrator node), a radiance temperature per table point, and the in-band integral and
// temperature solve. The window link shows nothing, so only the model is measured.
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

template <SpectralFunction Planck>
void PlanckValue(benchmark::State& state, Real from, Real to) {
  const auto points = SpectralPoints(from, to);
  CalcState.PlanckT = 300;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Planck(points[i]));
    i = i + 1 == points.size() ? 0 : i + 1;
  }
}

void BM_PlanckWL(benchmark::State& state) { PlanckValue<SpectralRadianceWL>(state, 1, 40); }
void BM_PlanckWN(benchmark::State& state) { PlanckValue<SpectralRadianceWN>(state, 250, 10000); }
void BM_PlanckFR(benchmark::State& state) { PlanckValue<SpectralRadianceFR>(state, 7.5L, 300); }
BENCHMARK(BM_PlanckWL);
BENCHMARK(BM_PlanckWN);
BENCHMARK(BM_PlanckFR);

TFixedWindowLink& BenchLink(TResponsivityKind kind) {
  static TFixedWindowLink link;
  link.Spectral = TSpectralScale::Wavelength;
  link.Temperature = TTemperatureScale::Kelvin;
  link.Responsivity = kind;
  SetWindowLink(&link);
  return link;
}

// A grey source before a warm background: the mixture case, two Planck values and a logarithm.
void BM_RadianceTemperatureAt(benchmark::State& state) {
  BenchLink(TResponsivityKind::Uniform);
  CalcState.PlanckFunc = SpectralRadianceWL;
  CalcState.Emissivity = 0.9L;
  const auto points = SpectralPoints(1, 40);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RadianceTemperatureAt(points[i], 1000, 300));
    i = i + 1 == points.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_RadianceTemperatureAt);

// The single-temperature inversion (black background).
void BM_RadianceTemperatureAtSingle(benchmark::State& state) {
  BenchLink(TResponsivityKind::Uniform);
  CalcState.PlanckFunc = SpectralRadianceWL;
  CalcState.Emissivity = 0.9L;
  const auto points = SpectralPoints(1, 40);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RadianceTemperatureAt(points[i], 1000, 0));
    i = i + 1 == points.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_RadianceTemperatureAtSingle);

void RectangularBand(Real ts, Real tbg, Real emissivity) {
  BenchLink(TResponsivityKind::Rectangular);
  CalcState.PlanckFunc = SpectralRadianceWL;
  CalcState.RespFunc = ResponsivityRect;
  CalcState.TSourceK = ts;
  CalcState.TBackgroundK = tbg;
  CalcState.Emissivity = emissivity;
  CalcState.BandFrom = 8;
  CalcState.BandTo = 14;
}

void GaussianBand(Real ts, Real tbg, Real emissivity) {
  BenchLink(TResponsivityKind::Gaussian);
  CalcState.PlanckFunc = SpectralRadianceWL;
  CalcState.RespFunc = ResponsivityGauss;
  CalcState.TSourceK = ts;
  CalcState.TBackgroundK = tbg;
  CalcState.Emissivity = emissivity;
  CalcState.GaussMean = 10;
  CalcState.GaussFWHM = 2;
  ResponsivityGauss(10);
  ApplyBandLimits(true);
}

void BM_InBandRadiance8to14(benchmark::State& state) {
  RectangularBand(300, 0, 1);
  for (auto _ : state) benchmark::DoNotOptimize(InBandRadiance());
}
BENCHMARK(BM_InBandRadiance8to14)->Unit(benchmark::kMicrosecond);

// Solves the in-band temperature of the band the caller has set up, once per iteration.
void SolveInBandTemperature(benchmark::State& state) {
  Real kelvin = 0;
  for (auto _ : state) {
    InBandRadianceTemperature(kelvin);
    benchmark::DoNotOptimize(kelvin);
  }
}

void BM_InBandRadianceTemperature8to14(benchmark::State& state) {
  RectangularBand(400, 300, 0.5L);
  SolveInBandTemperature(state);
}
BENCHMARK(BM_InBandRadianceTemperature8to14)->Unit(benchmark::kMicrosecond);

void BM_InBandRadianceTemperatureGauss10(benchmark::State& state) {
  GaussianBand(400, 300, 0.5L);
  SolveInBandTemperature(state);
}
BENCHMARK(BM_InBandRadianceTemperatureGauss10)->Unit(benchmark::kMicrosecond);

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
