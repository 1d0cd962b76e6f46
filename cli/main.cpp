// lumivar-cli: one calculation from the command line, written as its export file.
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>
#include <vector>

#include "calc/Format.h"
#include "cli/CliRun.h"
#include "cli/HeapPrefault.h"

namespace {

std::string ExecutableDir() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string exe(path, static_cast<std::size_t>(length));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  lumivar::PrefaultHeap(lumivar::ExpectedHeapBytes(args));
  return lumivar::RunCli(args, std::cout, std::cerr, lumivar::DecimalSeparatorOfLocale(),
                         ExecutableDir());
}
