// The two-colour (ratio) temperature: the ratio of two channels' signals read back through the
// whole scene, its first-order uncertainty and its refusals. The apparent temperatures and the
// sensitivities come from tests/model/ratio_temperature_references.py (mpmath).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "model/RatioTemperature.h"
#include "model/SceneCurves.h"

namespace lumivar {
namespace {

SpectralFactor Grey(Real value) { return {value, nullptr}; }

Scene MakeScene(SpectralFactor emissivity, Real tb = 0, SpectralFactor tau = {}, Real tp = 0) {
  Scene scene;
  scene.BackgroundK = tb;
  scene.Emissivity = std::move(emissivity);
  scene.PathTransmittance = std::move(tau);
  scene.PathK = tp;
  return scene;
}

RatioChannel Channel(const ResponsivityModel& responsivity,
                     TResponsivityBasis basis = TResponsivityBasis::Energy) {
  return {responsivity, InBandLimits(responsivity), basis};
}

const RatioChannel Near = Channel(RectangularResponsivity{0.85L, 0.95L});
const RatioChannel Far = Channel(RectangularResponsivity{1.0L, 1.1L});
const RatioChannel Camera =
    Channel(TabulatedResponsivity{Samples({0.8, 0.85, 0.9, 0.95, 1.0}, {0, 0.7, 1, 0.6, 0})});

RatioMeasurement Measure(Scene scene, RatioChannel first, RatioChannel second, RatioReading shown,
                         Real k = 1) {
  RatioMeasurement m;
  m.Seen = std::move(scene);
  m.EmissivityRatio = k;
  m.Channels = {first, second};
  m.Shown = shown;
  return m;
}

RatioReading Temperatures(Real t1, Real t2) { return {TRatioReadingKind::Temperatures, t1, t2}; }

// A known scene's two apparent temperatures (mpmath) give its own temperature back: a grey body
// before a cold background whatever emissivity is entered (it cancels), a non-grey body with
// the right k, a body before a hot background through a warm path, and an emissivity curve.
TEST(RatioTemperatureTest, ApparentTemperaturesOfAKnownSceneGiveItsTemperature) {
  const RatioChannel nearPhoton =
      Channel(RectangularResponsivity{0.85L, 0.95L}, TResponsivityBasis::Photon);
  const RatioChannel gaussFar =
      Channel(GaussianResponsivity(1.55L, 0.1L), TResponsivityBasis::Photon);
  const SpectralFactor curve = {0,
                                Samples({0.8, 0.9, 1.0, 1.1, 1.2}, {0.5, 0.45, 0.42, 0.38, 0.35})};
  struct Case {
    const char* name;
    RatioMeasurement measurement;
    Real ts;
  };
  const Case cases[] = {
      {"black body", Measure(MakeScene(Grey(0.7L)), Near, Far, Temperatures(1500, 1500)), 1500},
      {"grey 0.5, entered 0.7",
       Measure(MakeScene(Grey(0.7L)), Near, Far,
               Temperatures(1407.963141344422271576L, 1393.960714626182863332L)),
       1500},
      {"grey 0.1, entered 1",
       Measure(MakeScene(Grey(1)), Near, Far,
               Temperatures(1232.208025574659094246L, 1197.258941276458573539L)),
       1500},
      {"k = 1.1, photon, Gaussian channel 2",
       Measure(MakeScene(Grey(0.4L)), nearPhoton, gaussFar,
               Temperatures(1630.998625230812156459L, 1505.588061725907221904L), 1.1L),
       1800},
      {"background 600 K, path 0.9 at 800 K, measured channel 1",
       Measure(MakeScene(Grey(0.6L), 600, Grey(0.9L), 800), Camera, Far,
               Temperatures(1146.24552836432854987L, 1138.372062614606994232L)),
       1200},
      {"emissivity curve, background 300 K",
       Measure(MakeScene(curve, 300), Near, Far,
               Temperatures(1308.032767985303939196L, 1279.355052178548914069L)),
       1400},
      {"channels swapped",
       Measure(MakeScene(Grey(0.2L)), Far, Near,
               Temperatures(1393.960714626182863332L, 1407.963141344422271576L)),
       1500},
  };
  for (const Case& c : cases) {
    const RatioTemperatureResult result = SolveRatioTemperature(c.measurement);
    ASSERT_EQ(result.Status, TRatioTemperatureStatus::Solved) << c.name;
    EXPECT_TRUE(result.Accurate) << c.name;
    EXPECT_NEAR(static_cast<double>(result.Kelvin / c.ts), 1, 1e-9) << c.name;
  }
}

// The same scenes read as two signals or as their ratio, from the forward signals of the
// model: the three forms of the reading agree.
TEST(RatioTemperatureTest, SignalAndRatioReadingsAgreeWithTheForwardScene) {
  const RatioMeasurement scenes[] = {
      Measure(MakeScene(Grey(0.6L), 600, Grey(0.9L), 800), Camera, Far, {}),
      Measure(MakeScene(Grey(0.35L), 293.15L), Near, Far, {}, 0.93L),
      Measure(MakeScene(PaintEmissivity(), 300, AirTransmittance(), 290),
              Channel(RectangularResponsivity{8, 10}), Channel(RectangularResponsivity{11, 13}),
              {}),
  };
  for (const Real ts : {1000.0L, 1500.0L, 2500.0L}) {
    for (const RatioMeasurement& scene : scenes) {
      const std::array<Real, 2> signals = RatioChannelSignals(scene, ts);
      for (const RatioReading& reading :
           {RatioReading{TRatioReadingKind::Radiances, signals[0], signals[1]},
            RatioReading{TRatioReadingKind::Ratio, signals[0] / signals[1], 0}}) {
        RatioMeasurement m = scene;
        m.Shown = reading;
        const RatioTemperatureResult result = SolveRatioTemperature(m);
        const std::string what = std::to_string(static_cast<double>(ts)) + " K, reading kind " +
                                 std::to_string(static_cast<int>(reading.Kind));
        ASSERT_EQ(result.Status, TRatioTemperatureStatus::Solved) << what;
        EXPECT_NEAR(static_cast<double>(result.Kelvin / ts), 1, 1e-11) << what;
      }
    }
  }
}

TEST(RatioTemperatureTest, SensitivitiesMatchHighPrecisionDerivatives) {
  const RatioMeasurement m =
      Measure(MakeScene(Grey(0.6L), 600, Grey(0.9L), 800), Camera, Far,
              Temperatures(1146.24552836432854987L, 1138.372062614606994232L), 1.05L);
  const RatioTemperatureResult result = SolveRatioTemperature(m);
  ASSERT_EQ(result.Status, TRatioTemperatureStatus::Solved);
  EXPECT_NEAR(static_cast<double>(result.Kelvin / 1167.837172434762275678L), 1, 1e-9);
  const RatioSensitivities s = RatioTemperatureSensitivities(m, result.Kelvin);
  EXPECT_TRUE(s.Accurate);
  const struct {
    const char* input;
    Real actual, expected;
  } pairs[] = {
      {"T1", s.FirstReading, 7.708637626273485089468L},
      {"T2", s.SecondReading, -6.769025179482618778346L},
      {"emissivity", s.Emissivity, -0.585762172481272688695L},
      {"k", s.EmissivityRatio, -611.8574920785866830335L},
      {"background", s.BackgroundK, 0.0002378142634502555927223L},
      {"transmittance", s.PathTransmittance, -3.738711489282740638511L},
      {"path", s.PathK, 0.00637369648292287120769L},
      {"amplification of T1", s.PerFirstApparentK, 7.708637626273485089468L},
  };
  for (const auto& p : pairs)
    EXPECT_NEAR(static_cast<double>(p.actual / p.expected), 1, 1e-8) << p.input;
}

// The first-order budget against a Monte Carlo propagation of the same normal inputs: the
// spread of the solved temperatures matches the combined standard uncertainty within 1 %.
TEST(RatioTemperatureTest, BudgetAgreesWithMonteCarloPropagation) {
  const RatioMeasurement nominal =
      Measure(MakeScene(Grey(0.6L), 600, Grey(0.9L), 800), Camera, Far,
              Temperatures(1146.24552836432854987L, 1138.372062614606994232L), 1.05L);
  const RatioInputUncertainties u{0.5L, 0.5L, 0.005L, 0.02L, 10, 0.01L, 10};
  const Real ts = SolveRatioTemperature(nominal).Kelvin;
  const RatioBudget budget = RatioTemperatureBudget(nominal, ts, u);
  ASSERT_EQ(budget.Entries.size(), 7u);
  // Latin hypercube draws: the same normal quantiles for every input, each input's in its own
  // shuffled order, so that each input's own spread is drawn almost exactly and the comparison
  // rests on the model rather than on the sample.
  constexpr int Draws = 4000;
  std::vector<double> quantiles(Draws);
  for (int i = 0; i < Draws; ++i) {
    // Φ⁻¹((i + ½)/N) by bisection on Φ(z) = erfc(−z/√2)/2.
    const double p = (i + 0.5) / Draws;
    double low = -10, high = 10;
    for (int step = 0; step < 80; ++step) {
      const double mid = (low + high) / 2;
      (std::erfc(-mid / std::sqrt(2.0)) / 2 < p ? low : high) = mid;
    }
    quantiles[i] = (low + high) / 2;
  }
  std::mt19937_64 random(34);
  std::vector<std::vector<double>> z(7, quantiles);
  for (std::vector<double>& column : z) std::shuffle(column.begin(), column.end(), random);
  double sum = 0;
  double sumOfSquares = 0;
  for (int i = 0; i < Draws; ++i) {
    RatioMeasurement drawn = nominal;
    drawn.Shown.First += u.FirstReading * z[0][i];
    drawn.Shown.Second += u.SecondReading * z[1][i];
    drawn.EmissivityRatio += u.EmissivityRatio * z[2][i];
    drawn.Seen.Emissivity.Grey += u.Emissivity * z[3][i];
    drawn.Seen.BackgroundK += u.BackgroundK * z[4][i];
    drawn.Seen.PathTransmittance.Grey += u.PathTransmittance * z[5][i];
    drawn.Seen.PathK += u.PathK * z[6][i];
    const RatioTemperatureResult result = SolveRatioTemperature(drawn);
    ASSERT_EQ(result.Status, TRatioTemperatureStatus::Solved);
    const double deviation = static_cast<double>(result.Kelvin - ts);
    sum += deviation;
    sumOfSquares += deviation * deviation;
  }
  const double mean = sum / Draws;
  const double spread = std::sqrt((sumOfSquares - Draws * mean * mean) / (Draws - 1));
  EXPECT_NEAR(spread / static_cast<double>(budget.Combined), 1, 0.01);
}

// Readings no object temperature in 0…10 000 K gives are refused, saying which: beyond either
// end of the ratios the scene gives, a channel the object does not reach, two channels alike,
// and a ratio that two temperatures give (an object cooler than a hot background and path
// dims channel 1 first, so the ratio dips below that of the surroundings and comes back).
TEST(RatioTemperatureTest, RefusesReadingsWithoutOneSolution) {
  const RatioMeasurement hotSurroundings =
      Measure(MakeScene(Grey(0.6L), 600, Grey(0.9L), 800), Near, Far, {});
  const std::array<Real, 2> cool = RatioChannelSignals(hotSurroundings, 450);
  const std::array<Real, 2> between = RatioChannelSignals(hotSurroundings, 700);
  const RatioMeasurement cold = Measure(MakeScene(Grey(0.8L)), Near, Far, {});
  const std::array<Real, 2> hottest = RatioChannelSignals(cold, 10000);
  const RatioReading ratio{TRatioReadingKind::Ratio, 0, 0};
  struct Case {
    const char* name;
    RatioMeasurement measurement;
    RatioReading reading;
    TRatioTemperatureStatus status;
    Real root = 0;  // one of the roots of an ambiguous reading
  };
  const Case cases[] = {
      {"above the ratio at 10000 K",
       cold,
       {TRatioReadingKind::Ratio, hottest[0] / hottest[1] * 1.001L, 0},
       TRatioTemperatureStatus::RatioAboveGreatest},
      {"below every ratio",
       hotSurroundings,
       {TRatioReadingKind::Ratio, 1e-3L, 0},
       TRatioTemperatureStatus::RatioBelowLeast},
      {"emissivity 0 in channel 2's band",
       Measure(MakeScene({0, Samples({0.8, 0.97, 0.99}, {0.5, 0.5, 0})}), Near, Far, ratio), ratio,
       TRatioTemperatureStatus::NoObjectSignal},
      {"no path transmittance", Measure(MakeScene(Grey(0.5L), 300, Grey(0), 300), Near, Far, ratio),
       ratio, TRatioTemperatureStatus::NoObjectSignal},
      {"the same band twice", Measure(MakeScene(Grey(0.5L), 300), Near, Near, ratio),
       Temperatures(1000, 1000), TRatioTemperatureStatus::NoTemperatureChange},
      {"cooler than its surroundings",
       hotSurroundings,
       {TRatioReadingKind::Radiances, cool[0], cool[1]},
       TRatioTemperatureStatus::Ambiguous,
       450},
      // Between the background's and the path's temperatures both roots lie between two
      // neighbours of the scan (595 K and 707 K): the turn of the ratio between them is found.
      {"between the surroundings' temperatures",
       hotSurroundings,
       {TRatioReadingKind::Radiances, between[0], between[1]},
       TRatioTemperatureStatus::Ambiguous,
       700},
  };
  for (const Case& c : cases) {
    RatioMeasurement m = c.measurement;
    m.Shown = c.reading;
    const RatioTemperatureResult result = SolveRatioTemperature(m);
    EXPECT_EQ(result.Status, c.status) << c.name;
    if (c.status == TRatioTemperatureStatus::Ambiguous) {
      ASSERT_EQ(result.Candidates.size(), 2u) << c.name;
      const Real nearer =
          std::fabs(result.Candidates[0] - c.root) < std::fabs(result.Candidates[1] - c.root)
              ? result.Candidates[0]
              : result.Candidates[1];
      EXPECT_NEAR(static_cast<double>(nearer / c.root), 1, 1e-11) << c.name;
      EXPECT_LT(result.Candidates[1], 800) << c.name;
    }
  }
  // Just inside the ends the ratio is solved, and the ends reported are those of the scene.
  RatioMeasurement m = cold;
  m.Shown = {TRatioReadingKind::Ratio, hottest[0] / hottest[1] * (1 - 1e-9L), 0};
  const RatioTemperatureResult result = SolveRatioTemperature(m);
  ASSERT_EQ(result.Status, TRatioTemperatureStatus::Solved);
  EXPECT_NEAR(static_cast<double>(result.Kelvin), 10000, 1e-2);
  EXPECT_EQ(result.GreatestRatio, hottest[0] / hottest[1]);
}

}  // namespace
}  // namespace lumivar
