// The sensor signal in the window: its instrument's entries, shown with its output only and
// each with the description its choice makes; its views, whose heads name the read-out's
// units; and the refusals of the command line, shown as messages.
#include <algorithm>
#include <string>
#include <vector>

#include "FMainFixture.h"
#include "ui/logic/OutputTable.h"

namespace lumivar {
namespace {

class SensorSignalTest : public FMainTest {
 protected:
  void ChooseSensor() { f.rgCalc.Click(OutputItemOf(TOutputKind::SensorSignal)); }
};

TEST_F(SensorSignalTest, EachChoiceShowsTheEntriesOfItsDescription) {
  using F = TMainForm;
  const std::vector<TSpinEdit F::*> all = {
      &F::seFNumber,   &F::seDetSize,   &F::seAperture,   &F::seFOV,     &F::seFill,
      &F::sePeakResp,  &F::sePeakQE,    &F::seGain,       &F::seIntTime, &F::seDStar,
      &F::seBandwidth, &F::seReadNoise, &F::seDarkCurrent};
  for (TSpinEdit F::*entry : all) EXPECT_FALSE((f.*entry).Visible());
  EXPECT_FALSE(f.gbOptics.Visible());
  struct Case {
    int optics, readout, noise, basis;
    std::vector<TSpinEdit F::*> shown;
  };
  const Case cases[] = {
      {0,
       0,
       0,
       0,
       {&F::seFNumber, &F::seDetSize, &F::sePeakResp, &F::seGain, &F::seDStar, &F::seBandwidth}},
      // A radiometer needs the detector's side for D* noise only.
      {1,
       1,
       1,
       0,
       {&F::seAperture, &F::seFOV, &F::seFill, &F::sePeakResp, &F::seIntTime, &F::seReadNoise,
        &F::seDarkCurrent}},
      {1,
       0,
       0,
       1,
       {&F::seAperture, &F::seFOV, &F::seFill, &F::seDetSize, &F::sePeakQE, &F::seGain, &F::seDStar,
        &F::seBandwidth}},
  };
  ChooseSensor();
  for (const Case& c : cases) {
    f.rgOptics.Click(c.optics);
    f.rgReadout.Click(c.readout);
    f.rgNoise.Click(c.noise);
    f.rgBasis.Click(c.basis);
    for (std::size_t e = 0; e < all.size(); ++e) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), all[e]) != c.shown.end();
      EXPECT_EQ((f.*all[e]).Visible(), expected)
          << c.optics << c.readout << c.noise << c.basis << " entry " << e;
    }
    EXPECT_TRUE(f.seOpticsTau.Visible());
    EXPECT_TRUE(f.gbOptics.Visible() && f.gbSensorDetector.Visible() && f.gbNoise.Visible());
  }
  // The spectral range is not the sensor's: it integrates over the responsivity's band.
  EXPECT_FALSE(f.gbLimits.Visible());
  f.rgCalc.Click(OutputItemOf(TOutputKind::RadianceTemperature));
  for (TSpinEdit F::*entry : all) EXPECT_FALSE((f.*entry).Visible());
  EXPECT_FALSE(f.gbNoise.Visible());
}

// The table's heads and the axes name the units of the read-out the result was computed with;
// the chart draws the sweep, the NETD beside the signal, and marks the chosen temperature.
TEST_F(SensorSignalTest, ViewsNameTheUnitsOfTheReadout) {
  ChooseSensor();
  f.rgT.Click(static_cast<int>(TTemperatureScale::Celsius));
  f.rgReadout.Click(1);
  f.rgNoise.Click(1);
  Enter(f.seTS, "300");
  Calculate();
  ASSERT_NE(f.ShownResult(), nullptr);
  EXPECT_EQ(f.sgSS.Cell(0, 0), "Ts (°C)");
  EXPECT_EQ(f.sgSS.Cell(2, 0), "Signal (electrons)");
  EXPECT_EQ(f.chSS.LeftAxis.Title(), "Signal (electrons)");
  EXPECT_EQ(f.chSS.RightAxis.Title(), "NETD (K)");
  EXPECT_EQ(f.chSS.BottomAxis.Title(), "Source Temperature (°C)");
  EXPECT_EQ(f.chSS.Series(0).Count(), 51);
  EXPECT_EQ(f.chSS.Series(1).Count(), 51);
  ASSERT_EQ(f.chSS.Series(2).Count(), 1);
  EXPECT_EQ(f.chSS.Series(2).Xs()[0], 300);
  EXPECT_EQ(f.sgSS.RowCount(), 52);
  EXPECT_EQ(f.mSS.Answer().rfind("Signal = ", 0), 0u) << f.mSS.Answer();
  EXPECT_NE(f.mSS.Answer().find(" electrons;  Signal-to-Noise Ratio = "), std::string::npos);
  // Another scale empties the views, and their heads no longer name the old units.
  f.rgT.Click(static_cast<int>(TTemperatureScale::Kelvin));
  EXPECT_EQ(f.sgSS.Cell(0, 0), "Ts");
  EXPECT_EQ(f.sgSS.Cell(2, 0), "Signal");
  EXPECT_EQ(f.chSS.BottomAxis.Title(), "Source Temperature");
}

// The window's instrument is judged as the command line's: the same messages, nothing shown,
// nothing to save.
TEST_F(SensorSignalTest, RefusesWithTheMessagesOfTheCommandLine) {
  struct Case {
    int basis, noise;
    const char* refusal;
  };
  const Case cases[] = {
      {1, 0, "Detectivity needs the Peak Responsivity (A/W) of a responsivity per watt"},
      {0, 1,
       "The noise needs Detectivity and Bandwidth, or an Integration Time to count "
       "electrons"},
  };
  ChooseSensor();
  for (const Case& c : cases) {
    f.rgBasis.Click(c.basis);
    f.rgNoise.Click(c.noise);
    Calculate();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.refusal});
    EXPECT_EQ(f.ShownResult(), nullptr);
    f.btnSaveSSClick();
    const std::vector<std::string> why = TakeMessages();
    ASSERT_EQ(why.size(), 1u);
    EXPECT_NE(why[0].find(c.refusal), std::string::npos) << why[0];
    EXPECT_TRUE(host.Dialogs.empty());
  }
}

}  // namespace
}  // namespace lumivar
