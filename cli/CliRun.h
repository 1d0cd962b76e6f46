#pragma once
// lumivar-cli's run: the window logic with a console host, driven as a user would drive the
// window, and the file "Save As..." would write for the result.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "calc/CalcResult.h"
#include "cli/CliOptions.h"

namespace lumivar {

// Exit statuses.
constexpr int CliOk = 0;
constexpr int CliRefused = 1;  // a validation message, or the file could not be written
constexpr int CliUsageError = 2;

// One calculation of parsed options as the window runs it (the options applied to the window
// logic in their order, then Calculate): the result the views show and the bytes "Save As..."
// writes for it, or no result when the inputs were refused. `Messages` holds what the window
// showed (a refusal's message, the root finder's notices). Numbers, typed and written, use
// `decimalSeparator`, as the user's locale gives it.
struct CliCalculation {
  std::shared_ptr<const CalcResult> Result;  // shared with the window logic, not copied
  std::string Bytes;
  std::vector<std::string> Messages;
};
CliCalculation RunCliCalculation(const TCliOptions& options, char decimalSeparator,
                                 const std::string& executableDir = {});

// Runs the command line `args` (without the program name). The file goes to `out` unless -o
// names one; messages go to `err`. Numbers in the file use `decimalSeparator`.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           char decimalSeparator, const std::string& executableDir = {});

}  // namespace lumivar
