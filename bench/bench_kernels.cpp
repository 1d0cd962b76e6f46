// Cost of the Python package's vectorised loops alone (python/src/BlackBodyKernels.h), for the
// build the processor takes: Planck's law and its inverse over arrays of doubles, with the
// temperature or the spectral value repeated (a step of 0) or one per element. The arrays are
// of the size of a chunk the package hands to a thread.
#include <benchmark/benchmark.h>

#include <vector>

#include "BlackBodyKernels.h"
#include "ExactInBand.h"
#include "model/InBand.h"
#include "model/InBandTable.h"
#include "model/InBandTableGrid.h"

namespace {

using namespace lumivar;

constexpr std::ptrdiff_t ChunkSize = 16384;
const python::RadiationConstants Wavelength =
    python::RadiationConstantsOf(TSpectralScale::Wavelength);

std::vector<double> Wavelengths() {
  std::vector<double> x(ChunkSize);
  for (std::size_t k = 0; k < x.size(); ++k) x[k] = 0.5 + 49.5 * k / (x.size() - 1);
  return x;
}

// Arg: 0 the temperature repeated, 1 one temperature per element.
void BM_KernelSpectralRadiance(benchmark::State& state) {
  const std::vector<double> x = Wavelengths();
  const std::vector<double> t(x.size(), 300);
  std::vector<double> out(x.size());
  const std::ptrdiff_t tStep = state.range(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(python::BlackBodyRadiances(Wavelength, x.data(), 1, t.data(), tStep,
                                                        out.data(), ChunkSize));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * ChunkSize);
}
BENCHMARK(BM_KernelSpectralRadiance)->Arg(0)->Arg(1);

void BM_KernelRadianceTemperature(benchmark::State& state) {
  const std::vector<double> x = Wavelengths();
  const std::vector<double> t(x.size(), 300);
  std::vector<double> radiance(x.size()), out(x.size());
  python::BlackBodyRadiances(Wavelength, x.data(), 1, t.data(), 0, radiance.data(), ChunkSize);
  for (auto _ : state) {
    benchmark::DoNotOptimize(python::BlackBodyTemperatures(Wavelength, x.data(), 1, radiance.data(),
                                                           1, out.data(), ChunkSize));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * ChunkSize);
}
BENCHMARK(BM_KernelRadianceTemperature);

// The same loops for float32 arrays (computed in double), the temperature repeated.
void BM_KernelSpectralRadianceSingle(benchmark::State& state) {
  const std::vector<double> wide = Wavelengths();
  const std::vector<float> x(wide.begin(), wide.end());
  std::vector<float> out(x.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(python::BlackBodyRadiancesSingle(
        Wavelength, {x.data(), 0}, {nullptr, 300}, out.data(), ChunkSize));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * ChunkSize);
}
BENCHMARK(BM_KernelSpectralRadianceSingle);

void BM_KernelRadianceTemperatureSingle(benchmark::State& state) {
  const std::vector<double> wide = Wavelengths();
  const std::vector<float> x(wide.begin(), wide.end());
  std::vector<float> radiance(x.size()), out(x.size());
  python::BlackBodyRadiancesSingle(Wavelength, {x.data(), 0}, {nullptr, 300}, radiance.data(),
                                   ChunkSize);
  for (auto _ : state) {
    benchmark::DoNotOptimize(python::BlackBodyTemperaturesSingle(
        Wavelength, {x.data(), 0}, {radiance.data(), 0}, out.data(), ChunkSize));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * ChunkSize);
}
BENCHMARK(BM_KernelRadianceTemperatureSingle);

// The in-band temperatures of 4096 radiances (200–2000 K) to the last bits, from the table's
// grid and one Halley step each, as inband_temperature(..., exact=True) computes them; beside
// BM_InBandTableExactTemperature (bench_arrays.cpp), the table's solve of one value.
// Arg 0: the 8–14 µm rectangle; 1: the Gaussian at 10 µm, FWHM 2 µm.
void BM_KernelInBandExact(benchmark::State& state) {
  const ResponsivityModel band = state.range(0) == 0
                                     ? ResponsivityModel{RectangularResponsivity{8, 14}}
                                     : ResponsivityModel{GaussianResponsivity(10, 2)};
  const auto table =
      std::make_shared<const InBandTemperatureTable>(band, TSpectralScale::Wavelength);
  const InBandTemperatureGrid grid(*table);
  const python::GridView view{
      grid.Coefficients().data(), grid.LowLog(),
      grid.InverseStep(),         static_cast<double>(InBandTemperatureGrid::Pieces) - 0.5,
      grid.LowestRadiance(),      grid.HighestRadiance()};
  const python::ExactInBand solver(table, false);
  std::vector<double> radiance(4096), out(radiance.size());
  for (std::size_t k = 0; k < radiance.size(); ++k)
    radiance[k] = static_cast<double>(table->QuickRadiance(200 + 1800.0L * k / radiance.size()));
  for (auto _ : state) {
    benchmark::DoNotOptimize(solver.Temperatures(&view, radiance.data(), 1, out.data(),
                                                 static_cast<std::ptrdiff_t>(out.size())));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(radiance.size()));
}
BENCHMARK(BM_KernelInBandExact)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
