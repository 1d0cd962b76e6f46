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

Real PhotonEnergy(TSpectralScale scale, Real x) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return PlanckH * LightC * 100 * x;
    case TSpectralScale::Frequency:
      return PlanckH * 1e12L * x;
    case TSpectralScale::Wavelength:
      break;
  }
  return PlanckH * LightC * 1e6L / x;
}

Real SceneSpectralRadiance(const Scene& scene, TSpectralScale scale, Real x) {
  const Real emissivity = scene.Emissivity.At(x);
  // The grey formula, in exactly this order, is the default scene's radiance.
  const Real atSource = emissivity * SpectralRadiance(scale, x, scene.SourceK) +
                        (1 - emissivity) * SpectralRadiance(scale, x, scene.BackgroundK);
  if (scene.PathTransmittance.IsGrey() && scene.PathTransmittance.Grey == 1) return atSource;
  const Real transmittance = scene.PathTransmittance.At(x);
  return transmittance * atSource + (1 - transmittance) * SpectralRadiance(scale, x, scene.PathK);
}

Real SceneSpectralQuantity(const Scene& scene, TSpectralScale scale, TQuantity quantity, Real x) {
  const Real radiance = SceneSpectralRadiance(scene, scale, x);
  return quantity == TQuantity::Photon ? radiance / PhotonEnergy(scale, x) : radiance;
}

Real SceneRadianceTemperatureAt(const Scene& scene, TSpectralScale scale, Real x) {
  // Without a path the two-temperature inversion keeps its digits where the mix lies below the
  // extended range.
  if (scene.PathTransmittance.IsGrey() && scene.PathTransmittance.Grey == 1)
    return RadianceTemperatureAt(scale, x, scene.SourceK, scene.BackgroundK,
                                 scene.Emissivity.At(x));
  const Real radiance = SceneSpectralRadiance(scene, scale, x);
  if (radiance == 0) return 0;  // nothing radiates at x
  return BlackBodyTemperatureAt(scale, x, radiance);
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
  return StefanBoltzmann * SceneFourthPower(scene, scale);
}

Real SceneRadiationTemperature(const Scene& scene, TSpectralScale scale) {
  return std::sqrt(std::sqrt(SceneFourthPower(scene, scale)));
}

Real BlackBodyPhotonRadiance(Real t) {
  const Real kt = BoltzmannK * t;
  return 4 * Zeta3 * (kt * kt * kt) / ((PlanckH * PlanckH * PlanckH) * LightC * LightC);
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
  return shares.Source * BlackBodyPhotonRadiance(scene.SourceK) +
         shares.Background * BlackBodyPhotonRadiance(scene.BackgroundK) +
         shares.Path * BlackBodyPhotonRadiance(scene.PathK);
}

Real PhotonPeakPosition(TSpectralScale scale, Real t) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return PhotonPeakWN * t / C2WN;
    case TSpectralScale::Frequency:
      return PhotonPeakWN * t / C2FR;
    case TSpectralScale::Wavelength:
      break;
  }
  if (t == 0) return InfiniteValue;
  return C2WL / (PhotonPeakWL * t);
}

Real PhotonPeakRadiance(TSpectralScale scale, Real t, Real factor) {
  const Real x = PhotonPeakPosition(scale, t);
  if (t == 0) return 0;
  return factor * SpectralRadiance(scale, x, t) / PhotonEnergy(scale, x);
}

}  // namespace lumivar
