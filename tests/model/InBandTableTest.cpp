// The temperature slope of Planck's law and the tabulated inversion of the in-band radiance.
#include <cmath>
#include <memory>
#include <random>

#include "RecorderProgress.h"
#include "model/Common.h"
#include "model/InBandTable.h"
#include "model/SceneQuadrature.h"

namespace lumivar {
namespace {

constexpr auto WL = TSpectralScale::Wavelength;
constexpr auto WN = TSpectralScale::Wavenumber;
constexpr auto FR = TSpectralScale::Frequency;

TEST(SpectralRadianceSlope, MatchesTheDerivativeOfPlancksLaw) {
  struct Case {
    TSpectralScale scale;
    Real x, t;
    Real expected;  // ∂Lb/∂T to 25 digits with the program's constants
  };
  const Case cases[] = {
      {WL, 10, 300, 159972.2614925762258089169L},
      {WL, 1, 1000, 966939.9101746343717133328L},
      {WL, 1e5L, 6000, 8.278171315038841083872458e-11L},  // y ≈ 2.4e-5: Lb/T
      {WN, 1000, 300, 0.001599722785898045227286057L},
      {FR, 30, 300, 5.332861759511617572869541e-14L},
  };
  for (const Case& item : cases)
    EXPECT_LT(RelativeError(SpectralRadianceSlope(item.scale, item.x, item.t), item.expected),
              1e-17L)
        << static_cast<int>(item.scale) << " x=" << (double)item.x;
  EXPECT_EQ(SpectralRadianceSlope(WL, 0, 300), 0);
  EXPECT_EQ(SpectralRadianceSlope(WL, 10, 0), 0);
  // Deep in Wien's tail, where e^y overflows, the slope is Lb·y/T and still finite.
  const Real deep = SpectralRadianceSlope(WL, 0.0009765625L, 1292);
  EXPECT_LT(RelativeError(deep, SpectralRadianceWL(0.0009765625L, 1292) *
                                    (C2WL / (0.0009765625L * 1292)) / 1292),
            1e-15L);
}

TEST(SpectralRadianceSlope, InBandSlopeIsTheDerivativeOfTheInBandRadiance) {
  const ResponsivityModel band = GaussianResponsivity(10, 2);
  const SpectralBand limits = InBandLimits(band);
  const Real h = 1e-3L;
  const Real up = InBandRadiance(500 + h, 0, 1, band, WL).Value;
  const Real down = InBandRadiance(500 - h, 0, 1, band, WL).Value;
  const InBandValue slope = BlackBodyInBandSlope(500, band, limits, WL);
  EXPECT_TRUE(slope.Accurate);
  EXPECT_LT(RelativeError(slope.Value, (up - down) / (2 * h)), 1e-9L);
}

TEST(BlackBodyInBandTemperature, SolvesTheRadianceOfABlackBody) {
  const ResponsivityModel band = RectangularResponsivity{8, 14};
  RecorderProgress progress;
  // The 300 K in-band radiance of the rectangular 8–14 µm band (InBandTest's table).
  const InBandValue kelvin =
      BlackBodyInBandTemperature(54.933744585945874783L, band, InBandLimits(band), WL, &progress);
  EXPECT_LT(RelativeError(kelvin.Value, 300), 4e-9L);
  EXPECT_TRUE(kelvin.Accurate);
  // The table's Newton solve finds the root to the last bits.
  const InBandTemperatureTable table(band, WL);
  EXPECT_LT(RelativeError(table.ExactTemperature(54.933744585945874783L).Value, 300), 1e-18L);
  EXPECT_EQ(progress.WaitShown, 1);
  EXPECT_FALSE(progress.WaitVisible);
}

struct TableCase {
  const char* name;
  ResponsivityModel responsivity;
  TSpectralScale scale;
};

class InBandTableTest : public ::testing::TestWithParam<TableCase> {};

// Radiances of black bodies at random temperatures over the whole table come back as those
// temperatures, far inside a millikelvin; a few agree with the exact solve.
TEST_P(InBandTableTest, InvertsTheInBandRadianceOfABlackBody) {
  const TableCase& item = GetParam();
  const InBandTemperatureTable table(item.responsivity, item.scale);
  EXPECT_TRUE(table.Accurate());
  EXPECT_LE(table.CheckedError(), 1);
  EXPECT_LT(table.LowestTemperature(), 10);
  const SpectralBand limits = InBandLimits(item.responsivity);
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> logT(std::log(table.LowestTemperature()), std::log(1e6));
  for (int k = 0; k < 200; ++k) {
    const Real t = std::exp(static_cast<Real>(logT(random)));
    const Real radiance = InBandRadiance(t, 0, 1, item.responsivity, limits, item.scale).Value;
    const InBandValue found = table.Temperature(radiance);
    EXPECT_TRUE(found.Accurate);
    // The tolerance at the check points, and the few ulps of the radiance's integral.
    const Real allowed = InBandTableTolerance + InBandTableRelativeTolerance * t;
    EXPECT_LT(std::fabs(found.Value - t), 2 * allowed + 1e-13L * t)
        << item.name << " T=" << (double)t;
    // The Newton solve on the quadrature agrees with the adaptive integral's radiance to
    // far better than the table.
    EXPECT_LT(RelativeError(table.ExactTemperature(radiance).Value, t), 1e-13L)
        << item.name << " T=" << (double)t;
    if (k % 40 == 0 && t < 10000) {
      const Real exact =
          BlackBodyInBandTemperature(radiance, item.responsivity, limits, item.scale).Value;
      EXPECT_LT(std::fabs(found.Value - exact), 4e-9L * t) << item.name << " T=" << (double)t;
    }
  }
}

// Above the table the top is given, flagged; below it the exact solve finds the temperature.
TEST_P(InBandTableTest, SolvesExactlyOutsideTheTable) {
  const TableCase& item = GetParam();
  const InBandTemperatureTable table(item.responsivity, item.scale);
  const InBandValue above = table.Temperature(table.HighestRadiance() * 1.5L);
  EXPECT_EQ(above.Value, HighestTabulatedTemperature);
  EXPECT_FALSE(above.Accurate);
  const InBandValue top = table.Temperature(table.HighestRadiance());
  EXPECT_NEAR(top.Value, HighestTabulatedTemperature, 1e-9L);
  EXPECT_EQ(table.ExactTemperature(0).Value, 0);
  EXPECT_TRUE(std::isnan(table.Temperature(NAN).Value));
  EXPECT_EQ(table.Temperature(0).Value, 0);
  const Real cold = table.LowestTemperature() * 0.9L;
  const SpectralBand limits = InBandLimits(item.responsivity);
  const Real radiance = InBandRadiance(cold, 0, 1, item.responsivity, limits, item.scale).Value;
  ASSERT_GT(radiance, 0);
  EXPECT_LT(RelativeError(table.Temperature(radiance).Value, cold), 4e-9L) << item.name;
}

// A measured curve: linear between its samples, or in 1/x (a curve read in µm seen per
// wavenumber).
std::shared_ptr<const TabulatedCurve> MeasuredCurve(double from, double to, int samples,
                                                    double jitter, CurveInterpolation form,
                                                    CurveOutside outside = CurveOutside::Zero) {
  auto curve = std::make_shared<TabulatedCurve>();
  curve->Interpolation = form;
  curve->Outside = outside;
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> noise(-jitter, jitter);
  for (int k = 0; k < samples; ++k) {
    const double x = from + (to - from) * k / (samples - 1);
    curve->X.push_back(x);
    curve->R.push_back(0.6 + 0.3 * std::sin(3 * x / (to - from)) + noise(random));
  }
  return curve;
}

struct WeightedCase {
  const char* name;
  ResponsivityModel responsivity;
  TSpectralScale scale;
  InBandWeight weight;
};

// The temperatures of a table's signal at random temperatures, against the table's tolerance
// (and a few ulps of the signal), and its exact solve; `signal` the reference integral.
template <typename Signal>
void ExpectInverts(const InBandTemperatureTable& table, const char* name, Signal signal,
                   int points) {
  EXPECT_TRUE(table.Accurate()) << name;
  EXPECT_LE(table.CheckedError(), 1) << name;
  std::mt19937_64 random(13);
  std::uniform_real_distribution<double> logT(std::log(table.LowestTemperature()), std::log(1e4));
  for (int k = 0; k < points; ++k) {
    const Real t = std::exp(static_cast<Real>(logT(random)));
    const Real radiance = signal(t);
    const Real allowed = InBandTableTolerance + InBandTableRelativeTolerance * t;
    EXPECT_LT(std::fabs(table.Temperature(radiance).Value - t), 2 * allowed + 1e-13L * t)
        << name << " T=" << (double)t;
    EXPECT_LT(RelativeError(table.ExactTemperature(radiance).Value, t), 1e-13L)
        << name << " T=" << (double)t;
  }
}

// Tables of measured curves, the longest with a sample every 0.3 nm and noise between samples
// (its product weights from each piece's Legendre moments), against the adaptive integral.
TEST(InBandTableOfACurve, InvertsTheAdaptiveIntegral) {
  const WeightedCase cases[] = {
      {"20 001 noisy samples over 8-14 um",
       TabulatedResponsivity{MeasuredCurve(8, 14, 20001, 0.05, CurveInterpolation::Linear)}, WL},
      {"7 samples over 700-1250/cm, linear in 1/x",
       TabulatedResponsivity{MeasuredCurve(700, 1250, 7, 0, CurveInterpolation::Reciprocal)}, WN},
  };
  for (const WeightedCase& item : cases) {
    const InBandTemperatureTable table(item.responsivity, item.scale);
    const SpectralBand limits = InBandLimits(item.responsivity);
    ExpectInverts(
        table, item.name,
        [&](Real t) {
          return InBandRadiance(t, 0, 1, item.responsivity, limits, item.scale).Value;
        },
        12);
  }
}

// Tables weighted by a detector given per photon and by a scene's curves invert the object's
// share of the scene's quadrature; below them they leave the temperature to their caller.
TEST(InBandTableWeighted, InvertsTheScenesObjectShare) {
  const auto emissivity =
      MeasuredCurve(5, 20, 9, 0.02, CurveInterpolation::Linear, CurveOutside::HeldEnds);
  const auto transmittance =
      MeasuredCurve(7, 15, 33, 0.05, CurveInterpolation::Linear, CurveOutside::HeldEnds);
  const auto photon = TResponsivityBasis::Photon;
  const auto energy = TResponsivityBasis::Energy;
  const WeightedCase cases[] = {
      {"8-14 um per photon", RectangularResponsivity{8, 14}, WL, {photon, nullptr, nullptr}},
      {"8-14 um through both curves",
       RectangularResponsivity{8, 14},
       WL,
       {energy, emissivity, transmittance}},
      {"gaussian 10 um per photon through the emissivity",
       GaussianResponsivity(10, 2),
       WL,
       {photon, emissivity, nullptr}},
      {"measured camera per photon through the path",
       TabulatedResponsivity{MeasuredCurve(7.5, 13.5, 61, 0.05, CurveInterpolation::Linear)},
       WL,
       {photon, nullptr, transmittance}},
  };
  for (const WeightedCase& item : cases) {
    const InBandTemperatureTable table(item.responsivity, item.scale, item.weight);
    Scene seen;
    seen.Emissivity = {1, item.weight.Emissivity};
    seen.PathTransmittance = {1, item.weight.Transmittance};
    SceneQuadrature quadrature(seen, item.responsivity, InBandLimits(item.responsivity), item.scale,
                               item.weight.Basis);
    ExpectInverts(
        table, item.name, [&](Real t) { return quadrature.Share(TSceneShare::Source, t).Value; },
        40);
    const InBandValue below = table.Temperature(table.LowestRadiance() / 2);
    EXPECT_TRUE(std::isnan(below.Value) && !below.Accurate) << item.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bands, InBandTableTest,
    ::testing::Values(TableCase{"rectangular 8-14 um", RectangularResponsivity{8, 14}, WL},
                      TableCase{"gaussian 10 um, FWHM 2 um", GaussianResponsivity(10, 2), WL},
                      TableCase{"gaussian 3000/cm, FWHM 500/cm", GaussianResponsivity(3000, 500),
                                WN},
                      TableCase{"rectangular 20-40 THz", RectangularResponsivity{20, 40}, FR}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace lumivar
