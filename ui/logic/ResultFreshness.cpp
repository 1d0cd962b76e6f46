#include "ui/logic/ResultFreshness.h"

namespace lumivar {

const char* const TResultFreshness::StaleLine =
    "** The inputs have changed: press Calculate to update these results. **";

std::vector<std::string> TResultFreshness::Shown(const std::vector<std::string>& summary) const {
  if (!stale_ || summary.empty()) return summary;
  std::vector<std::string> lines;
  lines.reserve(summary.size() + 1);
  lines.push_back(StaleLine);
  lines.insert(lines.end(), summary.begin(), summary.end());
  return lines;
}

}  // namespace lumivar
