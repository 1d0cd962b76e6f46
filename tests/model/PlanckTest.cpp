// Constants, temperature scales, Planck's law, its maximum and the responsivity functions.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "RecorderProgress.h"
#include "model/Common.h"
#include "model/PlanckForArrays.h"

namespace lumivar {
namespace {

std::string TwentyDigits(Real v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.19Le", v);
  return text;
}

TEST(Constants, RadiationConstantsCarryTheirTwentyDigitValues) {
  struct Case {
    const char* name;
    Real value;
    Real formula;  // the same constant formed from h, c and k
    const char* digits;
  };
  const Real h = PlanckH, c = LightC, k = BoltzmannK;
  const Case cases[] = {
      {"C1WN", C1WN, 2 * h * c * c * 1e8L, "1.1910427584934558747e-08"},
      {"C2WN", C2WN, h * c / k * 100, "1.4387751601679206262e+00"},
      {"C1FR", C1FR, 2 * h / (c * c) * 1e36L, "1.4744991999518282376e-14"},
      {"C2FR", C2FR, h / k * 1e12L, "4.7992373449498873860e+01"},
  };
  for (const Case& item : cases) {
    EXPECT_EQ(TwentyDigits(item.value), item.digits) << item.name;
    // Within a few units of the last place of the formula: the literal is no typo.
    EXPECT_LT(RelativeError(item.value, item.formula), 4e-19L) << item.name;
  }
  EXPECT_EQ(C1WL, 119104275900000.0L);
  EXPECT_EQ(TwentyDigits(C2WL), "1.4387752000000000000e+04");
  EXPECT_LT(RelativeError(WienFR, 2.82143937212L * k / h * 1e-12L), 1e-18L);
  EXPECT_LT(RelativeError(WienKX, k * 2.82143937212L), 1e-18L);
  EXPECT_EQ(InfiniteValue, 1.1e4932L);
  EXPECT_EQ(NoInBandValue, -999.999L);
}

TEST(Constants, TemperatureScalesConvertBothWays) {
  struct Case {
    Real kelvin;
    TTemperatureScale scale;
    Real shown;
  };
  const Case cases[] = {
      {0, TTemperatureScale::Kelvin, 0},
      {0, TTemperatureScale::Celsius, -273.15L},
      {0, TTemperatureScale::Fahrenheit, -459.67L},
      {273.15L, TTemperatureScale::Fahrenheit, 32},
      {373.15L, TTemperatureScale::Celsius, 100},
      {1000, TTemperatureScale::Fahrenheit, 1340.33L},
  };
  for (const Case& item : cases) {
    EXPECT_NEAR(KelvinToScale(item.kelvin, item.scale), item.shown, 1e-15L) << item.kelvin;
    EXPECT_NEAR(ScaleToKelvin(item.shown, item.scale), item.kelvin, 1e-15L) << item.shown;
  }
  // Exactly the order multiply-then-subtract.
  EXPECT_EQ(KelvinToScale(0, TTemperatureScale::Fahrenheit), -459.67L);
}

class PlanckTest : public ModelTest {};

using PlanckFunction = Real (*)(Real x, Real t, const RadiationConstants& constants);

TEST_F(PlanckTest, MatchesPlancksLawInEachVariable) {
  struct Case {
    PlanckFunction planck;
    Real x, t;
    Real expected;  // Planck's law to 25 digits with the program's constants
    Real tolerance;
  };
  const Case cases[] = {
      {SpectralRadianceWL, 10, 300, 9924087.506535419587891386L, 2e-18L},
      {SpectralRadianceWN, 1000, 300, 0.09924088830950721184522389L, 2e-18L},
      {SpectralRadianceFR, 30, 300, 3.306112904062792039690006e-12L, 2e-18L},
      {SpectralRadianceWL, 1, 1000, 67205729.19034402436469829L, 4e-18L},
      // Long-wave end, y of a few 1e-6: e^y − 1 must not lose its digits.
      {SpectralRadianceWN, 0.01L, 6000, 4.966896969444785992664473e-9L, 2e-18L},
      {SpectralRadianceFR, 0.0009765625L, 6000, 1.75801248001746102415899e-18L, 2e-18L},
      {SpectralRadianceWL, 1e6L, 6000, 4.966896834049895652007487e-11L, 2e-18L},
      // e^y overflows: Wien's form, still a normal number.
      {SpectralRadianceWL, 0.0009765625L, 1292, 5.483121950333699444661646e-4924L, 1e-14L},
      {SpectralRadianceWN, 9990, 1.265625L, 8.102401540689020806368472e-4929L, 1e-14L},
  };
  for (const Case& item : cases) {
    const Real value = item.planck(item.x, item.t, Codata2006);
    EXPECT_LT(RelativeError(value, item.expected), item.tolerance)
        << "x=" << static_cast<double>(item.x) << " T=" << static_cast<double>(item.t);
  }
}

TEST_F(PlanckTest, EachScaleSelectsItsOwnFunctions) {
  const struct {
    TSpectralScale scale;
    PlanckFunction planck;
    Real (*position)(Real, const RadiationConstants&);
  } scales[] = {{TSpectralScale::Wavelength, SpectralRadianceWL, PeakPositionWL},
                {TSpectralScale::Wavenumber, SpectralRadianceWN, PeakPositionWN},
                {TSpectralScale::Frequency, SpectralRadianceFR, PeakPositionFR}};
  for (const auto& item : scales) {
    for (const RadiationConstants* constants : {&Codata2006, &Si2019}) {
      const RadiationConstants& c = *constants;
      EXPECT_EQ(SpectralRadiance(item.scale, 7, 900, c), item.planck(7, 900, c));
      EXPECT_EQ(PeakPosition(item.scale, 900, c), item.position(900, c));
      EXPECT_EQ(PeakRadiance(item.scale, 900, 0.5L, c),
                0.5L * item.planck(item.position(900, c), 900, c));
    }
  }
}

TEST_F(PlanckTest, NothingRadiatesAtOrBelowZeroOrAtZeroKelvin) {
  for (PlanckFunction planck : {SpectralRadianceWL, SpectralRadianceWN, SpectralRadianceFR}) {
    EXPECT_EQ(planck(0, 300, Codata2006), 0);
    EXPECT_EQ(planck(-5, 300, Codata2006), 0);
    EXPECT_EQ(planck(10, 0, Codata2006), 0);
    EXPECT_EQ(planck(InfiniteValue, 0, Codata2006), 0);
  }
}

TEST_F(PlanckTest, UnderflowsQuietlyToZeroFarBeyondTheOverflowOfTheExponential) {
  EXPECT_EQ(SpectralRadianceWL(0.1L, 10), 0);  // y ≈ 14387.75
  EXPECT_EQ(SpectralRadianceWN(1e5L, 1), 0);
  EXPECT_EQ(SpectralRadianceFR(1e9L, 1), 0);
  EXPECT_EQ(SpectralRadianceWL(1, 1e-4000L), 0);    // y itself overflows
  EXPECT_EQ(SpectralRadianceWL(1e-1000L, 300), 0);  // an extreme x whose prefactor overflows
}

// The quick exponential of the array form stays within a few units of the last place of the
// library's, over the whole range of its exponent, and hands the ends to the exact form.
TEST_F(PlanckTest, ArrayFormAgreesWithTheExactForm) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> logY(std::log(0.3), std::log(11100.0));
  std::uniform_real_distribution<double> logT(std::log(1.0), std::log(10000.0));
  for (TSpectralScale scale :
       {TSpectralScale::Wavelength, TSpectralScale::Wavenumber, TSpectralScale::Frequency}) {
    for (int k = 0; k < 20000; ++k) {
      const double t = std::exp(logT(random));
      const double y = std::exp(logY(random));
      // The spectral point near which the exponent is y.
      const double x = static_cast<double>(scale == TSpectralScale::Wavelength   ? C2WL / (y * t)
                                           : scale == TSpectralScale::Wavenumber ? y * t / C2WN
                                                                                 : y * t / C2FR);
      const Real exact = SpectralRadiance(scale, x, t);
      EXPECT_LT(RelativeError(SpectralRadianceForArrays(scale, x, t), exact), 1e-18L)
          << static_cast<int>(scale) << " x=" << (double)x << " T=" << (double)t;
    }
    EXPECT_EQ(SpectralRadianceForArrays(scale, 0, 300), 0);
    EXPECT_EQ(SpectralRadianceForArrays(scale, 10, 0), 0);
  }
  // Beyond the overflow of e^y: Wien's form, as the exact function takes it.
  EXPECT_EQ(SpectralRadianceForArrays(TSpectralScale::Wavelength, 0.0009765625, 1292),
            SpectralRadianceWL(0.0009765625L, 1292));
}

TEST_F(PlanckTest, PeakPositionAndHeight) {
  const Real t = 1000;
  EXPECT_EQ(PeakPositionWL(t), WienWL / 1000);
  EXPECT_LT(RelativeError(PeakPositionWN(t), 1961.000891752056312996998L), 2e-19L);
  EXPECT_LT(RelativeError(PeakPositionFR(t), 58.78932774785408886181258L), 2e-19L);
  EXPECT_LT(RelativeError(PeakRadianceWL(t, 1), 4095697818.316323251023107L), 4e-18L);
  // Each height is the Planck value at its own position, scaled by the emissivity.
  const Real wn = PeakRadianceWN(t, 0.25L);
  const Real fr = PeakRadianceFR(t, 0.25L);
  EXPECT_EQ(wn, 0.25L * SpectralRadianceWN(PeakPositionWN(t), t));
  EXPECT_EQ(fr, 0.25L * SpectralRadianceFR(PeakPositionFR(t), t));
  // The height is a maximum: neighbouring points lie lower.
  EXPECT_GT(wn, 0.25L * SpectralRadianceWN(PeakPositionWN(t) * 1.001L, t));
  EXPECT_GT(wn, 0.25L * SpectralRadianceWN(PeakPositionWN(t) * 0.999L, t));
  EXPECT_GT(fr, 0.25L * SpectralRadianceFR(PeakPositionFR(t) * 1.001L, t));
  EXPECT_GT(fr, 0.25L * SpectralRadianceFR(PeakPositionFR(t) * 0.999L, t));
}

TEST_F(PlanckTest, PeakAtZeroKelvin) {
  EXPECT_EQ(PeakPositionWL(0), InfiniteValue);
  EXPECT_EQ(PeakRadianceWL(0, 1), 0);
  EXPECT_EQ(PeakPositionWN(0), 0);
  EXPECT_EQ(PeakPositionFR(0), 0);
  EXPECT_EQ(PeakRadianceWN(0, 1), 0);
  EXPECT_EQ(PeakRadianceFR(0, 1), 0);
}

class ResponsivityTest : public ModelTest {};

TEST_F(ResponsivityTest, UniformIsOneEverywhere) {
  for (Real x : {-1e6L, -1.0L, 0.0L, 1.0L, 1e300L}) {
    EXPECT_EQ(ResponsivityUniform(x), 1);
    EXPECT_EQ(ResponsivityAt(UniformResponsivity{}, x), 1);
  }
}

TEST_F(ResponsivityTest, RectangularIncludesBothEdges) {
  struct Case {
    Real from, to, x, expected;
  };
  const Case cases[] = {
      {0.5L, 1.5L, 0.5L, 1},
      {0.5L, 1.5L, 1.5L, 1},
      {0.5L, 1.5L, 1, 1},
      {0.5L, 1.5L, 0.4999L, 0},
      {0.5L, 1.5L, 1.5001L, 0},
      {-1, 3, 0, 1},
      {-1, 3, -1, 1},
      {-1, 3, -0.5L, 1},
      {-1, 3, -1.0001L, 0},
      // Compared in double precision: a point that differs only beyond double counts as the edge.
      {0.5L, 1.5L, 1.5L + 1e-18L, 1},
      // A zero width keeps its single edge point.
      {2, 2, 2, 1},
      {2, 2, 2.000001L, 0},
  };
  for (const Case& item : cases) {
    EXPECT_EQ(ResponsivityRect(item.x, item.from, item.to), item.expected)
        << static_cast<double>(item.from) << ".." << static_cast<double>(item.to) << " at "
        << static_cast<double>(item.x);
    EXPECT_EQ(ResponsivityAt(RectangularResponsivity{item.from, item.to}, item.x), item.expected);
  }
}

TEST_F(ResponsivityTest, GaussianHasItsHalfMaximumAtHalfTheWidth) {
  const GaussianResponsivity gauss(1, 0.1L);
  EXPECT_EQ(gauss.At(1), 1);
  EXPECT_NEAR(gauss.At(1.05L), 0.5L, 1e-17L);
  EXPECT_NEAR(gauss.At(0.95L), 0.5L, 1e-17L);
  EXPECT_NEAR(gauss.Sigma, 0.0424660900144009521L, 1e-19L);
  EXPECT_NEAR(gauss.At(1 + 3 * gauss.Sigma), std::exp(-4.5L), 1e-18L);
  EXPECT_EQ(ResponsivityAt(gauss, 1.05L), gauss.At(1.05L));
  EXPECT_EQ(ResponsivityGauss(1.05L, 1, gauss.Sigma), gauss.At(1.05L));
}

TEST_F(ResponsivityTest, GaussianIsZeroBelowZero) {
  const GaussianResponsivity gauss(0.05L, 1);
  EXPECT_EQ(gauss.At(-0.1L), 0);
  EXPECT_NEAR(gauss.Sigma, 0.424660900144009521L, 1e-18L);
}

TEST_F(ResponsivityTest, GaussianOfZeroWidthIsZeroEverywhere) {
  const GaussianResponsivity gauss(2, 0);
  for (Real x : {0.0L, 1.0L, 2.0L, 3.0L}) EXPECT_EQ(gauss.At(x), 0) << static_cast<double>(x);
  EXPECT_EQ(gauss.Sigma, 0);
}

TEST_F(ResponsivityTest, KindFollowsTheModel) {
  EXPECT_EQ(ResponsivityKindOf(UniformResponsivity{}), TResponsivityKind::Uniform);
  EXPECT_EQ(ResponsivityKindOf(RectangularResponsivity{1, 2}), TResponsivityKind::Rectangular);
  EXPECT_EQ(ResponsivityKindOf(GaussianResponsivity(1, 2)), TResponsivityKind::Gaussian);
}

}  // namespace
}  // namespace lumivar
