#pragma once
// lumivar-cli's run: the options as values of the calculation's inputs, validated and computed
// through calc/'s front door, and the file "Save As..." writes for the result.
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

// One calculation of parsed options: the result and the bytes "Save As..." writes for it, or no
// result when the inputs were refused. `Messages` holds what the window would have shown (a
// refusal's message, the root finder's notices); `Usage` tells that the refusal was about which
// options were given together. The texts and the file use `decimalSeparator`, as the user's
// locale gives it.
struct CliCalculation {
  std::shared_ptr<const CalcResult> Result;
  std::string Bytes;
  std::vector<std::string> Messages;
  bool Usage = false;
};
CliCalculation RunCliCalculation(const TCliOptions& options, char decimalSeparator);

// Runs the command line `args` (without the program name). The file goes to `out` unless -o
// names one; messages go to `err`. Numbers in the file use `decimalSeparator`.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           char decimalSeparator);

}  // namespace lumivar
