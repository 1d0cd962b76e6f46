#pragma once
// lumivar-cli's run: the window logic with a console host, driven as a user would drive the
// window, and the file "Save As..." would write for the result.
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace lumivar {

// Exit statuses.
constexpr int CliOk = 0;
constexpr int CliRefused = 1;  // a validation message, or the file could not be written
constexpr int CliUsageError = 2;

// Runs the command line `args` (without the program name). The file goes to `out` unless -o
// names one; messages go to `err`. Numbers in the file use the current decimal separator.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::string& executableDir = {});

}  // namespace lumivar
