#pragma once
// In-band radiance and in-band radiance temperature over [BandFrom, BandTo].
#include "model/Constants.h"

namespace lumivar {

// √(−2 ln 1e-6): where the Gaussian has fallen to 1e-6 of its peak, in standard deviations.
extern const Real GaussBandFactor;

Real InBandIntegrand(Real x);
Real BlackInBandIntegrand(Real x);
Real InBandRadiance();  // W·m⁻²·sr⁻¹, or NoInBandValue for the uniform responsivity
Real InBandMismatch(Real t);
// In the current temperature scale; InfiniteValue when the in-band radiance of a radiating
// scene lies below the extended range.
void InBandRadianceTemperature(Real& result);

// Places [BandFrom, BandTo] for the in-band integrals: the Gaussian's ±GaussBandFactor·σ when
// `gaussian` (after ResponsivityGauss has set GaussSigma), then orders and limits both ends to
// [1e-12, 1e12] in double precision.
void ApplyBandLimits(bool gaussian);

}  // namespace lumivar
