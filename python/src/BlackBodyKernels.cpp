// The baseline build of the loops, and the choice of build for the processor.
#include "BlackBodyKernels.h"

#define KERNEL_NAMESPACE baseline
#include "BlackBodyKernelsBuild.h"
#undef KERNEL_NAMESPACE

namespace lumivar::python {

namespace {

const BlackBodyLoops& LoopsForThisProcessor() {
#ifdef LUMIVAR_FMA_KERNEL
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vl"))
    return wide::Loops;
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return fused::Loops;
#endif
  return baseline::Loops;
}

const BlackBodyLoops& Chosen() {
  static const BlackBodyLoops& loops = LoopsForThisProcessor();
  return loops;
}

}  // namespace

bool BlackBodyTemperatures(TSpectralScale scale, const double* x, std::ptrdiff_t xStep,
                           const double* radiance, std::ptrdiff_t radianceStep, double* out,
                           std::ptrdiff_t n, const RadiationConstants& constants) {
  return Chosen().Temperatures(scale, x, xStep, radiance, radianceStep, out, n, constants);
}

bool BlackBodyRadiances(TSpectralScale scale, const double* x, std::ptrdiff_t xStep,
                        const double* t, std::ptrdiff_t tStep, double* out, std::ptrdiff_t n,
                        const RadiationConstants& constants) {
  return Chosen().Radiances(scale, x, xStep, t, tStep, out, n, constants);
}

bool GridTemperatures(const GridView& grid, const double* radiance, std::ptrdiff_t step,
                      double* out, std::ptrdiff_t n) {
  return Chosen().Grid(grid, radiance, step, out, n);
}

}  // namespace lumivar::python
