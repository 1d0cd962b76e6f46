// The in-band temperature table on a grid uniform in ln L.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/InBandTableGrid.h"

namespace lumivar {
namespace {

struct GridCase {
  const char* name;
  ResponsivityModel responsivity;
  TSpectralScale scale;
};

class InBandTableGridTest : public ::testing::TestWithParam<GridCase> {};

// At the middle of every piece, where each piece is checked, the grid gives the table's
// temperature within GridTolerance of the table's tolerance, or (a piece spanning one of the
// table's nodes) the exact solve's within the tolerance, or NaN where the piece was not
// certified; nearly every piece is. Elsewhere in a piece within a hundredth of the tolerance
// of the table, or the tolerance of the exact solve.
TEST_P(InBandTableGridTest, IsTheTableWithinAThousandthOfItsTolerance) {
  const GridCase& item = GetParam();
  const InBandTemperatureTable table(item.responsivity, item.scale);
  const InBandTemperatureGrid grid(table);
  EXPECT_GT(grid.CertifiedPieces(), InBandTemperatureGrid::Pieces * 99 / 100) << item.name;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> place(0, 1);
  const double step = 1 / grid.InverseStep();
  std::size_t missing = 0;
  for (std::size_t k = 0; k < InBandTemperatureGrid::Pieces; ++k) {
    for (const double s : {0.5, place(random)}) {
      const Real part = s == 0.5 ? InBandTemperatureGrid::GridTolerance : 1e-2L;
      const double radiance = std::exp(grid.LowLog() + (static_cast<double>(k) + s) * step);
      const double t = grid.Temperature(radiance);
      if (std::isnan(t)) {
        ++missing;
        continue;
      }
      const Real expected = table.Temperature(radiance).Value;
      const Real allowed = InBandTableTolerance + InBandTableRelativeTolerance * expected;
      // Besides, ln L in double: a few units of its last place, as a part of T at most.
      const Real rounding = 1e-15L * (1 + std::fabs(std::log(radiance))) * expected;
      if (std::fabs(t - expected) <= part * allowed + rounding) continue;
      const Real exact = table.ExactTemperature(radiance).Value;
      ASSERT_LE(std::fabs(t - exact), allowed + rounding)
          << item.name << " piece " << k << " at " << s;
    }
  }
  EXPECT_EQ(missing, 2 * (InBandTemperatureGrid::Pieces - grid.CertifiedPieces()));
  // Outside the grid: NaN (the table serves those).
  EXPECT_TRUE(std::isnan(grid.Temperature(grid.LowestRadiance() / 2)));
  EXPECT_TRUE(std::isnan(grid.Temperature(grid.HighestRadiance() * 2)));
  EXPECT_TRUE(std::isnan(grid.Temperature(NAN)));
}

INSTANTIATE_TEST_SUITE_P(
    Bands, InBandTableGridTest,
    ::testing::Values(GridCase{"rectangular 8-14 um", RectangularResponsivity{8, 14},
                               TSpectralScale::Wavelength},
                      GridCase{"gaussian 10 um, FWHM 2 um", GaussianResponsivity(10, 2),
                               TSpectralScale::Wavelength},
                      GridCase{"gaussian 3000/cm, FWHM 500/cm", GaussianResponsivity(3000, 500),
                               TSpectralScale::Wavenumber}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace lumivar
