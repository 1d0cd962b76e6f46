// Cost of a measured responsivity curve: the in-band radiance and temperature over a
// 1000-point curve (999 pieces between its samples), and loading a file of the largest size
// accepted, 100 000 lines, into a curve of the current spectral variable.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "calc/ResponsivityFile.h"
#include "model/Common.h"

namespace {

using namespace lumivar;

constexpr auto WL = TSpectralScale::Wavelength;

// A made-up microbolometer-like response from 7.5 to 14 µm, sampled at n points.
std::shared_ptr<const TabulatedCurve> MeasuredCurve(int n) {
  auto curve = std::make_shared<TabulatedCurve>();
  for (int k = 0; k < n; ++k) {
    const Real x = 7.5L + 6.5L * k / (n - 1);
    curve->X.push_back(x);
    curve->R.push_back(std::sin(3.14159265L * k / (n - 1)) * (0.8L + 0.2L * std::cos(x)));
  }
  return curve;
}

const ResponsivityModel Curve1000 = TabulatedResponsivity{MeasuredCurve(1000)};

void BM_InBandRadianceCurve1000(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(InBandRadiance(400, 300, 0.5L, Curve1000, WL));
}
BENCHMARK(BM_InBandRadianceCurve1000)->Unit(benchmark::kMicrosecond);

// The scene of the band benchmarks: a grey source at 400 K before a background at 300 K.
void BM_InBandRadianceTemperatureCurve1000(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(InBandRadianceTemperature(400, 300, 0.5L, Curve1000, WL));
}
BENCHMARK(BM_InBandRadianceTemperatureCurve1000)->Unit(benchmark::kMicrosecond);

// A black source at 1000 K: the solve's bracket is [0, 1001] K.
void BM_InBandRadianceTemperatureCurve1000Black(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(InBandRadianceTemperature(1000, 0, 1, Curve1000, WL));
}
BENCHMARK(BM_InBandRadianceTemperatureCurve1000Black)->Unit(benchmark::kMicrosecond);

// A comma-separated file: a header and 99 999 samples written with 17 digits.
class LargeFile {
 public:
  LargeFile()
      : path_((std::filesystem::temp_directory_path() /
               ("lumivar-bench-curve-" + std::to_string(::getpid()) + ".csv"))
                  .string()) {
    std::ofstream out(path_, std::ios::binary);
    out << "wavelength_um,relative_response\n";
    char line[64];
    for (int k = 0; k < 99999; ++k) {
      const double x = 2 + 12.0 * k / 99998;
      std::snprintf(line, sizeof line, "%.17g,%.17g\n", x, 0.5 + 0.4 * std::sin(x));
      out << line;
    }
  }
  ~LargeFile() { std::filesystem::remove(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void BM_LoadResponsivityFile100000Lines(benchmark::State& state) {
  static const LargeFile file;
  for (auto _ : state) {
    const ResponsivityFileResult result = ReadResponsivityFile(file.Path());
    benchmark::DoNotOptimize(CurveInScale(*result.File, TSpectralScale::Wavenumber));
  }
}
BENCHMARK(BM_LoadResponsivityFile100000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
