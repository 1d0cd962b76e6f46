// The baseline build of the loops, and the choice of build for the processor.
#include "BlackBodyKernels.h"

// The build header puts its loops in the namespace this macro names, here the baseline build
// compiled for any processor of the target; undefining it keeps the name from reaching later code.
#define KERNEL_NAMESPACE baseline
#include "BlackBodyKernelsBuild.h"
#undef KERNEL_NAMESPACE

namespace lumivar::python {

namespace {

const BlackBodyLoops& LoopsForThisProcessor() {
#ifdef LUMIVAR_FMA_KERNEL
  // AVX-512 is taken only when all three feature sets are present, and it is tested before AVX2 so
  // that the widest build the processor runs wins.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vl"))
    return wide::Loops;
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return fused::Loops;
#endif
  // Without LUMIVAR_FMA_KERNEL only the baseline build exists, whatever the processor.
  return baseline::Loops;
}

const BlackBodyLoops& Chosen() {
  // A function-local static is initialised once, on the first call, so the processor is probed
  // only once per process.
  static const BlackBodyLoops& loops = LoopsForThisProcessor();
  return loops;
}

}  // namespace

// Each entry point forwards its arguments unchanged to the same loop of the chosen build.
bool BlackBodyTemperatures(const RadiationConstants& c, const double* x, std::ptrdiff_t xStep,
                           const double* radiance, std::ptrdiff_t radianceStep, double* out,
                           std::ptrdiff_t n) {
  return Chosen().Temperatures(c, x, xStep, radiance, radianceStep, out, n);
}

bool BlackBodyRadiances(const RadiationConstants& c, const double* x, std::ptrdiff_t xStep,
                        const double* t, std::ptrdiff_t tStep, double* out, std::ptrdiff_t n) {
  return Chosen().Radiances(c, x, xStep, t, tStep, out, n);
}

bool GridTemperatures(const GridView& grid, const double* radiance, std::ptrdiff_t step,
                      double* out, std::ptrdiff_t n) {
  return Chosen().Grid(grid, radiance, step, out, n);
}

bool InBandHalleySteps(const BandNodesView& nodes, const double* radiance, const double* guess,
                       double* out, std::ptrdiff_t n) {
  return Chosen().Halley(nodes, radiance, guess, out, n);
}

bool BlackBodyRadiancesSingle(const RadiationConstants& c, SingleOperand x, SingleOperand t,
                              float* out, std::ptrdiff_t n) {
  return Chosen().RadiancesSingle(c, x, t, out, n);
}

bool BlackBodyTemperaturesSingle(const RadiationConstants& c, SingleOperand x,
                                 SingleOperand radiance, float* out, std::ptrdiff_t n) {
  return Chosen().TemperaturesSingle(c, x, radiance, out, n);
}

namespace {

RadiationConstants MakeConstants(TSpectralScale scale) {
  // Head is the value rounded to double and tail is what that rounding lost, so head + tail keeps
  // more of the value for the double-double loops.
  const auto split = [](Real value, double& head, double& tail) {
    head = static_cast<double>(value);
    tail = static_cast<double>(value - head);
  };
  const bool wavenumber = scale == TSpectralScale::Wavenumber;
  const bool wavelength = scale == TSpectralScale::Wavelength;
  RadiationConstants c{};
  // Any scale other than wavelength or wavenumber takes the frequency constants.
  split(wavelength ? C1WL : wavenumber ? C1WN : C1FR, c.C1, c.C1Tail);
  split(wavelength ? C2WL : wavenumber ? C2WN : C2FR, c.C2, c.C2Tail);
  c.Wavelength = wavelength;
  return c;
}

}  // namespace

RadiationConstants RadiationConstantsOf(TSpectralScale scale) {
  // Split once: the one-by-one path asks for them at every element.
  static const RadiationConstants constants[] = {MakeConstants(TSpectralScale::Wavelength),
                                                 MakeConstants(TSpectralScale::Wavenumber),
                                                 MakeConstants(TSpectralScale::Frequency)};
  // The array is indexed by the enum's value, so its order must match the enum's: Wavelength,
  // Wavenumber, Frequency.
  return constants[static_cast<int>(scale)];
}

}  // namespace lumivar::python
