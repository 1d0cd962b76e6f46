#include "model/Numerics.h"

#include <integration.h>

#include <cmath>
#include <string>

namespace lumivar {

namespace {

// ALGLIB works in double precision: each node arrives as a double, is widened for the
// extended-precision spectral function, and the value goes back rounded to double.
void IntegrandAtNode(double x, double /*xminusa*/, double /*bminusx*/, double& y, void* ptr) {
  const TSpectralFunctionRef& f = *static_cast<const TSpectralFunctionRef*>(ptr);
  y = static_cast<double>(f(static_cast<Real>(x)));
}

}  // namespace

// The wavelength radiance is per metre while x is in µm, the frequency radiance per Hz while x
// is in THz.
Real SpectralScaleFactor(TSpectralScale scale) {
  switch (scale) {
    case TSpectralScale::Wavelength:
      return 1e-6L;
    case TSpectralScale::Frequency:
      return 1e12L;
    case TSpectralScale::Wavenumber:
      break;
  }
  return 1;
}

TIntegral IntegrateSpectralChecked(TSpectralFunctionRef f, Real a, Real b, TSpectralScale scale) {
  // No accuracy target is set: the integrator's own default is the accuracy of record.
  alglib::autogkstate state;
  alglib::autogksmooth(static_cast<double>(a), static_cast<double>(b), state);
  alglib::autogkintegrate(state, IntegrandAtNode, const_cast<TSpectralFunctionRef*>(&f));
  double value = 0;
  alglib::autogkreport report;
  alglib::autogkresults(state, value, report);
  return {static_cast<Real>(value) * SpectralScaleFactor(scale), report.terminationtype > 0};
}

namespace {

constexpr int MaxRootIterations = 1000;
constexpr Real RootRelativeAccuracy = 1e-9L;

// After a failed bracket the caller still needs a value: the end where f is nearer zero.
Real NearerEnd(Real a, Real fa, Real b, Real fb) { return std::fabs(fa) <= std::fabs(fb) ? a : b; }

}  // namespace

// Brent's method: bisection, secant and inverse quadratic interpolation, keeping the root
// bracketed by [b, c] with b the best estimate and a the previous one.
const char* const RootNotBracketedMessage =
    "Root must be bracketed\rFunction has the same sign at the interval bounds";

std::string IterationsExceededMessage() {
  return "Maximal number of iterations (" + std::to_string(MaxRootIterations) + ") exceeded";
}

TRoot FindRootChecked(TSpectralFunctionRef f, Real x1, Real x2, Real tol, TProgress* progress) {
  Real a = x1;
  Real b = x2;
  Real fa = f(a);
  Real fb = f(b);
  if (fa * fb > 0) {
    if (progress) progress->Message(RootNotBracketedMessage);
    return {NearerEnd(a, fa, b, fb), false};
  }
  Real c = b;
  Real fc = fb;
  Real d = 0;
  Real e = 0;
  for (int iteration = 0; iteration < MaxRootIterations; ++iteration) {
    if (fb * fc > 0) {  // the root lies between a and b: restart the bracket from a
      c = a;
      fc = fa;
      d = b - a;
      e = d;
    }
    if (std::fabs(fc) < std::fabs(fb)) {  // keep the best estimate in b
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const Real tol1 = 2 * RootRelativeAccuracy * std::fabs(b) + 0.5L * tol;
    const Real xm = 0.5L * (c - b);
    if (std::fabs(xm) <= tol1 || fb == 0) return {b, true};
    if (progress && progress->Cancelled()) return {b, false};
    bool interpolated = false;
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      const Real s = fb / fa;
      Real p;
      Real q;
      if (a == c) {  // secant step
        p = 2 * xm * s;
        q = 1 - s;
      } else {  // inverse quadratic step
        q = fa / fc;
        const Real r = fb / fc;
        p = s * (2 * xm * q * (q - r) - (b - a) * (r - 1));
        q = (q - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) q = -q;
      p = std::fabs(p);
      const Real min1 = 3 * xm * q - std::fabs(tol1 * q);
      const Real min2 = std::fabs(e * q);
      if (2 * p < (min1 < min2 ? min1 : min2)) {
        e = d;
        d = p / q;
        interpolated = true;
      }
    }
    if (!interpolated) {  // bisection
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    if (std::fabs(d) > tol1) {
      b += d;
    } else {
      b += xm >= 0 ? std::fabs(tol1) : -std::fabs(tol1);
    }
    fb = f(b);
  }
  if (progress) progress->Message(IterationsExceededMessage());
  return {b, false};
}

}  // namespace lumivar
