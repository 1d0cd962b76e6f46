#include "model/Scene.h"

#include <algorithm>
#include <cmath>

#include "model/Planck.h"
#include "model/PlanckTerms.h"
#include "model/RadianceTemperature.h"
#include "model/ScenePieces.h"

namespace lumivar {

namespace {

// The roots of x = 4·(1 − e^−x) and x = 2·(1 − e^−x): where the photon radiance per
// wavelength (∝ λ⁻⁴ / (e^(c2/λT) − 1)) and per wavenumber or frequency (∝ ν² / (e^(hν/kT) − 1))
// peak, as multiples of c2/(λT) and hν/(kT).
constexpr Real PhotonPeakWL = 3.9206903948728863436L;
constexpr Real PhotonPeakWN = 1.5936242600400400923L;
constexpr Real Zeta3 = 1.2020569031595942854L;

}  // namespace

Real SpectralFactor::At(Real x) const { return Curve ? TabulatedAt(*Curve, x) : Grey; }

bool SpectralFactor::Everywhere(Real value) const {
  if (!Curve) return Grey == value;
  return !Curve->R.empty() &&
         std::all_of(Curve->R.begin(), Curve->R.end(), [&](double r) { return r == value; });
}

bool Scene::Radiates() const {
  const bool opaque = PathTransmittance.Everywhere(0);
  const bool sourceShare = !opaque && !Emissivity.Everywhere(0);
  const bool backgroundShare = !opaque && !Emissivity.Everywhere(1);
  const bool pathShare = !PathTransmittance.Everywhere(1);
  return (SourceK > 0 && sourceShare) || (BackgroundK > 0 && backgroundShare) ||
         (PathK > 0 && pathShare);
}

Real PhotonEnergy(TSpectralScale scale, Real x, const RadiationConstants& constants) {
  const Real h = constants.PlanckH;
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return h * constants.LightC * 100 * x;
    case TSpectralScale::Frequency:
      return h * 1e12L * x;
    case TSpectralScale::Wavelength:
      break;
  }
  return h * constants.LightC * 1e6L / x;
}

Real SceneSpectralRadiance(const Scene& scene, TSpectralScale scale, Real x) {
  const RadiationConstants& constants = scene.Physics();
  const Real emissivity = scene.Emissivity.At(x);
  // The grey formula, in exactly this order, is the default scene's radiance.
  const Real atSource = emissivity * SpectralRadiance(scale, x, scene.SourceK, constants) +
                        (1 - emissivity) * SpectralRadiance(scale, x, scene.BackgroundK, constants);
  if (scene.PathTransmittance.IsGrey() && scene.PathTransmittance.Grey == 1) return atSource;
  const Real transmittance = scene.PathTransmittance.At(x);
  return transmittance * atSource +
         (1 - transmittance) * SpectralRadiance(scale, x, scene.PathK, constants);
}

Real SceneSpectralQuantity(const Scene& scene, TSpectralScale scale, TQuantity quantity, Real x) {
  const Real radiance = SceneSpectralRadiance(scene, scale, x);
  return quantity == TQuantity::Photon ? radiance / PhotonEnergy(scale, x, scene.Physics())
                                       : radiance;
}

Real SceneRadianceTemperatureAt(const Scene& scene, TSpectralScale scale, Real x) {
  // Without a path the two-temperature inversion keeps its digits where the mix lies below the
  // extended range.
  if (scene.PathTransmittance.IsGrey() && scene.PathTransmittance.Grey == 1)
    return RadianceTemperatureAt(scale, x, scene.SourceK, scene.BackgroundK, scene.Emissivity.At(x),
                                 scene.Physics());
  const Real radiance = SceneSpectralRadiance(scene, scale, x);
  if (radiance == 0) return 0;  // nothing radiates at x
  return BlackBodyTemperatureAt(scale, x, radiance, scene.Physics());
}

Real SceneFourthPower(const Scene& scene, TSpectralScale scale) {
  if (scene.Emissivity.IsGrey() && scene.PathTransmittance.IsGrey()) {
    const Real emissivity = scene.Emissivity.Grey;
    const Real atSource =
        emissivity * FourthPower(scene.SourceK) + (1 - emissivity) * FourthPower(scene.BackgroundK);
    const Real transmittance = scene.PathTransmittance.Grey;
    if (transmittance == 1) return atSource;
    return transmittance * atSource + (1 - transmittance) * FourthPower(scene.PathK);
  }
  const SceneShares shares = WholeSpectrumShares(scene, scale, TQuantity::Energy);
  return shares.Source * FourthPower(scene.SourceK) +
         shares.Background * FourthPower(scene.BackgroundK) +
         shares.Path * FourthPower(scene.PathK);
}

Real SceneExitance(const Scene& scene, TSpectralScale scale) {
  return scene.Physics().StefanBoltzmann * SceneFourthPower(scene, scale);
}

Real SceneRadiationTemperature(const Scene& scene, TSpectralScale scale) {
  return std::sqrt(std::sqrt(SceneFourthPower(scene, scale)));
}

Real BlackBodyPhotonRadiance(Real t, const RadiationConstants& constants) {
  const Real kt = constants.BoltzmannK * t;
  const Real h = constants.PlanckH, c = constants.LightC;
  return 4 * Zeta3 * (kt * kt * kt) / ((h * h * h) * c * c);
}

Real ScenePhotonRadiance(const Scene& scene, TSpectralScale scale) {
  SceneShares shares;
  if (scene.Emissivity.IsGrey() && scene.PathTransmittance.IsGrey()) {
    const Real transmittance = scene.PathTransmittance.Grey;
    shares = {transmittance * scene.Emissivity.Grey, transmittance * (1 - scene.Emissivity.Grey),
              1 - transmittance};
  } else {
    shares = WholeSpectrumShares(scene, scale, TQuantity::Photon);
  }
  const RadiationConstants& constants = scene.Physics();
  return shares.Source * BlackBodyPhotonRadiance(scene.SourceK, constants) +
         shares.Background * BlackBodyPhotonRadiance(scene.BackgroundK, constants) +
         shares.Path * BlackBodyPhotonRadiance(scene.PathK, constants);
}

Real PhotonPeakPosition(TSpectralScale scale, Real t, const RadiationConstants& constants) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return PhotonPeakWN * t / constants.C2WN;
    case TSpectralScale::Frequency:
      return PhotonPeakWN * t / constants.C2FR;
    case TSpectralScale::Wavelength:
      break;
  }
  if (t == 0) return InfiniteValue;
  return constants.C2WL / (PhotonPeakWL * t);
}

Real PhotonPeakRadiance(TSpectralScale scale, Real t, Real factor,
                        const RadiationConstants& constants) {
  const Real x = PhotonPeakPosition(scale, t, constants);
  if (t == 0) return 0;
  return factor * SpectralRadiance(scale, x, t, constants) / PhotonEnergy(scale, x, constants);
}

}  // namespace lumivar
