#pragma once
// The loop of BlackBodyTemperatures, included once by each file that compiles it for a set of
// processor features (see BlackBodyKernels.h).
// Every step is error-free or carries its error in a second double, so both builds give the
// same bits. KERNEL_NAMESPACE names the build.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "DoubleDouble.h"

namespace lumivar::python::KERNEL_NAMESPACE {

// The temperature of one element, or NaN outside the range the arithmetic is exact in.
LUMIVAR_ELEMENT double WavelengthTemperature(Pair c1, Pair c2, double x, double radiance) {
  // A/L = C1/(x⁵·L), K = C2/x.
  const Pair x2 = ExactProduct(x, x);
  const Pair ratio = Over(c1, 1 / c1.Head, Times(Times(Times(x2, x2), x), radiance));
  const Pair y = ExactSum(1.0, ratio.Head);
  const Pair t = Over(c2, 1 / c2.Head, Times(Logarithm({y.Head, y.Tail + ratio.Tail}), x));
  const bool exact =
      Within(x, 1e-20, 1e20) & Within(radiance, 1e-250, 1e250) & Within(ratio.Head, 1e-200, 1e200);
  // NaN added rather than chosen: a choice is a branch the compiler does not vectorise.
  return t.Head + t.Tail + (exact ? 0.0 : std::numeric_limits<double>::quiet_NaN());
}

// The same in wavenumber or frequency: A/L = C1·x³/L, K = C2·x.
LUMIVAR_ELEMENT double CubeTemperature(Pair c1, Pair c2, double x, double radiance) {
  const Pair ratio = Over(Times(c1, Times(ExactProduct(x, x), x)), {radiance, 0.0});
  const Pair y = ExactSum(1.0, ratio.Head);
  const Pair t = Over(Times(c2, x), Logarithm({y.Head, y.Tail + ratio.Tail}));
  const bool exact =
      Within(x, 1e-20, 1e20) & Within(radiance, 1e-250, 1e250) & Within(ratio.Head, 1e-200, 1e200);
  // NaN added rather than chosen: a choice is a branch the compiler does not vectorise.
  return t.Head + t.Tail + (exact ? 0.0 : std::numeric_limits<double>::quiet_NaN());
}

inline bool BlackBodyTemperatures(const LoopConstants& c, const double* x, std::ptrdiff_t xStep,
                                  const double* radiance, std::ptrdiff_t radianceStep, double* out,
                                  std::ptrdiff_t n) {
  const Pair c1{c.C1, c.C1Tail}, c2{c.C2, c.C2Tail};
  if (c.Wavelength)
    return Loop([c1, c2](double xi, double li)
                    LUMIVAR_LAMBDA { return WavelengthTemperature(c1, c2, xi, li); },
                x, xStep, radiance, radianceStep, out, n);
  return Loop([c1, c2](double xi, double li)
                  LUMIVAR_LAMBDA { return CubeTemperature(c1, c2, xi, li); },
              x, xStep, radiance, radianceStep, out, n);
}

}  // namespace lumivar::python::KERNEL_NAMESPACE
