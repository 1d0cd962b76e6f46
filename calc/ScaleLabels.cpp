// The unit texts, table headers, axis titles and unit labels of the current scales.
#include "calc/CalcState.h"
#include "calc/Calculate.h"
#include "calc/WindowLink.h"

namespace lumivar {

namespace {

struct TemperatureTexts {
  const char* unit;
  const char* tableHeader;  // column 1 of sgRT
  const char* axisTitle;    // left axis of chRT, written without a blank
};

constexpr TemperatureTexts temperatureTexts[3] = {
    {" K", "Radiance Temperature (K)", "RadianceTemperature (K)"},
    {" °C", "Radiance Temperature (°C)", "RadianceTemperature (°C)"},
    {" °F", "Radiance Temperature (°F)", "RadianceTemperature (°F)"},
};

struct SpectralTexts {
  const char* variableName;
  const char* unit;
  const char* radianceUnit;
  const char* radianceAxisTitle;  // left axis of chSR
  const char* radianceHeader;     // column 1 of sgSR
};

constexpr SpectralTexts spectralTexts[3] = {
    {"Wavelength (µm)", " µm", " W/(m³·sr) at ", "Spectral Radiance (W/(m³·sr))",
     "Sp. Radiance (W/(m³·sr))"},
    {"Wavenumber (1/cm)", " 1/cm", " W·cm/(m²·sr) at ", "Spectral Radiance (W·cm/(m²·sr))",
     "Sp. Radiance (W·cm/(m²·sr))"},
    {"Frequency (THz)", " THz", " W/(m²·sr·Hz) at ", "Spectral Radiance (W/(Hz·m²·sr))",
     "Sp. Radiance (W/(Hz·m²·sr))"},
};

void WriteSpectralNames(TMainForm& f, const SpectralTexts& texts) {
  f.gbLimits.SetCaption(texts.variableName);
  f.chSR.BottomAxis.SetTitle(texts.variableName);
  f.chRT.BottomAxis.SetTitle(texts.variableName);
  f.sgSR.SetCell(0, 0, texts.variableName);
  f.sgRT.SetCell(0, 0, texts.variableName);
  for (TLabel* label : {&f.lblRectFrom, &f.lblRectTo, &f.lblGaussMean, &f.lblGaussFWHM})
    label->SetCaption(texts.unit);
}

}  // namespace

void ApplyScaleLabels(TMainForm& f) {
  ClearResults(f);

  const TemperatureTexts& temperature = temperatureTexts[static_cast<int>(f.TemperatureScale())];
  CalcState.TemperatureUnitText = temperature.unit;
  f.lblTS.SetCaption(temperature.unit);
  f.lblTbg.SetCaption(temperature.unit);

  const SpectralTexts& spectral = spectralTexts[static_cast<int>(f.SpectralScale())];
  CalcState.RadianceUnitText = spectral.radianceUnit;
  CalcState.SpectralUnitText = spectral.unit;

  f.sgRT.SetCell(1, 0, temperature.tableHeader);
  f.chRT.LeftAxis.SetTitle(temperature.axisTitle);

  // The spectral page is hidden with the irradiance output; its texts are brought up to date
  // when the user returns to a spectral output, which relabels again.
  const TOutputKind output = f.OutputKind();
  if (output != TOutputKind::IrradianceDistribution) WriteSpectralNames(f, spectral);
  if (output == TOutputKind::SpectralRadiance) {
    f.chSR.LeftAxis.SetTitle(spectral.radianceAxisTitle);
    f.sgSR.SetCell(1, 0, spectral.radianceHeader);
  }
  f.sgSR.NotifyDataChanged();
  f.sgRT.NotifyDataChanged();

  WindowLink().ProcessMessages();
}

}  // namespace lumivar
