#pragma once
// Planck's law in the three spectral variables and the position and height of its maximum, as
// functions of the spectral point and the temperature (K).
#include "model/Constants.h"

namespace lumivar {

Real SpectralRadianceWL(Real x, Real t);  // x in µm, W/(m³·sr)
Real SpectralRadianceWN(Real x, Real t);  // x in 1/cm, W·cm/(m²·sr)
Real SpectralRadianceFR(Real x, Real t);  // x in THz, W/(m²·sr·Hz)
Real SpectralRadiance(TSpectralScale scale, Real x, Real t);
// ln Lb, also where Lb itself lies below the extended range's normal numbers and keeps only a
// few significant bits there (or none); −∞ where Lb is 0 (x ≤ 0, t = 0).
Real LogSpectralRadiance(TSpectralScale scale, Real x, Real t);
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
