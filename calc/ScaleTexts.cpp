#include "calc/ScaleTexts.h"

namespace lumivar {

namespace {

struct TemperatureTexts {
  const char* unit;
  const char* tableHeader;
  const char* axisTitle;
};

constexpr TemperatureTexts temperatureTexts[3] = {
    {" K", "Radiance Temperature (K)", "Radiance Temperature (K)"},
    {" °C", "Radiance Temperature (°C)", "Radiance Temperature (°C)"},
    {" °F", "Radiance Temperature (°F)", "Radiance Temperature (°F)"},
};

struct SpectralTexts {
  const char* variableName;
  const char* unit;
  const char* radianceUnit;
  const char* radianceAxisTitle;
  const char* radianceHeader;
};

constexpr SpectralTexts spectralTexts[3] = {
    {"Wavelength (µm)", " µm", " W/(m³·sr) at ", "Spectral Radiance (W/(m³·sr))",
     "Sp. Radiance (W/(m³·sr))"},
    {"Wavenumber (1/cm)", " 1/cm", " W·cm/(m²·sr) at ", "Spectral Radiance (W·cm/(m²·sr))",
     "Sp. Radiance (W·cm/(m²·sr))"},
    {"Frequency (THz)", " THz", " W/(m²·sr·Hz) at ", "Spectral Radiance (W/(Hz·m²·sr))",
     "Sp. Radiance (W/(Hz·m²·sr))"},
};

constexpr SpectralTexts photonTexts[3] = {
    {"Wavelength (µm)", " µm", " photons/(s·m³·sr) at ",
     "Spectral Photon Radiance (photons/(s·m³·sr))", "Sp. Photon Radiance (photons/(s·m³·sr))"},
    {"Wavenumber (1/cm)", " 1/cm", " photons·cm/(s·m²·sr) at ",
     "Spectral Photon Radiance (photons·cm/(s·m²·sr))",
     "Sp. Photon Radiance (photons·cm/(s·m²·sr))"},
    {"Frequency (THz)", " THz", " photons/(s·m²·sr·Hz) at ",
     "Spectral Photon Radiance (photons/(s·Hz·m²·sr))",
     "Sp. Photon Radiance (photons/(s·Hz·m²·sr))"},
};

}  // namespace

ScaleTexts ScaleTextsOf(TSpectralScale spectral, TTemperatureScale temperature,
                        TQuantity quantity) {
  const TemperatureTexts& t = temperatureTexts[static_cast<int>(temperature)];
  const SpectralTexts& s =
      (quantity == TQuantity::Photon ? photonTexts : spectralTexts)[static_cast<int>(spectral)];
  ScaleTexts texts;
  texts.TemperatureUnit = t.unit;
  texts.TemperatureHeader = t.tableHeader;
  texts.TemperatureAxisTitle = t.axisTitle;
  texts.SpectralVariable = s.variableName;
  texts.SpectralUnit = s.unit;
  texts.RadianceUnit = s.radianceUnit;
  texts.RadianceAxisTitle = s.radianceAxisTitle;
  texts.RadianceHeader = s.radianceHeader;
  return texts;
}

}  // namespace lumivar
