#pragma once
#include "model/Constants.h"

namespace lumivar {

// Radiance temperature at x (in the spectral variable of `scale`) of a grey source (ts,
// emissivity) in front of a black background (tbg), in kelvins, or InfiniteValue where it has
// no finite value. Temperatures in kelvins.
Real RadianceTemperatureAt(TSpectralScale scale, Real x, Real ts, Real tbg, Real emissivity,
                           const RadiationConstants& constants = Codata2006);

// Kelvins: the temperature of the black body whose spectral radiance at x is `radiance` (in the
// unit of SpectralRadiance for `scale`), or InfiniteValue for a radiance of 0 or where it has
// no finite value.
Real BlackBodyTemperatureAt(TSpectralScale scale, Real x, Real radiance,
                            const RadiationConstants& constants = Codata2006);

}  // namespace lumivar
