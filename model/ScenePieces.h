#pragma once
// Internal to the model: integrals of the scene piece by piece between the samples of all its
// curves, over a band or over the whole spectrum.
#include <vector>

#include "model/Numerics.h"
#include "model/Scene.h"

namespace lumivar {

// The end points of the pieces covering [from, to]: from, every sample of the curves strictly
// inside, to. A curve is linear between its samples, so every piece is smooth.
std::vector<Real> MergedBreakPoints(Real from, Real to,
                                    std::initializer_list<const TabulatedCurve*> curves);
// The scene's curves (emissivity, transmittance), whichever are set.
std::vector<Real> SceneBreakPoints(const Scene& scene, Real from, Real to,
                                   const TabulatedCurve* responsivity = nullptr);

// Σ of ∫ f over each piece, times the factor of `scale`; accurate when every piece is.
Integral IntegratePieces(SpectralFunctionRef f, const std::vector<Real>& points,
                         TSpectralScale scale);

// The share of each temperature in the scene's radiance over the whole spectrum (energy) or
// its photon radiance: ∫ w(x)·Lb(x, T) dx / ∫ Lb(x, T) dx, with w = τ·ε, τ·(1 − ε) and 1 − τ.
// Outside the curves' samples their end values hold, and the tails are taken in closed form.
struct SceneShares {
  Real Source = 0;
  Real Background = 0;
  Real Path = 0;
};
SceneShares WholeSpectrumShares(const Scene& scene, TSpectralScale scale, TQuantity quantity);

// ∫ u^n / (e^u − 1) du over [z, ∞) as a share of the whole, for n = 3 (radiance) or n = 2
// (photon radiance), and over [0, z].
Real BoseShareAbove(int n, Real z);
Real BoseShareBelow(int n, Real z);

}  // namespace lumivar
