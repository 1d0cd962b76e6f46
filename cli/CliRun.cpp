#include "cli/CliRun.h"

#include <cerrno>
#include <ostream>

#include "LumivarVersion.h"
#include "export/Export.h"

namespace lumivar {

namespace {

// The root finder's notices are kept for standard error; nothing waits for a user.
class RecordingProgress : public Progress {
 public:
  explicit RecordingProgress(std::vector<std::string>& messages) : messages_(messages) {}
  void Message(const std::string& text) override { messages_.push_back(text); }

 private:
  std::vector<std::string>& messages_;
};

}  // namespace

CliCalculation RunCliCalculation(const TCliOptions& options, char decimalSeparator) {
  CliCalculation calculation;
  // The file needs neither the table's texts nor the chart's series.
  const TValidation validation =
      Validate(options.values, TLimitRule::AsTheWindow, decimalSeparator, false);
  if (!validation.Refusal.empty()) {
    calculation.Messages.push_back(validation.Refusal);
    calculation.Usage = validation.Usage;
    return calculation;
  }
  RecordingProgress progress(calculation.Messages);
  TOutputOutcome outcome = Calculate(validation.Checked, &progress);
  if (!outcome.Result) {
    calculation.Messages.push_back(outcome.Refusal);
    return calculation;
  }
  calculation.Result = std::move(outcome.Result);
  calculation.Bytes = BuildExportFile(*calculation.Result);
  return calculation;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           char decimalSeparator) {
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

  const CliCalculation calculation = RunCliCalculation(options, decimalSeparator);
  if (calculation.Usage) {
    err << "lumivar-cli: " << calculation.Messages.front() << " (see --help)\n";
    return CliUsageError;
  }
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
