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

// Kelvins, a first guess for such a solve: the black body whose radiance at x, times the
// weight ∫ R·(scale's factor) dx, is `radiance`, where `prefactor` is A(x) of Planck's law
// A(x) / (e^(K(x)/T) − 1) in the detector's basis. Within a few per cent for a band of moderate
// width; 10000 K where it finds none below.
Real PointGuess(TSpectralScale scale, Real x, Real weight, Real prefactor, Real radiance,
                const RadiationConstants& constants);

}  // namespace lumivar
