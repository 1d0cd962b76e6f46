// The Calculate command without a display: every table cell, series point and summary line
// of the largest calculations the window allows.
#include <benchmark/benchmark.h>

#include "ui/logic/FMain.h"

namespace lumivar {
namespace {

// The window logic at start-up with an output, a responsivity model and a point count chosen.
struct TPreparedWindow {
  TPreparedWindow(int output, int responsivity, const char* points) {
    form.FormCreate();
    form.rgCalc.Click(output);
    form.rgDet.Click(responsivity);
    TSpinEdit& count = output == 2 ? form.seNP : form.seNSpectralPoints;
    count.SetText(points);
    count.FocusLost();
  }
  TFMain form;
};

void RunCalculate(benchmark::State& state, int output, int responsivity, const char* points) {
  TPreparedWindow window(output, responsivity, points);
  for (auto _ : state) {
    window.form.btnCalculateClick();
    benchmark::DoNotOptimize(window.form.sgSR.Cell(1, 1).data());
  }
  if (!window.form.LastCalculateRan()) state.SkipWithError("the inputs were refused");
}

void BM_SpectralRadiance10001(benchmark::State& state) { RunCalculate(state, 0, 0, "10001"); }
void BM_SpectralRadiance10001Gaussian(benchmark::State& state) {
  RunCalculate(state, 0, 2, "10001");
}
void BM_RadianceTemperature10001Gaussian(benchmark::State& state) {
  RunCalculate(state, 1, 2, "10001");
}
void BM_Irradiance10000(benchmark::State& state) { RunCalculate(state, 2, 0, "10000"); }

BENCHMARK(BM_SpectralRadiance10001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpectralRadiance10001Gaussian)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RadianceTemperature10001Gaussian)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Irradiance10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivar
