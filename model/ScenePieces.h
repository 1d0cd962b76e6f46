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

// The 5-point Kronrod extension of the 2-point Gauss rule on [−1, 1]. Between two samples of
// measured curves a piece is short and its integrand smooth, and the 5-point rule (exact to
// degree 7) is far more accurate than the adaptive integrator needs. Whether it is, the rules'
// difference alone cannot tell: the 2-point rule's error changes sign with the temperature, and
// where it passes 0 the two agree while the 5-point value is still off (1e-6 of an 8–14 µm band
// at 590 K). So IntegratePieces integrates a piece where the two agree to PieceTolerance again
// as two halves: the halves' error is about 1/128 of the whole's. Any other piece goes to the
// adaptive integrator.
constexpr Real PieceNodes[] = {0.92582009977255146156656677658399952L,
                               0.57735026918962576450914878050195746L};
constexpr Real PieceKronrod[] = {98.0L / 495, 27.0L / 55, 28.0L / 45};
constexpr Real PieceTolerance = 1e-6L;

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
