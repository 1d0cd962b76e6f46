// Switching scales, the responsivity model and the output: defaults, labels, pages, and the
// results that every switch discards.
#include "FMainFixture.h"

namespace lumivar {
namespace {

using SwitchingTest = FMainTest;

// Each row holds a radio item, the limits it sets, the default source and background texts, and
// the unit and caption texts it writes.
struct TemperatureCase {
  int item;
  Real min, max;
  const char* source;
  const char* background;
  const char* unit;
  const char* tableHeader;
  const char* axisTitle;
};

TEST_F(SwitchingTest, TemperatureScaleSetsLimitsDefaultsAndTexts) {
  // In °C, 0 K → −273.15, 10000 K → 9726.85 and 2000 K → 1726.85. In °F, T·9/5 − 459.67 gives
  // −459.67, 17540.33 and 3140.33.
  const TemperatureCase cases[] = {
      {1, -273.15L, 9726.85L, "1726.85000", "-273.15000", " °C", "Radiance Temperature (°C)",
       "Radiance Temperature (°C)"},
      {2, -459.67L, 17540.33L, "3140.33000", "-459.67000", " °F", "Radiance Temperature (°F)",
       "Radiance Temperature (°F)"},
      {0, 0, 10000, "2000.00000", "0.00000", " K", "Radiance Temperature (K)",
       "Radiance Temperature (K)"},
  };
  for (const TemperatureCase& c : cases) {
    SCOPED_TRACE(c.unit);
    // Enters a value that each switch must replace with the scale's default.
    Enter(f.seTS, "1234");
    f.rgT.Click(c.item);
    for (const TSpinEdit* entry : {&f.seTS, &f.seTbg}) {
      EXPECT_EQ(entry->MinValue(), c.min);
      EXPECT_EQ(entry->MaxValue(), c.max);
    }
    EXPECT_EQ(f.seTS.Text(), c.source);
    EXPECT_EQ(f.seTbg.Text(), c.background);
    EXPECT_STREQ(f.CurrentScaleTexts().TemperatureUnit, c.unit);
    EXPECT_EQ(f.lblTS.Caption(), c.unit);
    EXPECT_EQ(f.lblTbg.Caption(), c.unit);
    EXPECT_EQ(f.sgRT.Cell(1, 0), c.tableHeader);
    EXPECT_EQ(f.chRT.LeftAxis.Title(), c.axisTitle);
  }
}

// 17540.33 °F equals 10000 K, the upper limit, so 20000 is clamped to it.
TEST_F(SwitchingTest, FahrenheitReachesTenThousandKelvin) {
  f.rgT.Click(2);
  Enter(f.seTS, "20000");
  EXPECT_EQ(f.seTS.Text(), "17540.33000");
}

struct SpectralCase {
  int item;
  Real min, max;
  const char* low;
  const char* high;
  const char* mean;
  const char* width;
  const char* name;
  const char* unit;
  const char* radianceUnit;
  const char* axisTitle;
  const char* tableHeader;
};

// Switching the spectral scale resets the range entries and both responsivity models to the new
// scale's defaults, and it rewrites every caption, label and header that names the variable.
TEST_F(SwitchingTest, SpectralScaleSetsRangeResponsivityDefaultsAndTexts) {
  // The limits are 0.01 … 10000 µm converted: 1 … 10⁶ 1/cm by 10⁴/λ, and 0.0299792458 … 29979.2458
  // THz by c/λ. Likewise the 10 and 0.5 µm defaults become 1000 and 20000 1/cm.
  const SpectralCase cases[] = {
      {1, 1, 1000000, "1000.00000", "20000.00000", "9500.00000", "1900.00000", "Wavenumber (1/cm)",
       " 1/cm", " W·cm/(m²·sr) at ", "Spectral Radiance (W·cm/(m²·sr))",
       "Sp. Radiance (W·cm/(m²·sr))"},
      {2, 0.0299792458L, 29979.2458L, "29.97925", "599.58492", "284.80284", "56.96057",
       "Frequency (THz)", " THz", " W/(m²·sr·Hz) at ", "Spectral Radiance (W/(Hz·m²·sr))",
       "Sp. Radiance (W/(Hz·m²·sr))"},
      {0, 0.01L, 10000, "0.50000", "10.00000", "4.75000", "0.95000", "Wavelength (µm)", " µm",
       " W/(m³·sr) at ", "Spectral Radiance (W/(m³·sr))", "Sp. Radiance (W/(m³·sr))"},
  };
  for (const SpectralCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Enters values that differ from the defaults, which the switch must overwrite.
    Enter(f.seMin, "3");
    Enter(f.seRectWidth, "2");
    f.rgScale.Click(c.item);
    for (const TSpinEdit* entry :
         {&f.seMin, &f.seMax, &f.seRectMean, &f.seRectWidth, &f.seMean, &f.seFWHM}) {
      EXPECT_EQ(entry->MinValue(), c.min);
      EXPECT_EQ(entry->MaxValue(), c.max);
    }
    EXPECT_EQ(f.seMin.Text(), c.low);
    EXPECT_EQ(f.seMax.Text(), c.high);
    EXPECT_EQ(f.seRectMean.Text(), c.mean);
    EXPECT_EQ(f.seMean.Text(), c.mean);
    EXPECT_EQ(f.seRectWidth.Text(), c.width);
    EXPECT_EQ(f.seFWHM.Text(), c.width);
    EXPECT_STREQ(f.CurrentScaleTexts().SpectralUnit, c.unit);
    EXPECT_STREQ(f.CurrentScaleTexts().RadianceUnit, c.radianceUnit);
    EXPECT_EQ(f.gbLimits.Caption(), c.name);
    EXPECT_EQ(f.chSR.BottomAxis.Title(), c.name);
    EXPECT_EQ(f.chRT.BottomAxis.Title(), c.name);
    EXPECT_EQ(f.sgSR.Cell(0, 0), c.name);
    EXPECT_EQ(f.sgRT.Cell(0, 0), c.name);
    for (const TLabel* label : {&f.lblRectFrom, &f.lblRectTo, &f.lblGaussMean, &f.lblGaussFWHM})
      EXPECT_EQ(label->Caption(), c.unit);
    EXPECT_EQ(f.chSR.LeftAxis.Title(), c.axisTitle);
    EXPECT_EQ(f.sgSR.Cell(1, 0), c.tableHeader);
  }
}

TEST_F(SwitchingTest, SpectralScaleSwitchNeitherRecomputesTheStepNorTheAutomaticRange) {
  // Records the step for the wavelength range before the automatic limits are turned on.
  const Real step = f.seMin.Increment();
  f.cbAutoLimits.Click();
  // Turning on automatic limits computes a range from the default 2000 K, which replaces 0.5.
  EXPECT_EQ(f.seMin.Text(), "0.42930");
  f.rgScale.Click(1);
  EXPECT_EQ(f.seMin.Text(), "1000.00000");  // the new scale's default, in disabled entries
  EXPECT_FALSE(f.seMin.Enabled());
  // The step is unchanged even though the range is now 1000 … 20000 in the new unit.
  EXPECT_EQ(f.seMin.Increment(), step);
}

// Each row holds an output item, whether it shows the geometry group, and the page indices it
// leaves in pcMain and pcSRRT.
struct OutputCase {
  int item;
  bool geometry;
  int mainPage;
  int spectralPage;
};

TEST_F(SwitchingTest, OutputShowsItsGroupsAndPages) {
  // The order is 1, 2, 0. The spectral page stays at 1 through the irradiance output, which does
  // not touch pcSRRT, and then goes back to 0.
  const OutputCase cases[] = {{1, false, 0, 1}, {2, true, 1, 1}, {0, false, 0, 0}};
  for (const OutputCase& c : cases) {
    f.rgCalc.Click(c.item);
    EXPECT_EQ(f.gbGeometry.Visible(), c.geometry) << c.item;
    EXPECT_EQ(f.gbSpectrum.Visible(), !c.geometry) << c.item;
    EXPECT_EQ(f.gbResp.Visible(), !c.geometry) << c.item;
    EXPECT_EQ(f.pcMain.PageIndex(), c.mainPage) << c.item;
    EXPECT_EQ(f.pcSRRT.PageIndex(), c.spectralPage) << c.item;  // unchanged by irradiance
  }
}

// Each responsivity model's page index equals its radio item.
TEST_F(SwitchingTest, ResponsivityModelShowsItsPage) {
  for (int item : {2, 1, 0}) {
    f.rgDet.Click(item);
    EXPECT_EQ(f.pcDet.PageIndex(), item);
  }
}

// While the irradiance output is shown, a scale switch holds back the spectral captions until a
// spectral output is chosen again.
TEST_F(SwitchingTest, SpectralTextsWaitWhileTheIrradianceOutputIsShown) {
  f.rgCalc.Click(2);
  f.rgScale.Click(1);  // not offered in the window with this output, but harmless
  EXPECT_EQ(f.gbLimits.Caption(), "Wavelength (µm)");
  f.rgT.Click(1);  // the radiance temperature texts follow the scale whatever the output
  EXPECT_EQ(f.sgRT.Cell(1, 0), "Radiance Temperature (°C)");
  f.rgCalc.Click(1);
  EXPECT_EQ(f.gbLimits.Caption(), "Wavenumber (1/cm)");
  EXPECT_EQ(f.sgSR.Cell(1, 0), "Sp. Radiance (W/(m³·sr))");  // only the spectral radiance
  f.rgCalc.Click(0);                                         // output writes it
  EXPECT_EQ(f.sgSR.Cell(1, 0), "Sp. Radiance (W·cm/(m²·sr))");
}

TEST_F(SwitchingTest, EverySwitchDiscardsTheResultsShown) {
  using Switch = void (*)(TFMain&);
  const Switch switches[] = {
      [](TFMain& w) { w.rgT.Click(1); },    [](TFMain& w) { w.rgScale.Click(2); },
      [](TFMain& w) { w.rgDet.Click(1); },  [](TFMain& w) { w.rgCalc.Click(1); },
      [](TFMain& w) { w.rgCalc.Click(0); },
  };
  for (const Switch& change : switches) {
    Calculate();
    ASSERT_FALSE(f.mSR.Lines().empty());
    change(f);
    // After switches that leave another output chosen, this goes back to spectral radiance to
    // inspect its views.
    if (f.OutputKind() != TOutputKind::SpectralRadiance) f.rgCalc.Click(0);
    EXPECT_TRUE(f.mSR.Lines().empty());
    EXPECT_EQ(f.sgSR.Cell(1, 1), "");
    EXPECT_EQ(f.chSR.Series(0).Count(), 0);
  }
}

// Switching away and back restores each scale's defaults, not the values entered before.
TEST_F(SwitchingTest, BackAndForthRestoresTheDefaultsNotTheEnteredValues) {
  Enter(f.seMin, "2");
  Enter(f.seMax, "5");
  f.rgScale.Click(1);
  f.rgScale.Click(0);
  EXPECT_EQ(f.seMin.Text(), "0.50000");
  EXPECT_EQ(f.seMax.Text(), "10.00000");
  Enter(f.seTS, "500");
  f.rgT.Click(1);
  f.rgT.Click(0);
  EXPECT_EQ(f.seTS.Text(), "2000.00000");
}

}  // namespace
}  // namespace lumivar
