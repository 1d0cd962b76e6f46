// lumivar-cli: one calculation from the command line, written as its export file.
#include <iostream>
#include <string>
#include <vector>

#include "calc/Format.h"
#include "cli/CliRun.h"
#include "cli/HeapPrefault.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  lumivar::PrefaultHeap(lumivar::ExpectedHeapBytes(args));
  return lumivar::RunCli(args, std::cout, std::cerr, lumivar::DecimalSeparatorOfLocale());
}
