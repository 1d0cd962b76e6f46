#pragma once
// Spectral integration (ALGLIB's adaptive Gauss–Kronrod) and Brent's root finder.
#include "model/CalcState.h"

namespace lumivar {

// ∫ f dx over [a, b], times the factor of the current spectral scale, so that a spectral
// radiance integrates to W·m⁻²·sr⁻¹.
Real IntegrateSpectral(SpectralFunction f, Real a, Real b);

// Brent's method on [x1, x2]; shows its two messages through the window link.
Real FindRoot(SpectralFunction f, Real x1, Real x2, Real tol);

}  // namespace lumivar
