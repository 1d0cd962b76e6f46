#include "cli/CliRun.h"

#include <cerrno>
#include <ostream>

#include "LumivarVersion.h"
#include "export/Export.h"
#include "ui/logic/FMain.h"

namespace lumivar {

namespace {

// Messages of the window are kept; nothing waits for a user.
class RecordingHost : public TFMainHost {
 public:
  explicit RecordingHost(std::vector<std::string>& messages) : messages_(messages) {}
  void ShowMessage(const std::string& text) override { messages_.push_back(text); }
  void ShowError(const std::string& text) override { messages_.push_back(text); }
  void ProcessMessages() override {}
  void SetBusyCursor(bool) override {}
  std::string SaveTextDialog(const std::string&, const std::string&, const std::string&) override {
    return {};
  }

 private:
  std::vector<std::string>& messages_;
};

// What a user would type, with the user's decimal separator.
std::string AsTyped(std::string text, char decimalSeparator) {
  for (char& c : text)
    if (c == '.') c = decimalSeparator;
  return text;
}

void ApplyOptions(TFMain& form, const TCliOptions& options) {
  const int readingItem = options.readingGiven ? static_cast<int>(options.reading.Kind) : -1;
  const std::pair<TRadioGroup*, int> choices[] = {
      {&form.rgCalc, options.output},         {&form.rgT, options.temperatureScale},
      {&form.rgScale, options.spectralScale}, {&form.rgDet, options.responsivity},
      {&form.rgQuantity, options.quantity},   {&form.rgBasis, options.responsivityBasis},
      {&form.rgReading, readingItem},
  };
  for (const auto& [group, item] : choices)
    if (item >= 0) group->Click(item);
  for (const TCliOptions::TEntryText& typed : options.entries) {
    TSpinEdit& edit = form.*typed.entry;
    edit.SetText(AsTyped(typed.text, form.DecimalSeparator()));
    if (!typed.asGiven) edit.FocusLost();
  }
  if (options.thresholdItem >= 0) form.comboThreshold.Select(options.thresholdItem);
  if (options.autoRange) form.cbAutoLimits.Click();
}

}  // namespace

CliCalculation RunCliCalculation(const TCliOptions& options, char decimalSeparator,
                                 const std::string& executableDir) {
  CliCalculation calculation;
  RecordingHost host(calculation.Messages);
  TFMain form(&host, executableDir, decimalSeparator);
  form.FormCreate();
  form.OmitViews();
  // The curve is read first, so that choosing "From File" finds it; a refused file has
  // left its message.
  if (!options.responsivityFile.empty() &&
      !form.LoadResponsivityFile(options.responsivityFile,
                                 CurveUnitFromName(options.responsivityUnit)))
    return calculation;
  if (!options.emissivityFile.empty() &&
      !form.LoadEmissivityFile(options.emissivityFile, CurveUnitFromName(options.emissivityUnit)))
    return calculation;
  if (!options.transmittanceFile.empty() &&
      !form.LoadPathTransmittanceFile(options.transmittanceFile,
                                      CurveUnitFromName(options.transmittanceUnit)))
    return calculation;
  ApplyOptions(form, options);
  form.btnCalculateClick();
  if (!form.LastCalculateRan() || !form.ShownResult()) return calculation;
  calculation.Result = form.SharedShownResult();
  calculation.Bytes = form.ExportFileBytes(form.OutputKind());
  return calculation;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           char decimalSeparator, const std::string& executableDir) {
  const TCliParseResult parsed = ParseCliArguments(args);
  if (!parsed.error.empty()) {
    err << "lumivar-cli: " << parsed.error << " (see --help)\n";
    return CliUsageError;
  }
  const TCliOptions& options = parsed.options;
  if (options.help) {
    out << CliUsage();
    return CliOk;
  }
  if (options.version) {
    out << "lumivar-cli " << LumivarVersion << '\n';
    return CliOk;
  }

  const CliCalculation calculation = RunCliCalculation(options, decimalSeparator, executableDir);
  // The root finder separates its two sentences by a carriage return, which a terminal would
  // use to overwrite the first one.
  for (std::string message : calculation.Messages) {
    for (char& c : message)
      if (c == '\r') c = '\n';
    err << "lumivar-cli: " << message << '\n';
  }
  if (!calculation.Result) return CliRefused;

  const std::string& bytes = calculation.Bytes;
  if (options.outputFile.empty()) {
    // The stream keeps no reason; the failed write(2) left it in errno.
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (out) return CliOk;
    const int error = errno != 0 ? errno : EIO;
    err << "lumivar-cli: standard output: " << FileErrorText(error) << ".\n";
    return CliRefused;
  }
  const std::string error = WriteFileSafely(options.outputFile, bytes);
  if (error.empty()) return CliOk;
  err << "lumivar-cli: " << options.outputFile << ": " << error << ".\n";
  return CliRefused;
}

}  // namespace lumivar
