#pragma once
// The scene a detector looks at, as one value: a source (its temperature and emissivity) with
// the background it reflects, seen through a path that absorbs and emits. Its spectral radiance
// at the detector is the measurement equation
//   L(x) = τ(x)·[ε(x)·Lb(x, Ts) + (1 − ε(x))·Lb(x, Tb)] + (1 − τ(x))·Lb(x, Tp).
// The default scene (a grey ε, τ = 1) is the grey source before a black background, and every
// function below then gives exactly the numbers of the grey formulas, bit for bit.
// Temperatures in kelvins; spectral points in the variable of the calculation's scale.
#include <memory>

#include "model/Constants.h"
#include "model/Responsivity.h"

namespace lumivar {

// What the spectral radiance output shows: the radiance itself (W) or the photon radiance
// (photons/s in place of W in every unit).
enum class TQuantity { Energy = 0, Photon = 1 };
// How a detector's relative responsivity is given: per watt, or per photon (quantum efficiency,
// the usual form for photon-counting detectors). It weights the in-band signal accordingly.
enum class TResponsivityBasis { Energy = 0, Photon = 1 };

// A factor of the scene that may vary across the spectrum (an emissivity, a transmittance): a
// grey value, or a measured curve in the calculation's spectral variable, linear between its
// samples and holding its end values outside them (CurveOutside::HeldEnds). Its values lie in
// 0…1.
struct SpectralFactor {
  Real Grey = 1;
  std::shared_ptr<const TabulatedCurve> Curve;  // when set, Grey is not used

  bool IsGrey() const { return !Curve; }
  Real At(Real x) const;
  // Whether the factor is `value` at every x: a grey value, or a curve whose samples all are
  // (between them it is linear, outside them it holds its ends).
  bool Everywhere(Real value) const;
};

struct Scene {
  Real SourceK = 0;
  Real BackgroundK = 0;
  SpectralFactor Emissivity;
  SpectralFactor PathTransmittance;  // of the path between the scene and the detector
  Real PathK = 0;                    // the path's temperature
  // The physical constants its radiance is computed with; every function of the scene, and
  // every quadrature over it, takes them from here.
  TConstants Constants = TConstants::Codata2006;

  const RadiationConstants& Physics() const { return ConstantsOf(Constants); }

  // A grey source seen without a path: the scene the grey formulas describe.
  bool IsGreyWithoutPath() const {
    return Emissivity.IsGrey() && PathTransmittance.IsGrey() && PathTransmittance.Grey == 1;
  }
  // Whether any part of the scene radiates towards the detector: a share that is not 0
  // everywhere, with a temperature above 0.
  bool Radiates() const;
};

// (T·T)·(T·T): the fourth powers of the Stefan–Boltzmann law are formed this way throughout.
inline Real FourthPower(Real t) {
  const Real square = t * t;
  return square * square;
}

// The energy of one photon at x, in joules: h·c/λ, h·c·ν̃ or h·ν.
Real PhotonEnergy(TSpectralScale scale, Real x, const RadiationConstants& constants = Codata2006);

// L(x) in the unit of SpectralRadiance for `scale`.
Real SceneSpectralRadiance(const Scene& scene, TSpectralScale scale, Real x);
// The same in the chosen quantity: L(x) / PhotonEnergy(x) for photons.
Real SceneSpectralQuantity(const Scene& scene, TSpectralScale scale, TQuantity quantity, Real x);

// Kelvins: the black body whose spectral radiance at x equals L(x); InfiniteValue where it has
// no finite value (as RadianceTemperatureAt).
Real SceneRadianceTemperatureAt(const Scene& scene, TSpectralScale scale, Real x);

// The scene's radiance over the whole spectrum expressed as T⁴ of the black body giving it, so
// ε·Ts⁴ + (1 − ε)·Tb⁴ for the default scene. Curves hold their end values outside their
// samples; `scale` is the variable they are given in.
Real SceneFourthPower(const Scene& scene, TSpectralScale scale);
// σ·SceneFourthPower, W/m², and its radiation temperature (K): (SceneFourthPower)^¼.
Real SceneExitance(const Scene& scene, TSpectralScale scale);
Real SceneRadiationTemperature(const Scene& scene, TSpectralScale scale);
// The photon radiance over the whole spectrum, photons/(s·m²·sr) (π times it is the photon
// exitance).
Real ScenePhotonRadiance(const Scene& scene, TSpectralScale scale);

// The black body's photon radiance over the whole spectrum, 4·ζ(3)·k³·T³ / (h³·c²).
Real BlackBodyPhotonRadiance(Real t, const RadiationConstants& constants = Codata2006);
// The peak of the black body's spectral photon radiance, in the variable of `scale`
// (λ·T ≈ 3669.7 µm·K for wavelengths), and its height times `factor`.
Real PhotonPeakPosition(TSpectralScale scale, Real t,
                        const RadiationConstants& constants = Codata2006);
Real PhotonPeakRadiance(TSpectralScale scale, Real t, Real factor,
                        const RadiationConstants& constants = Codata2006);

}  // namespace lumivar
