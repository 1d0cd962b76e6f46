// The spectral radiance output as the user gets it: table, chart and summary after Calculate.
#include "FMainFixture.h"
#include "calc/Compute.h"
#include "calc/Format.h"

namespace lumivar {
namespace {

using Lines = std::vector<std::string>;

// Fixture for the spectral radiance output. Its helper joins Calculate with reading the summary
// memo, so each case can compare the whole printed summary at once.
class SpectralRadianceTest : public FMainTest {
 protected:
  // Runs the full Calculate path and returns the memo's lines. The empty string that ends the
  // temperature block in each expected list is one of these lines.
  Lines CalculateSummary() {
    Calculate();
    return f.mSR.Lines();
  }
};

// The defaults are a 2000 K source, a 0 K background, emissivity 0.95, uniform responsivity and
// 200 points over 0.5 … 10 µm. One Calculate with them fills the table, the chart and the summary.
TEST_F(SpectralRadianceTest, DefaultsFillTableChartAndSummary) {
  const Lines expected = {
      "Source Temperature = 2000.000 K",
      "Background Temperature = 0.000 K",
      "Source Emissivity = 0.95000",
      "Max. Spectral Radiance = 1.24509E11 W/(m³·sr) at 1.44888 µm",
      "Radiance = 274352 W/(m²·sr); Radiant Exitance = 861901 W/m²",
      "",
  };
  EXPECT_EQ(CalculateSummary(), expected);

  // The 200 spectral points plus the header row give 201 rows.
  EXPECT_EQ(f.sgSR.RowCount(), 201);
  EXPECT_EQ(f.sgSR.Cell(0, 1), "0.5");
  EXPECT_EQ(f.sgSR.Cell(1, 1), "2.04305E09");
  // Column 2 is the relative responsivity, which the uniform model sets to 1 at every point.
  EXPECT_EQ(f.sgSR.Cell(2, 1), "1");
  // The step is (10 − 0.5)/199 ≈ 0.0477387, so the second point lies at 0.5 + 0.0477387 ≈
  // 0.547739.
  EXPECT_EQ(f.sgSR.Cell(0, 2), "0.547739");
  EXPECT_EQ(f.sgSR.Cell(0, 200), "10");
  EXPECT_EQ(f.sgSR.Cell(1, 200), "1.07436E09");

  // The chart holds only the points and no header, hence 200 here against the table's 201 rows.
  const TChartSeries& radiance = f.chSR.Series(0);
  ASSERT_EQ(radiance.Count(), 200);
  EXPECT_EQ(f.chSR.Series(1).Count(), 200);  // appended also while hidden
  EXPECT_DOUBLE_EQ(radiance.Xs().front(), 0.5);
  EXPECT_NEAR(radiance.Ys().front(), 2.04305e9, 1e4);
  // Index 199 of the stored result is the last point, shown in table row 200, so the stored value
  // matches the cell checked above.
  EXPECT_NEAR(static_cast<double>(f.ShownResult()->Value[199]), 1.07436e9, 1e4);
  EXPECT_EQ(f.ShownResult()->Responsivity[0], 1);
  // Uniform responsivity: neither the responsivity area nor the legend.
  EXPECT_FALSE(f.chSR.Series(1).Visible());
  // With a single curve, neither spectral chart shows a legend.
  EXPECT_FALSE(f.chSR.LegendVisible());
  EXPECT_FALSE(f.chRT.LegendVisible());
}

// A 300 K background gets its own peak line in the summary. The rectangular model then adds its
// three lines and the in-band line after the blank line.
TEST_F(SpectralRadianceTest, BandAndBackgroundGiveTenLinesBeforeTheInBandLine) {
  Enter(f.seTbg, "300");
  f.rgDet.Click(1);
  const Lines expected = {
      "Source Temperature = 2000.000 K",
      "Background Temperature = 300.000 K",
      "Source Emissivity = 0.95000",
      "Max. Spectral Radiance for Source = 1.24509E11 W/(m³·sr) at 1.44888 µm",
      // The background's share of the mix: (1 − ε) times its Planck maximum.
      "Max. Spectral Radiance for Background = 497627 W/(m³·sr) at 9.65923 µm",
      "Radiance = 274359 W/(m²·sr); Radiant Exitance = 861924 W/m²",
      "",
      "Rectangular spectral responsivity",
      "Mean = 4.75 µm",
      "Width = 0.95 µm",
      "In-band Radiance = 12770.6 W/(m²·sr); In-band Radiant Exitance = 40120.2 W/m²  (4.65 %)",
  };
  EXPECT_EQ(CalculateSummary(), expected);
  EXPECT_TRUE(f.chSR.Series(1).Visible());
  EXPECT_TRUE(f.chSR.LegendVisible());
  EXPECT_TRUE(f.chRT.Series(1).Visible());
  EXPECT_TRUE(f.chRT.LegendVisible());
  // Inside the band 4.275 … 5.225 µm the responsivity is 1, outside 0.
  int inside = 0;
  // k starts at 1 because table row 0 is the header, while X is indexed from 0.
  for (int k = 1; k <= 200; ++k) {
    const Real x = f.ShownResult()->X[k - 1];
    // Mean 4.75 ± half the 0.95 width gives the band edges 4.275 and 5.225.
    const bool inBand = x >= 4.275L && x <= 5.225L;
    inside += inBand;
    ASSERT_EQ(f.sgSR.Cell(2, k), inBand ? "1" : "0") << x;
  }
  // With a step of about 0.0477 µm, 19 of the sampled points fall inside the 0.95 µm wide band.
  EXPECT_EQ(inside, 19);
}

// The Gaussian in-band integration runs under the busy cursor and the wait pane. After Calculate
// returns, the cursor has been shown exactly once and both are off again.
TEST_F(SpectralRadianceTest, GaussianBandClosesWithTheInBandRadianceUnderTheWaitPane) {
  f.rgDet.Click(2);
  // The standard deviation is FWHM/(2√(2 ln 2)), so 0.95/2.35482 ≈ 0.403428.
  const Lines expected = {
      "Source Temperature = 2000.000 K",
      "Background Temperature = 0.000 K",
      "Source Emissivity = 0.95000",
      "Max. Spectral Radiance = 1.24509E11 W/(m³·sr) at 1.44888 µm",
      "Radiance = 274352 W/(m²·sr); Radiant Exitance = 861901 W/m²",
      "",
      "Gaussian spectral responsivity",
      "Mean = 4.75 µm",
      "FWHM = 0.95 µm; Standard Deviation = 0.403428 µm",
      "In-band Radiance = 13903.4 W/(m²·sr); In-band Radiant Exitance = 43678.7 W/m²  (5.07 %)",
  };
  EXPECT_EQ(CalculateSummary(), expected);
  EXPECT_EQ(host.BusyCursorShown, 1);
  EXPECT_FALSE(host.BusyCursor);
  EXPECT_FALSE(f.spWait.Visible());
}

// Either a 0 K source or zero emissivity leaves no source radiance. The in-band line is then
// written as fixed zeros, with no percentage, and no integration runs.
TEST_F(SpectralRadianceTest, WithoutSourceRadianceTheInBandLineIsFixedAndNothingIsIntegrated) {
  struct Case {
    const char* temperature;
    const char* emissivity;
  };
  for (const Case& c : {Case{"0", "0.95"}, Case{"2000", "0"}}) {
    Enter(f.seTS, c.temperature);
    Enter(f.seE, c.emissivity);
    f.rgDet.Click(1);
    const Lines lines = CalculateSummary();
    EXPECT_EQ(lines.back(), "In-band Radiance = 0 W/(m²·sr); In-band Radiant Exitance = 0 W/m²");
    // A count of zero shows that the integration, which raises the busy cursor, was skipped.
    EXPECT_EQ(host.BusyCursorShown, 0);
  }
}

// A band deep in the Wien tail: a radiance far below the double range keeps its digits; one
// below the extended range is 0 with the accuracy note, never a silent 0.
TEST_F(SpectralRadianceTest, WeakInBandRadianceKeepsItsDigitsOrSaysItCannot) {
  struct Case {
    const char *source, *background, *emissivity, *mean, *width;
    const char* line;
  };
  // The first case lies far in the Wien tail yet still prints its exponent. The second falls below
  // even the extended range, so it prints 0 with the accuracy note.
  const Case cases[] = {
      {"40", "35", "0.6", "0.35", "0.1",
       "In-band Radiance = 9.13764E-385 W/(m²·sr); In-band Radiant Exitance = 2.87067E-384 W/m²  "
       "(0.00 %)"},
      {"2", "0", "1", "0.5", "0.01",
       "In-band Radiance = 0 W/(m²·sr); In-band Radiant Exitance = 0 W/m²  (0.00 %) (Accuracy is "
       "not guaranteed)"},
  };
  // Picks the rectangular model, whose mean and width each case then sets.
  f.rgDet.Click(1);
  for (const Case& c : cases) {
    Enter(f.seTS, c.source);
    Enter(f.seTbg, c.background);
    Enter(f.seE, c.emissivity);
    Enter(f.seRectMean, c.mean);
    Enter(f.seRectWidth, c.width);
    EXPECT_EQ(CalculateSummary().back(), c.line) << c.source;
  }
}

// At 0.01 µm the radiance of these scenes lies below the extended range's normal numbers,
// where the type keeps a few bits of it (5.5825998E-4944 for 5.5825995104…E-4944, 4E-4951 for
// 4.2620395132…E-4951, mpmath): the table and the file show the value's own digits.
TEST_F(SpectralRadianceTest, RadianceBelowTheNormalNumbersKeepsItsDigits) {
  struct Case {
    const char* source;
    const char* cell;
    const char* fileLine;
  };
  const Case cases[] = {
      {"125.8", "5.5826E-4944", "0.01       5.5825995E-4944       1\r\n"},
      {"125.62", "4.26204E-4951", "0.01       4.2620395E-4951       1\r\n"},
  };
  // The range is set to 0.01 … 0.02 with 3 points, so table row 1 is the 0.01 µm point.
  Enter(f.seTbg, "90");
  Enter(f.seE, "0.5");
  Enter(f.seMin, "0.01");
  Enter(f.seMax, "0.02");
  Enter(f.seNSpectralPoints, "3");
  for (const Case& c : cases) {
    Enter(f.seTS, c.source);
    Calculate();
    EXPECT_EQ(f.sgSR.Cell(1, 1), c.cell);
    // The exported file carries more digits than the table cell, for example 5.5825995E-4944 in
    // the file against 5.5826E-4944 on screen.
    const std::string file = f.ExportFileBytes(TOutputKind::SpectralRadiance);
    EXPECT_NE(file.find(c.fileLine), std::string::npos) << file;
    // Row 2 must equal FormatGeneral applied to the stored value, which ties the table's text to
    // that formatter.
    EXPECT_EQ(f.sgSR.Cell(1, 2), FormatGeneral(f.ShownResult()->Value[1], 6, 2, '.'));
  }
}

// At 0 K every radiance is zero. Only the printed position of the peak depends on the spectral
// scale.
TEST_F(SpectralRadianceTest, AtZeroKelvinThePeakLiesAtTheMarkerInWavelengthAndZeroElsewhere) {
  struct Case {
    int scale;
    const char* peakLine;
  };
  const Case cases[] = {
      {0, "Max. Spectral Radiance = 0 W/(m³·sr) at 1.1E4932 µm"},
      {1, "Max. Spectral Radiance = 0 W·cm/(m²·sr) at 0 1/cm"},
      {2, "Max. Spectral Radiance = 0 W/(m²·sr·Hz) at 0 THz"},
  };
  for (const Case& c : cases) {
    // Item 0 is wavelength, 1 is wavenumber and 2 is frequency, as the expected peak units show.
    f.rgScale.Click(c.scale);
    Enter(f.seTS, "0");
    const Lines lines = CalculateSummary();
    // The summary has six lines: two temperatures, emissivity, peak, radiance and the closing
    // blank line. There are no band lines, because the responsivity stays uniform.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], c.peakLine);
    EXPECT_EQ(lines[4], "Radiance = 0 W/(m²·sr); Radiant Exitance = 0 W/m²");
    // Row 100, in the middle of the range, is also 0.
    EXPECT_EQ(f.sgSR.Cell(1, 100), "0");
  }
}

// With two points the step spans the whole range: 10 − 0.5 = 9.5.
TEST_F(SpectralRadianceTest, TwoPointsAreTheEndsOfTheRange) {
  Enter(f.seNSpectralPoints, "2");
  Calculate();
  // Two points plus the header row give 3 rows.
  EXPECT_EQ(f.sgSR.RowCount(), 3);
  EXPECT_EQ(f.sgSR.Cell(0, 1), "0.5");
  EXPECT_EQ(f.sgSR.Cell(0, 2), "10");
  EXPECT_EQ(SpectralStep(f.LastInputs().Spectral), 9.5L);
}

// Each view's DataChanged listener records its notices. Each view must notify after it is
// complete, not while rows are still being written.
TEST_F(SpectralRadianceTest, ChartAndTableAreToldOnceWhenTheyAreFull) {
  int chartNotices = 0;
  std::string lastCellAtNotice = "unset";
  f.chSR.DataChanged.Connect([&] { ++chartNotices; });
  // Records the last row's radiance at the moment of the notice. The text "unset" would remain if
  // the table never notified.
  f.sgSR.DataChanged.Connect([&] { lastCellAtNotice = f.sgSR.Cell(1, f.sgSR.RowCount() - 1); });
  Calculate();
  EXPECT_EQ(chartNotices, 1);
  // This is the last point's radiance from the default case, so the table notified only after its
  // last row was written.
  EXPECT_EQ(lastCellAtNotice, "1.07436E09");
}

// Repeating Calculate with the same inputs must neither pile up series points nor change the
// summary.
TEST_F(SpectralRadianceTest, CalculatingTwiceGivesIdenticalViews) {
  f.rgDet.Click(1);
  Calculate();
  const Lines first = f.mSR.Lines();
  const std::vector<double> ys = f.chSR.Series(0).Ys();
  Calculate();
  EXPECT_EQ(f.mSR.Lines(), first);
  EXPECT_EQ(f.chSR.Series(0).Ys(), ys);
}

}  // namespace
}  // namespace lumivar
