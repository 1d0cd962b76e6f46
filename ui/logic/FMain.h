#pragma once
// TFMain: the main window's behaviour without a display.
//
// How data flows: the user's events reach the named controls of TMainForm (typed text, spin
// steps, clicks); the controls run the handlers connected here (rgScaleClick, cbAutoLimitsClick,
// seNSpectralPointsChange, ...). "Calculate" reads the entries into calc/'s Inputs, checks them
// with the rules every front end shares (calc/Calculation.h), hands them to the calculation of
// the chosen output (calc/OutputTable.h), shows the CalcResult it gets back in the table, chart
// and summary (ui/logic/OutputTable.h), and keeps that result. "Save As..." writes the kept
// result (export/Export.h), so a saved file is always what the views show. The entries' limits,
// defaults and decimals are those of calc/'s input description. The Qt widgets (ui/qt) drive
// this class through the display interface TFMainHost; they only show the controls' state and
// forward events.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/CalcInputs.h"
#include "calc/CalcResult.h"
#include "calc/Calculation.h"
#include "calc/ComputeObjectTemperature.h"
#include "calc/ResponsivityFile.h"
#include "calc/ScaleTexts.h"
#include "model/Progress.h"
#include "ui/logic/MainForm.h"
#include "ui/logic/ResultFreshness.h"

namespace lumivar {

// What the logic needs of whoever shows it: a window, or the command line.
class TFMainHost {
 public:
  virtual ~TFMainHost() = default;
  // Modal message box with an OK button, captioned with the application title.
  virtual void ShowMessage(const std::string& text) = 0;
  // The application's error report: error icon, application title, `text` (ends with ".").
  virtual void ShowError(const std::string& text) = 0;
  virtual void ProcessMessages() = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  // The modal save dialog; returns the chosen path, or "" on Cancel.
  virtual std::string SaveTextDialog(const std::string& subject, const std::string& initialFolder,
                                     const std::string& defaultName) = 0;
  // A modal question in the save dialog's place, with "Save" and "Cancel": true for "Save".
  virtual bool ConfirmSave(const std::string& /*text*/) { return false; }
  // The modal open dialog for a responsivity file, starting in `initialFolder` (empty: the
  // host's choice); returns the chosen path, or "" on Cancel.
  virtual std::string OpenResponsivityDialog(const std::string& /*initialFolder*/) { return {}; }
  // The same for another curve of the scene; `subject` names it ("Emissivity", ...).
  virtual std::string OpenCurveDialog(const std::string& /*subject*/,
                                      const std::string& initialFolder) {
    return OpenResponsivityDialog(initialFolder);
  }
};

// The inputs the last Calculate read from the entries (as far as it got).
using WindowInputs = Inputs;

class TFMain : public TMainForm, private Progress {
 public:
  // Connects the controls to their handlers. `executableDir` is the folder of the running
  // program (DataDir is it + "/data"). `decimalSeparator` is the user's: the entries, tables,
  // summaries, charts and files write numbers with it.
  explicit TFMain(TFMainHost* host = nullptr, std::string executableDir = {},
                  char decimalSeparator = '.');
  TFMain(const TFMain&) = delete;
  TFMain& operator=(const TFMain&) = delete;

  void SetHost(TFMainHost* host) { host_ = host; }

  // The application's title, in every caption.
  static const std::string& AppTitle();
  // The folder the save dialogs open in.
  const std::string& DataDir() const { return dataDir_; }
  // The user's decimal separator.
  char DecimalSeparator() const { return decimalSeparator_; }

  // Start-up: every input gets its default, every view is empty.
  void FormCreate();
  // The window has opened: it shows the result of the default inputs (they take milliseconds)
  // rather than empty views.
  void FormShow();
  // For a run that shows no window (the command line): results without the table's texts and
  // the chart's series; the summary, the numbers and the file stay the same.
  void OmitViews() { inputs_.Spectral.Views = inputs_.Irradiance.Views = false; }

