#pragma once
// The black body's temperature from its spectral radiance, T = K(x) / ln(1 + A(x)/L), over whole
// contiguous arrays: in double-double arithmetic that the compiler turns into vector
// instructions, rounded once at the end, so that each value is within about half an ulp of the
// exact temperature at a few nanoseconds a value.
#include <cstddef>

#include "model/Common.h"

namespace lumivar::python {

// out[i] = the temperature for x[i·xStep] and radiance[i·radianceStep] (a step of 0 repeats one
// value), for n elements. Where x or the radiance is outside the range the arithmetic is exact
// in (x within 1e−20 … 1e20, the radiance within 1e−250 … 1e250 and A/L within 1e−200 …
// 1e200), and for NaN, the element is NaN: the caller computes those one by one.
void BlackBodyTemperatures(TSpectralScale scale, const double* x, std::ptrdiff_t xStep,
                           const double* radiance, std::ptrdiff_t radianceStep, double* out,
                           std::ptrdiff_t n);

}  // namespace lumivar::python
