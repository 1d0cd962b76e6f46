// Cost of the object temperature from a reading: the solve alone, with its uncertainty budget,
// and the whole output (the solve, the budget and the table of twenty assumed emissivities)
// for an 8–14 µm camera through a grey path.
#include <benchmark/benchmark.h>

#include "calc/ComputeObjectTemperature.h"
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

void BM_ObjectTemperatureSolve(benchmark::State& state) {
  const ObjectMeasurement measurement = Camera();
  for (auto _ : state) benchmark::DoNotOptimize(SolveObjectTemperature(measurement).Kelvin);
}
BENCHMARK(BM_ObjectTemperatureSolve)->Unit(benchmark::kMicrosecond);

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
