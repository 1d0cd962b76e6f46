#pragma once
// The unit texts, table headers and axis titles of a spectral and a temperature scale.
#include "model/Constants.h"
#include "model/Scene.h"

namespace lumivar {

struct ScaleTexts {
  const char* TemperatureUnit = "";       // " K", " °C", " °F"
  const char* TemperatureHeader = "";     // column 1 of the radiance temperature table
  const char* TemperatureAxisTitle = "";  // left axis of the radiance temperature chart
  const char* SpectralVariable = "";      // "Wavelength (µm)", …
  const char* SpectralUnit = "";          // " µm", " 1/cm", " THz"
  const char* RadianceUnit = "";          // " W/(m³·sr) at ", …
  const char* RadianceAxisTitle = "";     // left axis of the spectral radiance chart
  const char* RadianceHeader = "";        // column 1 of the spectral radiance table
};

// With the photon quantity the radiance texts count photons/s in place of W.
ScaleTexts ScaleTextsOf(TSpectralScale spectral, TTemperatureScale temperature,
                        TQuantity quantity = TQuantity::Energy);

}  // namespace lumivar
