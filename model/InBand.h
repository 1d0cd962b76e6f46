#pragma once
// In-band radiance and in-band radiance temperature: the radiance a detector of the given
// responsivity collects from a grey source (ts, emissivity) before a black background (tbg),
// and the temperature of the black body that gives the detector the same signal.
// Temperatures in kelvins; every input is an argument (the physical constants last, the default
// set unless told), so calls may run on several threads.
#include "model/Constants.h"
#include "model/Progress.h"
#include "model/Responsivity.h"

namespace lumivar {

struct InBandValue {
  Real Value = 0;
  bool Accurate = true;  // the integrator converged (and the solve, for a temperature)
};

// The integrand: responsivity × (ε·Lb(x, ts) + (1 − ε)·Lb(x, tbg)).
Real InBandIntegrand(Real x, Real ts, Real tbg, Real emissivity,
                     const ResponsivityModel& responsivity, TSpectralScale scale,
                     const RadiationConstants& constants = Codata2006);

// W·m⁻²·sr⁻¹ over InBandLimits(responsivity), or over `band`; NoInBandValue for the uniform
// responsivity, which has no band.
InBandValue InBandRadiance(Real ts, Real tbg, Real emissivity,
                           const ResponsivityModel& responsivity, TSpectralScale scale,
                           Progress* progress = nullptr,
                           const RadiationConstants& constants = Codata2006);
InBandValue InBandRadiance(Real ts, Real tbg, Real emissivity,
                           const ResponsivityModel& responsivity, SpectralBand band,
                           TSpectralScale scale, Progress* progress = nullptr,
                           const RadiationConstants& constants = Codata2006);

// Kelvins, solved on [0, 10000] K, over InBandLimits(responsivity) or over `band`;
// InfiniteValue (not accurate) when the in-band radiance of a radiating scene lies below the
// extended range. A measured curve is integrated piece by piece between its samples, and solved
// between the mix's two temperatures (still within [0, 10000] K).
InBandValue InBandRadianceTemperature(Real ts, Real tbg, Real emissivity,
                                      const ResponsivityModel& responsivity, TSpectralScale scale,
                                      Progress* progress = nullptr,
                                      const RadiationConstants& constants = Codata2006);
InBandValue InBandRadianceTemperature(Real ts, Real tbg, Real emissivity,
                                      const ResponsivityModel& responsivity, SpectralBand band,
                                      TSpectralScale scale, Progress* progress = nullptr,
                                      const RadiationConstants& constants = Codata2006);

// Kelvins: the black body whose in-band radiance over `band` is `radiance` (W·m⁻²·sr⁻¹),
// solved on [0, 10000] K like InBandRadianceTemperature.
InBandValue BlackBodyInBandTemperature(Real radiance, const ResponsivityModel& responsivity,
                                       SpectralBand band, TSpectralScale scale,
                                       Progress* progress = nullptr,
                                       const RadiationConstants& constants = Codata2006);

// W·m⁻²·sr⁻¹·K⁻¹: how the black body's in-band radiance over `band` grows with its
// temperature t, ∫ R(x)·∂Lb/∂T(x, t) dx.
InBandValue BlackBodyInBandSlope(Real t, const ResponsivityModel& responsivity, SpectralBand band,
                                 TSpectralScale scale,
                                 const RadiationConstants& constants = Codata2006);

}  // namespace lumivar
