#pragma once
// Planck's law and its inverse over whole arrays of doubles: loops in double-double arithmetic
// that the compiler turns into vector instructions, rounded once at the end, so that each value
// is within about half an ulp of the exact one at a few nanoseconds a value. Built for the
// baseline processor and again for AVX2 and AVX-512 with fused multiply-add, taken where the
// processor has them; every build gives the same bits.
#include <cstddef>

#include "model/Common.h"
#include "model/Constants.h"

namespace lumivar::python {

// out[i] = the temperature for x[i·xStep] and radiance[i·radianceStep] (a step of 0 repeats one
// value), for n elements. Where x or the radiance is outside the range the arithmetic is exact
// in (x within 1e−20 … 1e20, the radiance within 1e−250 … 1e250 and A/L within 1e−200 …
// 1e200), and for NaN, the element is NaN: the caller computes those one by one. Whether any
// element is NaN.
bool BlackBodyTemperatures(TSpectralScale scale, const double* x, std::ptrdiff_t xStep,
                           const double* radiance, std::ptrdiff_t radianceStep, double* out,
                           std::ptrdiff_t n, const RadiationConstants& constants = Codata2006);

// out[i] = the black body's spectral radiance for x[i·xStep] and t[i·tStep], for n elements.
// Where Planck's exponent K(x)/T is outside 1e−100 … 700, x outside 1e−30 … 1e30, T outside
// 1e−100 … 1e100 or the radiance outside 1e−280 … 1e280, and for NaN, the element is NaN: the
// caller computes those one by one. Whether any element is NaN.
bool BlackBodyRadiances(TSpectralScale scale, const double* x, std::ptrdiff_t xStep,
                        const double* t, std::ptrdiff_t tStep, double* out, std::ptrdiff_t n,
                        const RadiationConstants& constants = Codata2006);

// A grid of cubic pieces uniform in ln L for 1/T (see model/InBandTableGrid.h).
struct GridView {
  const double* Coefficients;  // 4 per piece; NaN in a piece not certified
  double LowLog, InverseStep;
  double LastPiece;  // the number of pieces − 0.5
  double Lowest, Highest;
};

// out[i] = the grid's temperature for radiance[i·step]; NaN outside the grid or in a piece
// not certified (the caller asks the table for those). Whether any element is NaN.
bool GridTemperatures(const GridView& grid, const double* radiance, std::ptrdiff_t step,
                      double* out, std::ptrdiff_t n);

// The loops of one build (BlackBodyKernelsBuild.h defines them).
struct BlackBodyLoops {
  using Loop = bool (*)(TSpectralScale, const double*, std::ptrdiff_t, const double*,
                        std::ptrdiff_t, double*, std::ptrdiff_t, const RadiationConstants&);
  Loop Temperatures;
  Loop Radiances;
  bool (*Grid)(const GridView&, const double*, std::ptrdiff_t, double*, std::ptrdiff_t);
};
namespace baseline {
extern const BlackBodyLoops Loops;
}
namespace fused {
extern const BlackBodyLoops Loops;
}
namespace wide {
extern const BlackBodyLoops Loops;
}

}  // namespace lumivar::python
