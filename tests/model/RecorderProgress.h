#pragma once
// A progress receiver for the model tests: a record of every message and every change of the
// wait indicator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Progress.h"

namespace lumivar {

class RecorderProgress : public Progress {
 public:
  std::vector<std::string> Messages;
  bool WaitVisible = false;
  int WaitShown = 0;
  bool MessageWhileWaiting = false;
  bool CancelRequested = false;

  void Message(const std::string& text) override {
    Messages.push_back(text);
    MessageWhileWaiting = MessageWhileWaiting || WaitVisible;
  }
  void Begin() override {
    EXPECT_FALSE(WaitVisible) << "wait indicator shown twice";
    WaitVisible = true;
    ++WaitShown;
  }
  void End() override {
    EXPECT_TRUE(WaitVisible) << "wait indicator hidden while not shown";
    WaitVisible = false;
  }
  bool Cancelled() const override { return CancelRequested; }
};

// A recorder for every test, checked to end with the wait indicator hidden.
class ModelTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_FALSE(Recorder.WaitVisible) << "wait indicator left visible"; }

  RecorderProgress Recorder;
};

// Relative distance of a from b, for comparisons at a stated number of digits.
inline long double RelativeError(long double a, long double b) {
  return b == 0 ? (a < 0 ? -a : a) : ((a - b) / b < 0 ? -(a - b) / b : (a - b) / b);
}

}  // namespace lumivar