  void btnCalculateClick();
  void rgTClick();
  void rgScaleClick();
  void rgDetClick();
  // "Choose File..." on the measured-curve page: the open dialog, then the file is read.
  void btnRespFileClick();
  // Reads a measured responsivity curve; a file that is refused shows its message and changes
  // nothing. `unit` names the spectral unit of the file's values (else its header, else µm).
  bool LoadResponsivityFile(const std::string& path, std::optional<CurveUnit> unit = std::nullopt);
  // Measured curves of the source's emissivity and of the path's transmittance, read as a
  // responsivity curve is but kept as they are (values in 0…1, end values held outside). A
  // curve read chooses "From File" in its group; a refused file shows its message and changes
  // nothing.
  bool LoadEmissivityFile(const std::string& path, std::optional<CurveUnit> unit = std::nullopt);
  bool LoadPathTransmittanceFile(const std::string& path,
                                 std::optional<CurveUnit> unit = std::nullopt);
  void rgEmissivityClick();
  void rgPathTauClick();
  // "Choose File..." beside a scene curve's name: another file through the open dialog.
  void btnEmisFileClick() { ChooseSceneCurve(emissivity_); }
  void btnTauFileClick() { ChooseSceneCurve(transmittance_); }
  // The curve the "From File" choice uses, or nullptr before a file was read.
  const ResponsivityFile* CurveFile() const { return respFile_.get(); }
  // The folder the open dialog starts in: that of the file last chosen.
  const std::string& ResponsivityFolder() const { return respFolder_; }
  // The ratio temperature's channel 2: its responsivity's choice and measured curve, as the
  // detector's (channel 1's) are.
  void rgDet2Click();
  void btnRespFile2Click();
  bool LoadSecondResponsivityFile(const std::string& path,
                                  std::optional<CurveUnit> unit = std::nullopt);
  const ResponsivityFile* SecondCurveFile() const { return respFile2_.get(); }
  void rgCalcClick();
  // The reading's kind: its entry gets the kind's unit, and the reading typed for that kind
  // before (else its default).
  void rgReadingClick();
  void rgBasisClick();
  void cbAutoLimitsClick();
  void comboThresholdSelect() { cbAutoLimitsClick(); }
  void seNSpectralPointsChange();
  void btnSaveSRClick() { SaveResults(TOutputKind::SpectralRadiance); }
  void btnSaveRTClick() { SaveResults(TOutputKind::RadianceTemperature); }
  void btnSaveIRClick() { SaveResults(TOutputKind::IrradianceDistribution); }
  void btnSaveOTClick() { SaveResults(TOutputKind::ObjectTemperature); }
  void btnSaveSSClick() { SaveResults(TOutputKind::SensorSignal); }
  // The sensor's choices (optics, read-out, noise): each shows the entries of its description.
  void SensorChoiceClick();
  void btnSaveRAClick() { SaveResults(TOutputKind::RatioTemperature); }
  // Writes the shown result of `output` where the save dialog says. With no result of that
  // output on screen it says why (NothingToSaveReason) and neither asks for a name nor writes.
  // A result that no longer matches the inputs (they changed after it, or the last Calculate
  // was refused) is saved only when the user says so (StaleSaveText) before the save dialog.
  void SaveResults(TOutputKind output);
  // Why nothing is shown: before any Calculate or after a switch emptied the views,
  // NothingToSaveText; after a refused Calculate, its refusal.
  const std::string& NothingToSaveReason() const { return nothingToSave_; }
  static const std::string& NothingToSaveText();
  static const std::string& StaleSaveText();
  // Whether the results on screen still match the inputs (see TResultFreshness);
  // FreshnessChanged announces each change of it.
  const TResultFreshness& Freshness() const { return freshness_; }
  TNotifier FreshnessChanged;
  // The bytes "Save As..." writes for `output`: the kept result of the last Calculate when it
  // is of that output and still shown, else nothing ("").
  std::string ExportFileBytes(TOutputKind output) const;

  // True while a calculation runs; Calculate and the choice groups are ignored then.
  bool Busy() const { return busy_; }
  // Whether the last Calculate passed validation and filled a view.
  bool LastCalculateRan() const { return lastCalculateRan_; }
  // What the views show, or nullptr once a switch emptied them.
  const CalcResult* ShownResult() const { return shown_.get(); }
  // The same, to keep beyond the window's life without a copy.
  const std::shared_ptr<const CalcResult>& SharedShownResult() const { return shown_; }
  const WindowInputs& LastInputs() const { return inputs_; }
  // The point count the spectral entries' steps and the next calculation use (2..10001).
  int SpectralPointCount() const { return spectralPointCount_; }
  // The entry that shows the input row `rowName` of calc/'s description, or null.
  TSpinEdit* EntryOfRow(const std::string& rowName);
  // The threshold item of the automatic range as a number.
  Real AutoThreshold() const { return autoThreshold_; }
  // The unit texts and titles of the current scales.
  ScaleTexts CurrentScaleTexts() const {
    return ScaleTextsOf(SpectralScale(), TemperatureScale(), Quantity());
  }

  // The display, through the host.
  void ShowMessage(const std::string& text);
  void ShowWait();
  void HideWait();
  void ProcessMessages();

 private:
  // Progress: the in-band solves show the wait pane and pass on their messages.
  void Begin() override { ShowWait(); }
  void End() override { HideWait(); }
  void Message(const std::string& text) override { ShowMessage(text); }

