// The Calculate command of TFMain: read and check the entries into an inputs value, empty the
// views, compute the chosen output, show the result and keep it. Also the relabelling of the
// views by scale and the spectral range handlers.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "calc/Compute.h"
#include "ui/logic/FMain.h"

namespace lumivar {

namespace {

// The entries deliver their Min for text that is no number, so a read fails only for text
// with several decimal marks, which holds no value the user could have meant, or when the
// value is no finite number at all. A failed read names the entry in `message`.
bool Read(TSpinEdit& entry, Real& value, const char* name, std::string& message) {
  if (!entry.Unreadable()) {
    value = entry.Value();
    if (std::isfinite(value)) return true;
  }
  message = std::string("Incorrect value for ") + name;
  return false;
}

const char* SpectralVariableName(TSpectralScale scale) {
  static const char* const names[3] = {"Wavelength", "Wavenumber", "Frequency"};
  return names[static_cast<int>(scale)];
}

bool IsBlank(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

// A number written by the program itself with a "." (such as a threshold item), read the same
// way whatever the user's decimal separator is. 0 when it is no number.
Real ParseProgramNumber(const std::string& text) {
  Real value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

// The grid shows the kept result's cells themselves.
void ShowTable(TStringGrid& grid, const std::shared_ptr<const CalcResult>& result) {
  grid.ShowRows(std::shared_ptr<const std::vector<std::string>>(result, &result->Cells));
}

void ShowSeries(TChart& chart, const CalcResult& result) {
  for (int s = 0; s < static_cast<int>(result.Series.size()); ++s)
    chart.Series(s).SetPoints(result.Series[s].Xs, result.Series[s].Ys);
}

void ShowSummary(TMemo& memo, const CalcResult& result) {
  for (const std::string& line : result.Summary) memo.Add(line);
}

}  // namespace

bool TFMain::ReadInputs(std::string& message) {
  message.clear();
  SourceInputs& source = inputs_.Spectral.Source;
  source.TemperatureScale = TemperatureScale();
  if (!Read(seE, source.Emissivity, "Source Emissivity", message) ||
      !Read(seTS, source.SourceTemperature, "Source Temperature", message) ||
      !Read(seTbg, source.BackgroundTemperature, "Background Temperature", message))
    return false;
  if (!Read(sePathTau, source.PathTransmittance, "Path Transmittance", message) ||
      !Read(sePathT, source.PathTemperature, "Path Temperature", message))
    return false;
  source.EmissivityFile = rgEmissivity.ItemIndex() == 1 ? emissivity_.File : nullptr;
  source.TransmittanceFile = rgPathTau.ItemIndex() == 1 ? transmittance_.File : nullptr;
  inputs_.Irradiance.Source = source;

  seNSpectralPointsChange();
  if (OutputKind() == TOutputKind::IrradianceDistribution) return ReadGeometry(message);
  return ReadSpectralRange(message);
}

bool TFMain::ReadSpectralRange(std::string& message) {
  SpectralInputs& spectral = inputs_.Spectral;
  spectral.SpectralScale = SpectralScale();
  spectral.Quantity = Quantity();
  spectral.Count = spectralPointCount_;
  ResponsivityInputs& responsivity = spectral.Responsivity;
  responsivity.Kind = ResponsivityKind();
  responsivity.Basis = ResponsivityBasis();
  switch (responsivity.Kind) {
    case TResponsivityKind::Rectangular:
      if (!Read(seRectMean, responsivity.RectMean, "Responsivity Mean", message) ||
          !Read(seRectWidth, responsivity.RectWidth, "Responsivity Width", message))
        return false;
      break;
    case TResponsivityKind::Gaussian:
      if (!Read(seMean, responsivity.GaussMean, "Responsivity Mean", message) ||
          !Read(seFWHM, responsivity.GaussFWHM, "Responsivity FWHM", message))
        return false;
      break;
    case TResponsivityKind::Tabulated:
      if (!respFile_) {
        message = "Choose a responsivity file";
        return false;
      }
      responsivity.UseFile(respFile_, spectral.SpectralScale);
      break;
    case TResponsivityKind::Uniform:
      break;
  }
  cbAutoLimitsClick();
  const std::string variable = SpectralVariableName(spectral.SpectralScale);
  if (!Read(seMin, spectral.Min, ("Min. " + variable).c_str(), message) ||
      !Read(seMax, spectral.Max, ("Max. " + variable).c_str(), message))
    return false;
  if (spectral.Max > spectral.Min) return true;
  // An automatic range that the entries' limits squeezed to one value: the curve of so cold a
  // source lies wholly beyond the scale's longest wavelength (lowest wavenumber, frequency).
  // The temperature entry's limit keeps every hot source's range inside the scale.
  if (cbAutoLimits.Checked()) {
    message = "Source Temperature is too low for an automatic range";
    return false;
  }
  message = "Max. " + variable + " must be greater than Min. " + variable;
  return false;
}

bool TFMain::ReadGeometry(std::string& message) {
  IrradianceInputs& p = inputs_.Irradiance;
  if (!Read(seRS, p.SourceRadius, "Source Radius", message) ||
      !Read(seRD, p.DetectorRadius, "Detector Radius", message) ||
      !Read(seDist, p.Distance, "Distance from Source to Detector Plane", message) ||
      !Read(seMaxX, p.MaxOffset, "Max. Distance from the Axis", message))
    return false;
  // Typed text is clamped only when the entry loses the focus; a result holds at most
  // MaxIrradiancePoints and the step needs two points at least.
  p.Count = std::clamp(seNP.IntValue(), 10, MaxIrradiancePoints);
  return true;
}

bool TFMain::RunCalculation() {
  std::string message;
  if (!ReadInputs(message)) {
    if (!IsBlank(message)) ShowMessage(message);
    return false;
  }
  ClearResults();
  ApplyScaleLabels();

  const bool band = ResponsivityKind() != TResponsivityKind::Uniform;
  for (TChart* chart : {&chSR, &chRT}) {
    chart->Series(1).SetVisible(band);
    chart->SetLegendVisible(band);
  }

  Progress* progress = this;
  switch (OutputKind()) {
    case TOutputKind::SpectralRadiance:
      shown_ =
          std::make_shared<const CalcResult>(ComputeSpectralRadiance(inputs_.Spectral, progress));
      break;
    case TOutputKind::RadianceTemperature:
      shown_ = std::make_shared<const CalcResult>(
          ComputeRadianceTemperature(inputs_.Spectral, progress));
      break;
    case TOutputKind::IrradianceDistribution:
      shown_ = std::make_shared<const CalcResult>(
          ComputeIrradianceDistribution(inputs_.Irradiance, progress));
      break;
    case TOutputKind::ObjectTemperature:
      // Not among the window's choices yet: lumivar-cli computes it from the inputs read here.
      return false;
  }
  ShowResult(shown_);
  return true;
}

void TFMain::ShowResult(const std::shared_ptr<const CalcResult>& kept) {
  const CalcResult& result = *kept;
  struct View {
    TChart& chart;
    TStringGrid& grid;
    TMemo& memo;
  };
  const View views[3] = {{chSR, sgSR, mSR}, {chRT, sgRT, mRT}, {chIR, sgIR, mIR}};
  const View& view = views[static_cast<int>(result.Output)];
  ShowSeries(view.chart, result);
  if (result.Output == TOutputKind::IrradianceDistribution)
    chIR.Series(2).SetVisible(result.BackgroundShown);
  view.chart.NotifyDataChanged();
  ShowTable(view.grid, kept);
  ShowSummary(view.memo, result);
}

void TFMain::ClearResults() {
  shown_.reset();
  struct View {
    TChart& chart;
    TStringGrid& grid;
    TMemo& memo;
  };
  for (const View& view : {View{chSR, sgSR, mSR}, View{chRT, sgRT, mRT}, View{chIR, sgIR, mIR}}) {
    view.chart.ClearSeries();
    view.grid.ClearCells();
    view.memo.Clear();
  }
}

void TFMain::ApplyScaleLabels() {
  ClearResults();

  const ScaleTexts texts = CurrentScaleTexts();
  lblTS.SetCaption(texts.TemperatureUnit);
  lblTbg.SetCaption(texts.TemperatureUnit);
  lblPathT.SetCaption(texts.TemperatureUnit);
  sgRT.SetCell(1, 0, texts.TemperatureHeader);
  chRT.LeftAxis.SetTitle(texts.TemperatureAxisTitle);

  // The spectral page is hidden with the irradiance output; its texts are brought up to date
  // when the user returns to a spectral output, which relabels again.
  const TOutputKind output = OutputKind();
  if (output != TOutputKind::IrradianceDistribution) {
    gbLimits.SetCaption(texts.SpectralVariable);
    chSR.BottomAxis.SetTitle(texts.SpectralVariable);
    chRT.BottomAxis.SetTitle(texts.SpectralVariable);
    sgSR.SetCell(0, 0, texts.SpectralVariable);
    sgRT.SetCell(0, 0, texts.SpectralVariable);
    for (TLabel* label : {&lblRectFrom, &lblRectTo, &lblGaussMean, &lblGaussFWHM})
      label->SetCaption(texts.SpectralUnit);
  }
  if (output == TOutputKind::SpectralRadiance) {
    chSR.LeftAxis.SetTitle(texts.RadianceAxisTitle);
    sgSR.SetCell(1, 0, texts.RadianceHeader);
  }
  sgSR.NotifyDataChanged();
  sgRT.NotifyDataChanged();

  ProcessMessages();
}

// --- spectral range ------------------------------------------------------------------------

void TFMain::cbAutoLimitsClick() {
  const bool automatic = cbAutoLimits.Checked();
  seMin.SetEnabled(!automatic);
  seMax.SetEnabled(!automatic);
  lblThreshold.SetVisible(automatic);
  comboThreshold.SetVisible(automatic);
  if (!automatic) return;

  // The items are the program's own texts, written with "." whatever the user's locale.
  autoThreshold_ = ParseProgramNumber(comboThreshold.Text());
  // No range from a temperature the user did not write; Calculate refuses the text.
  if (seTS.Unreadable()) return;
  const Real entered = seTS.Value();
  if (entered != 0) {
    // Read as this handler always has: an entry emptied by the user gets its Min back.
    seE.Value();
    seTbg.Value();
  }
  const SpectralRange range =
      AutomaticSpectralRange(SpectralScale(), TemperatureScale(), entered, autoThreshold_,
                             seMin.MinValue(), seMax.MaxValue());
  seMin.SetValue(range.Min);
  seMax.SetValue(range.Max);
}

void TFMain::seNSpectralPointsChange() {
  const int entered = seNSpectralPoints.IntValue();
  // Typed text is clamped only when the entry loses the focus; a result holds at most
  // MaxSpectralPoints, and a grid needs two points.
  spectralPointCount_ = std::clamp(entered, 2, MaxSpectralPoints);
  // Below 2 the user is still typing: a step from it would divide by zero or be negative.
  if (entered < 2 || seMin.Unreadable() || seMax.Unreadable()) return;
  const Real step = (seMax.Value() - seMin.Value()) / (spectralPointCount_ - 1);
  for (TSpinEdit* entry : {&seMin, &seMax, &seRectMean, &seRectWidth, &seMean, &seFWHM})
    entry->SetIncrement(step);
}

}  // namespace lumivar
