#pragma once
// A window link for the model tests: fixed choices that a test may change, and a record of every
// message and every change of the wait indicator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CalcState.h"
#include "model/WindowLink.h"

namespace lumivar {

class TRecorderLink : public TWindowLink {
 public:
  TSpectralScale Spectral = TSpectralScale::Wavelength;
  TTemperatureScale Temperature = TTemperatureScale::Kelvin;
  TResponsivityKind Responsivity = TResponsivityKind::Uniform;

  std::vector<std::string> Messages;
  bool WaitVisible = false;
  int WaitShown = 0;
  bool MessageWhileWaiting = false;

  TSpectralScale SpectralScale() const override { return Spectral; }
  TTemperatureScale TemperatureScale() const override { return Temperature; }
  TResponsivityKind ResponsivityKind() const override { return Responsivity; }
  void ShowMessage(const std::string& text) override {
    Messages.push_back(text);
    MessageWhileWaiting = MessageWhileWaiting || WaitVisible;
  }
  void ShowWait() override {
    EXPECT_FALSE(WaitVisible) << "wait indicator shown twice";
    WaitVisible = true;
    ++WaitShown;
  }
  void HideWait() override {
    EXPECT_TRUE(WaitVisible) << "wait indicator hidden while not shown";
    WaitVisible = false;
  }
  void ProcessMessages() override {}
};

// Fresh calculation state and a recorder in place of the window for every test.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CalcState = TCalcState{};
    SetWindowLink(&Link);
  }
  void TearDown() override {
    EXPECT_FALSE(Link.WaitVisible) << "wait indicator left visible";
    SetWindowLink(nullptr);
  }

  TRecorderLink Link;
};

// Relative distance of a from b, for comparisons at a stated number of digits.
inline long double RelativeError(long double a, long double b) {
  return b == 0 ? (a < 0 ? -a : a) : ((a - b) / b < 0 ? -(a - b) / b : (a - b) / b);
}

}  // namespace lumivar
