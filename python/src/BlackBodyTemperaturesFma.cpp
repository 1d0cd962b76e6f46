// The loop of BlackBodyTemperatures for processors with AVX2 and fused multiply-add (this file
// is compiled for them; the caller checks the processor first).
#include "BlackBodyTemperatures.h"

#ifdef LUMIVAR_FMA_KERNEL
#define KERNEL_NAMESPACE fused_kernel
#include "BlackBodyTemperaturesKernel.h"
#undef KERNEL_NAMESPACE

namespace lumivar::python::fused {

void BlackBodyTemperatures(TSpectralScale scale, const double* x, std::ptrdiff_t xStep,
                           const double* radiance, std::ptrdiff_t radianceStep, double* out,
                           std::ptrdiff_t n) {
  fused_kernel::BlackBodyTemperatures(scale, x, xStep, radiance, radianceStep, out, n);
}

}  // namespace lumivar::python::fused
#endif
