#pragma once
// Planck's law in the three spectral variables and the position and height of its maximum, as
// functions of the spectral point and the temperature (K), with the physical constants given
// (the default set unless told).
#include "model/Constants.h"

namespace lumivar {

// x in µm, W/(m³·sr); x in 1/cm, W·cm/(m²·sr); x in THz, W/(m²·sr·Hz).
Real SpectralRadianceWL(Real x, Real t, const RadiationConstants& constants = Codata2006);
Real SpectralRadianceWN(Real x, Real t, const RadiationConstants& constants = Codata2006);
Real SpectralRadianceFR(Real x, Real t, const RadiationConstants& constants = Codata2006);
Real SpectralRadiance(TSpectralScale scale, Real x, Real t,
                      const RadiationConstants& constants = Codata2006);
// ln Lb, also where Lb itself lies below the extended range's normal numbers and keeps only a
// few significant bits there (or none); −∞ where Lb is 0 (x ≤ 0, t = 0).
Real LogSpectralRadiance(TSpectralScale scale, Real x, Real t,
                         const RadiationConstants& constants = Codata2006);
// ∂Lb/∂T: the spectral radiance's growth with the temperature, in its unit per kelvin.
Real SpectralRadianceSlope(TSpectralScale scale, Real x, Real t,
                           const RadiationConstants& constants = Codata2006);

// µm (InfiniteValue at 0 K), 1/cm, THz.
Real PeakPositionWL(Real t, const RadiationConstants& constants = Codata2006);
Real PeakPositionWN(Real t, const RadiationConstants& constants = Codata2006);
Real PeakPositionFR(Real t, const RadiationConstants& constants = Codata2006);
Real PeakPosition(TSpectralScale scale, Real t, const RadiationConstants& constants = Codata2006);

// Emissivity × the Planck maximum.
Real PeakRadianceWL(Real t, Real emissivity, const RadiationConstants& constants = Codata2006);
Real PeakRadianceWN(Real t, Real emissivity, const RadiationConstants& constants = Codata2006);
Real PeakRadianceFR(Real t, Real emissivity, const RadiationConstants& constants = Codata2006);
Real PeakRadiance(TSpectralScale scale, Real t, Real emissivity,
                  const RadiationConstants& constants = Codata2006);

}  // namespace lumivar
