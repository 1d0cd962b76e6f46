// The automatic spectral range and the spin step, driven through the range controls.
#include "FMainFixture.h"

namespace lumivar {
namespace {

using AutoRangeTest = FMainTest;

struct RangeCase {
  int temperatureScale;
  const char* source;
  int spectralScale;
  int thresholdItem;  // 0: 0.1, 1: 0.01, …, 5: 0.000001
  const char* low;
  const char* high;  // nullptr: not checked
};

TEST_F(AutoRangeTest, TheRangeEndsWhereTheCurveFallsToTheThreshold) {
  const RangeCase cases[] = {
      {0, "2000", 0, 1, "0.42930", "11.00246"},
      {0, "2000", 0, 0, "0.42930", "4.88998"},
      {0, "2000", 0, 5, "0.19080", "125.32495"},
      {0, "2000", 1, 1, "153.03040", "19855.13403"},
      {0, "2000", 2, 1, "4.58774", "595.24194"},
      // The computed lower end, 0.17692 1/cm, lies below the entry's limit.
      {0, "300", 1, 5, "1.00000", nullptr},
      // A source at 0 as entered, in any scale, or at 0 K: the full limits of the scale.
      {0, "0", 0, 1, "0.01000", "10000.00000"},
      {1, "0", 0, 1, "0.01000", "10000.00000"},
      {2, "0", 0, 1, "0.01000", "10000.00000"},
      {1, "-273.15", 1, 1, "1.00000", "1000000.00000"},
      {2, "-459.67", 2, 1, "0.02998", "29979.24580"},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " in scale " + std::to_string(c.spectralScale));
    f.rgT.Click(c.temperatureScale);
    f.rgScale.Click(c.spectralScale);
    Enter(f.seTS, c.source);
    f.comboThreshold.Select(c.thresholdItem);
    f.cbAutoLimits.Click();
    EXPECT_EQ(f.seMin.Text(), c.low);
    if (c.high) {
      EXPECT_EQ(f.seMax.Text(), c.high);
    }
    f.cbAutoLimits.Click();  // back to manual for the next case
  }
}

TEST_F(AutoRangeTest, CheckingDisablesTheEntriesAndShowsTheThreshold) {
  f.cbAutoLimits.Click();
  EXPECT_FALSE(f.seMin.Enabled());
  EXPECT_FALSE(f.seMax.Enabled());
  EXPECT_TRUE(f.lblThreshold.Visible());
  EXPECT_TRUE(f.comboThreshold.Visible());
  EXPECT_EQ(f.AutoThreshold(), 0.01L);

  f.comboThreshold.Select(0);  // a new threshold applies at once
  EXPECT_EQ(f.seMax.Text(), "4.88998");

  f.cbAutoLimits.Click();  // unchecking only re-enables: the last range stays
  EXPECT_TRUE(f.seMin.Enabled());
  EXPECT_FALSE(f.comboThreshold.Visible());
  EXPECT_EQ(f.seMin.Text(), "0.42930");
  EXPECT_EQ(f.seMax.Text(), "4.88998");
}

TEST_F(AutoRangeTest, EveryCalculationDerivesTheRangeFromTheCurrentSourceTemperature) {
  f.cbAutoLimits.Click();
  Enter(f.seTS, "1000");
  EXPECT_EQ(f.seMin.Text(), "0.42930");  // a changed temperature waits for the next calculation
  Calculate();
  EXPECT_EQ(f.seMin.Text(), "0.85860");  // 2.8977685 µm divided by 1.5 three times
  EXPECT_EQ(f.LastInputs().Spectral.Min, f.seMin.Value());
  EXPECT_EQ(f.sgSR.Cell(0, 1), "0.8586");
}

TEST_F(AutoRangeTest, TheStepIsComputedBeforeTheRangeIsDerivedAgain) {
  const Real initial = (10 - 0.5L) / 199;
  f.cbAutoLimits.Click();
  EXPECT_EQ(f.seMin.Increment(), initial);  // the range changed, the step did not
  Enter(f.seTS, "1000");
  Calculate();
  // The step of this calculation comes from the range the entries held before it: 2000 K's.
  EXPECT_EQ(f.seMin.Increment(), (11.00246L - 0.4293L) / 199);
  Calculate();
  EXPECT_EQ(f.seMin.Increment(), (f.seMax.Value() - f.seMin.Value()) / 199);
}

// So cold a source that the range it needs lies wholly beyond the scale's limits, which
// squeeze both entries to one value: the calculation says why rather than asking for a Max.
// above the Min. the user did not type.
TEST_F(AutoRangeTest, ASourceTooColdForARangeIsNamed) {
  Enter(f.seTS, "0.00001");
  f.cbAutoLimits.Click();
  for (int scale : {0, 1, 2}) {
    f.rgScale.Click(scale);
    Calculate();
    EXPECT_FALSE(f.LastCalculateRan());
    EXPECT_EQ(TakeMessages(),
              std::vector<std::string>{"Source Temperature is too low for an automatic range"});
  }
}

TEST_F(AutoRangeTest, ThresholdItemsAreReadTheSameWithADecimalComma) {
  TFMain comma{&host, "/opt/lumivar", ','};
  comma.FormCreate();
  Enter(comma.seTS, "2000");
  comma.comboThreshold.Select(5);
  comma.cbAutoLimits.Click();
  EXPECT_EQ(comma.AutoThreshold(), 0.000001L);
  EXPECT_EQ(comma.seMin.Text(), "0,19080");
}

}  // namespace
}  // namespace lumivar
