#pragma once
// The command line of lumivar-cli: the calculation's inputs as options, one for each row of the
// input description (calc/InputTable.h), and the options of the program itself. Numbers are
// written with "." whatever the user's locale.
#include <string>
#include <vector>

#include "calc/Calculation.h"

namespace lumivar {

struct TCliOptions {
  // The inputs given, read from their texts, in the order given.
  TInputValues values;
  std::string outputFile;  // empty: standard output
  bool help = false;
  bool version = false;
};

struct TCliParseResult {
  TCliOptions options;
  std::string error;  // one line naming the offending option or value; empty when parsed
};

TCliParseResult ParseCliArguments(const std::vector<std::string>& args);

// --help: the options of every input row, then the program's own, and once what is clamped
// and what is refused.
std::string CliUsage();

}  // namespace lumivar
