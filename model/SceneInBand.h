#pragma once
// The scene through a band detector: the in-band radiance (or photon radiance) it collects and
// the in-band radiance temperature, the black body giving the same signal. A detector whose
// responsivity is given per photon weights the scene's photon radiance; its in-band radiance
// temperature is then the black body giving the same photon signal. The default scene with an
// energy basis gives exactly the grey in-band functions' values.
#include "model/InBand.h"
#include "model/Scene.h"

namespace lumivar {

// ∫ R(x)·L(x) dx over `band` in W·m⁻²·sr⁻¹, or ∫ R(x)·L(x)/(photon energy) dx in
// photons·s⁻¹·m⁻²·sr⁻¹; NoInBandValue for the uniform responsivity. With curves in the scene
// the integral is exact piece by piece between the merged samples of all curves.
InBandValue SceneInBandRadiance(const Scene& scene, const ResponsivityModel& responsivity,
                                SpectralBand band, TSpectralScale scale, TQuantity quantity,
                                Progress* progress = nullptr);

// Kelvins; InfiniteValue (not accurate) when the signal of a radiating scene lies below the
// extended range.
InBandValue SceneInBandRadianceTemperature(const Scene& scene,
                                           const ResponsivityModel& responsivity, SpectralBand band,
                                           TSpectralScale scale, TResponsivityBasis basis,
                                           Progress* progress = nullptr);

// Kelvins on [0, 10000] K: the black body whose in-band signal through `responsivity` (in the
// basis) is `signal`, by Newton's steps on the scene's quadrature from its first guess. Above the
// black body's signal at 10000 K it shows "Root must be bracketed…" and gives 10000 K, not
// accurate; 0 gives 0 K.
InBandValue BlackBodyThroughSceneQuadrature(const ResponsivityModel& responsivity,
                                            SpectralBand band, TSpectralScale scale,
                                            TResponsivityBasis basis, Real signal,
                                            Progress* progress = nullptr,
                                            const RadiationConstants& constants = Codata2006);

}  // namespace lumivar
