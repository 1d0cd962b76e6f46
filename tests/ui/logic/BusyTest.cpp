// What the user can do while a calculation lets the window process its messages.
#include "FMainFixture.h"

namespace lumivar {
namespace {

class BusyTest : public FMainTest {
 protected:
  // Runs `events` once, the first time the wait pane processes messages.
  void WhileWaiting(std::function<void()> events) {
    host.DuringProcessMessages = [this, events] {
      if (!f.spWait.Visible() || done_) return;
      done_ = true;
      EXPECT_TRUE(f.Busy());
      events();
    };
  }
  bool done_ = false;
};

TEST_F(BusyTest, ChoicesAndCalculateAreIgnoredWhileACalculationRuns) {
  f.rgDet.Click(1);
  Calculate();
  const std::vector<std::string> undisturbed = f.mSR.Lines();

  int refusedNotices = 0;
  f.rgT.Changed.Connect([&] { ++refusedNotices; });
  WhileWaiting([this] {
    f.rgT.Click(1);
    f.rgCalc.Click(2);
    Calculate();
  });
  Calculate();
  EXPECT_TRUE(done_);
  EXPECT_EQ(f.rgT.ItemIndex(), 0);
  EXPECT_EQ(f.rgCalc.ItemIndex(), 0);
  EXPECT_EQ(refusedNotices, 1);  // so a bound widget reverts
  EXPECT_EQ(f.seTS.Text(), "2000.00000");
  EXPECT_EQ(f.mSR.Lines(), undisturbed);
  EXPECT_FALSE(f.Busy());
  EXPECT_TRUE(f.LastCalculateRan());
}

TEST_F(BusyTest, TheAutomaticRangeWaitsUntilTheCalculationEnds) {
  f.rgDet.Click(2);
  Calculate();
  const std::vector<std::string> undisturbed = f.mSR.Lines();

  WhileWaiting([this] {
    Enter(f.seE, "0.5");  // the emissivity the range handler would store
    f.cbAutoLimits.Click();
    EXPECT_EQ(f.seMin.Text(), "0.50000");
  });
  Enter(f.seE, "0.95");
  Calculate();
  EXPECT_EQ(f.mSR.Lines(), undisturbed);
  EXPECT_EQ(f.seMin.Text(), "0.42930");
  EXPECT_FALSE(f.seMin.Enabled());
}

}  // namespace
}  // namespace lumivar
