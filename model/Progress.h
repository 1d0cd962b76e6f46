#pragma once
// What a long computation tells its caller, and how the caller may stop it. Every model and
// calculation function takes an optional pointer to one; nullptr shows nothing and never
// cancels. The window logic implements it with the wait pane, the command line with standard
// error, tests with a recorder.
#include <string>

namespace lumivar {

class Progress {
 public:
  virtual ~Progress() = default;
  // A slow step (an in-band integral or solve) begins and ends: show or hide a wait indicator.
  virtual void Begin() {}
  virtual void End() {}
  // A notice for the user (the root finder's two messages).
  virtual void Message(const std::string& /*text*/) {}
  // Polled between steps; a cancelled solve stops and reports its result as inaccurate.
  virtual bool Cancelled() const { return false; }
};

// Begin() for the lifetime of the object, End() however the step ends.
class ProgressStep {
 public:
  explicit ProgressStep(Progress* progress) : progress_(progress) {
    if (progress_) progress_->Begin();
  }
  ~ProgressStep() {
    if (progress_) progress_->End();
  }
  ProgressStep(const ProgressStep&) = delete;
  ProgressStep& operator=(const ProgressStep&) = delete;

 private:
  Progress* progress_;
};

}  // namespace lumivar
