#pragma once
// Whether the results on screen still match the inputs. Changing an input after a Calculate
// leaves the results in place but marks them with a line at the top of their summary, until
// the next Calculate (or anything else that replaces or clears them). The line is shown only:
// the summary itself, and so the saved file, never holds it.
#include <string>
#include <vector>

namespace lumivar {

class TResultFreshness {
 public:
  static const char* const StaleLine;

  // An input changed: results on screen (if any) no longer match.
  void InputChanged() { stale_ = shown_; }
  // The summaries were refilled or emptied; `any` whether results are shown now.
  void ResultsReplaced(bool any) {
    shown_ = any;
    stale_ = false;
  }
  bool Stale() const { return stale_; }
  // The summary lines as shown: behind the stale line while the results are stale.
  std::vector<std::string> Shown(const std::vector<std::string>& summary) const;

 private:
  bool shown_ = false;
  bool stale_ = false;
};

}  // namespace lumivar
