// The checks of the Calculate command and what a refused Calculate leaves on screen.
#include "FMainFixture.h"

namespace lumivar {
namespace {

using ValidationTest = FMainTest;

// Equal minimum and maximum are refused in every scale, with a message that names that scale's
// variable, and the previous results stay on screen.
TEST_F(ValidationTest, RangeNotIncreasingIsRefusedWithTheScalesMessageAndKeepsTheResults) {
  struct Case {
    int scale;
    const char* limit;
    const char* message;
  };
  const Case cases[] = {
      {0, "3", "Max. Wavelength must be greater than Min. Wavelength"},
      {1, "3000", "Max. Wavenumber must be greater than Min. Wavenumber"},
      {2, "300", "Max. Frequency must be greater than Min. Frequency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    f.rgScale.Click(c.scale);
    // A first valid Calculate gives results to compare against after the refusal.
    Calculate();
    ASSERT_TRUE(f.LastCalculateRan());
    const std::vector<std::string> summary = f.mSR.Lines();
    const std::string cell = f.sgSR.Cell(1, 7);
    const int points = f.chSR.Series(0).Count();

    // The same value for both limits is refused, since the maximum must be strictly greater than
    // the minimum.
    Enter(f.seMin, c.limit);
    Enter(f.seMax, c.limit);
    Calculate();
    EXPECT_FALSE(f.LastCalculateRan());
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message});
    EXPECT_EQ(f.mSR.Lines(), summary);
    EXPECT_EQ(f.sgSR.Cell(1, 7), cell);
    EXPECT_EQ(f.chSR.Series(0).Count(), points);
  }
}

// Entries read before the range check keep their values in LastInputs, even though nothing is
// computed.
TEST_F(ValidationTest, ValuesReadBeforeTheRefusalAreStored) {
  Enter(f.seE, "0.5");
  Enter(f.seTS, "1000");
  Enter(f.seMin, "8");
  Enter(f.seMax, "8");
  Calculate();
  EXPECT_EQ(TakeMessages().size(), 1u);
  const SpectralInputs& read = f.LastInputs().Spectral;
  EXPECT_EQ(read.Source.Emissivity, 0.5L);
  EXPECT_EQ(read.Source.SourceK(), 1000);
  EXPECT_EQ(read.Min, 8);
}

// With the irradiance output, the inverted spectral range is neither compared nor recomputed.
// Calculate runs and seMin keeps its 8.
TEST_F(ValidationTest, IrradianceNeitherComparesNorRecomputesTheSpectralRange) {
  Enter(f.seMin, "8");
  Enter(f.seMax, "2");
  // Turning on automatic limits overwrites the 8 and 2 entered above.
  f.cbAutoLimits.Click();
  f.rgCalc.Click(2);
  Enter(f.seMin, "8");  // the automatic range of the click replaced them
  Enter(f.seMax, "2");
  Calculate();
  EXPECT_TRUE(f.LastCalculateRan());
  EXPECT_EQ(f.seMin.Text(), "8.00000");
  // A completed irradiance summary has 14 lines.
  EXPECT_EQ(f.mIR.Lines().size(), 14u);
}

// Text that does not parse, or is empty, reads as the entry's minimum: −273.15 for the source
// temperature in °C and 0 for the emissivity.
TEST_F(ValidationTest, TextThatIsNoNumberReadsAsTheEntrysMinimum) {
  f.rgT.Click(1);
  f.seTS.SetText("abc");  // typed, the entry not left
  f.seE.SetText("");      // cleared: refilled with its minimum when read
  Calculate();
  const std::vector<std::string>& lines = f.mSR.Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Source Temperature = -273.150 °C");
  EXPECT_EQ(lines[2], "Source Emissivity = 0.00000");
  // The emptied entry is refilled with its minimum, while the text "abc" is left untouched.
  EXPECT_EQ(f.seE.Text(), "0.00000");
  EXPECT_EQ(f.seTS.Text(), "abc");
}

// Text with several decimal marks is no value: Calculate names the entry, computes nothing
// and leaves the previous results and the typed text as they were.
TEST_F(ValidationTest, TextWithSeveralDecimalMarksIsRefusedByName) {
  // Each row gives the output and responsivity model under which the entry is read, along with the
  // entry and its expected message.
  struct Case {
    int output;
    int responsivity;
    TSpinEdit TFMain::*entry;
    const char* message;
  };
  // Each case picks an output and model under which its entry is read: rectangular entries with
  // model 1, Gaussian entries with 2, geometry entries with output 2.
  const Case cases[] = {
      {0, 0, &TFMain::seE, "Incorrect value for Source Emissivity"},
      {0, 0, &TFMain::seTS, "Incorrect value for Source Temperature"},
      {1, 0, &TFMain::seTbg, "Incorrect value for Background Temperature"},
      {0, 1, &TFMain::seRectMean, "Incorrect value for Responsivity Mean"},
      {1, 1, &TFMain::seRectWidth, "Incorrect value for Responsivity Width"},
      {0, 2, &TFMain::seMean, "Incorrect value for Responsivity Mean"},
      {0, 2, &TFMain::seFWHM, "Incorrect value for Responsivity FWHM"},
      {0, 0, &TFMain::seMin, "Incorrect value for Min. Wavelength"},
      {1, 0, &TFMain::seMax, "Incorrect value for Max. Wavelength"},
      {2, 0, &TFMain::seRS, "Incorrect value for Source Radius"},
      {2, 0, &TFMain::seRD, "Incorrect value for Detector Radius"},
      {2, 0, &TFMain::seDist, "Incorrect value for Distance from Source to Detector Plane"},
      {2, 0, &TFMain::seMaxX, "Incorrect value for Max. Distance from the Axis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    f.rgCalc.Click(c.output);
    f.rgDet.Click(c.responsivity);
    Calculate();
    // A valid run first, so the pointer to the shown result can be compared after the refusal.
    ASSERT_TRUE(f.LastCalculateRan());
    const CalcResult* shown = f.ShownResult();
    TSpinEdit& entry = f.*c.entry;
    const std::string before = entry.Text();

    // "1.000,5" holds both marks, which makes it no value with '.' as the decimal mark.
    Enter(entry, "1.000,5");
    Calculate();
    EXPECT_FALSE(f.LastCalculateRan());
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message});
    // The very same result object is still shown.
    EXPECT_EQ(f.ShownResult(), shown);
    EXPECT_EQ(entry.Text(), "1.000,5");
    // Restores the previous text so the next case starts from a readable form.
    Enter(entry, before);
  }
  // In the other scales the range entries are named after their variable.
  f.rgCalc.Click(0);
  // In the frequency scale, seMax is reported as Max. Frequency.
  f.rgScale.Click(2);
  Enter(f.seMax, "600,0.0");
  Calculate();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Incorrect value for Max. Frequency"});
}

