#pragma once
// Internal to the model: the temperature of the black body whose in-band radiance over a
// smooth responsivity model is a given value, by Halley's method on the integral and its
// derivatives by the temperature, computed in the same pass.
#include "model/BandQuadrature.h"
#include "model/InBand.h"
#include "model/Progress.h"

namespace lumivar {

// Kelvins on [0, 10000] K. Like the bracketed root finder it replaces: without a root in the
// bracket (a radiance above the black body's at 10000 K) it shows "Root must be bracketed…" and
// returns 10000 K, not accurate; a cancelled solve returns its last estimate, not accurate.
InBandValue SolveBlackBodyInBand(BandQuadrature& quadrature, Real radiance, Progress* progress);

}  // namespace lumivar
