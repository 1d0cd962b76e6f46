#pragma once
// The detector's relative spectral responsivity as a small value: which model and its
// parameters, in the spectral variable of the calculation.
//
// A new model is one more struct with an `At(x)` and a `Band()` (the interval outside which it
// is 0), one more alternative of ResponsivityModel, and one more case in ResponsivityKindOf.
#include <memory>
#include <variant>
#include <vector>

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

// A measured curve: samples (X strictly increasing and positive, R in [0, 1]) interpolated
// linearly between neighbours and 0 outside them. Linear in the variable the samples were
// measured in: when that is the reciprocal of x (a wavelength curve in wavenumber or frequency,
// or the other way round) the interpolation is linear in 1/x, so that the curve is the same
// function whichever spectral variable it is seen in.
enum class CurveInterpolation { Linear, Reciprocal };

// What a curve is outside its samples: 0 (a detector's responsivity, which has a band), or its
// end values (an emissivity, a transmittance, defined over the whole spectrum).
enum class CurveOutside { Zero, HeldEnds };

struct TabulatedCurve {
  // Doubles: a measured value carries far fewer digits, and the file's largest curves take half
  // the memory.
  std::vector<double> X;
  std::vector<double> R;
  CurveInterpolation Interpolation = CurveInterpolation::Linear;
  CurveOutside Outside = CurveOutside::Zero;
};

// The curve's value at x; outside its samples 0 or its end values, as the curve says.
Real TabulatedAt(const TabulatedCurve& curve, Real x);
// The same in double precision for x in [X[i], X[i + 1]], for a caller that walks the samples
// in order instead of searching them.
double TabulatedInPiece(const TabulatedCurve& curve, std::size_t i, double x);

// Shares its samples (they are never changed after loading), so copies are cheap and several
// threads may read one curve.
struct TabulatedResponsivity {
  std::shared_ptr<const TabulatedCurve> Curve;
  Real At(Real x) const;
  SpectralBand Band() const;  // the first and the last sample
};

using ResponsivityModel = std::variant<UniformResponsivity, RectangularResponsivity,
                                       GaussianResponsivity, TabulatedResponsivity>;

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

// The spectrum that the limits of an in-band integral ([1e-12, 1e12] in the unit of each
// variable) leave in all three: 1e-8 to 1e12 µm, the same in 1/cm, 2.99792458e-10 to
// 2.99792458e10 THz. What covers "the whole spectrum" is integrated over it alone, so that its
// answer does not depend on the variable it is seen in; beyond it a black body below 10000 K
// radiates less than 1e-28 W/(m²·sr).
SpectralBand WholeSpectrum(TSpectralScale scale);

}  // namespace lumivar
