#pragma once
// Internal to the model: pieces of Planck's law shared by the Planck functions and by the
// inversion of the radiance temperature.
#include "model/Constants.h"

namespace lumivar {

// ln of the largest finite extended value: e^y is finite exactly while y stays below it.
constexpr Real LargestExponent = 11356.523406294143949L;

// A / (e^y − 1) while e^y is finite. expm1 is the same quantity without the loss of digits
// that e^y − 1 suffers for small y (the long-wave end of the spectrum).
inline bool ExponentFits(Real y) { return y < LargestExponent; }

// Planck's law written as Lb(x, T) = A(x) / (e^(K(x)/T) − 1) in the current spectral variable,
// in extended precision or, for the nodes of a measured curve's quadrature, in double.
template <typename Float>
Float ExponentCoefficient(TSpectralScale scale, Float x, const RadiationConstants& constants) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return static_cast<Float>(constants.C2WN) * x;
    case TSpectralScale::Frequency:
      return static_cast<Float>(constants.C2FR) * x;
    case TSpectralScale::Wavelength:
      break;
  }
  return static_cast<Float>(constants.C2WL) / x;
}

// A(x) of the same form, grouped as x²·(C1·x) for the two cubic variables.
template <typename Float>
Float Prefactor(TSpectralScale scale, Float x, const RadiationConstants& constants) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return x * x * (static_cast<Float>(constants.C1WN) * x);
    case TSpectralScale::Frequency:
      return x * x * (static_cast<Float>(constants.C1FR) * x);
    case TSpectralScale::Wavelength:
      break;
  }
  const Float x2 = x * x;
  return static_cast<Float>(constants.C1WL) / (x2 * x2 * x);
}

}  // namespace lumivar
