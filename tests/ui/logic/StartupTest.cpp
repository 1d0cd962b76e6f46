// What the window holds right after start-up.
#include <cmath>

#include "FMainFixture.h"

namespace lumivar {
namespace {

using StartupTest = FMainTest;

// Each row pairs an entry, given as a pointer to a member of the form, with its expected limits,
// default text and spin step. The name only labels the trace.
struct EntryCase {
  const char* name;
  TSpinEdit TMainForm::*entry;
  Real min, max;
  const char* text;
  Real increment;
};

TEST_F(StartupTest, EveryEntryHoldsItsLimitsDefaultAndStep) {
  // The default range of 0.5 … 10 with 200 points gives every entry in spectral units a step of
  // 9.5/199 ≈ 0.0477387.
  const Real spectralStep = (10 - 0.5L) / 199;
  const EntryCase cases[] = {
      {"seTS", &TMainForm::seTS, 0, 10000, "2000.00000", 0.1L},
      {"seE", &TMainForm::seE, 0, 1, "0.95000", 0.01L},
      {"seTbg", &TMainForm::seTbg, 0, 10000, "0.00000", 0.1L},
      {"seRectMean", &TMainForm::seRectMean, 0.01L, 10000, "4.75000", spectralStep},
      {"seRectWidth", &TMainForm::seRectWidth, 0.01L, 10000, "0.95000", spectralStep},
      {"seMean", &TMainForm::seMean, 0.01L, 10000, "4.75000", spectralStep},
      {"seFWHM", &TMainForm::seFWHM, 0.01L, 10000, "0.95000", spectralStep},
      {"seMin", &TMainForm::seMin, 0.01L, 10000, "0.50000", spectralStep},
      {"seMax", &TMainForm::seMax, 0.01L, 10000, "10.00000", spectralStep},
      {"seNSpectralPoints", &TMainForm::seNSpectralPoints, 2, 10001, "200", 1},
      {"seRS", &TMainForm::seRS, 0.00001L, 1000000, "1.00000", 1},
      {"seRD", &TMainForm::seRD, 0.00001L, 1000000, "1.00000", 1},
      {"seDist", &TMainForm::seDist, 0.00001L, 1000000, "100.00000", 1},
      {"seMaxX", &TMainForm::seMaxX, 0.00001L, 1000000, "100.00000", 1},
      {"seNP", &TMainForm::seNP, 10, 10000, "200", 1},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Applies the member pointer to the fixture's form.
    const TSpinEdit& entry = f.*c.entry;
    EXPECT_EQ(entry.MinValue(), c.min);
    EXPECT_EQ(entry.MaxValue(), c.max);
    EXPECT_EQ(entry.Text(), c.text);
    // The spectral step is computed once more after the range entries got their defaults.
    EXPECT_NEAR(static_cast<double>(entry.Increment()), static_cast<double>(c.increment), 1e-15);
  }
  // The count read from seNSpectralPoints matches its default text of 200.
  EXPECT_EQ(f.SpectralPointCount(), 200);
}

// Item 0 of these groups means Kelvin, wavelength, uniform responsivity and the spectral radiance
// output, as the texts checked in the next tests confirm.
TEST_F(StartupTest, ChoicesPagesAndGroupsStartOnTheFirstItem) {
  for (const TRadioGroup* group : {&f.rgT, &f.rgScale, &f.rgDet, &f.rgCalc})
    EXPECT_EQ(group->ItemIndex(), 0) << group->Caption();
  EXPECT_EQ(f.pcDet.PageIndex(), 0);
  EXPECT_EQ(f.pcMain.PageIndex(), 0);
  EXPECT_EQ(f.pcSRRT.PageIndex(), 0);
  // The spectral radiance output shows the spectrum and responsivity groups. The geometry group
  // belongs to the irradiance output and stays hidden.
  EXPECT_FALSE(f.gbGeometry.Visible());
  EXPECT_TRUE(f.gbSpectrum.Visible());
  EXPECT_TRUE(f.gbResp.Visible());
  // Automatic limits start off, so the range entries remain editable.
  EXPECT_FALSE(f.cbAutoLimits.Checked());
  EXPECT_TRUE(f.seMin.Enabled());
  EXPECT_TRUE(f.seMax.Enabled());
  // The threshold label and combo stay hidden while automatic limits are off, but the combo
  // already holds its default text.
  EXPECT_FALSE(f.lblThreshold.Visible());
  EXPECT_FALSE(f.comboThreshold.Visible());
  EXPECT_EQ(f.comboThreshold.Text(), "0.01");
  EXPECT_FALSE(f.spWait.Visible());
  // The data folder is the form's base path with "/data" appended.
  EXPECT_EQ(f.DataDir(), "/opt/lumivar/data");
}

TEST_F(StartupTest, UnitTextsAndLabelsAreThoseOfKelvinAndWavelength) {
  // Each unit text starts with a space so it can follow a number directly. The radiance unit ends
  // in " at " so the peak's position can follow it.
  const ScaleTexts texts = f.CurrentScaleTexts();
  EXPECT_STREQ(texts.TemperatureUnit, " K");
  EXPECT_STREQ(texts.SpectralUnit, " µm");
  EXPECT_STREQ(texts.RadianceUnit, " W/(m³·sr) at ");
  EXPECT_EQ(f.lblTS.Caption(), " K");
  EXPECT_EQ(f.lblTbg.Caption(), " K");
  for (const TLabel* label : {&f.lblRectFrom, &f.lblRectTo, &f.lblGaussMean, &f.lblGaussFWHM})
    EXPECT_EQ(label->Caption(), " µm");
  EXPECT_EQ(f.gbLimits.Caption(), "Wavelength (µm)");
}

TEST_F(StartupTest, ViewsAreEmptyWithTheirHeadersWidthsAndTitles) {
  for (const TStringGrid* grid : {&f.sgSR, &f.sgRT, &f.sgIR}) {
    // Before any result each grid has 100 rows. After Calculate the row count becomes the point
    // count plus the header.
    EXPECT_EQ(grid->RowCount(), 100);
    for (int col = 0; col < grid->ColCount(); ++col)
      for (int row = 1; row < grid->RowCount(); ++row) ASSERT_EQ(grid->Cell(col, row), "");
  }
  for (const TChart* chart : {&f.chSR, &f.chRT, &f.chIR})
    for (int i = 0; i < chart->SeriesCount(); ++i) EXPECT_EQ(chart->Series(i).Count(), 0);
  for (const TMemo* memo : {&f.mSR, &f.mRT, &f.mIR}) EXPECT_TRUE(memo->Lines().empty());

  const std::vector<std::string> spectralHeaders = {"Wavelength (µm)", "Sp. Radiance (W/(m³·sr))",
                                                    "Rel. Sp. Responsivity"};
  const std::vector<std::string> temperatureHeaders = {
      "Wavelength (µm)", "Radiance Temperature (K)", "Rel. Sp. Responsivity"};
  const std::vector<std::string> irradianceHeaders = {"X (mm)", "Total Irradiance (W/m²)",
                                                      "Irradiance from Source (W/m²)",
                                                      "Irradiance from Background (W/m²)"};
  // Both spectral grids share these column widths.
  const std::vector<int> spectralWidths = {105, 145, 110};
  const std::vector<int> irradianceWidths = {60, 130, 155, 179};
  for (int col = 0; col < 3; ++col) {
    EXPECT_EQ(f.sgSR.Cell(col, 0), spectralHeaders[col]);
    EXPECT_EQ(f.sgRT.Cell(col, 0), temperatureHeaders[col]);
    EXPECT_EQ(f.sgSR.ColWidth(col), spectralWidths[col]);
    EXPECT_EQ(f.sgRT.ColWidth(col), spectralWidths[col]);
  }
  for (int col = 0; col < 4; ++col) {
    EXPECT_EQ(f.sgIR.Cell(col, 0), irradianceHeaders[col]);
    EXPECT_EQ(f.sgIR.ColWidth(col), irradianceWidths[col]);
  }

  EXPECT_EQ(f.chSR.RightAxis.Title(), "Relative Spectral Responsivity");
  EXPECT_EQ(f.chRT.RightAxis.Title(), "Relative Spectral Responsivity");
  EXPECT_EQ(f.chSR.LeftAxis.Title(), "Spectral Radiance (W/(m³·sr))");
  EXPECT_EQ(f.chSR.BottomAxis.Title(), "Wavelength (µm)");
  EXPECT_EQ(f.chRT.LeftAxis.Title(), "Radiance Temperature (K)");
  EXPECT_EQ(f.chRT.BottomAxis.Title(), "Wavelength (µm)");
  EXPECT_EQ(f.chIR.BottomAxis.Title(), "Distance from the axis (mm)");
  EXPECT_EQ(f.chIR.LeftAxis.Title(), "Irradiance (W/m²)");
  EXPECT_TRUE(f.chIR.Series(0).Visible());  // the total: with a warm background, above the source
  EXPECT_TRUE(f.chIR.Series(1).Visible());
  // The third irradiance series starts hidden.
  EXPECT_FALSE(f.chIR.Series(2).Visible());
}

TEST_F(StartupTest, ThePointCountKeepsTheStepsOfTheSpectralEntries) {
  // Entering a point count recomputes the step of the six spectral entries: 20 points over 9.5
  // give 9.5/19 = 0.5.
  Enter(f.seNSpectralPoints, "20");
  EXPECT_NEAR(static_cast<double>(f.seMin.Increment()), 9.5 / 19, 1e-15);
  // Below 2 while the user types: the steps stay as they were.
  f.seNSpectralPoints.SetText("1");
  // A count below 2 would leave one interval or fewer to divide by, so every step keeps its last
  // value.
  for (const TSpinEdit* entry :
       {&f.seMin, &f.seMax, &f.seRectMean, &f.seRectWidth, &f.seMean, &f.seFWHM})
    EXPECT_NEAR(static_cast<double>(entry->Increment()), 9.5 / 19, 1e-15);
  // Emptied while the user retypes: nothing refills it under the cursor, the steps stay.
  f.seNSpectralPoints.SetText("");
  EXPECT_EQ(f.seNSpectralPoints.Text(), "");
  EXPECT_NEAR(static_cast<double>(f.seMin.Increment()), 9.5 / 19, 1e-15);
  // Types a value below the minimum again before the entry is left.
  f.seNSpectralPoints.SetText("1");
  // Leaving the entry clamps it to its minimum, which gives a step again.
  f.seNSpectralPoints.FocusLost();
  EXPECT_EQ(f.seNSpectralPoints.Text(), "2");
  // At 2 points the step is 9.5/(2 − 1) = 9.5.
  EXPECT_NEAR(static_cast<double>(f.seFWHM.Increment()), 9.5, 1e-15);
}

// SpectralPointCount clamps the text to 2 … MaxSpectralPoints even before the entry clamps it.
// This keeps array sizes from ever following the raw text.
TEST_F(StartupTest, PointCountsTypedBeyondTheLimitsAreClampedBeforeTheyReachTheArrays) {
  struct Case {
    const char* typed;
    int count;
  };
  // Zero and negative counts both become 2, the entry's minimum.
  for (const Case& c : {Case{"20000", MaxSpectralPoints}, Case{"-5", 2}, Case{"0", 2}}) {
    f.seNSpectralPoints.SetText(c.typed);  // still typing: the text is not clamped yet
    EXPECT_EQ(f.SpectralPointCount(), c.count) << c.typed;
  }
  f.seNSpectralPoints.SetText("20000");
  Calculate();
  // Calculate with the unclamped "20000" still yields only the maximum count of points plus the
  // header row.
  EXPECT_EQ(f.sgSR.RowCount(), MaxSpectralPoints + 1);
  EXPECT_EQ(f.chSR.Series(0).Count(), MaxSpectralPoints);
}

}  // namespace
}  // namespace lumivar
