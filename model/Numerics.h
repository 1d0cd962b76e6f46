#pragma once
// Spectral integration (ALGLIB's adaptive Gauss–Kronrod) and Brent's root finder, over any
// callable Real(Real). Both keep their state on the stack, so they may run on several threads.
#include <string>

#include "model/Constants.h"
#include "model/Progress.h"

namespace lumivar {

// A callable Real(Real) seen through one pointer: what ALGLIB's `ptr` argument carries.
class SpectralFunctionRef {
 public:
  template <typename F>
  SpectralFunctionRef(const F& f)  // NOLINT: implicit, so any callable can be passed
      : object_(&f), call_([](const void* object, Real x) {
          return static_cast<Real>((*static_cast<const F*>(object))(x));
        }) {}
  // A plain function is carried as its own address.
  SpectralFunctionRef(Real (*f)(Real))  // NOLINT: implicit, like the general form
      : object_(reinterpret_cast<const void*>(f)), call_([](const void* object, Real x) {
          return reinterpret_cast<Real (*)(Real)>(const_cast<void*>(object))(x);
        }) {}
  Real operator()(Real x) const { return call_(object_, x); }

 private:
  const void* object_;
  Real (*call_)(const void*, Real);
};

struct Integral {
  Real Value = 0;
  bool Accurate = true;  // the integrator reported convergence
};

// The factor that turns an integral over the spectral variable into W·m⁻²·sr⁻¹.
Real SpectralScaleFactor(TSpectralScale scale);

// ∫ f dx over [a, b], times the factor of the spectral scale, so that a spectral radiance
// integrates to W·m⁻²·sr⁻¹.
Integral IntegrateSpectralChecked(SpectralFunctionRef f, Real a, Real b, TSpectralScale scale);
inline Real IntegrateSpectral(SpectralFunctionRef f, Real a, Real b, TSpectralScale scale) {
  return IntegrateSpectralChecked(f, a, b, scale).Value;
}

struct Root {
  Real X = 0;
  bool Converged = true;  // false after either message, or when cancelled
};

// The messages FindRoot shows.
extern const char* const RootNotBracketedMessage;
std::string IterationsExceededMessage();

// Brent's method on [x1, x2]. Without a sign change it shows "Root must be bracketed…" and
// returns the end where |f| is smaller; after 1000 iterations it shows the second message and
// returns its last estimate.
Root FindRootChecked(SpectralFunctionRef f, Real x1, Real x2, Real tol,
                     Progress* progress = nullptr);
inline Real FindRoot(SpectralFunctionRef f, Real x1, Real x2, Real tol,
                     Progress* progress = nullptr) {
  return FindRootChecked(f, x1, x2, tol, progress).X;
}

}  // namespace lumivar
