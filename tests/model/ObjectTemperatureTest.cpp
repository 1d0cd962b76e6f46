// The object temperature from a reading: the in-band temperature read backwards through the
// measurement equation, and its first-order uncertainty. Sensitivity references from
// tests/model/object_temperature_references.py (mpmath, numerical derivatives of the solve).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/ObjectTemperature.h"
#include "model/SceneCurves.h"
#include "model/SceneInBand.h"

namespace lumivar {
namespace {

constexpr auto WL = TSpectralScale::Wavelength;

Scene MakeScene(Real ts, Real tb, SpectralFactor emissivity, SpectralFactor tau = {}, Real tp = 0) {
  Scene scene;
  scene.SourceK = ts;
  scene.BackgroundK = tb;
  scene.Emissivity = std::move(emissivity);
  scene.PathTransmittance = std::move(tau);
  scene.PathK = tp;
  return scene;
}

SpectralFactor Grey(Real value) { return {value, nullptr}; }

ObjectMeasurement Measure(const Scene& scene, const ResponsivityModel& responsivity,
                          TResponsivityBasis basis, Reading reading, TSpectralScale scale = WL) {
  return {scene, responsivity, InBandLimits(responsivity), scale, basis, reading};
}

const char* BasisName(TResponsivityBasis basis) {
  return basis == TResponsivityBasis::Energy ? "energy" : "photon";
}

// The forward in-band temperature and signal of a scene, read back, give the object's own
// temperature far below the last printed digit, whatever the scene, the detector, its basis
// or the form of the reading.
TEST(ObjectTemperatureTest, ReadingOfAForwardSceneGivesItsTemperatureBack) {
  struct SceneCase {
    const char* name;
    Scene scene;
  };
  const SceneCase scenes[] = {
      {"grey", MakeScene(350, 293.15L, Grey(0.9L))},
      {"grey, grey path", MakeScene(500, 300, Grey(0.6L), Grey(0.7L), 280)},
      {"curves", MakeScene(310, 293.15L, PaintEmissivity(), AirTransmittance(), 288)},
      {"emissivity curve", MakeScene(1200, 300, PaintEmissivity())},
      {"cold object, warm surroundings", MakeScene(250, 300, Grey(0.8L), Grey(0.9L), 290)},
      {"Kirchhoff: object at the surroundings' temperature",
       MakeScene(300, 300, PaintEmissivity(), AirTransmittance(), 300)},
  };
  const ResponsivityModel detectors[] = {
      RectangularResponsivity{8, 14}, GaussianResponsivity(10, 4),
      TabulatedResponsivity{Samples({7.5, 9, 11, 13, 14.5}, {0, 0.8, 1, 0.6, 0})}};
  for (const SceneCase& c : scenes) {
    for (const ResponsivityModel& detector : detectors) {
      for (const TResponsivityBasis basis :
           {TResponsivityBasis::Energy, TResponsivityBasis::Photon}) {
        const SpectralBand band = InBandLimits(detector);
        const Real apparent =
            SceneInBandRadianceTemperature(c.scene, detector, band, WL, basis).Value;
        const TQuantity quantity =
            basis == TResponsivityBasis::Energy ? TQuantity::Energy : TQuantity::Photon;
        const Real signal = SceneInBandRadiance(c.scene, detector, band, WL, quantity).Value;
        for (const Reading reading : {Reading{TReadingKind::Temperature, apparent},
                                      Reading{TReadingKind::Radiance, signal}}) {
          const ObjectTemperatureResult result =
              SolveObjectTemperature(Measure(c.scene, detector, basis, reading));
          const std::string what = std::string(c.name) + ", " + BasisName(basis) + ", detector " +
                                   std::to_string(detector.index()) + ", reading kind " +
                                   std::to_string(static_cast<int>(reading.Kind));
          ASSERT_EQ(result.Status, TObjectTemperatureStatus::Solved) << what;
          EXPECT_TRUE(result.Accurate) << what;
          // The forward in-band temperature settles within 2e-9 of its root (its solve's
          // relative accuracy), which a temperature reading carries over; the signal itself is
          // read back to 1e-12. Both lie far below the printed digits (three decimals).
          const double tolerance = reading.Kind == TReadingKind::Temperature ? 5e-9 : 1e-12;
          EXPECT_NEAR(static_cast<double>(result.Kelvin), static_cast<double>(c.scene.SourceK),
                      tolerance * static_cast<double>(c.scene.SourceK))
              << what;
        }
      }
    }
  }
}

// The same in the other spectral variables: a 8–14 µm band given in wavenumbers and in
// frequencies.
TEST(ObjectTemperatureTest, RoundTripInWavenumberAndFrequency) {
  const Scene scene = MakeScene(450, 295, Grey(0.75L), Grey(0.85L), 285);
  const struct {
    TSpectralScale scale;
    RectangularResponsivity band;
  } cases[] = {{TSpectralScale::Wavenumber, {714.28571, 1250}},
               {TSpectralScale::Frequency, {21.413747, 37.474057}}};
  for (const auto& c : cases) {
    for (const TResponsivityBasis basis :
         {TResponsivityBasis::Energy, TResponsivityBasis::Photon}) {
      const Real apparent =
          SceneInBandRadianceTemperature(scene, c.band, c.band.Band(), c.scale, basis).Value;
      const ObjectTemperatureResult result = SolveObjectTemperature(
          Measure(scene, c.band, basis, {TReadingKind::Temperature, apparent}, c.scale));
      ASSERT_EQ(result.Status, TObjectTemperatureStatus::Solved);
      EXPECT_NEAR(static_cast<double>(result.Kelvin), 450, 450 * 5e-9) << BasisName(basis);
    }
  }
}

// A uniform detector reads the whole spectrum: its apparent temperature is the scene's
// radiation temperature (energy) or the black body of the same photon radiance (photons), and
// reading either back gives the object's temperature. The forward values come from the closed
// forms of the whole-spectrum integrals, the solve integrates piece by piece.
TEST(ObjectTemperatureTest, AUniformDetectorReadsTheWholeSpectrum) {
  const Scene scenes[] = {
      MakeScene(2000, 300, Grey(0.9L)),
      MakeScene(320, 293.15L, Grey(0.95L), Grey(0.8L), 288),
      MakeScene(310, 293.15L, PaintEmissivity(), AirTransmittance(), 288),
      MakeScene(40, 0, Grey(0.5L)),
  };
  for (const Scene& scene : scenes) {
    for (const TSpectralScale scale : {WL, TSpectralScale::Wavenumber, TSpectralScale::Frequency}) {
      const Real radiation = SceneRadiationTemperature(scene, scale);
      const Real photons = ScenePhotonRadiance(scene, scale);
      const Real photonApparent = std::cbrt(photons / BlackBodyPhotonRadiance(1));
      struct ReadingCase {
        TResponsivityBasis basis;
        Reading reading;
        double tolerance;  // relative
      } readings[] = {
          {TResponsivityBasis::Energy, {TReadingKind::Temperature, radiation}, 1e-12},
          {TResponsivityBasis::Energy,
           {TReadingKind::Radiance, SceneExitance(scene, scale) / Pi},
           1e-12},
          {TResponsivityBasis::Photon, {TReadingKind::Temperature, photonApparent}, 1e-12},
          {TResponsivityBasis::Photon, {TReadingKind::Radiance, photons}, 1e-12},
      };
      for (const ReadingCase& c : readings) {
        const ObjectTemperatureResult result = SolveObjectTemperature(
            Measure(scene, UniformResponsivity{}, c.basis, c.reading, scale));
        const std::string what = std::to_string(static_cast<double>(scene.SourceK)) + " K, " +
                                 BasisName(c.basis) + ", scale " +
                                 std::to_string(static_cast<int>(scale));
        ASSERT_EQ(result.Status, TObjectTemperatureStatus::Solved) << what;
        EXPECT_TRUE(result.Accurate) << what;
        EXPECT_NEAR(static_cast<double>(result.Kelvin), static_cast<double>(scene.SourceK),
                    c.tolerance * static_cast<double>(scene.SourceK))
            << what;
      }
    }
  }
}

// The solve's root against roots of the same measurement equation found outside the program
// (mpmath at 30 digits, Planck's law with the program's wavelength constants). A round trip
// through the program's own integrals cannot show an error they share.
TEST(ObjectTemperatureTest, SolvesToIndependentRoots) {
  struct Case {
    RectangularResponsivity band;
    TResponsivityBasis basis;
    Real apparent;
    Scene scene;
    Real objectK;
  };
  const Case cases[] = {
      {{8, 14},
       TResponsivityBasis::Energy,
       550.70136078L,
       MakeScene(0, 293.15L, Grey(0.9L), Grey(0.9L), 288),
       590.888538985058247176L},
      {{3.7L, 4.1L},
       TResponsivityBasis::Energy,
       1200,
       MakeScene(0, 300, Grey(0.8L)),
       1288.507412349640731800L},
      {{8, 14},
       TResponsivityBasis::Photon,
       400,
       MakeScene(0, 300, Grey(0.7L), Grey(0.95L), 290),
       436.585457205553993156L},
      {{3, 5},
       TResponsivityBasis::Photon,
       900,
       MakeScene(0, 350, Grey(0.5L), Grey(0.8L), 300),
       1149.130548870361651690L},
  };
  for (const Case& c : cases) {
    const ObjectTemperatureResult result = SolveObjectTemperature(
        Measure(c.scene, c.band, c.basis, {TReadingKind::Temperature, c.apparent}));
    ASSERT_EQ(result.Status, TObjectTemperatureStatus::Solved);
    EXPECT_NEAR(static_cast<double>(result.Kelvin), static_cast<double>(c.objectK),
                1e-10 * static_cast<double>(c.objectK))
        << static_cast<double>(c.apparent) << " K read by " << BasisName(c.basis);
  }
}

// What no object temperature can give is refused, with the least reading the surroundings give.
TEST(ObjectTemperatureTest, RefusesWhatNoObjectTemperatureGives) {
  const RectangularResponsivity band{8, 14};
  const auto solve = [&](const Scene& scene, Reading reading, const ResponsivityModel& detector) {
    return SolveObjectTemperature(Measure(scene, detector, TResponsivityBasis::Energy, reading));
  };
  // A poor emitter before a hot background: the reflection alone reads above 300 K.
  const Scene reflecting = MakeScene(0, 400, Grey(0.2L));
  const ObjectTemperatureResult low = solve(reflecting, {TReadingKind::Temperature, 300}, band);
  EXPECT_EQ(low.Status, TObjectTemperatureStatus::ReadingTooLow);
  const ObjectMeasurement measurement =
      Measure(reflecting, band, TResponsivityBasis::Energy, {TReadingKind::Temperature, 300});
  const Real least = ApparentTemperature(measurement, low.LeastSignal);
  // The reflection of 0.8 of a 400 K background: between 300 K and 400 K.
  EXPECT_GT(least, 300);
  EXPECT_LT(least, 400);
  // Just above the least reading, the object is barely warm; just below it is refused.
  EXPECT_EQ(solve(reflecting, {TReadingKind::Radiance, low.LeastSignal * (1 - 1e-9L)}, band).Status,
            TObjectTemperatureStatus::ReadingTooLow);
  const ObjectTemperatureResult barely =
      solve(reflecting, {TReadingKind::Radiance, low.LeastSignal * (1 + 1e-6L)}, band);
  ASSERT_EQ(barely.Status, TObjectTemperatureStatus::Solved);
  EXPECT_LT(barely.Kelvin, 100);

  EXPECT_EQ(solve(MakeScene(0, 300, Grey(0)), {TReadingKind::Temperature, 300}, band).Status,
            TObjectTemperatureStatus::NoObjectSignal);
  EXPECT_EQ(
      solve(MakeScene(0, 300, Grey(0.9L), Grey(0)), {TReadingKind::Temperature, 300}, band).Status,
      TObjectTemperatureStatus::NoObjectSignal);
  EXPECT_EQ(solve(MakeScene(0, 300, Grey(0.01L)), {TReadingKind::Temperature, 9000}, band).Status,
            TObjectTemperatureStatus::ReadingTooHigh);
  EXPECT_EQ(solve(MakeScene(0, 300, Grey(0.9L)), {TReadingKind::Radiance, 0}, band).Status,
            TObjectTemperatureStatus::ReadingTooLow);
}

TEST(ObjectTemperatureTest, SensitivitiesMatchHighPrecisionDerivatives) {
  struct Case {
    const char* name;
    ObjectMeasurement measurement;
    Real ts, reading, emissivity, background, transmittance, path;
  };
  const Case cases[] = {
      {"8-14 um, energy, grey, path",
       Measure(MakeScene(0, 293.15L, Grey(0.9L), Grey(0.8L), 288), RectangularResponsivity{8, 14},
               TResponsivityBasis::Energy, {TReadingKind::Temperature, 300}),
       303.822931059187242901L, 1.342074409294474373526L, -11.30187820520449201414L,
       -0.1006967323656874064139L, -19.03675027846875100456L, -0.2393153792661889396472L},
      {"3.9 um, photon, grey, no path",
       Measure(MakeScene(0, 300, Grey(0.85L)), RectangularResponsivity{3.7L, 4.1L},
               TResponsivityBasis::Photon, {TReadingKind::Temperature, 800}),
       828.8725382096104682903L, 1.071541320014251001417L, -216.3495554404908937L,
       -0.0005230793903553154607029L, -183.9827312052748044836L, 0.0L},
      {"8-14 um, energy, curves, radiance reading",
       Measure(MakeScene(0, 293.15L, PaintEmissivity(), AirTransmittance(), 288),
               RectangularResponsivity{8, 14}, TResponsivityBasis::Energy,
               {TReadingKind::Radiance, 40}),
       275.9971300907974239585L, 2.213849276561079289589L, 21.39065213141726474385L,
       -0.1610744675723123190099L, 15.32463238950983857699L, -0.3625308370584531640664L},
  };
  for (const Case& c : cases) {
    const ObjectTemperatureResult result = SolveObjectTemperature(c.measurement);
    ASSERT_EQ(result.Status, TObjectTemperatureStatus::Solved) << c.name;
    EXPECT_NEAR(static_cast<double>(result.Kelvin / c.ts), 1, 1e-12) << c.name;
    const Sensitivities s = ObjectTemperatureSensitivities(c.measurement, result.Kelvin);
    EXPECT_TRUE(s.Accurate);
    const struct {
      const char* input;
      Real actual, expected;
    } pairs[] = {{"reading", s.Reading, c.reading},
                 {"emissivity", s.Emissivity, c.emissivity},
                 {"background", s.BackgroundK, c.background},
                 {"transmittance", s.PathTransmittance, c.transmittance},
                 {"path", s.PathK, c.path}};
    for (const auto& p : pairs) {
      if (p.expected == 0) {
        EXPECT_EQ(p.actual, 0) << c.name << ": " << p.input;
        continue;
      }
      EXPECT_NEAR(static_cast<double>(p.actual / p.expected), 1, 1e-10)
          << c.name << ": " << p.input;
    }
  }
}

// The first-order budget against a Monte Carlo propagation of the same normal inputs (GUM
// Supplement 1): the spread of the solved temperatures matches the combined standard
// uncertainty within the Monte Carlo's own statistical error, and the budget adds the inputs'
// contributions in quadrature.
TEST(ObjectTemperatureTest, BudgetAgreesWithMonteCarloPropagation) {
  const ObjectMeasurement nominal =
      Measure(MakeScene(0, 293.15L, Grey(0.9L), Grey(0.8L), 288), RectangularResponsivity{8, 14},
              TResponsivityBasis::Energy, {TReadingKind::Temperature, 300});
  const InputUncertainties u{0.3L, 0.01L, 2, 0.01L, 1.5L};
  const Real ts = SolveObjectTemperature(nominal).Kelvin;
  const UncertaintyBudget budget = ObjectTemperatureBudget(nominal, ts, u);
  ASSERT_EQ(budget.Entries.size(), 5u);
  Real variance = 0;
  for (const BudgetEntry& entry : budget.Entries)
    variance += entry.Contribution * entry.Contribution;
  EXPECT_NEAR(static_cast<double>(budget.Combined), std::sqrt(static_cast<double>(variance)),
              1e-12);

  constexpr int Draws = 2000;
  std::mt19937_64 random(20);
  std::normal_distribution<double> normal;
  double sum = 0;
  double sumOfSquares = 0;
  for (int i = 0; i < Draws; ++i) {
    ObjectMeasurement drawn = nominal;
    drawn.Shown.Value += u.Reading * normal(random);
    drawn.Seen.Emissivity.Grey += u.Emissivity * normal(random);
    drawn.Seen.BackgroundK += u.BackgroundK * normal(random);
    drawn.Seen.PathTransmittance.Grey += u.PathTransmittance * normal(random);
    drawn.Seen.PathK += u.PathK * normal(random);
    const ObjectTemperatureResult result = SolveObjectTemperature(drawn);
    ASSERT_EQ(result.Status, TObjectTemperatureStatus::Solved);
    const double deviation = static_cast<double>(result.Kelvin - ts);
    sum += deviation;
    sumOfSquares += deviation * deviation;
  }
  const double mean = sum / Draws;
  const double spread = std::sqrt((sumOfSquares - Draws * mean * mean) / (Draws - 1));
  const double combined = static_cast<double>(budget.Combined);
  // Three standard errors of the sample's standard deviation (u/√(2N)) and of its mean (u/√N).
  EXPECT_NEAR(spread, combined, 3 * combined / std::sqrt(2.0 * Draws));
  EXPECT_NEAR(mean, 0, 3 * combined / std::sqrt(1.0 * Draws));
}

// Inputs without an uncertainty stay out of the budget; none at all give 0.
TEST(ObjectTemperatureTest, BudgetListsOnlyUncertainInputs) {
  const ObjectMeasurement measurement =
      Measure(MakeScene(0, 293.15L, Grey(0.9L)), RectangularResponsivity{8, 14},
              TResponsivityBasis::Energy, {TReadingKind::Temperature, 300});
  const Real ts = SolveObjectTemperature(measurement).Kelvin;
  EXPECT_TRUE(ObjectTemperatureBudget(measurement, ts, {}).Entries.empty());
  EXPECT_EQ(ObjectTemperatureBudget(measurement, ts, {}).Combined, 0);
  const UncertaintyBudget budget = ObjectTemperatureBudget(measurement, ts, {0, 0.02L, 0, 0, 0});
  ASSERT_EQ(budget.Entries.size(), 1u);
  EXPECT_EQ(budget.Entries[0].Input, TUncertainInput::Emissivity);
  EXPECT_EQ(budget.Combined, budget.Entries[0].Contribution);
  // An object warmer than its background reads higher when its emissivity is believed lower.
  EXPECT_LT(budget.Entries[0].Sensitivity, 0);
}

}  // namespace
}  // namespace lumivar
