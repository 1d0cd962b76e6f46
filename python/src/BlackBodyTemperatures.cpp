/*
 * Picks which build of the black-body temperature loop runs. The baseline build is always compiled
 * into this file. When LUMIVAR_FMA_KERNEL is defined, a second build in the fused namespace is
 * declared and is preferred whenever the processor reports both AVX2 and FMA.
 */
#include "BlackBodyTemperatures.h"

#define KERNEL_NAMESPACE baseline
#include "BlackBodyTemperaturesKernel.h"
#undef KERNEL_NAMESPACE

namespace lumivar::python {

#ifdef LUMIVAR_FMA_KERNEL
namespace fused {
void BlackBodyTemperatures(TSpectralScale scale, const double* x, std::ptrdiff_t xStep,
                           const double* radiance, std::ptrdiff_t radianceStep, double* out,
                           std::ptrdiff_t n);
}
#endif

void BlackBodyTemperatures(TSpectralScale scale, const double* x, std::ptrdiff_t xStep,
                           const double* radiance, std::ptrdiff_t radianceStep, double* out,
                           std::ptrdiff_t n) {
#ifdef LUMIVAR_FMA_KERNEL
  // A function-local static, so the processor is queried once, on the first call, and every later
  // call reuses the answer.
  static const bool fusedAvailable =
      __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  if (fusedAvailable)
    return fused::BlackBodyTemperatures(scale, x, xStep, radiance, radianceStep, out, n);
#endif
  baseline::BlackBodyTemperatures(scale, x, xStep, radiance, radianceStep, out, n);
}

}  // namespace lumivar::python
