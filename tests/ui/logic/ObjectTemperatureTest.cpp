// The object temperature output in the window: the controls it shows, the entries' units and
// defaults by scale, what Calculate refuses, and the round trip from a radiance temperature.
#include <cmath>
#include <string>

#include "FMainFixture.h"

namespace lumivar {
namespace {

class ObjectTemperatureTest : public FMainTest {
 protected:
  // The object temperature through a rectangular band about 5 µm.
  void ChooseObjectTemperature() {
    f.rgCalc.Click(static_cast<int>(TOutputKind::ObjectTemperature));
    f.rgDet.Click(static_cast<int>(TResponsivityKind::Rectangular));
  }

  // The summary line that starts with `start`, without it.
  static std::string SummaryValue(const TMemo& memo, const std::string& start) {
    for (const std::string& line : memo.Lines())
      if (line.rfind(start, 0) == 0) return line.substr(start.size());
    return {};
  }

  std::vector<const TControl*> ObjectTemperatureControls() const {
    return {&f.gbReading, &f.rgReading, &f.seReading, &f.lblReading, &f.seReadingU, &f.lblReadingU,
            &f.seEU,      &f.seTbgU,    &f.lblTbgU,   &f.sePathTauU, &f.sePathTU,   &f.lblPathTU};
  }
};

TEST_F(ObjectTemperatureTest, ShowsItsControlsAndPageAndLeavesTheSourceTemperatureOut) {
  for (const TControl* control : ObjectTemperatureControls()) EXPECT_FALSE(control->Visible());
  ChooseObjectTemperature();
  for (const TControl* control : ObjectTemperatureControls()) EXPECT_TRUE(control->Visible());
  EXPECT_EQ(f.pcMain.PageIndex(), 2);
  EXPECT_FALSE(f.seTS.Enabled());
  EXPECT_TRUE(f.gbResp.Visible());
  EXPECT_TRUE(f.gbSpectrum.Visible());
  EXPECT_FALSE(f.gbGeometry.Visible());
  EXPECT_FALSE(f.gbLimits.Visible());

  // Neither the sought temperature nor the spectral range is read.
  f.seTS.SetText("1.2.3");
  Enter(f.seMax, "0.1");
  Calculate();
  EXPECT_TRUE(f.LastCalculateRan());
  EXPECT_EQ(SummaryValue(f.mOT, "Object Temperature = ").substr(0, 2), "19");
  EXPECT_EQ(f.sgOT.Cell(0, 1), "Combined");
  // An object seen with emissivity 0.05 would have to be above 10000 K: no point there.
  EXPECT_EQ(f.chOT.Series(0).Count(), EmissivityChartPoints - 1);
  EXPECT_EQ(f.chOT.Series(0).Xs().back(), 1.0);
  EXPECT_EQ(f.chOT.Series(3).Xs(), std::vector<double>{0.95});

  f.rgCalc.Click(static_cast<int>(TOutputKind::RadianceTemperature));
  for (const TControl* control : ObjectTemperatureControls()) EXPECT_FALSE(control->Visible());
  EXPECT_TRUE(f.seTS.Enabled());
  EXPECT_TRUE(f.gbLimits.Visible());
  EXPECT_EQ(f.pcMain.PageIndex(), 0);
  EXPECT_EQ(f.pcSRRT.PageIndex(), 1);
  EXPECT_TRUE(f.mOT.Lines().empty());
}

TEST_F(ObjectTemperatureTest, ReadingEntryFollowsTheScalesKindAndBasis) {
  ChooseObjectTemperature();
  struct Case {
    int scale, kind, basis;
    const char* reading;
    const char* unit;
    const char* axisTitle;
  };
  const Case cases[] = {
      {0, 0, 0, "1900.00000", " K", "Object Temperature (K)"},
      {1, 0, 0, "1626.85000", " °C", "Object Temperature (°C)"},
      {2, 0, 1, "2960.33000", " °F", "Object Temperature (°F)"},
      {2, 1, 0, "10000.00000", " W/(m²·sr)", "Object Temperature (°F)"},
      {2, 1, 1, "100000000000000000000000.00000", " photons/(s·m²·sr)", "Object Temperature (°F)"},
      // A new temperature scale leaves an in-band radiance as it is.
      {0, 1, 1, "123.00000", " photons/(s·m²·sr)", "Object Temperature (K)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + std::to_string(c.kind) + std::to_string(c.basis));
    Enter(f.seReadingU, "0.5");
    Enter(f.seTbgU, "2");
    Enter(f.sePathTU, "1");
    f.rgBasis.Click(c.basis);
    f.rgReading.Click(c.kind);
    if (c.reading == std::string("123.00000")) Enter(f.seReading, "123");
    f.rgT.Click(c.scale);
    EXPECT_EQ(f.seReading.Text(), c.reading);
    EXPECT_EQ(f.lblReading.Caption(), c.unit);
    EXPECT_EQ(f.lblReadingU.Caption(), c.unit);
    EXPECT_EQ(f.lblTbgU.Caption(), f.lblTbg.Caption());
    EXPECT_EQ(f.lblPathTU.Caption(), f.lblTbg.Caption());
    EXPECT_EQ(f.chOT.LeftAxis.Title(), c.axisTitle);
    // Entered temperatures give way to the new scale's defaults, their uncertainties too.
    EXPECT_EQ(f.seTbgU.Text(), "0.00000");
    EXPECT_EQ(f.sePathTU.Text(), "0.00000");
    if (c.kind == 0) {
      EXPECT_EQ(f.seReadingU.Text(), "0.00000");
    }
    EXPECT_EQ(f.seReading.MinValue(), c.kind == 0 ? f.seTS.MinValue() : 0);
  }
}

TEST_F(ObjectTemperatureTest, RefusesByNameAndLeavesNothingToSave) {
  struct Case {
    TSpinEdit TMainForm::*entry;
    const char* text;
    bool leave;  // the user left the entry (clamped) before Calculate
    const char* message;
  };
  const Case cases[] = {
      {&TMainForm::seReading, "1.9.0", false, "Incorrect value for Reading"},
      {&TMainForm::seReadingU, "1,0.5", false, "Incorrect value for Reading Uncertainty"},
      {&TMainForm::seEU, "0.0.1", false, "Incorrect value for Emissivity Uncertainty"},
      {&TMainForm::seTbgU, "1.1.1", false,
       "Incorrect value for Background Temperature Uncertainty"},
      {&TMainForm::sePathTauU, "0.1.", false, "Incorrect value for Path Transmittance Uncertainty"},
      {&TMainForm::sePathTU, "2..", false, "Incorrect value for Path Temperature Uncertainty"},
      {&TMainForm::sePathTU, "-1", false, "Path Temperature Uncertainty must not be negative"},
      {&TMainForm::seEU, "-0.01", false, "Emissivity Uncertainty must not be negative"},
      {&TMainForm::seE, "0", true,
       "Source Emissivity must be above 0: an object of emissivity 0 sends no signal"},
      {&TMainForm::seReading, "-5", true, "Reading must be above absolute zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A result on screen first: a refused Calculate must not leave it to be saved.
    f.FormCreate();
    ChooseObjectTemperature();
    if (c.leave) {
      Calculate();
      ASSERT_TRUE(f.ShownResult());
    }
    TSpinEdit& entry = f.*c.entry;
    entry.SetText(c.text);
    if (c.leave) entry.FocusLost();
    Calculate();
    EXPECT_FALSE(f.LastCalculateRan());
    const std::vector<std::string> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
    // The user has just pressed Calculate: the reason is its refusal, not "press Calculate".
    f.btnSaveOTClick();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{
                                  "There is nothing to save: the last Calculate gave no result (" +
                                  messages[0] + ")"});
    EXPECT_TRUE(host.Dialogs.empty());
  }
  // The background's reflection alone reads more than the 1900 K shown.
  f.FormCreate();
  Enter(f.seE, "0.2");
  Enter(f.seTbg, "2500");
  Calculate();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{
                "No object temperature gives this reading: the background's reflection and the "
                "path's emission alone give more. The least reading is 2207.535 K"});
  EXPECT_FALSE(f.ShownResult());
}

// The in-band radiance temperature of a scene (the radiation temperature for a uniform
// detector), entered as the reading with the same scene, gives back the source temperature: to
// every printed digit, but for what the reading's own rounding to its printed digits moves it by,
// which the budget gives with the reading's uncertainty set to half a unit of its last digit.
TEST_F(ObjectTemperatureTest, RadianceTemperatureReadBackGivesTheSourceTemperature) {
  struct Case {
    int scale, responsivity, basis;
    const char* source;
    const char* emissivity;
    const char* background;
    const char* transmittance;
    Real sourceValue;
  };
  const Case cases[] = {
      {0, 1, 0, "1500", "0.9", "300", "1", 1500},      {1, 2, 1, "650", "0.94", "25", "1", 650},
      {0, 1, 1, "320", "0.93", "293.15", "0.85", 320}, {2, 2, 0, "900", "0.7", "70", "0.9", 900},
      {0, 2, 0, "700", "0.5", "0", "0.6", 700},        {0, 0, 0, "1500", "0.9", "300", "1", 1500},
      {1, 0, 0, "35", "0.95", "20", "0.8", 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    f.FormCreate();
    f.rgCalc.Click(static_cast<int>(TOutputKind::RadianceTemperature));
    f.rgT.Click(c.scale);
    f.rgDet.Click(c.responsivity);
    f.rgBasis.Click(c.basis);
    Enter(f.seRectMean, "4");
    Enter(f.seRectWidth, "1");
    Enter(f.seMean, "3.9");
    Enter(f.seFWHM, "0.3");
    Enter(f.seTS, c.source);
    Enter(f.seE, c.emissivity);
    Enter(f.seTbg, c.background);
    Enter(f.sePathTau, c.transmittance);
    Calculate();
    const bool uniform = c.responsivity == static_cast<int>(TResponsivityKind::Uniform);
    std::string apparent = SummaryValue(
        f.mRT, uniform ? "Radiation Temperature = " : "In-band Radiance Temperature = ");
    ASSERT_FALSE(apparent.empty());
    apparent = apparent.substr(0, apparent.find(' '));

    f.rgCalc.Click(static_cast<int>(TOutputKind::ObjectTemperature));
    Enter(f.seReading, apparent);
    Enter(f.seReadingU, "0.0005");
    Calculate();
    const Real objectTemperature = std::stold(SummaryValue(f.mOT, "Object Temperature = "));
    const Real readingRounding = std::stold(SummaryValue(f.mOT, "Standard Uncertainty = "));
    EXPECT_LE(std::fabs(objectTemperature - c.sourceValue), readingRounding + 0.0005L) << apparent;
  }
}

}  // namespace
}  // namespace lumivar
