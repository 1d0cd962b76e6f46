// The Calculate command: read and check the inputs, empty the views, prepare the model state
// and run the calculation of the selected output.
#include "calc/Calculate.h"

#include <algorithm>
#include <cmath>

#include "calc/CalcShared.h"
#include "model/CalcState.h"
#include "model/WindowLink.h"

namespace lumivar {

namespace {

// The entries deliver their Min for text that is no number, so a read fails only when the
// value is no finite number at all.
bool Read(TSpinEdit& entry, Real& value) {
  value = entry.Value();
  return std::isfinite(value);
}

bool IsBlank(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

void ReadBand(TMainForm& f) {
  switch (f.ResponsivityKind()) {
    case TResponsivityKind::Rectangular: {
      const Real mean = f.seRectMean.Value();
      const Real width = f.seRectWidth.Value();
      CalcState.BandFrom = mean - width / 2;
      CalcState.BandTo = mean + width / 2;
      break;
    }
    case TResponsivityKind::Gaussian:
      CalcState.GaussMean = f.seMean.Value();
      CalcState.GaussFWHM = f.seFWHM.Value();
      break;
    case TResponsivityKind::Uniform:
      break;
  }
}

bool ReadSpectralRange(TMainForm& f, std::string& message) {
  ReadBand(f);
  cbAutoLimitsClick(f);
  const TSpectralScale scale = f.SpectralScale();
  const int s = static_cast<int>(scale);
  if (!Read(f.seMin, CalcParams.SpectralMin[s])) return false;
  if (!Read(f.seMax, CalcParams.SpectralMax[s])) return false;
  if (CalcParams.SpectralMax[s] > CalcParams.SpectralMin[s]) return true;
  // An automatic range that the entries' limits squeezed to one value: the curve of so cold a
  // source lies wholly beyond the scale's longest wavelength (lowest wavenumber, frequency).
  // The temperature entry's limit keeps every hot source's range inside the scale.
  if (f.cbAutoLimits.Checked()) {
    message = "Source Temperature is too low for an automatic range";
    return false;
  }
  static const char* const messages[3] = {
      "Max. Wavelength must be greater than Min. Wavelength",
      "Max. Wavenumber must be greater than Min. Wavenumber",
      "Max. Frequency must be greater than Min. Frequency",
  };
  message = messages[s];
  return false;
}

bool ReadGeometry(TMainForm& f) {
  TCalcParams& p = CalcParams;
  if (!Read(f.seRS, p.SourceRadius) || !Read(f.seRD, p.DetectorRadius) ||
      !Read(f.seDist, p.SourceDetectorDistance) || !Read(f.seMaxX, p.MaxAxisOffset))
    return false;
  // Typed text is clamped only when the entry loses the focus; the arrays hold at most
  // MaxIrradiancePoints and the step needs two points at least.
  p.IrradiancePointCount = std::clamp(f.seNP.IntValue(), 10, MaxIrradiancePoints);
  return true;
}

}  // namespace

bool ValidateInputs(TMainForm& f, std::string& message) {
  message.clear();
  if (!Read(f.seE, CalcState.Emissivity)) {
    message = "Incorrect value for Source Emissivity";
    return false;
  }
  Real source = 0;
  Real background = 0;
  if (!Read(f.seTS, source)) {
    message = "Incorrect value for Source Temperature";
    return false;
  }
  if (!Read(f.seTbg, background)) {
    message = "Incorrect value for Background Temperature";
    return false;
  }
  CalcParams.SourceTempEntered = source;
  CalcParams.BackgroundTempEntered = background;
  CalcState.TSourceK = ScaleToKelvin(source, f.TemperatureScale());
  CalcState.TBackgroundK = ScaleToKelvin(background, f.TemperatureScale());

  seNSpectralPointsChange(f);
  if (f.OutputKind() == TOutputKind::IrradianceDistribution) return ReadGeometry(f);
  return ReadSpectralRange(f, message);
}

bool RunCalculation(TMainForm& f) {
  std::string message;
  if (!ValidateInputs(f, message)) {
    if (!IsBlank(message)) WindowLink().ShowMessage(message);
    return false;
  }
  ClearResults(f);
  ApplyScaleLabels(f);

  const Real emissivity = CalcState.Emissivity;
  MixExitance = StefanBoltzmann * (emissivity * FourthPower(CalcState.TSourceK) +
                                   (1 - emissivity) * FourthPower(CalcState.TBackgroundK));

  const bool band = f.ResponsivityKind() != TResponsivityKind::Uniform;
  for (TChart* chart : {&f.chSR, &f.chRT}) {
    chart->Series(1).SetVisible(band);
    chart->SetLegendVisible(band);
  }
  SelectSpectralFunctions(f.SpectralScale(), true);

  switch (f.OutputKind()) {
    case TOutputKind::SpectralRadiance:
      CalculateSpectralRadiance(f);
      break;
    case TOutputKind::RadianceTemperature:
      CalculateRadianceTemperature(f);
      break;
    case TOutputKind::IrradianceDistribution:
      CalculateIrradianceDistribution(f);
      break;
  }
  return true;
}

void ClearResults(TMainForm& f) {
  struct View {
    TChart& chart;
    TStringGrid& grid;
    TMemo& memo;
  };
  for (const View& view :
       {View{f.chSR, f.sgSR, f.mSR}, View{f.chRT, f.sgRT, f.mRT}, View{f.chIR, f.sgIR, f.mIR}}) {
    view.chart.ClearSeries();
    view.grid.ClearCells();
    view.memo.Clear();
  }
}

}  // namespace lumivar
