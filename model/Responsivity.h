#pragma once
// The detector's relative spectral responsivity as a small value: which model and its
// parameters, in the spectral variable of the calculation.
//
// A new model (for instance a measured curve, tabulated at break points and interpolated
// linearly) is one more struct with an `At(x)` and a `Band()` (the interval outside which it
// is 0), one more alternative of ResponsivityModel, and one more case in ResponsivityKindOf.
#include <variant>

#include "model/Constants.h"

namespace lumivar {

// The interval of an in-band integral.
struct SpectralBand {
  Real From = 0;
  Real To = 0;
};

Real ResponsivityUniform(Real x);
// 1 inside [from, to], compared in double precision so that edges typed by the user match.
Real ResponsivityRect(Real x, Real from, Real to);
// e^(−(x − mean)² / (2σ²)) for x ≥ 0; 0 for x < 0 and for σ = 0.
Real ResponsivityGauss(Real x, Real mean, Real sigma);

// σ = FWHM / (2·√(2·ln 2)).
Real GaussSigma(Real fwhm);

struct UniformResponsivity {
  Real At(Real x) const { return ResponsivityUniform(x); }
};

struct RectangularResponsivity {
  Real From = 0;
  Real To = 0;
  Real At(Real x) const { return ResponsivityRect(x, From, To); }
  SpectralBand Band() const { return {From, To}; }
};

struct GaussianResponsivity {
  GaussianResponsivity() = default;
  GaussianResponsivity(Real mean, Real fwhm) : Mean(mean), FWHM(fwhm), Sigma(GaussSigma(fwhm)) {}
  Real Mean = 0;
  Real FWHM = 0;
  Real Sigma = 0;  // from FWHM
  Real At(Real x) const { return ResponsivityGauss(x, Mean, Sigma); }
  // ±GaussBandFactor·σ around the mean, where the curve has fallen to 1e-6 of its peak.
  SpectralBand Band() const;
};

using ResponsivityModel =
    std::variant<UniformResponsivity, RectangularResponsivity, GaussianResponsivity>;

TResponsivityKind ResponsivityKindOf(const ResponsivityModel& responsivity);
Real ResponsivityAt(const ResponsivityModel& responsivity, Real x);

// √(−2 ln 1e-6): where the Gaussian has fallen to 1e-6 of its peak, in standard deviations.
extern const Real GaussBandFactor;

// The interval an in-band integral covers for a band responsivity: its band, ordered and
// limited to [1e-12, 1e12] in double precision, where the Planck functions and the integrator
// stay well-behaved. The uniform responsivity has no band: {0, 0}.
SpectralBand InBandLimits(const ResponsivityModel& responsivity);
// The same ordering and limiting of any interval.
SpectralBand LimitBand(SpectralBand band);

}  // namespace lumivar
