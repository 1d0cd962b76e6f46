// lumivar-cli's whole job without the process around it: from the parsed options through the
// window logic and the calculation to the finished bytes of the file in memory.
#include <benchmark/benchmark.h>

#include "cli/CliRun.h"

namespace lumivar {
namespace {

void RunCliJob(benchmark::State& state, const std::vector<std::string>& args) {
  const TCliParseResult parsed = ParseCliArguments(args);
  if (!parsed.error.empty()) {
    state.SkipWithError(parsed.error.c_str());
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const CliCalculation calculation = RunCliCalculation(parsed.options, '.');
    bytes = calculation.Bytes.size();
    benchmark::DoNotOptimize(calculation.Bytes.data());
  }
  if (bytes == 0) state.SkipWithError("no file was made");
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The radiance temperature file of 10001 points with a Gaussian responsivity: the table, the
// in-band radiance temperature and the file.
void BM_CliRadianceTemperature10001Gaussian(benchmark::State& state) {
  RunCliJob(state, {"--output", "radiance-temperature", "--responsivity", "gaussian", "--points",
                    "10001"});
}
BENCHMARK(BM_CliRadianceTemperature10001Gaussian)->Unit(benchmark::kMillisecond);

void BM_CliSpectralRadiance10001(benchmark::State& state) {
  RunCliJob(state, {"--output", "spectral-radiance", "--points", "10001"});
}
BENCHMARK(BM_CliSpectralRadiance10001)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivar
