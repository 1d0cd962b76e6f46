// Cost of the two-colour (ratio) temperature beside the single-band object temperature of the
// same scene (0.9 and 1.05 µm bands on a grey body before a 600 K background through a path
// at 800 K): one ratio solve reads two channels and solves their ratio, and should cost at most
// about three single-band solves. Also the scene through curves (a measured channel and an
// emissivity curve), and the whole output with its budget and table of twenty-one k values.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "calc/ComputeRatioTemperature.h"
#include "model/ObjectTemperature.h"
#include "model/RatioTemperature.h"

namespace {

using namespace lumivar;

RatioMeasurement Pyrometer() {
  RatioMeasurement m;
  m.Seen.BackgroundK = 600;
  m.Seen.Emissivity.Grey = 0.6L;
  m.Seen.PathTransmittance.Grey = 0.9L;
  m.Seen.PathK = 800;
  const RectangularResponsivity near{0.85L, 0.95L};
  const RectangularResponsivity far{1.0L, 1.1L};
  m.Channels = {RatioChannel{near, near.Band(), TResponsivityBasis::Energy},
                RatioChannel{far, far.Band(), TResponsivityBasis::Energy}};
  m.Shown = {TRatioReadingKind::Temperatures, 1146.8L, 1138.4L};
  return m;
}

// Made-up curves sampled as measured ones are (in µm).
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

RatioMeasurement PyrometerThroughCurves() {
  RatioMeasurement m = Pyrometer();
  const TabulatedResponsivity measured{SampledCurve(
      0.8, 1.0, 0.005, [](double x) { return std::sin(3.14159265358979 * (x - 0.8) / 0.2); },
      CurveOutside::Zero)};
  m.Channels[0] = {measured, measured.Band(), TResponsivityBasis::Energy};
  m.Seen.Emissivity.Curve = SampledCurve(
      0.7, 1.2, 0.01, [](double x) { return 0.6 - 0.2 * (x - 0.7); }, CurveOutside::HeldEnds);
  return m;
}

void BM_RatioTemperatureSolve(benchmark::State& state) {
  const RatioMeasurement m = Pyrometer();
  for (auto _ : state) benchmark::DoNotOptimize(SolveRatioTemperature(m).Kelvin);
}
BENCHMARK(BM_RatioTemperatureSolve)->Unit(benchmark::kMicrosecond);

// The peer: channel 1 alone, read as a single-band object temperature of the same scene.
void BM_ObjectTemperatureOfTheSameScene(benchmark::State& state) {
  const RatioMeasurement m = Pyrometer();
  const ObjectMeasurement single =
      ChannelMeasurement(m, 0, {TReadingKind::Temperature, m.Shown.First});
  for (auto _ : state) benchmark::DoNotOptimize(SolveObjectTemperature(single).Kelvin);
}
BENCHMARK(BM_ObjectTemperatureOfTheSameScene)->Unit(benchmark::kMicrosecond);

void BM_RatioTemperatureThroughCurves(benchmark::State& state) {
  const RatioMeasurement m = PyrometerThroughCurves();
  for (auto _ : state) benchmark::DoNotOptimize(SolveRatioTemperature(m).Kelvin);
}
BENCHMARK(BM_RatioTemperatureThroughCurves)->Unit(benchmark::kMicrosecond);

void BM_ObjectTemperatureThroughTheSameCurves(benchmark::State& state) {
  const RatioMeasurement m = PyrometerThroughCurves();
  const ObjectMeasurement single =
      ChannelMeasurement(m, 0, {TReadingKind::Temperature, m.Shown.First});
  for (auto _ : state) benchmark::DoNotOptimize(SolveObjectTemperature(single).Kelvin);
}
BENCHMARK(BM_ObjectTemperatureThroughTheSameCurves)->Unit(benchmark::kMicrosecond);

void BM_RatioTemperatureOutput(benchmark::State& state) {
  RatioInputs inputs;
  inputs.Source.Emissivity = 0.6L;
  inputs.Source.BackgroundTemperature = 600;
  inputs.Source.PathTransmittance = 0.9L;
  inputs.Source.PathTemperature = 800;
  for (int i = 0; i < 2; ++i) {
    inputs.Channels[i].Kind = TResponsivityKind::Rectangular;
    inputs.Channels[i].RectMean = i == 0 ? 0.9L : 1.05L;
    inputs.Channels[i].RectWidth = 0.1L;
  }
  inputs.First = 1146.8L;
  inputs.Second = 1138.4L;
  inputs.FirstUncertainty = inputs.SecondUncertainty = 0.5L;
  inputs.EmissivityRatioUncertainty = 0.01L;
  inputs.BackgroundUncertainty = 10;
  for (auto _ : state) benchmark::DoNotOptimize(ComputeRatioTemperature(inputs).Result.Count());
}
BENCHMARK(BM_RatioTemperatureOutput)->Unit(benchmark::kMicrosecond);

}  // namespace
