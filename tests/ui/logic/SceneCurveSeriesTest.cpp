// The spectral charts draw an emissivity or a path transmittance read from a file beside the
// result, at the chart's points; a value (grey emissivity, transmittance value) draws nothing.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "calc/CalcResult.h"
#include "ui/logic/FMainFixture.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;

// 0.9 at 2 µm falling linearly to 0.7 at 4 µm.
const char FallingCurve[] = "wavelength_um,value\n2,0.9\n3,0.8\n4,0.7\n";

class SceneCurveSeriesTest : public FMainTest {
 protected:
  SceneCurveSeriesTest()
      : file_(fs::temp_directory_path() /
              ("lumivar-scene-curve-" + std::to_string(::getpid()) + ".csv")) {
    std::ofstream(file_, std::ios::binary) << FallingCurve;
  }
  ~SceneCurveSeriesTest() override { fs::remove(file_); }

  void CalculateOver(int output, int scale, const char* min, const char* max, int points) {
    f.rgCalc.Click(output);
    f.rgScale.Click(scale);
    Enter(f.seMin, min);
    Enter(f.seMax, max);
    Enter(f.seNSpectralPoints, std::to_string(points));
    Calculate();
  }

  fs::path file_;
};

struct CurveCase {
  const char* name;
  int output;  // 0: spectral radiance, 1: radiance temperature
  int scale;   // 0: wavelength, 1: wavenumber
  const char* min;
  const char* max;
  bool transmittance;  // else the emissivity
  std::vector<double> expected;
};

// In µm the curve is linear between its samples and holds its ends beyond them. Seen in 1/cm it
// is linear in 1/ν̃: 3750 /cm is 2.6667 µm, where the curve is 0.83333, not the 0.825 of a line
// drawn in 1/cm between its samples at 3333.3 and 5000 /cm.
const CurveCase CurveCases[] = {
    {"emissivity in µm, ends held",
     0,
     0,
     "1",
     "5",
     false,
     {0.9, 0.9, 0.9, 0.85, 0.8, 0.75, 0.7, 0.7, 0.7}},
    {"transmittance on the radiance temperature",
     1,
     0,
     "2",
     "4",
     true,
     {0.9, 0.875, 0.85, 0.825, 0.8, 0.775, 0.75, 0.725, 0.7}},
    {"emissivity in 1/cm",
     0,
     1,
     "2500",
     "5000",
     false,
     {0.7, 0.78, 0.9 - 0.1 * (10000.0 / 3750 - 2), 0.9 - 0.1 * (10000.0 / 4375 - 2), 0.9}},
    {"transmittance in 1/cm on the radiance temperature",
     1,
     1,
     "2500",
     "5000",
     true,
     {0.7, 0.78, 0.9 - 0.1 * (10000.0 / 3750 - 2), 0.9 - 0.1 * (10000.0 / 4375 - 2), 0.9}},
};

TEST_F(SceneCurveSeriesTest, ACurveIsDrawnAtTheChartsPointsUntilItsValueIsChosenAgain) {
  for (const CurveCase& c : CurveCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.transmittance ? f.LoadPathTransmittanceFile(file_.string())
                                : f.LoadEmissivityFile(file_.string()));
    const int points = static_cast<int>(c.expected.size());
    CalculateOver(c.output, c.scale, c.min, c.max, points);
    TChart& chart = c.output == 0 ? f.chSR : f.chRT;
    const int drawn = c.transmittance ? TransmittanceSeries : EmissivitySeries;
    const int other = c.transmittance ? EmissivitySeries : TransmittanceSeries;
    const TChartSeries& curve = chart.Series(drawn);
    EXPECT_TRUE(curve.Visible());
    EXPECT_TRUE(curve.Listed());
    EXPECT_TRUE(chart.LegendVisible());  // with the uniform responsivity
    EXPECT_FALSE(chart.Series(ResponsivitySeries).Visible());
    EXPECT_EQ(curve.Xs(), chart.Series(ValueSeries).Xs());
    ASSERT_EQ(curve.Count(), points);
    for (int k = 0; k < points; ++k) EXPECT_NEAR(curve.Ys()[k], c.expected[k], 1e-15) << k;
    EXPECT_FALSE(chart.Series(other).Listed());
    EXPECT_EQ(chart.Series(other).Count(), 0);

    (c.transmittance ? f.rgPathTau : f.rgEmissivity).Click(0);
    Calculate();
    EXPECT_FALSE(curve.Visible());
    EXPECT_FALSE(curve.Listed());
    EXPECT_EQ(curve.Count(), 0);
    EXPECT_FALSE(chart.LegendVisible());
    EXPECT_EQ(chart.Series(ValueSeries).Count(), points);
  }
}

// Values draw no curve: the charts, their legends and their series are as without the scene's
// curves, with a band detector or without, with a path or without.
TEST_F(SceneCurveSeriesTest, ValuesDrawNothing) {
  for (TChart* chart : {&f.chSR, &f.chRT})
    for (const int series : {EmissivitySeries, TransmittanceSeries}) {
      EXPECT_FALSE(chart->Series(series).Visible());
      EXPECT_FALSE(chart->Series(series).Listed());
    }
  Enter(f.sePathTau, "0.8");
  for (const int detector : {0, 1})
    for (const int output : {0, 1}) {
      SCOPED_TRACE(detector * 2 + output);
      f.rgDet.Click(detector);
      f.rgCalc.Click(output);
      Calculate();
      TChart& chart = output == 0 ? f.chSR : f.chRT;
      EXPECT_GT(chart.Series(ValueSeries).Count(), 0);
      EXPECT_EQ(chart.LegendVisible(), detector == 1);
      EXPECT_EQ(chart.Series(ResponsivitySeries).Visible(), detector == 1);
      EXPECT_EQ(chart.Series(ResponsivitySeries).Listed(), detector == 1);
      for (const int series : {EmissivitySeries, TransmittanceSeries}) {
        EXPECT_FALSE(chart.Series(series).Visible());
        EXPECT_FALSE(chart.Series(series).Listed());
        EXPECT_EQ(chart.Series(series).Count(), 0);
      }
    }
}

// The object temperature marks the chosen emissivity where it is one grey value; a curve has no
// point there, and no legend entry either.
TEST_F(SceneCurveSeriesTest, TheChosenEmissivityIsListedOnlyWhereItIsDrawn) {
  f.rgCalc.Click(static_cast<int>(TOutputKind::ObjectTemperature));
  f.rgDet.Click(static_cast<int>(TResponsivityKind::Rectangular));
  Calculate();
  EXPECT_EQ(f.chOT.Series(3).Count(), 1);
  EXPECT_TRUE(f.chOT.Series(3).Listed());
  ASSERT_TRUE(f.LoadEmissivityFile(file_.string()));
  Calculate();
  ASSERT_NE(f.ShownResult(), nullptr);
  EXPECT_EQ(f.chOT.Series(3).Count(), 0);
  EXPECT_FALSE(f.chOT.Series(3).Listed());
  f.rgEmissivity.Click(0);
  Calculate();
  EXPECT_TRUE(f.chOT.Series(3).Listed());
}

}  // namespace
}  // namespace lumivar
