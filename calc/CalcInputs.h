#pragma once
// What each calculation is computed from: the user's inputs as values, read from the window's
// entries by the window logic or built by any other caller.
#include <memory>

#include "calc/ResponsivityFile.h"
#include "model/Constants.h"
#include "model/Responsivity.h"
#include "model/Scene.h"

namespace lumivar {

constexpr int MaxSpectralPoints = 10001;
constexpr int MaxIrradiancePoints = 10000;

// The source and the background as entered, in the selected temperature scale.
struct SourceInputs {
  TTemperatureScale TemperatureScale = TTemperatureScale::Kelvin;
  Real SourceTemperature = 0;
  Real BackgroundTemperature = 0;
  Real Emissivity = 0;

  // The path between the scene and the detector: its transmittance (1: no path) and its
  // temperature as entered.
  Real PathTransmittance = 1;
  Real PathTemperature = 0;
  // Measured curves in place of the grey emissivity and the path's transmittance, as read;
  // null: the value above.
  std::shared_ptr<const ResponsivityFile> EmissivityFile;
  std::shared_ptr<const ResponsivityFile> TransmittanceFile;
  // The physical constants every radiance of the calculation is computed with.
  TConstants Constants = TConstants::Codata2006;

  Real SourceK() const { return ScaleToKelvin(SourceTemperature, TemperatureScale); }
  Real BackgroundK() const { return ScaleToKelvin(BackgroundTemperature, TemperatureScale); }
  Real PathK() const { return ScaleToKelvin(PathTemperature, TemperatureScale); }
  bool HasPath() const { return TransmittanceFile || PathTransmittance != 1; }
  // The scene in kelvins, its curves seen in the variable of `scale`.
  lumivar::Scene Scene(TSpectralScale scale) const;
};

// The responsivity model as entered, in the spectral variable of the calculation.
struct ResponsivityInputs {
  TResponsivityKind Kind = TResponsivityKind::Uniform;
  TResponsivityBasis Basis = TResponsivityBasis::Energy;
  Real RectMean = 0;
  Real RectWidth = 0;
  Real GaussMean = 0;
  Real GaussFWHM = 0;
  // A measured curve ("From File"): the file as read, and its curve in the spectral variable
  // of the calculation.
  std::shared_ptr<const ResponsivityFile> File;
  TabulatedResponsivity Curve;

  // Chooses the measured curve of `file`, seen in the variable of `scale`.
  void UseFile(std::shared_ptr<const ResponsivityFile> file, TSpectralScale scale);
  ResponsivityModel Model() const;
};

// The spectral radiance and the radiance temperature: a grid of Count points from Min to Max.
struct SpectralInputs {
  SourceInputs Source;
  TSpectralScale SpectralScale = TSpectralScale::Wavelength;
  TQuantity Quantity = TQuantity::Energy;  // of the spectral radiance output
  ResponsivityInputs Responsivity;
  Real Min = 0;
  Real Max = 0;
  int Count = 2;                // 2..MaxSpectralPoints
  char DecimalSeparator = '.';  // of the result's texts
  // The table's texts and the chart's series; a run that shows neither goes without them.
  bool Views = true;
};
using SpectralRadianceInputs = SpectralInputs;
using RadianceTemperatureInputs = SpectralInputs;

// The irradiance across the detector plane; lengths in mm.
struct IrradianceInputs {
  SourceInputs Source;
  Real SourceRadius = 0;
  Real DetectorRadius = 0;
  Real Distance = 0;
  Real MaxOffset = 0;
  int Count = 10;               // 2..MaxIrradiancePoints
  char DecimalSeparator = '.';  // of the result's texts
  bool Views = true;            // as for SpectralInputs
};

// The exitance of a black body giving the scene's radiance over the whole spectrum, W/m²:
// σ·(ε·Ts⁴ + (1 − ε)·Tb⁴) for a grey source without a path.
Real MixExitance(const SourceInputs& source);

}  // namespace lumivar
