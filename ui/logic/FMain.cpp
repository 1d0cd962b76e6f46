/*
 * Wires the main window's controls to their handlers and runs the commands they trigger. The
 * constructor applies the user's decimal separator, connects each choice group to its handler and
 * each input to the freshness tracker. FormCreate gives every entry its limits and default, then
 * runs each choice handler once. btnCalculateClick runs the calculation with busy_ set; most
 * choice handlers return at once while it is set, so the model state a running calculation reads
 * cannot change, and range changes that arrive meanwhile wait in rangePending_. SaveResults writes
 * the kept result, shown_, through the host; with no host, every display call does nothing.
 */
#include "ui/logic/FMain.h"

#include <filesystem>
#include <utility>

#include "calc/Format.h"
#include "export/Export.h"
#include "ui/logic/OutputTable.h"

namespace lumivar {

namespace {

// True for the empty text and for text made only of spaces and control characters, so a dialog
// returning such a path counts as Cancel; the unsigned cast keeps bytes of 128 and above, as in
// UTF-8 names, from counting as blank.
bool IsBlank(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

// The entries that show an input of calc/'s description, by the row's name.
const std::pair<const char*, TSpinEdit TMainForm::*> EntryRows[] = {
    {"source-temperature", &TMainForm::seTS},
    {"emissivity", &TMainForm::seE},
    {"background-temperature", &TMainForm::seTbg},
    {"path-transmittance", &TMainForm::sePathTau},
    {"path-temperature", &TMainForm::sePathT},
    {"min", &TMainForm::seMin},
    {"max", &TMainForm::seMax},
    {"points", &TMainForm::seNSpectralPoints},
    {"rect-mean", &TMainForm::seRectMean},
    {"rect-width", &TMainForm::seRectWidth},
    {"gauss-mean", &TMainForm::seMean},
    {"gauss-fwhm", &TMainForm::seFWHM},
    {"source-radius", &TMainForm::seRS},
    {"detector-radius", &TMainForm::seRD},
    {"distance", &TMainForm::seDist},
    {"max-offset", &TMainForm::seMaxX},
    {"irradiance-points", &TMainForm::seNP},
    {"rect-mean-2", &TMainForm::seRectMean2},
    {"rect-width-2", &TMainForm::seRectWidth2},
    {"gauss-mean-2", &TMainForm::seMean2},
    {"gauss-fwhm-2", &TMainForm::seFWHM2},
    {"emissivity-ratio", &TMainForm::seK},
    {"emissivity-ratio-uncertainty", &TMainForm::seKU},
};

// Clears the busy flag however the calculation ends.
class TBusyScope {
 public:
  // Sets the flag on entry; the destructor clears it even when the calculation leaves by an
  // exception.
  explicit TBusyScope(bool& busy) : busy_(busy) { busy_ = true; }
  ~TBusyScope() { busy_ = false; }
  // A copy would clear the shared flag when it died, while the calculation still ran.
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

 private:
  bool& busy_;
};

}  // namespace

const std::string& TFMain::AppTitle() {
  static const std::string title = "Lumivar";
  return title;
}

// The data folder is the executable's folder plus "/data"; an empty folder gives "/data".
TFMain::TFMain(TFMainHost* host, std::string executableDir, char decimalSeparator)
    : host_(host),
      dataDir_(std::move(executableDir) + "/data"),
      decimalSeparator_(decimalSeparator) {
  // The same entry list appears again in WatchFreshness: an entry added to one list belongs in the
  // other too.
  for (TSpinEdit* entry :
       {&seTS,         &seE,     &seTbg,   &sePathTau,  &sePathT,     &seRectMean,
        &seRectWidth,  &seMean,  &seFWHM,  &seMin,      &seMax,       &seNSpectralPoints,
        &seRS,         &seRD,    &seDist,  &seMaxX,     &seNP,        &seReading,
        &seReadingU,   &seEU,    &seTbgU,  &sePathTauU, &sePathTU,    &seRectMean2,
        &seRectWidth2, &seMean2, &seFWHM2, &seReading2, &seReadingU2, &seK,
        &seKU})
    entry->SetDecimalSeparator(decimalSeparator);
  for (TSpinEdit* entry : SensorEntries(*this)) entry->SetDecimalSeparator(decimalSeparator);
  for (const TOutputEntry& output : OutputTable())
    (this->*output.Chart).SetDecimalSeparator(decimalSeparator);
  // The inputs carry the separator too, so tables, summaries and files write numbers as the
  // entries show them.
  inputs_.Spectral.DecimalSeparator = decimalSeparator;
  inputs_.Irradiance.DecimalSeparator = decimalSeparator;
  using Handler = void (TFMain::*)();
  // rgQuantity goes straight to ApplyScaleLabels, and the three sensor groups share one handler.
  const std::pair<TRadioGroup*, Handler> choices[] = {
      {&rgT, &TFMain::rgTClick},
      {&rgScale, &TFMain::rgScaleClick},
      {&rgDet, &TFMain::rgDetClick},
      {&rgDet2, &TFMain::rgDet2Click},
      {&rgCalc, &TFMain::rgCalcClick},
      {&rgQuantity, &TFMain::ApplyScaleLabels},
      {&rgBasis, &TFMain::rgBasisClick},
      {&rgEmissivity, &TFMain::rgEmissivityClick},
      {&rgPathTau, &TFMain::rgPathTauClick},
      {&rgReading, &TFMain::rgReadingClick},
      {&rgOptics, &TFMain::SensorChoiceClick},
      {&rgReadout, &TFMain::SensorChoiceClick},
      {&rgNoise, &TFMain::SensorChoiceClick},
  };
  for (const auto& [group, handler] : choices) {
    // A click refused while busy leaves the group's index as it was and notifies, so the widget
    // reverts and the handler never runs.
    group->AcceptClick = [this] { return !Busy(); };
    // The handler is copied by an init-capture because C++17 lambdas cannot capture a structured
    // binding.
    group->OnClick.Connect([this, handler = handler] { (this->*handler)(); });
  }
  seNSpectralPoints.TextChanged.Connect([this] {
    // An emptied entry is a user in mid-edit: reading it now would refill it with its Min under
    // the cursor. Leave the count and the steps alone until there is a number again.
    if (seNSpectralPoints.Text().find_first_not_of(' ') == std::string::npos) return;
    seNSpectralPointsChange();
  });
  // Both go through RangeControlChanged, so a click during a calculation is deferred rather than
  // applied.
  cbAutoLimits.OnClick.Connect([this] { RangeControlChanged(); });
  comboThreshold.OnSelect.Connect([this] { RangeControlChanged(); });
  WatchFreshness();
}

// Results on screen are marked once an input changes, until they are replaced.
void TFMain::WatchFreshness() {
  for (const TOutputEntry& output : OutputTable())
    (this->*output.Memo).Changed.Connect([this] {
      // Results count as shown when any output's memo has lines, so clearing every memo marks the
      // views as empty rather than fresh.
      bool any = false;
      for (const TOutputEntry& shown : OutputTable())
        any = any || !(this->*shown.Memo).Lines().empty();
      freshness_.ResultsReplaced(any);
      FreshnessChanged.Notify();
    });
  auto changed = [this] {
    // Once stale, further edits return at once: FreshnessChanged fires only on the change from
    // fresh to stale.
    if (freshness_.Stale()) return;
    freshness_.InputChanged();
    // InputChanged may leave the state fresh, so the notice goes out only when it actually turned
    // stale.
    if (freshness_.Stale()) FreshnessChanged.Notify();
  };
  for (TSpinEdit* entry :
       {&seTS,         &seE,     &seTbg,   &sePathTau,  &sePathT,     &seRectMean,
        &seRectWidth,  &seMean,  &seFWHM,  &seMin,      &seMax,       &seNSpectralPoints,
        &seRS,         &seRD,    &seDist,  &seMaxX,     &seNP,        &seReading,
        &seReadingU,   &seEU,    &seTbgU,  &sePathTauU, &sePathTU,    &seRectMean2,
        &seRectWidth2, &seMean2, &seFWHM2, &seReading2, &seReadingU2, &seK,
        &seKU})
    entry->TextChanged.Connect(changed);
  for (TSpinEdit* entry : SensorEntries(*this)) entry->TextChanged.Connect(changed);
  cbAutoLimits.Changed.Connect(changed);
  comboThreshold.Changed.Connect(changed);
  // rgConstants has no handler in the constructor's list: a click only marks results stale, and is
  // refused while busy.
  rgConstants.AcceptClick = [this] { return !Busy(); };
  rgConstants.OnClick.Connect(changed);
}

void TFMain::FormCreate() {
  // The wait pane stays hidden until a solve calls Begin.
  spWait.SetVisible(false);
  // Each change of the point count's text runs seNSpectralPointsChange.
  ApplyEntryLimits(TInputUnit::None);
  PrepareViews();
  PrepareEntries();
  comboThreshold.SetItemIndex(1);  // "0.01"

  // Each handler applies the labels and entry limits of its own choices; rgCalcClick then shows
  // the controls of the chosen output.
  rgScaleClick();
  rgDetClick();
  rgDet2Click();
  rgTClick();
  rgCalcClick();
  cbAutoLimitsClick();
  // The point count got its value while the range entries were still empty; now that they
  // hold their defaults the spin step can be the real spacing of the points.
  seNSpectralPointsChange();
}

void TFMain::FormShow() {
  // Calculates only while nothing is shown, so showing the window again keeps the result on
  // screen.
  if (!shown_) btnCalculateClick();
}

void TFMain::PrepareEntries() {
  ApplyEntryLimits(TInputUnit::Millimetre);
  // Fractions step by 0.01 and temperatures by 0.1; every other entry keeps its increment of 1.
  for (TSpinEdit* fraction : {&seE, &sePathTau, &seK, &seKU}) fraction->SetIncrement(0.01L);
  for (TSpinEdit* temperature : {&seTS, &seTbg, &sePathT}) temperature->SetIncrement(0.1L);
  PrepareReadingEntries();
  PrepareSensorControls();
}

void TFMain::ApplyEntryLimits(TInputUnit unit) {
  // Limits and defaults depend on the chosen temperature scale, spectral scale and responsivity
  // basis, so a scale change reruns this for the rows of that unit.
  const TInputScales scales{TemperatureScale(), SpectralScale(), ResponsivityBasis()};
  for (const auto& [name, member] : EntryRows) {
    // The row is dereferenced unchecked: every name in EntryRows must exist in calc's input
    // description.
    const TInputRow& row = *FindInputRow(name);
    if (row.Unit != unit) continue;
    TSpinEdit& entry = this->*member;
    const TLimits& limits = LimitsOf(row, scales);
    entry.SetDecimals(row.Decimals);
    // Min before Max before value: setting a bound past the other moves it along, and SetValue
    // clamps the default into the new range, discarding what the user typed.
    entry.SetMinValue(limits.Min);
    entry.SetMaxValue(limits.Max);
    entry.SetValue(limits.Default);
  }
}

TSpinEdit* TFMain::EntryOfRow(const std::string& rowName) {
  // A linear search over the table; an unknown name gives null.
  for (const auto& [name, member] : EntryRows)
    if (rowName == name) return &(this->*member);
  return nullptr;
}

std::string TFMain::LabelOfRow(const char* name) const {
  return LabelOf(*FindInputRow(name), {TemperatureScale(), SpectralScale(), ResponsivityBasis()});
}

void TFMain::PrepareViews() {
  for (TStringGrid* grid : {&sgSR, &sgRT}) {
    grid->SetColWidth(0, 105);
    grid->SetColWidth(1, 145);
    grid->SetColWidth(2, 110);
    grid->SetCell(2, 0, "Rel. Sp. Responsivity");
    // Setting cells does not notify, so each grid announces its header once when it is complete.
    grid->NotifyDataChanged();
  }
  const std::pair<int, const char*> irradianceColumns[] = {
      {60, "X (mm)"},
      {130, "Total Irradiance (W/m²)"},
      {155, "Irradiance from Source (W/m²)"},
      {179, "Irradiance from Background (W/m²)"},
  };
  // The loop bound matches the four irradiance columns above.
  for (int col = 0; col < 4; ++col) {
    sgIR.SetColWidth(col, irradianceColumns[col].first);
    sgIR.SetCell(col, 0, irradianceColumns[col].second);
  }
  sgIR.NotifyDataChanged();
  // The least widths: the table widens a column to its cells, and the budget fits its panel.
  const std::pair<int, const char*> budgetColumns[CalcResult::BudgetColCount] = {
      {110, "Input"},      {80, "Value"},        {80, "Standard Uncertainty"},
      {90, "Sensitivity"}, {90, "Contribution"},
  };
  for (int col = 0; col < CalcResult::BudgetColCount; ++col) {
    for (TStringGrid* budget : {&sgOT, &sgRA}) {
      budget->SetColWidth(col, budgetColumns[col].first);
      budget->SetCell(col, 0, budgetColumns[col].second);
    }
  }
  sgOT.NotifyDataChanged();
  sgRA.NotifyDataChanged();

  chSR.RightAxis.SetTitle("Relative Spectral Responsivity");
  chRT.RightAxis.SetTitle("Relative Spectral Responsivity");
  chIR.BottomAxis.SetTitle("Distance from the axis (mm)");
  chIR.LeftAxis.SetTitle("Irradiance (W/m²)");
  chOT.BottomAxis.SetTitle("Assumed Emissivity");
  chRA.BottomAxis.SetTitle("Assumed Emissivity Ratio k");
  // The total and the source's irradiance are shown; each irradiance calculation shows the
  // background's when there is a background.
  chIR.Series(2).SetVisible(false);
  // The scene's curves are drawn only when a calculation has them.
  for (TChart* chart : {&chSR, &chRT})
    for (const int curve : {EmissivitySeries, TransmittanceSeries}) {
      // Hidden and unlisted, the curves have no legend entry until a calculation draws them.
      chart->Series(curve).SetVisible(false);
      chart->Series(curve).SetListed(false);
    }
}

// --- choices -------------------------------------------------------------------------------

void TFMain::rgTClick() {
  if (busy_) return;
  ApplyScaleLabels();
  // The reading's temperature follows the source's limits.
  ApplyEntryLimits(TInputUnit::Temperature);
  // Only a temperature reading takes new defaults; other reading kinds are not measured in the
  // temperature scale.
  if (ReadingKind() == TReadingKind::Temperature) SetReadingDefaults();
  SetTemperatureUncertaintyDefaults();
}

void TFMain::rgScaleClick() {
  if (busy_) return;
  ApplyScaleLabels();
  ApplyEntryLimits(TInputUnit::Spectral);
  // The curve labels show each file's range in the spectral variable, so a new scale rewrites
  // them.
  ShowCurveFiles();
}

void TFMain::rgDetClick() {
  if (busy_) return;
  // Channel 0 is the detector's responsivity, which the ratio temperature uses as channel 1.
  ChannelClick(Channel(0));
}

void TFMain::btnRespFileClick() {
  if (busy_) return;
  ChooseChannelFile(Channel(0));
}

bool TFMain::LoadResponsivityFile(const std::string& path, std::optional<CurveUnit> unit) {
  return LoadChannelFile(Channel(0), path, unit);
}

void TFMain::rgEmissivityClick() { SceneCurveClick(emissivity_); }
void TFMain::rgPathTauClick() { SceneCurveClick(transmittance_); }

// Like the responsivity's "From File": without a curve the open dialog asks for one, and when
// none is read the previous choice stays.
void TFMain::SceneCurveClick(TCurveChoice& choice) {
  if (busy_) return;
  // "From File" without a curve: the group first returns to the previous item, so a cancelled
  // dialog or a refused file leaves the old choice shown.
  if (choice.Group.ItemIndex() == 1 && !choice.File) {
    choice.Group.SetItemIndex(choice.Item);
    if (!ChooseSceneCurve(choice)) return;
  }
  // Remembered as the item to return to on the next failed "From File".
  choice.Item = choice.Group.ItemIndex();
  ApplyScaleLabels();
}

bool TFMain::ChooseSceneCurve(TCurveChoice& choice) {
  if (busy_ || !host_) return false;
  const std::string path = host_->OpenCurveDialog(choice.Subject, respFolder_);
  if (IsBlank(path)) return false;
  // The start folder moves as soon as a path is chosen, even if the file is then refused; the
  // responsivity dialogs share it.
  respFolder_ = std::filesystem::path(path).parent_path().string();
  return LoadSceneCurve(choice, path, std::nullopt);
}

bool TFMain::LoadEmissivityFile(const std::string& path, std::optional<CurveUnit> unit) {
  return LoadSceneCurve(emissivity_, path, unit);
}

bool TFMain::LoadPathTransmittanceFile(const std::string& path, std::optional<CurveUnit> unit) {
  return LoadSceneCurve(transmittance_, path, unit);
}

bool TFMain::LoadSceneCurve(TCurveChoice& choice, const std::string& path,
                            std::optional<CurveUnit> unit) {
  ResponsivityFileResult result = ReadResponsivityFile(path, unit, choice.Kind);
  // A refused file shows its message and leaves the choice, its file and its labels unchanged.
  if (!result.File) {
    ShowMessage(result.Message);
    return false;
  }
  choice.File = std::make_shared<const ResponsivityFile>(std::move(*result.File));
  // SetItemIndex runs no handler, so the remembered item is set by hand.
  choice.Group.SetItemIndex(1);
  choice.Item = 1;
  // A new curve makes the results of the old one obsolete.
  ApplyScaleLabels();
  ShowCurveFile(choice.File.get(), choice.Name, choice.Info);
  return true;
}

void TFMain::ShowCurveFiles() {
  ShowCurveFile(respFile_.get(), lblRespFileName, lblRespFileInfo);
  ShowCurveFile(respFile2_.get(), lblRespFileName2, lblRespFileInfo2);
  ShowCurveFile(emissivity_.File.get(), lblEmisFileName, lblEmisFileInfo);
  ShowCurveFile(transmittance_.File.get(), lblTauFileName, lblTauFileInfo);
}

// The file's name, its point count and its range in the current spectral variable.
void TFMain::ShowCurveFile(const ResponsivityFile* file, TLabel& name, TLabel& info) {
  // Without a file, the info label is emptied.
  if (!file) {
    name.SetCaption("No file chosen");
    info.SetCaption("");
    return;
  }
  // The file's band is converted into the current spectral scale; the caption is the point count,
  // " points, ", the band's ends, then the unit directly.
  const SpectralBand band = CurveInScale(*file, SpectralScale()).Band();
  const std::string unit = CurrentScaleTexts().SpectralUnit;
  name.SetCaption(file->Name());
  info.SetCaption(std::to_string(file->Spectral.size()) + " points, " +
                  FormatGeneral(band.From, 6, 2, decimalSeparator_) + " to " +
                  FormatGeneral(band.To, 6, 2, decimalSeparator_) + unit);
}

void TFMain::rgCalcClick() {
  if (busy_) return;
  ApplyScaleLabels();
  const TOutputEntry& output = OutputEntryOf(OutputKind());
  const TOutputReads reads = OutputRowOf(output.Kind).Reads;
  // Geometry outputs show the geometry box and hide the spectrum and responsivity boxes.
  const bool geometry = reads == TOutputReads::Geometry;
  gbGeometry.SetVisible(geometry);
  gbSpectrum.SetVisible(!geometry);
  gbResp.SetVisible(!geometry);
  // The object and the ratio temperatures and the sensor take their bands from the
  // responsivities: no range, no point count.
  const bool reading = reads == TOutputReads::Reading || reads == TOutputReads::TwoChannels;
  // Reading, two-channel and sensor outputs take their bands from the responsivities, so the range
  // box is hidden for them.
  gbLimits.SetVisible(!reading && reads != TOutputReads::Sensor);
  ShowReadingControls(reading);
  ShowRatioControls(reads == TOutputReads::TwoChannels);
  ShowSensorControls(reads == TOutputReads::Sensor);
  // Only the spectral radiance is shown as energy or as photons.
  rgQuantity.SetEnabled(output.Kind == TOutputKind::SpectralRadiance);
  pcMain.SetPageIndex(output.MainPage);
  // A negative page means the output has no page there, and that page control keeps its page.
  if (output.SRRTPage >= 0) pcSRRT.SetPageIndex(output.SRRTPage);
}

void TFMain::RangeControlChanged() {
  if (busy_) {
    // The running calculation has read its range already, and the model state it works on
    // must not change under it.
    rangePending_ = true;
    return;
  }
  cbAutoLimitsClick();
}

// --- commands ------------------------------------------------------------------------------

void TFMain::btnCalculateClick() {
  if (busy_) return;
  {
    // The block ends the scope, so busy_ is clear before the deferred range change runs.
    TBusyScope scope(busy_);
    lastCalculateRan_ = RunCalculation();
  }
  // Any number of range clicks during the calculation are applied once, with the controls' state
  // at the end.
  if (rangePending_) {
    rangePending_ = false;
    cbAutoLimitsClick();
  }
}

std::string TFMain::ExportFileBytes(TOutputKind output) const {
  // Empty unless the kept result is of this output, which SaveResults treats as nothing to save.
  if (shown_ && shown_->Output == output) return BuildExportFile(*shown_);
  return {};
}

const std::string& TFMain::NothingToSaveText() {
  static const std::string text = "There is nothing to save yet: press Calculate first";
  return text;
}

const std::string& TFMain::StaleSaveText() {
  static const std::string text =
      "The result shown is from the previous inputs: the inputs have changed since it was "
      "calculated.\nSave it all the same?";
  return text;
}

void TFMain::SaveResults(TOutputKind output) {
  // A file of a header alone would look like a calculation that found nothing.
  const std::string bytes = ExportFileBytes(output);
  if (bytes.empty()) {
    // Either the default text or the last Calculate's refusal.
    ShowMessage(nothingToSave_);
    return;
  }
  if (!host_) return;
  // The default ConfirmSave answers false, so a host that does not override it never saves a stale
  // result.
  if (freshness_.Stale() && !host_->ConfirmSave(StaleSaveText())) return;
  const std::string name = host_->SaveTextDialog(ExportSubject(output), DataDir(),
                                                 DefaultExportName(output, LocalNow()));
  if (IsBlank(name)) return;
  const std::string error = WriteFileSafely(name, bytes);
  // The host's error report expects text ending with a full stop.
  if (!error.empty()) host_->ShowError(error + ".");
}

// --- display ---------------------------------------------------------------------------------

void TFMain::ShowMessage(const std::string& text) {
  if (host_) host_->ShowMessage(text);
}

void TFMain::ShowWait() {
  spWait.SetVisible(true);
  if (!host_) return;
  host_->SetBusyCursor(true);
  // Processing messages here lets the pane and cursor appear before the blocking work starts.
  host_->ProcessMessages();
}

void TFMain::HideWait() {
  spWait.SetVisible(false);
  if (!host_) return;
  host_->SetBusyCursor(false);
  // Lets the pane disappear and the cursor reset at once.
  host_->ProcessMessages();
}

void TFMain::ProcessMessages() {
  // Does nothing without a host.
  if (host_) host_->ProcessMessages();
}

}  // namespace lumivar
