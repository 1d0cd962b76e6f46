// The irradiance distribution output: table, chart and summary after Calculate.
#include "FMainFixture.h"

namespace lumivar {
namespace {

using Lines = std::vector<std::string>;

class IrradianceTest : public FMainTest {
 protected:
  void SetUp() override {
    FMainTest::SetUp();
    // Item 2 is the irradiance distribution, so every test here starts on that output with the
    // default inputs.
    f.rgCalc.Click(2);
  }
};

TEST_F(IrradianceTest, WorkedExampleFillsSummaryTableAndChart) {
  Calculate();
  const Lines expected = {
      "Source Temperature = 2000.000 K",
      "Background Temperature = 0.000 K",
      "Source Emissivity = 0.95",
      "Radiance = 274352 W/(m²·sr); Radiant Exitance = 861901 W/m²",
      "",
      "Source Radius = 1 mm; Source Area = 3.14159 mm²",
      "Detector Radius = 1 mm; Detector Area = 3.14159 mm²",
      "Source-to-Detector Distance = 100 mm",
      "Source-to-Detector View Factor = 9.998E-05",
      "",
      "Radiant Flux emerged from Source = 2.70774 W",
      "Radiant Flux falling from Source onto Detector = 0.00027072 W",
      "Radiant Flux falling from Background onto Detector = 0 W",
      "Total Radiant Flux falling onto Detector = 0.00027072 W",
  };
  EXPECT_EQ(f.mIR.Lines(), expected);

  // One header row plus 200 points. Cells are (column, row), so row 1 is the first point.
  EXPECT_EQ(f.sgIR.RowCount(), 201);
  const Lines firstRow = {"0", "86.181462", "86.181462", "0"};  // X, total, source, background
  for (int col = 0; col < 4; ++col) EXPECT_EQ(f.sgIR.Cell(col, 1), firstRow[col]);
  // 200 points from 0 to 100 mm make 199 steps, so the step is 100/199 = 0.50251256.
  EXPECT_EQ(f.sgIR.Cell(0, 2), "0.50251256");
  EXPECT_EQ(f.sgIR.Cell(0, 200), "100");

  // On the axis the source irradiance is M·Rs²/(Rs² + D²) = M/10001.
  const CalcResult& result = *f.ShownResult();
  // With Rs = 1 mm and D = 100 mm the factor is 1/(1 + 10000). 861901/10001 ≈ 86.18, the first
  // row's source value.
  EXPECT_EQ(result.FromSource[0], MixExitance(f.LastInputs().Irradiance.Source) * (1.0L / 10001));
  // The chart holds the 200 points without the table's header row.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.chIR.Series(i).Count(), 200);
  EXPECT_NEAR(f.chIR.Series(0).Ys()[0], 86.181462, 1e-6);
  EXPECT_EQ(f.chIR.Series(1).Ys(), f.chIR.Series(0).Ys());  // no background: total = source
  EXPECT_EQ(f.chIR.Series(2).Ys().back(), 0);
  // Series 2 carries the background. With a 0 K background it ends at 0 and is hidden.
  EXPECT_FALSE(f.chIR.Series(2).Visible());
}

TEST_F(IrradianceTest, TenPointsOverNinetyMillimetres) {
  Enter(f.seNP, "10");
  Enter(f.seMaxX, "90");
  Calculate();
  // 10 points over 0 to 90 mm give steps of 90/(10 − 1) = 10, and 11 rows with the header.
  EXPECT_EQ(f.sgIR.RowCount(), 11);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(f.sgIR.Cell(0, i), std::to_string((i - 1) * 10));
  EXPECT_EQ(f.ShownResult()->X[1], 10);
}

TEST_F(IrradianceTest, BackgroundIrradiatesEvenlyAndShowsItsSeries) {
  Enter(f.seTbg, "300");
  Enter(f.seE, "0");  // the source only reflects the background
  Calculate();
  // σT⁴ at T = 300 K. Emissivity 0 makes the source reflect this in full.
  const Real background = StefanBoltzmann * (300.0L * 300) * (300.0L * 300);
  const CalcResult& result = *f.ShownResult();
  // The first, middle and last offsets all get the same background, so it does not depend on
  // position.
  for (int i : {0, 99, 199}) {
    EXPECT_EQ(result.FromBackground[i], background);
    EXPECT_EQ(result.Value[i], result.FromSource[i] + background);
  }
  EXPECT_EQ(result.FromSource[0], background * (1.0L / 10001));
  EXPECT_EQ(f.sgIR.Cell(3, 1), "459.3024");
  EXPECT_TRUE(f.chIR.Series(2).Visible());
  EXPECT_TRUE(f.chIR.Series(0).Visible());  // left as the chart has it
  EXPECT_EQ(f.mIR.Lines()[12], "Radiant Flux falling from Background onto Detector = 0.00144294 W");
}

TEST_F(IrradianceTest, FarFromTheAxisOnlyTheBackgroundRemains) {
  Enter(f.seTbg, "300");
  // A 1000000 mm maximum offset puts the last point far off the axis, leaving the total at the
  // background's value alone.
  Enter(f.seMaxX, "1000000");
  Calculate();
  EXPECT_LT(f.ShownResult()->FromSource[199], 1e-12L);
  EXPECT_NEAR(static_cast<double>(f.ShownResult()->Value[199]), 459.3024, 1e-4);
}

}  // namespace
}  // namespace lumivar
