// Coaxial disc view factors: worked values, exact values from far apart to nearly touching,
// and reciprocity.
#include "RecorderProgress.h"
#include "model/Common.h"

namespace lumivar {
namespace {

TEST(DiscToDiscViewFactor, WorkedValues) {
  struct Case {
    Real r1, r2, h, expected;
  };
  const Case cases[] = {
      {1, 1, 1, 0.38196601125010515179541316563436188L},  // (3 − √5) / 2
      {1, 2, 1, 0.76393202250021030359082633126872376L},
      {2, 1, 1, 0.19098300562505257589770658281718094L},
      {1, 1, 100, 0.000099980004998600419868042885704860320988L},
      {2, 1, 0, 0.25L},  // touching: the smaller disc's share
      {1, 2, 0, 1},
      {1, 1, 0, 1},
  };
  for (const Case& item : cases) {
    EXPECT_LT(RelativeError(DiscToDiscViewFactor(item.r1, item.r2, item.h), item.expected), 1e-18L)
        << (double)item.r1 << " " << (double)item.r2 << " " << (double)item.h;
  }
}

// Exact values (50-digit evaluation) over length ratios from 1e-6 to 1e6. Radii are limited in
// double precision, so a radius that double cannot hold exactly enters as its double value.
TEST(DiscToDiscViewFactor, ExactFromFarApartToNearlyTouching) {
  struct Case {
    Real r1, r2, h, exact;
  };
  const Case cases[] = {
      // small discs far apart, where the textbook form cancels to nothing
      {1, 1, 1e4L, 9.9999998000000049999998600000041999999e-9L},
      {1, 1, 1e5L, 9.99999999800000000049999999986e-11L},
      {1, 1, 1e6L, 9.99999999998000000000004999999999986e-13L},
      {1e-3L, 1e-3L, 1e3L, 9.9999999999800004163336842327683723153e-13L},
      {1e6L, 1, 1e3L, 9.99999000000999998000003999992000017e-13L},
      {1e-6L, 1, 1, 0.49999999999987500000000000001131297205L},
      {1, 1e-6L, 1, 4.9999999999987495474811182590888565358e-13L},
      // nearly touching, equal and unequal discs
      {1, 1, 1e-6L, 0.9999990000004999998750000000000078125L},
      {1, 1, 1e-3L, 0.99900049987500000781249902343765258786L},
      {1, 2, 1e-6L, 0.99999999999966666666666681481481481473L},
      {2, 1, 1e-6L, 0.24999999999991666666666670370370370368L},
      {1e6L, 1e6L, 1, 0.9999990000004999998750000000000078125L},
  };
  for (const Case& item : cases) {
    EXPECT_LT(RelativeError(DiscToDiscViewFactor(item.r1, item.r2, item.h), item.exact), 1e-17L)
        << (double)item.r1 << " " << (double)item.r2 << " " << (double)item.h;
  }
}

// Area × view factor is the same from either disc.
TEST(DiscToDiscViewFactor, Reciprocity) {
  const Real radii[] = {0x1p-20L, 0.375L, 1, 2, 55, 1e6L};  // held exactly by double
  const Real distances[] = {1e-6L, 0.01L, 1, 7.5L, 1e4L, 1e6L};
  for (Real r1 : radii) {
    for (Real r2 : radii) {
      for (Real h : distances) {
        EXPECT_LT(RelativeError(r1 * r1 * DiscToDiscViewFactor(r1, r2, h),
                                r2 * r2 * DiscToDiscViewFactor(r2, r1, h)),
                  1e-17L)
            << (double)r1 << " " << (double)r2 << " " << (double)h;
      }
    }
  }
}

TEST(DiscToDiscViewFactor, RadiiAreLimitedAndTheSignOfTheDistanceIsIgnored) {
  EXPECT_EQ(DiscToDiscViewFactor(0, 1, 1), DiscToDiscViewFactor(1e-9L, 1, 1));
  EXPECT_EQ(DiscToDiscViewFactor(1, 0, 1), DiscToDiscViewFactor(1, 1e-9L, 1));
  EXPECT_EQ(DiscToDiscViewFactor(1e12L, 1, 1), DiscToDiscViewFactor(1e9L, 1, 1));
  EXPECT_EQ(DiscToDiscViewFactor(1, 1e12L, 5), DiscToDiscViewFactor(1, 1e9L, 5));
  EXPECT_EQ(DiscToDiscViewFactor(1, 2, -3), DiscToDiscViewFactor(1, 2, 3));
}

TEST(PointToDiscViewFactor, WorkedAndExactValues) {
  struct Case {
    Real a, h, r, exact;
  };
  const Case cases[] = {
      {1, 1, 0, 0.5L},
      {1, 100, 0, 0.0000999900009999000099990000999900009999L},
      {1, 1, 1, 0.27639320225002103035908263312687237646L},
      {1, 1, 2, 0.052786404500042060718165266253744752912L},
      {1, 1, 1e-12L, 0.49999999999999999999999975L},
      // small disc far off: every digit survives
      {1, 1e5L, 1, 9.9999999970000000009999999996500000001e-11L},
      {1, 1e6L, 1e3L, 9.99998000002000001999988000021999991e-13L},
      {1e-6L, 1, 1, 2.5000000000006247737405588168181688269e-13L},
      {1, 1, 1e6L, 9.99999999999999999999997e-25L},
      // nearly touching: just inside, at and just outside the rim
      {1, 1e-6L, 0.5L, 0.99999999999822222222222696296296294786L},
      {1, 1e-6L, 1, 0.49999975000000000003124999999999414062L},
      {1, 1e-6L, 2, 1.1111111111100000000000010013717421116e-13L},
      {1e6L, 1, 999999, 0.85355321381644588297577732863360311428L},
  };
  for (const Case& item : cases) {
    EXPECT_LT(RelativeError(PointToDiscViewFactor(item.a, item.h, item.r), item.exact), 1e-17L)
        << (double)item.a << " " << (double)item.h << " " << (double)item.r;
  }
}

TEST(PointToDiscViewFactor, GeneralFormMeetsTheOnAxisForm) {
  for (Real h : {1e-3L, 0.5L, 1.0L, 20.0L, 1e4L}) {
    const Real axis = PointToDiscViewFactor(1, h, 0);
    EXPECT_LT(RelativeError(PointToDiscViewFactor(1, h, 1e-9L), axis), 1e-15L) << (double)h;
    EXPECT_EQ(PointToDiscViewFactor(1, h, 1e-30L), axis) << (double)h;
  }
}

TEST(PointToDiscViewFactor, RadiusIsLimited) {
  EXPECT_EQ(PointToDiscViewFactor(0, 1, 0), PointToDiscViewFactor(1e-9L, 1, 0));
  EXPECT_EQ(PointToDiscViewFactor(0, 1, 2), PointToDiscViewFactor(1e-9L, 1, 2));
  EXPECT_EQ(PointToDiscViewFactor(1e12L, 1, 3), PointToDiscViewFactor(1e9L, 1, 3));
}

}  // namespace
}  // namespace lumivar
