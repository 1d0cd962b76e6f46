// The radiance temperature output: table, chart and summary after Calculate.
#include "FMainFixture.h"

namespace lumivar {
namespace {

using Lines = std::vector<std::string>;

class RadianceTemperatureTest : public FMainTest {
 protected:
  void SetUp() override {
    FMainTest::SetUp();
    f.rgCalc.Click(1);
  }
};

TEST_F(RadianceTemperatureTest, DefaultsFillTableChartAndSummary) {
  Calculate();
  const Lines expected = {
      "Source Temperature = 2000.000 K",
      "Background Temperature = 0.000 K",
      "Source Emissivity = 0.95000",
      "Radiation Temperature = 1974.517 K",
      "",
      "Uniform relative spectral responsivity",
  };
  EXPECT_EQ(f.mRT.Lines(), expected);
  EXPECT_EQ(f.sgRT.RowCount(), 201);
  EXPECT_EQ(f.sgRT.Cell(0, 1), "0.5");
  EXPECT_EQ(f.sgRT.Cell(1, 1), "1992.895");
  EXPECT_EQ(f.sgRT.Cell(2, 1), "1");
  EXPECT_EQ(f.sgRT.Cell(1, 200), "1928.583");
  EXPECT_EQ(f.chRT.Series(0).Count(), 200);
  EXPECT_NEAR(f.chRT.Series(0).Ys().front(), 1992.895, 1e-3);
  EXPECT_FALSE(f.chRT.Series(1).Visible());
  EXPECT_TRUE(f.mSR.Lines().empty());
}

TEST_F(RadianceTemperatureTest, GaussianBandIsPlacedAndLimitedBeforeTheInBandTemperature) {
  Enter(f.seTbg, "300");
  f.rgDet.Click(2);
  Calculate();
  const Lines expected = {
      "Source Temperature = 2000.000 K",
      "Background Temperature = 300.000 K",
      "Source Emissivity = 0.95000",
      "Radiation Temperature = 1974.530 K",
      "",
      "Gaussian relative spectral responsivity",
      "Mean = 4.75 µm",
      "FWHM = 0.95 µm; Standard Deviation = 0.403428 µm",
      "In-band Radiance Temperature = 1949.172 K",
  };
  EXPECT_EQ(f.mRT.Lines(), expected);
  EXPECT_NEAR(static_cast<double>(InBandLimits(f.LastInputs().Spectral.Responsivity.Model()).From),
              4.75 - 5.2565 * 0.403428, 1e-3);
  EXPECT_EQ(host.BusyCursorShown, 1);
  EXPECT_FALSE(f.spWait.Visible());
}

TEST_F(RadianceTemperatureTest, RectangularBandInCelsius) {
  f.rgT.Click(1);
  f.rgDet.Click(1);
  Enter(f.seTS, "126.85");
  Enter(f.seTbg, "26.85");
  Enter(f.seE, "0.5");
  Enter(f.seRectMean, "11");
  Enter(f.seRectWidth, "6");
  Calculate();
  const Lines expected = {
      "Source Temperature = 126.850 °C",
      "Background Temperature = 26.850 °C",
      "Source Emissivity = 0.50000",
      "Radiation Temperature = 87.138 °C",
      "",
      "Rectangular relative spectral responsivity",
      "Mean = 11 µm",
      "Width = 6 µm",
      "In-band Radiance Temperature = 84.433 °C",
  };
  EXPECT_EQ(f.mRT.Lines(), expected);
}

// At 2 K the band around 0.5 µm collects a radiance far below the extended range: its
// temperature cannot be computed, and is not shown as 0 K.
TEST_F(RadianceTemperatureTest, InBandRadianceBelowTheExtendedRangeCannotBeComputed) {
  f.rgDet.Click(1);
  Enter(f.seTS, "2");
  Enter(f.seE, "1");
  Enter(f.seRectMean, "0.5");
  Enter(f.seRectWidth, "0.01");
  Calculate();
  EXPECT_EQ(f.mRT.Lines().back(), "In-band Radiance Temperature = Cannot be computed");
  EXPECT_FALSE(f.spWait.Visible());
}

TEST_F(RadianceTemperatureTest, SourceAtAbsoluteZeroGivesAbsoluteZeroWithoutIntegrating) {
  struct Case {
    int scale;
    const char* source;
    const char* line;
  };
  const Case cases[] = {
      {0, "0", "In-band Radiance Temperature = 0.000 K"},
      {1, "-273.15", "In-band Radiance Temperature = -273.150 °C"},
      {2, "-459.67", "In-band Radiance Temperature = -459.670 °F"},
  };
  for (const Case& c : cases) {
    f.rgT.Click(c.scale);
    f.rgDet.Click(1);
    Enter(f.seTS, c.source);
    Calculate();
    EXPECT_EQ(f.mRT.Lines().back(), c.line);
  }
  EXPECT_EQ(host.BusyCursorShown, 0);
}

// The detector sees half of a 300 K black body whether the source emits it (300 K, ε 0.5,
// background 0 K) or reflects it (0 K, ε 0.5, background 300 K): every temperature of the
// result is that of the radiance seen, the same for both scenes, and none is 0 K.
TEST_F(RadianceTemperatureTest, ASourceAtZeroShowsTheBackgroundItReflects) {
  const auto calculate = [this](const char* source, const char* background) {
    f.rgDet.Click(1);
    Enter(f.seTS, source);
    Enter(f.seTbg, background);
    Enter(f.seE, "0.5");
    Enter(f.seRectMean, "11");
    Enter(f.seRectWidth, "6");
    Calculate();
    return *f.ShownResult();
  };
  const CalcResult emitted = calculate("300", "0");
  const CalcResult reflected = calculate("0", "300");
  EXPECT_EQ(reflected.Summary.back(), "In-band Radiance Temperature = 260.142 K");
  EXPECT_EQ(reflected.Summary.back(), emitted.Summary.back());
  EXPECT_EQ(reflected.Summary[3], "Radiation Temperature = 252.269 K");
  EXPECT_EQ(reflected.Summary[3], emitted.Summary[3]);
  EXPECT_EQ(reflected.Cells, emitted.Cells);
  EXPECT_EQ(host.BusyCursorShown, 2);
}

// A source at 100 K before a background at 50 K: at 0.01 µm both radiances underflow even the
// extended range, so the mix has no radiance temperature there, in every scale.
TEST_F(RadianceTemperatureTest, PointWithoutRadianceTemperatureIsNotedAndSkippedByBothSeries) {
  struct Case {
    int scale;
    const char* source;
    const char* background;
    const char* inBandLine;
  };
  const Case cases[] = {
      {0, "100", "50", "In-band Radiance Temperature = 97.635 K (Accuracy is not guaranteed)"},
      {1, "-173.15", "-223.15",
       "In-band Radiance Temperature = -175.515 °C (Accuracy is not guaranteed)"},
      {2, "-279.67", "-369.67",
       "In-band Radiance Temperature = -283.928 °F (Accuracy is not guaranteed)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    f.rgT.Click(c.scale);
    f.rgDet.Click(1);
    Enter(f.seTS, c.source);
    Enter(f.seTbg, c.background);
    Enter(f.seE, "0.5");
    Enter(f.seMin, "0.01");
    Enter(f.seNSpectralPoints, "11");
    Calculate();
    EXPECT_EQ(f.sgRT.Cell(1, 1), "Cannot be computed");
    EXPECT_EQ(f.sgRT.Cell(0, 1), "0.01");
    EXPECT_EQ(f.sgRT.Cell(2, 1), "0");
    EXPECT_EQ(f.ShownResult()->Value[0], InfiniteValue);
    EXPECT_NE(f.sgRT.Cell(1, 2), "Cannot be computed");
    for (int i : {0, 1}) {
      ASSERT_EQ(f.chRT.Series(i).Count(), 10);
      EXPECT_DOUBLE_EQ(f.chRT.Series(i).Xs().front(), static_cast<double>(f.ShownResult()->X[1]));
    }
    EXPECT_EQ(f.mRT.Lines().back(), c.inBandLine);
  }
}

TEST_F(RadianceTemperatureTest, TheNoteHasNoLineToJoinWithTheUniformModel) {
  Enter(f.seTS, "100");
  Enter(f.seTbg, "50");
  Enter(f.seE, "0.5");
  Enter(f.seMin, "0.01");
  Calculate();
  EXPECT_EQ(f.sgRT.Cell(1, 1), "Cannot be computed");
  EXPECT_EQ(f.mRT.Lines().back(), "Uniform relative spectral responsivity");
}

TEST_F(RadianceTemperatureTest, SourceAndBackgroundAtOneTemperatureGiveItEverywhere) {
  Enter(f.seTbg, "2000");
  Enter(f.seE, "0.3");
  f.rgDet.Click(1);
  Calculate();
  EXPECT_EQ(f.mRT.Lines()[3], "Radiation Temperature = 2000.000 K");
  EXPECT_EQ(f.mRT.Lines().back(), "In-band Radiance Temperature = 2000.000 K");
  for (int k = 1; k <= 200; ++k) ASSERT_EQ(f.sgRT.Cell(1, k), "2000.000") << k;
}

}  // namespace
}  // namespace lumivar
