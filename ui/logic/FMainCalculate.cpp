// The Calculate command of TFMain: read and check the entries into an inputs value, empty the
// views, compute the chosen output, show the result and keep it. Also the relabelling of the
// views by scale and the spectral range handlers.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "calc/Compute.h"
#include "ui/logic/FMain.h"
#include "ui/logic/OutputTable.h"

namespace lumivar {

namespace {

// The entries deliver their Min for text that is no number, so a read fails only for text
// with several decimal marks, which holds no value the user could have meant, or when the
// value is no finite number at all. A failed read names the entry in `message`.
bool Read(TSpinEdit& entry, Real& value, const std::string& name, std::string& message) {
  if (!entry.Unreadable()) {
    value = entry.Value();
    if (std::isfinite(value)) return true;
  }
  message = "Incorrect value for " + name;
  return false;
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
  inputs_.Output = OutputKind();
  const TOutputReads reads = OutputRowOf(OutputKind()).Reads;
  SourceInputs& source = inputs_.Spectral.Source;
  source.TemperatureScale = TemperatureScale();
  source.Constants = Constants();
  // The object temperature is what the reading gives: its entry is not read.
  const bool sourceSought = reads == TOutputReads::Reading || reads == TOutputReads::TwoChannels;
  if (!Read(seE, source.Emissivity, LabelOfRow("emissivity"), message) ||
      (!sourceSought &&
       !Read(seTS, source.SourceTemperature, LabelOfRow("source-temperature"), message)) ||
      !Read(seTbg, source.BackgroundTemperature, LabelOfRow("background-temperature"), message))
    return false;
  if (!Read(sePathTau, source.PathTransmittance, LabelOfRow("path-transmittance"), message) ||
      !Read(sePathT, source.PathTemperature, LabelOfRow("path-temperature"), message))
    return false;
  source.EmissivityFile = rgEmissivity.ItemIndex() == 1 ? emissivity_.File : nullptr;
  source.TransmittanceFile = rgPathTau.ItemIndex() == 1 ? transmittance_.File : nullptr;
  inputs_.Irradiance.Source = source;

  seNSpectralPointsChange();
  switch (reads) {
    case TOutputReads::Geometry:
      return ReadGeometry(message);
    case TOutputReads::SpectralRange:
      if (!ReadResponsivity(message) || !ReadSpectralRange(message)) return false;
      break;
    case TOutputReads::Reading:
      if (!ReadResponsivity(message) || !ReadReading(message)) return false;
      break;
    case TOutputReads::Sensor:
      if (!ReadResponsivity(message) || !ReadSensor(message)) return false;
    case TOutputReads::TwoChannels:
      if (!ReadResponsivity(message) || !ReadReading(message) || !ReadRatio(message)) return false;
      break;
  }
  // The rules every front end's inputs must keep.
  message = InputsProblem(inputs_);
  return message.empty();
}

bool TFMain::ReadResponsivity(std::string& message) {
  SpectralInputs& spectral = inputs_.Spectral;
  spectral.SpectralScale = SpectralScale();
  spectral.Quantity = Quantity();
  spectral.Count = spectralPointCount_;
  spectral.Responsivity.Basis = ResponsivityBasis();
  return ReadChannel(Channel(0), spectral.Responsivity, message);
}

bool TFMain::ReadChannel(const TChannel& channel, ResponsivityInputs& responsivity,
                         std::string& message) {
  const auto label = [&](const char* row) {
    return LabelOfRow((std::string(row) + channel.Rows).c_str());
  };
  responsivity.Kind = static_cast<TResponsivityKind>(channel.Choice.ItemIndex());
  switch (responsivity.Kind) {
    case TResponsivityKind::Rectangular:
      return Read(channel.RectMean, responsivity.RectMean, label("rect-mean"), message) &&
             Read(channel.RectWidth, responsivity.RectWidth, label("rect-width"), message);
    case TResponsivityKind::Gaussian:
      return Read(channel.Mean, responsivity.GaussMean, label("gauss-mean"), message) &&
             Read(channel.FWHM, responsivity.GaussFWHM, label("gauss-fwhm"), message);
    case TResponsivityKind::Tabulated:
      // Without a curve the rules every front end keeps refuse the choice.
      responsivity.File = nullptr;
      if (channel.File) responsivity.UseFile(channel.File, SpectralScale());
      return true;
    case TResponsivityKind::Uniform:
      break;
  }
  return true;
}

// Channel 2's responsivity (per the basis of channel 1), its reading of the kind chosen for
// both, and the emissivity ratio with the uncertainties.
bool TFMain::ReadRatio(std::string& message) {
  RatioOnlyInputs& ratio = inputs_.Ratio;
  ratio.Channel2.Responsivity.Basis = ResponsivityBasis();
  ratio.Channel2.ReadingKind = ReadingKind();
  ratio.SignalRatio = false;
  if (!ReadChannel(Channel(1), ratio.Channel2.Responsivity, message)) return false;
  const struct {
    TSpinEdit& entry;
    Real& value;
    const char* name;
  } entries[] = {
      {seReading2, ratio.Channel2.Reading, "Reading 2"},
      {seReadingU2, ratio.Channel2.ReadingUncertainty, "Reading 2 Uncertainty"},
      {seK, ratio.EmissivityRatio, "Emissivity Ratio"},
      {seKU, ratio.EmissivityRatioUncertainty, "Emissivity Ratio Uncertainty"},
  };
  for (const auto& e : entries)
    if (!Read(e.entry, e.value, e.name, message)) return false;
  return true;
}

bool TFMain::ReadSpectralRange(std::string& message) {
  SpectralInputs& spectral = inputs_.Spectral;
  cbAutoLimitsClick();
  // The entries hold the automatic range already.
  inputs_.AutomaticRange = cbAutoLimits.Checked();
  inputs_.Threshold = autoThreshold_;
  return Read(seMin, spectral.Min, LabelOfRow("min"), message) &&
         Read(seMax, spectral.Max, LabelOfRow("max"), message);
}

bool TFMain::ReadGeometry(std::string& message) {
  IrradianceInputs& p = inputs_.Irradiance;
  if (!Read(seRS, p.SourceRadius, LabelOfRow("source-radius"), message) ||
      !Read(seRD, p.DetectorRadius, LabelOfRow("detector-radius"), message) ||
      !Read(seDist, p.Distance, LabelOfRow("distance"), message) ||
      !Read(seMaxX, p.MaxOffset, LabelOfRow("max-offset"), message))
    return false;
  // Typed text is clamped only when the entry loses the focus; a result holds at most
  // MaxIrradiancePoints and the step needs two points at least.
  const TLimits& count = FindInputRow("irradiance-points")->Limits[0];
  p.Count = std::clamp(seNP.IntValue(), static_cast<int>(count.Min), static_cast<int>(count.Max));
  return true;
}

// The reading in its unit, and the standard uncertainties; the model refuses values below 0.
bool TFMain::ReadReading(std::string& message) {
  ReadingInputs& reading = inputs_.Reading;
  reading.Kind = ReadingKind();
  const struct {
    TSpinEdit& entry;
    Real& value;
    const char* name;
  } entries[] = {
      {seReading, reading.Value, "Reading"},
      {seReadingU, reading.ReadingUncertainty, "Reading Uncertainty"},
      {seEU, reading.EmissivityUncertainty, "Emissivity Uncertainty"},
      {seTbgU, reading.BackgroundUncertainty, "Background Temperature Uncertainty"},
      {sePathTauU, reading.PathTransmittanceUncertainty, "Path Transmittance Uncertainty"},
      {sePathTU, reading.PathTemperatureUncertainty, "Path Temperature Uncertainty"},
  };
  for (const auto& e : entries)
    if (!Read(e.entry, e.value, e.name, message)) return false;
  return true;
}

bool TFMain::RunCalculation() {
  std::string message;
  if (!ReadInputs(message)) {
    Refused(message);
    return false;
  }
  ClearResults();
  ApplyScaleLabels();

  // The responsivity is drawn for a band detector, the emissivity and the transmittance when
  // they are curves; the legend goes with any of them.
  const SourceInputs& source = inputs_.Spectral.Source;
  const bool band = ResponsivityKind() != TResponsivityKind::Uniform;
  const std::pair<int, bool> curves[] = {
      {EmissivitySeries, source.EmissivityFile != nullptr},
      {TransmittanceSeries, source.TransmittanceFile != nullptr}};
  for (TChart* chart : {&chSR, &chRT}) {
    chart->Series(ResponsivitySeries).SetVisible(band);
    chart->Series(ResponsivitySeries).SetListed(band);
    bool legend = band;
    for (const auto& [series, drawn] : curves) {
      chart->Series(series).SetVisible(drawn);
      chart->Series(series).SetListed(drawn);
      legend = legend || drawn;
    }
    chart->SetLegendVisible(legend);
  }

  TOutputOutcome outcome = Calculate(inputs_, this);
  if (!outcome.Result) {
    Refused(outcome.Refusal);
    return false;
  }
  shown_ = std::move(outcome.Result);
  ShowResult(shown_);
  return true;
}

// A refused Calculate says why; a result still on screen no longer matches the inputs, and
// with none the refusal is why there is nothing to save.
void TFMain::Refused(const std::string& message) {
  if (!IsBlank(message)) ShowMessage(message);
  if (shown_) {
    freshness_.InputChanged();
    FreshnessChanged.Notify();
    return;
  }
  nothingToSave_ = "There is nothing to save: the last Calculate gave no result";
  if (!IsBlank(message)) nothingToSave_ += " (" + message + ")";
}

void TFMain::ShowResult(const std::shared_ptr<const CalcResult>& kept) {
  const CalcResult& result = *kept;
  const TOutputEntry& output = OutputEntryOf(result.Output);
  TChart& chart = this->*output.Chart;
  ShowSeries(chart, result);
  if (output.BackgroundSeries >= 0)
    chart.Series(output.BackgroundSeries).SetVisible(result.BackgroundShown);
  // A chosen emissivity that is a curve has no point on the chart, and no legend entry.
  if (result.Output == TOutputKind::ObjectTemperature ||
      result.Output == TOutputKind::RatioTemperature)
    chart.Series(3).SetListed(result.Series.size() > 3 && !result.Series[3].Xs.empty());
  if (result.Output == TOutputKind::SensorSignal) ApplySensorHeads(&result);
  chart.NotifyDataChanged();
  // The grid shows the kept result's cells themselves.
  (this->*output.Grid)
      .ShowRows(std::shared_ptr<const std::vector<std::string>>(kept, &(result.*output.GridCells)));
  ShowSummary(this->*output.Memo, result);
  (this->*output.Memo).SetAnswer(output.Answer(result));
}

void TFMain::ClearResults() {
  shown_.reset();
  nothingToSave_ = NothingToSaveText();
  for (const TOutputEntry& output : OutputTable()) {
    (this->*output.Chart).ClearSeries();
    (this->*output.Grid).ClearCells();
    (this->*output.Memo).Clear();
  }
}

void TFMain::ApplyScaleLabels() {
  ClearResults();

  const ScaleTexts texts = CurrentScaleTexts();
  lblTS.SetCaption(texts.TemperatureUnit);
  lblTbg.SetCaption(texts.TemperatureUnit);
  lblPathT.SetCaption(texts.TemperatureUnit);
  ApplyReadingLabels(texts);
  ApplySensorHeads(nullptr);
  ApplyRatioLabels(texts);
  sgRT.SetCell(1, 0, texts.TemperatureHeader);
  chRT.LeftAxis.SetTitle(texts.TemperatureAxisTitle);

  // The spectral page is hidden with the irradiance output; its texts are brought up to date
  // when the user returns to a spectral output, which relabels again.
  const TOutputKind output = OutputKind();
  if (OutputRowOf(output).Reads != TOutputReads::Geometry) {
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
    // The legend names what the axis shows.
    chSR.Series(ValueSeries)
        .SetTitle(Quantity() == TQuantity::Photon ? "Spectral Photon Radiance"
                                                  : "Spectral Radiance");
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
                             seMin.MinValue(), seMax.MaxValue(), ConstantsOf(Constants()));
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
