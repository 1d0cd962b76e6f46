#pragma once
// The element-wise functions without an object argument, one element at a time: its value, or
// which input makes it impossible and why. The array kernels and the numpy ufuncs share them.
#include <array>

#include "Element.h"
#include "model/Common.h"
#include "model/Constants.h"

namespace lumivar::python {

// With the physical constants given (the default set unless told):
// x, T, emissivity, background → the spectral radiance of a grey source before its background.
Element SpectralRadianceOf(TSpectralScale s, const std::array<double, 4>& v,
                           const RadiationConstants& constants = Codata2006);
// T → where a black body's spectral radiance peaks, or (`radiance`) its value there.
Element PeakOf(TSpectralScale s, bool radiance, const std::array<double, 1>& v,
               const RadiationConstants& constants = Codata2006);
// x, L → the black body's temperature.
Element RadianceTemperatureOf(TSpectralScale s, const std::array<double, 2>& v,
                              const RadiationConstants& constants = Codata2006);
// r1, r2, h and r, a, h → the view factors.
Element DiscToDiscOf(const std::array<double, 3>& v);
Element PointToDiscOf(const std::array<double, 3>& v);

}  // namespace lumivar::python
