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

// The 5-point Kronrod extension of the 2-point Gauss rule on [−1, 1], the rule of the scene's
// quadrature (SceneQuadrature): exact to degree 7, with the 2-point rule's difference as its
// error estimate.
constexpr Real PieceNodes[] = {0.92582009977255146156656677658399952L,
                               0.57735026918962576450914878050195746L};
constexpr Real PieceKronrod[] = {98.0L / 495, 27.0L / 55, 28.0L / 45};

// The share of each temperature in the scene's radiance over the whole spectrum (energy) or
// its photon radiance: ∫ w(x)·Lb(x, T) dx / ∫ Lb(x, T) dx, with w = τ·ε, τ·(1 − ε) and 1 − τ,
// through the scene's quadrature over the whole spectrum (its tails in closed form). A share
// that is 0 everywhere, or whose temperature is 0, is not integrated.
struct SceneShares {
  Real Source = 0;
  Real Background = 0;
  Real Path = 0;
};
SceneShares WholeSpectrumShares(const Scene& scene, TSpectralScale scale, TQuantity quantity);

// ∫ Lb(x, t) dx over the whole spectrum (per photon energy for photons) in the factor of the
// scale, from the radiation constants of Planck's law: C1·(t/C2)⁴·π⁴/15 and C1/E·(t/C2)³·2ζ(3).
Real WholeBlackBody(TSpectralScale scale, TQuantity quantity, Real t,
                    const RadiationConstants& constants);
// The same from the Stefan–Boltzmann law, σ·t⁴/π, or 4·ζ(3)·k³·t³/(h³·c²) for photons.
Real ClosedFormBlackBody(TQuantity quantity, Real t, const RadiationConstants& constants);

// The black body's radiance (photon radiance) at t below x = `low` and above x = `high`, in
// the factor of the scale as WholeBlackBody, and how each grows with t.
struct BlackBodyTails {
  Real Low = 0;
  Real High = 0;
  Real LowByT = 0;
  Real HighByT = 0;
};
BlackBodyTails BlackBodyTailsAt(TSpectralScale scale, TQuantity quantity, Real t, Real low,
                                Real high, const RadiationConstants& constants);

// ∫ u^n / (e^u − 1) du over [z, ∞) as a share of the whole, for n = 3 (radiance) or n = 2
// (photon radiance), and over [0, z].
Real BoseShareAbove(int n, Real z);
Real BoseShareBelow(int n, Real z);

}  // namespace lumivar
