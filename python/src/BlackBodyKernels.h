#pragma once
// Planck's law and its inverse over whole arrays of doubles: loops in double-double arithmetic
// that the compiler turns into vector instructions, rounded once at the end, so that each value
// is within about half an ulp of the exact one at a few nanoseconds a value. Built for the
// baseline processor and again for AVX2 and AVX-512 with fused multiply-add, taken where the
// processor has them; every build gives the same bits.
#include <cstddef>

#include "model/Common.h"

namespace lumivar::python {

// The radiation constants of Planck's law A(x)/(e^(K(x)/T) − 1) in one spectral variable, as
// every loop here takes them (none reads a constant of its own): A(x) = C1/x⁵ in wavelength,
// C1·x³ in wavenumber and frequency; K(x) = C2/x or C2·x. Each constant is the sum of a double
// and its tail, for the loops in double-double.
struct LoopConstants {
  double C1, C1Tail;
  double C2, C2Tail;
  bool Wavelength;
};
// The chosen physical constants (model/Constants.h) for a spectral variable.
LoopConstants LoopConstantsOf(TSpectralScale scale, const RadiationConstants& physics);

// An operand of the float32 loops: an array (Data), or one value for every element (Data null).
struct SingleOperand {
  const float* Data;
  double Value;
};

// out[i] = the black body's spectral radiance, or its temperature, for float32 operands, in
// double arithmetic and rounded once to float: within 1 ulp of a float (nearly always the
// nearest float). NaN where the result is outside the float range without its subnormal
// numbers, or the operands are outside the ranges of the double loops below (the caller
// computes those one by one). Whether any element is NaN.
bool BlackBodyRadiancesSingle(const LoopConstants& c, SingleOperand x, SingleOperand t, float* out,
                              std::ptrdiff_t n);
bool BlackBodyTemperaturesSingle(const LoopConstants& c, SingleOperand x, SingleOperand radiance,
                                 float* out, std::ptrdiff_t n);

// out[i] = the temperature for x[i·xStep] and radiance[i·radianceStep] (a step of 0 repeats one
// value), for n elements. Where x or the radiance is outside the range the arithmetic is exact
// in (x within 1e−20 … 1e20, the radiance within 1e−250 … 1e250 and A/L within 1e−200 …
// 1e200), and for NaN, the element is NaN: the caller computes those one by one. Whether any
// element is NaN.
bool BlackBodyTemperatures(const LoopConstants& c, const double* x, std::ptrdiff_t xStep,
                           const double* radiance, std::ptrdiff_t radianceStep, double* out,
                           std::ptrdiff_t n);

// out[i] = the black body's spectral radiance for x[i·xStep] and t[i·tStep], for n elements.
// Where Planck's exponent K(x)/T is outside 1e−100 … 700, x outside 1e−30 … 1e30, T outside
// 1e−100 … 1e100 or the radiance outside 1e−280 … 1e280, and for NaN, the element is NaN: the
// caller computes those one by one. Whether any element is NaN.
bool BlackBodyRadiances(const LoopConstants& c, const double* x, std::ptrdiff_t xStep,
                        const double* t, std::ptrdiff_t tStep, double* out, std::ptrdiff_t n);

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

// A fixed in-band quadrature, L(T) = Σ w/(e^(K/T) − 1), with K and w each as the sum of two
// doubles.
struct BandNodesView {
  const double *ExponentHead, *ExponentTail, *WeightHead, *WeightTail;
  const double* InverseWeight;  // 1/w, to a few units of its last place
  std::ptrdiff_t Count;
  double SmallestExponent;
  double HighestExponent = 700;  // terms of a larger K/T are left out (as 0)
};

// out[i] = the in-band temperature of radiance[i] by one Halley step on the quadrature from
// guess[i] (within the table's tolerance of it), all arrays contiguous: the double nearest the
// root, within a few units of its last place. NaN where the step was not small enough to end
// the solve, where Planck's exponent at the band's cold end exceeds 650, or the radiance is
// outside 1e−250 … 1e250 (the caller solves those one by one). Whether any element is NaN.
bool InBandHalleySteps(const BandNodesView& nodes, const double* radiance, const double* guess,
                       double* out, std::ptrdiff_t n);

// The loops of one build (BlackBodyKernelsBuild.h defines them).
struct BlackBodyLoops {
  using Loop = bool (*)(const LoopConstants&, const double*, std::ptrdiff_t, const double*,
                        std::ptrdiff_t, double*, std::ptrdiff_t);
  Loop Temperatures;
  Loop Radiances;
  bool (*Grid)(const GridView&, const double*, std::ptrdiff_t, double*, std::ptrdiff_t);
  bool (*Halley)(const BandNodesView&, const double*, const double*, double*, std::ptrdiff_t);
  using SingleLoop = bool (*)(const LoopConstants&, SingleOperand, SingleOperand, float*,
                              std::ptrdiff_t);
  SingleLoop RadiancesSingle;
  SingleLoop TemperaturesSingle;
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