  void PrepareEntries();
  // The entries of the input description's rows whose unit is `unit`: their limits and
  // default in the scales chosen, their decimals.
  void ApplyEntryLimits(TInputUnit unit);
  // The label of the row `name` in the scales chosen, as the messages name it.
  std::string LabelOfRow(const char* name) const;
  void PrepareViews();
  void RangeControlChanged();
  // Calculate: read the entries, compute, show and keep. False when the inputs were refused.
  bool RunCalculation();
  bool ReadInputs(std::string& message);
  bool ReadResponsivity(std::string& message);
  bool ReadSpectralRange(std::string& message);
  bool ReadReading(std::string& message);
  bool ReadGeometry(std::string& message);
  void ClearResults();
  void WatchFreshness();
  void Refused(const std::string& message);
  void ApplyScaleLabels();
  // The object temperature's entries (FMainReading.cpp): their limits, their defaults in the
  // current scales, their unit labels, and whether they are shown.
  void PrepareReadingEntries();
  void SetReadingDefaults();
  void SetTemperatureUncertaintyDefaults();
  void ApplyReadingLabels(const ScaleTexts& texts);
  void ShowReadingControls(bool shown);
  // The sensor signal's entries (FMainSensor.cpp): their limits and defaults, which of them
  // the choices show, the instrument read from them, and its views' heads and axis titles.
  static std::vector<TSpinEdit*> SensorEntries(TMainForm& form);
  void PrepareSensorControls();
  void ShowSensorControls(bool shown);
  bool ReadSensor(std::string& message);
  void ApplySensorHeads(const CalcResult* result);
  // The ratio temperature's (FMainRatio.cpp): a channel's responsivity controls, read and
  // chosen alike for both channels; channel 2's reading and the emissivity ratio.
  struct TChannel {
    TRadioGroup& Choice;
    TPageControl& Pages;
    TSpinEdit& RectMean;
    TSpinEdit& RectWidth;
    TSpinEdit& Mean;
    TSpinEdit& FWHM;
    TLabel& FileName;
    TLabel& FileInfo;
    std::shared_ptr<const ResponsivityFile>& File;
    int& Item;         // the choice before the last click
    const char* Rows;  // the suffix of its input rows' names: "" or "-2"
  };
  TChannel Channel(int index);
  bool ReadChannel(const TChannel& channel, ResponsivityInputs& responsivity, std::string& message);
  void ChannelClick(const TChannel& channel);
  bool ChooseChannelFile(const TChannel& channel);
  bool LoadChannelFile(const TChannel& channel, const std::string& path,
                       std::optional<CurveUnit> unit);
  bool ReadRatio(std::string& message);
  void ShowRatioControls(bool shown);
  void ApplyRatioLabels(const ScaleTexts& texts);
  void ShowResult(const std::shared_ptr<const CalcResult>& result);
  void ShowCurveFiles();
  // A factor of the scene from a file: its group, labels, file and the item before the click.
  struct TCurveChoice {
    TRadioGroup& Group;
    TLabel& Name;
    TLabel& Info;
    CurveKind Kind;
    const char* Subject;  // as the open dialog names it
    std::shared_ptr<const ResponsivityFile> File;
    int Item = 0;
  };
  bool LoadSceneCurve(TCurveChoice& choice, const std::string& path, std::optional<CurveUnit> unit);
  void SceneCurveClick(TCurveChoice& choice);
  bool ChooseSceneCurve(TCurveChoice& choice);
  void ShowCurveFile(const ResponsivityFile* file, TLabel& name, TLabel& info);

  TFMainHost* host_;
  std::string dataDir_;
  char decimalSeparator_;
  bool busy_ = false;
  bool lastCalculateRan_ = false;
  // A click on the automatic range or a threshold choice that arrived while a calculation ran
  // (while it let the window process messages); applied when the calculation ends.
  bool rangePending_ = false;
  int spectralPointCount_ = 0;
  Real autoThreshold_ = 0;
  WindowInputs inputs_;
  // The measured curve, the folder it came from, and the responsivity item before the last
  // click (restored when "From File" finds no file).
  std::shared_ptr<const ResponsivityFile> respFile_;
  TCurveChoice emissivity_{rgEmissivity,
                           lblEmisFileName,
                           lblEmisFileInfo,
                           CurveKind::Emissivity,
                           "Emissivity",
                           nullptr,
                           0};
  TCurveChoice transmittance_{rgPathTau,
                              lblTauFileName,
                              lblTauFileInfo,
                              CurveKind::Transmittance,
                              "Path Transmittance",
                              nullptr,
                              0};
  std::string respFolder_;
  int respItem_ = 0;
  // Channel 2's curve and its choice before the last click.
  std::shared_ptr<const ResponsivityFile> respFile2_;
  int respItem2_ = 0;
  // The reading and its uncertainty as last typed for each reading kind; empty: the defaults.
  std::pair<std::string, std::string> typedReadings_[2];
  // Shared with the views, which show its table without a copy.
  std::shared_ptr<const CalcResult> shown_;
  TResultFreshness freshness_;
  std::string nothingToSave_ = NothingToSaveText();
};

}  // namespace lumivar
