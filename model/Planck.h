#pragma once
// Planck's law in the three spectral variables and the position and height of its maximum, as
// functions of the spectral point and the temperature (K).
#include "model/Constants.h"

namespace lumivar {

Real SpectralRadianceWL(Real x, Real t);  // x in µm, W/(m³·sr)
Real SpectralRadianceWN(Real x, Real t);  // x in 1/cm, W·cm/(m²·sr)
Real SpectralRadianceFR(Real x, Real t);  // x in THz, W/(m²·sr·Hz)
Real SpectralRadiance(TSpectralScale scale, Real x, Real t);
// SpectralRadiance for whole arrays of doubles: the same value to within ten units of the
// extended last place (rounded to double, the same number but for about one in several
// thousand, which lies next to it), at about a third of the cost. The arguments are doubles so
// that they travel in registers: an extended argument goes through memory, and reading it back
// costs as much as the rest of the function.
Real SpectralRadianceForArrays(TSpectralScale scale, double x, double t);
// ∂Lb/∂T: the spectral radiance's growth with the temperature, in its unit per kelvin.
Real SpectralRadianceSlope(TSpectralScale scale, Real x, Real t);

Real PeakPositionWL(Real t);  // µm; InfiniteValue at 0 K
Real PeakPositionWN(Real t);  // 1/cm
Real PeakPositionFR(Real t);  // THz
Real PeakPosition(TSpectralScale scale, Real t);

// Emissivity × the Planck maximum.
Real PeakRadianceWL(Real t, Real emissivity);
Real PeakRadianceWN(Real t, Real emissivity);
Real PeakRadianceFR(Real t, Real emissivity);
Real PeakRadiance(TSpectralScale scale, Real t, Real emissivity);

}  // namespace lumivar
