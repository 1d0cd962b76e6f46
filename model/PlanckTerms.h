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

}  // namespace lumivar
