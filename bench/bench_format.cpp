// Cost of the number-to-text rules on the values the calculations format most: table cells
// (8 significant digits), summary lines (6), the default export name (15) and fixed
// temperatures. A spectral calculation formats about 30000 numbers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/Format.h"

namespace {

using lumivar::Real;

// A spread like one calculation's table: spectral points on a computed step, radiances over
// many decades, responsivities and irradiances.
std::vector<Real> TypicalValues() {
  std::vector<Real> values;
  for (int k = 0; k < 256; ++k) {
    values.push_back(0.5L + k * (12.5L / 199));
    values.push_back(1.23456789e-7L * std::pow(10.0L, (k % 24)) * (1 + k / 7.0L));
    values.push_back(std::exp(-(k - 128) * (k - 128) / 2000.0L));
    values.push_back(86.181462L / (1 + k * 0.01L));
  }
  return values;
}

template <typename Format>
void Run(benchmark::State& state, Format format) {
  const auto values = TypicalValues();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = format(values[i]);
    benchmark::DoNotOptimize(text);
    i = (i + 1) % values.size();
  }
}

void BM_FormatGeneral(benchmark::State& state) {
  const int precision = static_cast<int>(state.range(0));
  Run(state, [precision](Real v) { return lumivar::FormatGeneral(v, precision, 2, '.'); });
}
BENCHMARK(BM_FormatGeneral)->Arg(6)->Arg(8)->Arg(15);

void BM_FormatFixed(benchmark::State& state) {
  Run(state, [](Real v) { return lumivar::FormatFixed(v * 1000, 8, 3, '.'); });
}
BENCHMARK(BM_FormatFixed);

}  // namespace
