#include "model/Numerics.h"

#include <integration.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace lumivar {

namespace {

// ALGLIB works in double precision: each node arrives as a double, is widened for the
// extended-precision spectral function, and the value goes back rounded to double, after a
// scaling by 2^-exponent (exact, and none on the first pass). The largest magnitude seen is
// kept in extended precision to tell whether the values fitted the double range.
struct TNodeValues {
  SpectralFunctionRef f;
  int exponent = 0;
  Real largest = 0;
};

void IntegrandAtNode(double x, double /*xminusa*/, double /*bminusx*/, double& y, void* ptr) {
  TNodeValues& nodes = *static_cast<TNodeValues*>(ptr);
  const Real value = nodes.f(static_cast<Real>(x));
  const Real magnitude = std::fabs(value);
  if (magnitude > nodes.largest) nodes.largest = magnitude;
  y = static_cast<double>(nodes.exponent == 0 ? value : std::ldexp(value, -nodes.exponent));
}

// No accuracy target is set: the integrator's own default is the accuracy of record.
Integral Integrate(TNodeValues& nodes, Real a, Real b) {
  alglib::autogkstate state;
  alglib::autogksmooth(static_cast<double>(a), static_cast<double>(b), state);
  alglib::autogkintegrate(state, IntegrandAtNode, &nodes);
  double value = 0;
  alglib::autogkreport report;
  alglib::autogkresults(state, value, report);
  return {std::ldexp(static_cast<Real>(value), nodes.exponent), report.terminationtype > 0};
}

// A pass is taken as it is while its largest value, scaled, lies within 2^±800: the values
// that still count (down to 2^-200 of the largest) are then normal doubles, and the sums
// cannot overflow.
constexpr int LargestScaledExponent = 800;
// A scaled pass can find values far larger than the nodes of the pass before it saw (a peak
// that those nodes missed); then it is taken again with the new scale, a few times at most.
constexpr int MaxScaledPasses = 4;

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

// A weak signal (a band deep in the Wien tail, a cold source) has integrand values below the
// double range, which the integrator would see as 0. Such an integral is taken again with the
// values scaled by the power of two that brings the largest one near 1, and scaled back in
// extended precision. A power of two changes no digit of the nodes nor of the integrator's
// sums, so the result is the one an unbounded double range would give.
Integral IntegrateSpectralChecked(SpectralFunctionRef f, Real a, Real b, TSpectralScale scale) {
  TNodeValues nodes{f};
  Integral integral = Integrate(nodes, a, b);
  Real largest = nodes.largest;
  for (int pass = 0; pass < MaxScaledPasses; ++pass) {
    if (nodes.largest == 0 ||
        std::abs(std::ilogb(nodes.largest) - nodes.exponent) <= LargestScaledExponent)
      break;
    nodes.exponent = std::ilogb(largest);
    nodes.largest = 0;
    integral = Integrate(nodes, a, b);
    largest = std::fmax(largest, nodes.largest);
  }
  integral.Value *= SpectralScaleFactor(scale);
  return integral;
}

namespace {

constexpr int MaxRootIterations = 1000;
constexpr Real RootRelativeAccuracy = 1e-9L;

// fa·fb > 0, told by the signs: the product of two tiny values (a weak in-band signal and its
// mismatch) would underflow to 0 and hide that they have the same sign.
bool SameSign(Real fa, Real fb) { return (fa > 0 && fb > 0) || (fa < 0 && fb < 0); }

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

Root FindRootChecked(SpectralFunctionRef f, Real x1, Real x2, Real tol, Progress* progress) {
  Real a = x1;
  Real b = x2;
  Real fa = f(a);
  Real fb = f(b);
  if (SameSign(fa, fb)) {
    if (progress) progress->Message(RootNotBracketedMessage);
    return {NearerEnd(a, fa, b, fb), false};
  }
  Real c = b;
  Real fc = fb;
  Real d = 0;
  Real e = 0;
  for (int iteration = 0; iteration < MaxRootIterations; ++iteration) {
    if (SameSign(fb, fc)) {  // the root lies between a and b: restart the bracket from a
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