// In a German locale "1.000,5" (one thousand and a half) and the slip "0,5.1" never become
// 1.0005 or 0.51; mended, the value is read as typed.
TEST_F(ValidationTest, GroupedNumbersOfACommaLocaleAreNeverMisread) {
  // A separate host and form are built with ',' as the decimal mark. FormCreate sets up the
  // entries before use.
  TRecordingHost germanHost;
  TFMain german(&germanHost, "/opt/lumivar", ',');
  german.FormCreate();
  // Either text would give a wrong value if one of its marks were dropped. Both are refused and
  // nothing is shown.
  for (const char* typed : {"1.000,5", "0,5.1"}) {
    Enter(german.seTS, typed);
    german.btnCalculateClick();
    EXPECT_FALSE(german.LastCalculateRan());
    EXPECT_EQ(german.ShownResult(), nullptr);
  }
  // One message per refused Calculate.
  EXPECT_EQ(germanHost.Messages,
            std::vector<std::string>(2, "Incorrect value for Source Temperature"));
  Enter(german.seTS, "1000,5");
  german.btnCalculateClick();
  ASSERT_TRUE(german.LastCalculateRan());
  // "1000,5" is read as 1000.5, and the summary prints it back with the comma.
  EXPECT_EQ(german.LastInputs().Spectral.Source.SourceTemperature, 1000.5L);
  EXPECT_EQ(german.mSR.Lines()[0], "Source Temperature = 1000,500 K");
}

// The automatic range is not taken from a temperature the user did not write.
TEST_F(ValidationTest, AutomaticRangeWaitsForAReadableTemperature) {
  // With automatic limits on, the range follows the source temperature.
  f.cbAutoLimits.Click();
  const std::string min = f.seMin.Text(), max = f.seMax.Text();
  Enter(f.seTS, "1.500.5");
  // Choosing another threshold would recompute the automatic range, but the unreadable temperature
  // leaves both limits as they were.
  f.comboThreshold.Select(3);
  EXPECT_EQ(f.seMin.Text(), min);
  EXPECT_EQ(f.seMax.Text(), max);
  Calculate();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Incorrect value for Source Temperature"});
}

// The entries are stored in the scale's units, and SourceK and BackgroundK convert them to
// kelvins.
TEST_F(ValidationTest, TemperaturesAreConvertedToKelvins) {
  struct Case {
    int scale;
    const char* source;
    const char* background;
    Real sourceK, backgroundK;
  };
  // °C adds 273.15. °F uses (F + 459.67)·5/9, so 32 °F → 491.67·5/9 = 273.15 K and −459.67 °F → 0
  // K.
  const Case cases[] = {
      {0, "2000", "300", 2000, 300},
      {1, "1726.85", "26.85", 1726.85L + 273.15L, 26.85L + 273.15L},
      {2, "32", "-459.67", (32 + 459.67L) * 5 / 9, 0},
  };
  for (const Case& c : cases) {
    f.rgT.Click(c.scale);
    Enter(f.seTS, c.source);
    Enter(f.seTbg, c.background);
    Calculate();
    const SourceInputs& read = f.LastInputs().Spectral.Source;
    EXPECT_EQ(read.SourceK(), c.sourceK) << c.source;
    EXPECT_EQ(read.BackgroundK(), c.backgroundK) << c.background;
    // SourceTemperature stays in the scale's units, equal to the entry's value.
    EXPECT_EQ(read.SourceTemperature, f.seTS.Value());
  }
}

}  // namespace
}  // namespace lumivar
