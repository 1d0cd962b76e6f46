#pragma once
// Planck's law in the three spectral variables, the position and height of its maximum, and
// the detector's relative spectral responsivity. All read their other inputs from CalcState.
#include "model/Constants.h"

namespace lumivar {

Real SpectralRadianceWL(Real x);  // x in µm, W/(m³·sr), at CalcState.PlanckT
Real SpectralRadianceWN(Real x);  // x in 1/cm, W·cm/(m²·sr)
Real SpectralRadianceFR(Real x);  // x in THz, W/(m²·sr·Hz)

Real PeakPositionWL();  // µm; InfiniteValue at 0 K
Real PeakPositionWN();  // 1/cm
Real PeakPositionFR();  // THz

Real PeakRadianceWL();  // Emissivity × Planck maximum
Real PeakRadianceWN();
Real PeakRadianceFR();

Real ResponsivityUniform(Real x);
Real ResponsivityRect(Real x);   // 1 inside [BandFrom, BandTo], compared in double precision
Real ResponsivityGauss(Real x);  // refreshes CalcState.GaussSigma on every call

}  // namespace lumivar
