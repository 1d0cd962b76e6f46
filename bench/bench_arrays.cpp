// Cost of the model's forms for whole arrays: Planck's law over an array of doubles beside the
// exact form, and the in-band temperature of many radiances from the table beside one solve,
// with the table's build and its grid's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/Common.h"
#include "model/InBandTable.h"
#include "model/InBandTableGrid.h"
#include "model/PlanckForArrays.h"

namespace {

using namespace lumivar;

constexpr auto WL = TSpectralScale::Wavelength;

std::vector<double> Wavelengths() {
  std::vector<double> x(4096);
  for (std::size_t k = 0; k < x.size(); ++k) x[k] = 1 + 39.0 * k / (x.size() - 1);
  return x;
}

void BM_ArrayPlanckExact(benchmark::State& state) {
  const std::vector<double> x = Wavelengths();
  std::vector<double> out(x.size());
  for (auto _ : state) {
    for (std::size_t k = 0; k < x.size(); ++k)
      out[k] = static_cast<double>(SpectralRadiance(WL, x[k], 300));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(x.size()));
}
BENCHMARK(BM_ArrayPlanckExact);

void BM_ArrayPlanckForArrays(benchmark::State& state) {
  const std::vector<double> x = Wavelengths();
  std::vector<double> out(x.size());
  for (auto _ : state) {
    for (std::size_t k = 0; k < x.size(); ++k)
      out[k] = static_cast<double>(SpectralRadianceForArrays(WL, x[k], 300));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(x.size()));
}
BENCHMARK(BM_ArrayPlanckForArrays);

ResponsivityModel Band(int kind) {
  if (kind == 0) return RectangularResponsivity{8, 14};
  if (kind == 2) {  // a measured curve of 100 000 samples over 8–14 µm
    auto curve = std::make_shared<TabulatedCurve>();
    for (int k = 0; k < 100000; ++k) {
      const double x = 8 + 6.0 * k / 99999;
      curve->X.push_back(x);
      curve->R.push_back(1 + 0.1 * std::sin(7 * x));
    }
    return TabulatedResponsivity{curve};
  }
  return GaussianResponsivity(10, 2);
}

// A scene's emissivity and path transmittance over 7–15 µm, sampled as measured ones are.
std::shared_ptr<const TabulatedCurve> SceneCurve(double first, double slope) {
  auto curve = std::make_shared<TabulatedCurve>();
  curve->Outside = CurveOutside::HeldEnds;
  for (int k = 0; k <= 16; ++k) {
    const double x = 7 + 0.5 * k;
    curve->X.push_back(x);
    curve->R.push_back(first + slope * std::sin(x));
  }
  return curve;
}

// Arg 0: the 8–14 µm rectangle; 1: the Gaussian at 10 µm, FWHM 2 µm; 2: a 100 000-sample curve;
// 3: the rectangle per photon through an emissivity and a path transmittance curve (the table
// of an image of one scene).
void BM_InBandTableBuild(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  InBandWeight weight;
  if (kind == 3) weight = {TResponsivityBasis::Photon, SceneCurve(0.9, 0.05), SceneCurve(0.8, 0.1)};
  const ResponsivityModel band = Band(kind == 3 ? 0 : kind);  // the curve made once, not timed
  for (auto _ : state) {
    InBandTemperatureTable table(band, WL, weight);
    benchmark::DoNotOptimize(table.Size());
  }
}
BENCHMARK(BM_InBandTableBuild)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The table on its grid uniform in ln L (for whole images), built from a table.
void BM_InBandTableGridBuild(benchmark::State& state) {
  const InBandTemperatureTable table(Band(static_cast<int>(state.range(0))), WL);
  for (auto _ : state) {
    InBandTemperatureGrid grid(table);
    benchmark::DoNotOptimize(grid.CertifiedPieces());
  }
}
BENCHMARK(BM_InBandTableGridBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One in-band temperature to the last bits: Newton's method on the table's quadrature.
void BM_InBandTableExactTemperature(benchmark::State& state) {
  const ResponsivityModel band = Band(static_cast<int>(state.range(0)));
  const InBandTemperatureTable table(band, WL);
  const Real radiance = InBandRadiance(750, 0, 1, band, WL).Value;
  for (auto _ : state) benchmark::DoNotOptimize(table.ExactTemperature(radiance));
}
BENCHMARK(BM_InBandTableExactTemperature)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_InBandTableTemperature(benchmark::State& state) {
  const ResponsivityModel band = Band(static_cast<int>(state.range(0)));
  const InBandTemperatureTable table(band, WL);
  std::vector<Real> radiances;
  for (int k = 0; k < 64; ++k)
    radiances.push_back(InBandRadiance(200 + 1800.0L * k / 63, 0, 1, band, WL).Value);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.Temperature(radiances[i]));
    i = (i + 1) & 63;
  }
}
BENCHMARK(BM_InBandTableTemperature)->Arg(0)->Arg(1);

void BM_InBandExactTemperature(benchmark::State& state) {
  const ResponsivityModel band = Band(static_cast<int>(state.range(0)));
  const SpectralBand limits = InBandLimits(band);
  const Real radiance = InBandRadiance(750, 0, 1, band, WL).Value;
  for (auto _ : state)
    benchmark::DoNotOptimize(BlackBodyInBandTemperature(radiance, band, limits, WL));
}
BENCHMARK(BM_InBandExactTemperature)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
