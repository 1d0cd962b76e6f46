#pragma once
// TFMain: the main window's behaviour without a display.
//
// How data flows: the user's events reach the named controls of TMainForm (typed text, spin
// steps, clicks); the controls run the handlers connected here (rgScaleClick, cbAutoLimitsClick,
// seNSpectralPointsChange, ...). "Calculate" runs RunCalculation, which reads the entries into
// CalcParams and CalcState, runs the radiometric model and writes the tables, chart series and
// summaries. "Save As..." asks the host for a file name and writes the export file from
// ResultSet and the summary. The Qt widgets (ui/qt) and lumivar-cli both drive this class; the
// Qt widgets only show the controls' state and forward events.
#include <string>

#include "calc/Calculate.h"
#include "calc/WindowLink.h"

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
};

class TFMain : public TMainForm, public TWindowLink {
public:
  // Connects the controls to their handlers and installs itself as the model's window link.
  // `executableDir` is the folder of the running program (DataDir is it + "/data").
  explicit TFMain(TFMainHost* host = nullptr, std::string executableDir = {});
  ~TFMain() override;
  TFMain(const TFMain&) = delete;
  TFMain& operator=(const TFMain&) = delete;

  void SetHost(TFMainHost* host) { host_ = host; }

  // Start-up: every input gets its default, every view is empty.
  void FormCreate();

  void btnCalculateClick();
  void rgTClick();
  void rgScaleClick();
  void rgDetClick();
  void rgCalcClick();
  void btnSaveSRClick() { SaveResults(TOutputKind::SpectralRadiance); }
  void btnSaveRTClick() { SaveResults(TOutputKind::RadianceTemperature); }
  void btnSaveIRClick() { SaveResults(TOutputKind::IrradianceDistribution); }
  void SaveResults(TOutputKind output);
  // The bytes "Save As..." writes for `output`: its summary and the stored results, with the
  // current scales.
  std::string ExportFileBytes(TOutputKind output) const;

  // True while a calculation runs; Calculate and the choice groups are ignored then.
  bool Busy() const { return busy_; }
  // Whether the last Calculate passed validation and filled a view.
  bool LastCalculateRan() const { return lastCalculateRan_; }

  // TWindowLink
  TSpectralScale SpectralScale() const override { return TMainForm::SpectralScale(); }
  TTemperatureScale TemperatureScale() const override { return TMainForm::TemperatureScale(); }
  TResponsivityKind ResponsivityKind() const override { return TMainForm::ResponsivityKind(); }
  void ShowMessage(const std::string& text) override;
  void ShowWait() override;
  void HideWait() override;
  void ProcessMessages() override;

private:
  void PrepareEntries();
  void PrepareViews();
  void RangeControlChanged();

  TFMainHost* host_;
  std::string executableDir_;
  bool busy_ = false;
  bool lastCalculateRan_ = false;
  // A click on the automatic range or a threshold choice that arrived while a calculation ran
  // (while it let the window process messages); applied when the calculation ends.
  bool rangePending_ = false;
};

}  // namespace lumivar
