// Cost of the object temperature from a reading: the solve alone, with its uncertainty budget,
// and the whole output (the solve, the budget and the table of twenty assumed emissivities)
// for an 8–14 µm camera through a grey path; the solve also with a photon-counting Gaussian
// detector, a measured camera curve, and an emissivity and a transmittance curve; the solve and
// the whole output with the largest curve a file may hold.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "calc/ComputeObjectTemperature.h"
#include "calc/ResponsivityFile.h"
#include "model/InBand.h"
#include "model/ObjectTemperature.h"

namespace {

using namespace lumivar;

ObjectMeasurement Camera() {
  ObjectMeasurement measurement;
  measurement.Seen.BackgroundK = 293.15L;
  measurement.Seen.Emissivity.Grey = 0.93L;
  measurement.Seen.PathTransmittance.Grey = 0.85L;
  measurement.Seen.PathK = 288;
  const RectangularResponsivity band{8, 14};
  measurement.Responsivity = band;
  measurement.Band = band.Band();
  measurement.Shown = {TReadingKind::Temperature, 295};
  return measurement;
}

void Solve(benchmark::State& state, const ObjectMeasurement& measurement) {
  for (auto _ : state) benchmark::DoNotOptimize(SolveObjectTemperature(measurement).Kelvin);
}

void BM_ObjectTemperatureSolve(benchmark::State& state) { Solve(state, Camera()); }
BENCHMARK(BM_ObjectTemperatureSolve)->Unit(benchmark::kMicrosecond);

void BM_ObjectTemperaturePhotonGauss(benchmark::State& state) {
  ObjectMeasurement measurement = Camera();
  const GaussianResponsivity band(3.9L, 0.3L);
  measurement.Responsivity = band;
  measurement.Band = band.Band();
  measurement.Basis = TResponsivityBasis::Photon;
  measurement.Shown = {TReadingKind::Temperature, 650};
  Solve(state, measurement);
}
BENCHMARK(BM_ObjectTemperaturePhotonGauss)->Unit(benchmark::kMicrosecond);

// Made-up curves sampled as measured ones are (in µm, ends held).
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

void BM_ObjectTemperatureMeasuredCamera(benchmark::State& state) {
  ObjectMeasurement measurement = Camera();
  const TabulatedResponsivity camera{SampledCurve(
      7.5, 14.5, 0.05, [](double x) { return std::sin(3.14159265358979 * (x - 7.5) / 7); },
      CurveOutside::Zero)};
  measurement.Responsivity = camera;
  measurement.Band = camera.Band();
  Solve(state, measurement);
}
BENCHMARK(BM_ObjectTemperatureMeasuredCamera)->Unit(benchmark::kMicrosecond);

void BM_ObjectTemperatureThroughCurves(benchmark::State& state) {
  ObjectMeasurement measurement = Camera();
  measurement.Seen.Emissivity.Curve = SampledCurve(
      2, 20, 0.25, [](double x) { return 0.9 - 0.05 * std::cos(x); }, CurveOutside::HeldEnds);
  measurement.Seen.PathTransmittance.Curve = SampledCurve(
      7, 15, 0.1, [](double x) { return 0.85 - 0.1 * std::sin(2 * x); }, CurveOutside::HeldEnds);
  Solve(state, measurement);
}
BENCHMARK(BM_ObjectTemperatureThroughCurves)->Unit(benchmark::kMicrosecond);

// The largest curve a file may hold: 99 999 samples of a camera from 2 to 20 µm.
std::shared_ptr<const ResponsivityFile> LargestCameraFile() {
  auto file = std::make_shared<ResponsivityFile>();
  file->Path = "camera.csv";
  constexpr int Samples = 99999;
  for (int i = 0; i < Samples; ++i) {
    const double x = 2 + 18.0 * i / (Samples - 1);
    file->Spectral.push_back(x);
    file->Responsivity.push_back(std::exp(-(x - 10) * (x - 10) / 16));
  }
  return file;
}

// The solve alone (output 0), and the whole output (the solve, its budget and the twenty assumed
// emissivities, each with its budget) again for one curve (1) and for a curve read afresh
// (2), in wavelength and in frequency.
void BM_ObjectTemperatureLargestCurve(benchmark::State& state) {
  const auto scale = static_cast<TSpectralScale>(state.range(0));
  ObjectTemperatureInputs inputs;
  inputs.Spectral.SpectralScale = scale;
  inputs.Spectral.Source.Emissivity = 0.95L;
  inputs.Spectral.Responsivity.Kind = TResponsivityKind::Tabulated;
  inputs.Spectral.Responsivity.UseFile(LargestCameraFile(), scale);
  inputs.Reading = {TReadingKind::Temperature, 300, 1, 0.02L, 2, 0.02L, 1};
  if (state.range(1) == 0) {
    ObjectMeasurement measurement;
    measurement.Seen = inputs.Spectral.Source.Scene(scale);
    measurement.Responsivity = inputs.Spectral.Responsivity.Model();
    measurement.Band = InBandLimits(measurement.Responsivity);
    measurement.Scale = scale;
    measurement.Shown = {TReadingKind::Temperature, 300};
    Solve(state, measurement);
    return;
  }
  // cold: a curve read afresh each time, so that nothing of the last run's quadrature serves.
  const bool cold = state.range(1) == 2;
  const std::shared_ptr<const ResponsivityFile> file = LargestCameraFile();
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      inputs.Spectral.Responsivity.UseFile(std::make_shared<ResponsivityFile>(*file), scale);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(ComputeObjectTemperature(inputs).Result.Count());
  }
}
BENCHMARK(BM_ObjectTemperatureLargestCurve)
    ->ArgNames({"scale", "output"})
    ->Args({0, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({2, 1})
    ->Args({0, 2})
    ->Args({2, 2})
    ->Unit(benchmark::kMillisecond);

void BM_ObjectTemperatureBudget(benchmark::State& state) {
  const ObjectMeasurement measurement = Camera();
  const Real ts = SolveObjectTemperature(measurement).Kelvin;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        ObjectTemperatureBudget(measurement, ts, {1, 0.02L, 2, 0.02L, 1}).Combined);
}
BENCHMARK(BM_ObjectTemperatureBudget)->Unit(benchmark::kMicrosecond);

void BM_ObjectTemperatureOutput(benchmark::State& state) {
  ObjectTemperatureInputs inputs;
  SourceInputs& source = inputs.Spectral.Source;
  source.Emissivity = 0.93L;
  source.BackgroundTemperature = 293.15L;
  source.PathTransmittance = 0.85L;
  source.PathTemperature = 288;
  inputs.Spectral.Responsivity.Kind = TResponsivityKind::Rectangular;
  inputs.Spectral.Responsivity.RectMean = 11;
  inputs.Spectral.Responsivity.RectWidth = 6;
  inputs.Reading = {TReadingKind::Temperature, 295, 1, 0.02L, 2, 0.02L, 1};
  for (auto _ : state) benchmark::DoNotOptimize(ComputeObjectTemperature(inputs).Result.Count());
}
BENCHMARK(BM_ObjectTemperatureOutput)->Unit(benchmark::kMillisecond);

}  // namespace
