// The two sets of physical constants: the SI 2019 set derived from the exact h, c and k, and
// every path of the model computing with the set it is given (reference values from
// si2019_references.py).
#include <gtest/gtest.h>

#include <cmath>

#include "RecorderProgress.h"
#include "SceneCurves.h"
#include "model/Common.h"
#include "model/InBand.h"
#include "model/InBandTable.h"
#include "model/ObjectTemperature.h"
#include "model/PlanckForArrays.h"
#include "model/SceneInBand.h"

namespace lumivar {
namespace {

TEST(PhysicalConstants, TheSi2019SetIsDerivedFromTheExactHCK) {
  struct Case {
    const char* name;
    Real value;
    Real exact;    // to 25 digits from the exact h, c and k
    Real formula;  // the same formed in extended precision from the set's own h, c and k
  };
  const RadiationConstants& s = Si2019;
  const Real h = s.PlanckH, c = s.LightC, k = s.BoltzmannK;
  constexpr Real x3 = 2.821439372122078893403191L, x5 = 4.965114231744276303698759L;
  const Real pi5 = Pi * Pi * Pi * Pi * Pi;
  const Case cases[] = {
      {"C1WL", s.C1WL, 119104297239718.8414079489L, 2 * h * c * c * 1e30L},
      {"C2WL", s.C2WL, 14387.76877503933802146672L, h * c / k * 1e6L},
      {"C1WN", s.C1WN, 1.191042972397188414079489e-8L, 2 * h * c * c * 1e8L},
      {"C2WN", s.C2WN, 1.438776877503933802146672L, h * c / k * 100},
      {"C1FR", s.C1FR, 1.474499464762541578583707e-14L, 2 * h / (c * c) * 1e36L},
      {"C2FR", s.C2FR, 47.99243073366221248123165L, h / k * 1e12L},
      {"WienWL", s.WienWL, 2897.771955185172661478605L, h * c / (k * x5) * 1e6L},
      {"WienFR", s.WienFR, 0.05878925757646824946606131L, x3 * k / h * 1e-12L},
      {"WienKX", s.WienKX, 3.895417447680976102098223e-23L, k * x3},
      {"sigma", s.StefanBoltzmann, 5.670374419184429453970997e-8L,
       2 * pi5 * (k * k) * (k * k) / (15 * (h * h * h) * c * c)},
  };
  for (const Case& item : cases) {
    // Rounded once: within half a unit of the last place (2^−64 relative) of the exact value.
    EXPECT_LE(RelativeError(item.value, item.exact), 5.5e-20L) << item.name;
    EXPECT_LT(RelativeError(item.value, item.formula), 1e-18L) << item.name;
  }
  EXPECT_EQ(s.PlanckH, 6.62607015e-34L);
  EXPECT_EQ(s.LightC, 299792458.0L);
  EXPECT_EQ(s.BoltzmannK, 1.380649e-23L);
  EXPECT_EQ(&ConstantsOf(TConstants::Si2019), &Si2019);
  EXPECT_EQ(&ConstantsOf(TConstants::Codata2006), &Codata2006);
  // The default set is the one the program's results have been built on.
  EXPECT_EQ(Codata2006.C1WL, C1WL);
  EXPECT_EQ(Codata2006.StefanBoltzmann, 5.6704e-8L);
}

// Per spectral scale, a result of each kind with the SI 2019 constants, and by how much it
// differs from the same with the CODATA 2006 ones (si/codata − 1).
struct Reference {
  Real Value;
  Real Shift;
};
struct ScaleCase {
  TSpectralScale scale;
  Real x;
  RectangularResponsivity band;
  Reference black;           // Lb(x, 1000 K)
  Reference mixTemperature;  // 0.6·Lb(x, 1000 K) + 0.4·Lb(x, 300 K) inverted at x
  Reference inBand;          // ε = 0.9 at 500 K before 300 K over the band
  Reference inBandTemperature;
  Reference object;  // ε = 0.9 before 293.15 K reading 60 W/(m²·sr)
};

const ScaleCase Cases[] = {
    {TSpectralScale::Wavelength,
     4,
     {8, 14},
     {3277663518.959552273252442L, -4.132762234181929e-6L},
     {878.0311133747279221020318L, 1.305209610020361e-7L},
     {337.7023443042239981957321L, -3.363949347480231e-6L},
     {485.6170464934923422182574L, 1.652081675396792e-8L},
     {307.2187864908639543247428L, 1.231152681177797e-6L}},
    {TSpectralScale::Wavenumber,
     2500,
     {700, 1250},
     {5.244261630335283637203908L, -4.234722867148757e-6L},
     {878.0311133747279221020318L, 1.336201647253180e-7L},
     {346.0531506427009566793938L, -3.428392650977597e-6L},
     {485.5750852720612652003459L, 1.678345435505663e-8L},
     {304.4752695690693330265575L, 1.264975790256238e-6L}},
    {TSpectralScale::Frequency,
     74.9481145L,
     {21, 37},
     {1.749297385705174623573722e-10L, -4.234722867148446e-6L},
     {878.0311133747279221020318L, 1.336201647253119e-7L},
     {336.3080714390406158621663L, -3.406314556862760e-6L},
     {485.515709720237952249311L, 1.676208507635943e-8L},
     {305.8310438831029607472165L, 1.262943969972125e-6L}},
};

// The SI 2019 result against its reference, and its difference from the default set's result
// against the expected one: a path that kept the CODATA 2006 constants under the SI 2019 choice
// fails both.
void ExpectSet(const char* what, Real si, Real codata, Reference reference, Real tolerance) {
  EXPECT_LT(RelativeError(si, reference.Value), tolerance) << what;
  const Real shift = si / codata - 1;
  EXPECT_LT(std::fabs(shift - reference.Shift), 1e-3L * std::fabs(reference.Shift) + tolerance)
      << what << ": si/codata − 1 = " << static_cast<double>(shift);
}

Scene SceneWith(Real ts, Real tb, SpectralFactor emissivity, TConstants constants) {
  Scene scene;
  scene.SourceK = ts;
  scene.BackgroundK = tb;
  scene.Emissivity = std::move(emissivity);
  scene.Constants = constants;
  return scene;
}

// A measured emissivity of 0.9 everywhere: the same scene as the grey one, through the
// quadratures of measured curves.
SpectralFactor FlatEmissivity() { return {0, Samples({1e-3, 1e5}, {0.9, 0.9})}; }

constexpr TConstants SI = TConstants::Si2019;
constexpr TConstants CODATA = TConstants::Codata2006;

TEST(PhysicalConstants, PlancksLawAndItsInverseTakeTheChosenSet) {
  for (const ScaleCase& c : Cases) {
    SCOPED_TRACE(static_cast<int>(c.scale));
    ExpectSet("Planck", SpectralRadiance(c.scale, c.x, 1000, Si2019),
              SpectralRadiance(c.scale, c.x, 1000), c.black, 2e-18L);
    // (x as a double: 74.9481145 THz moves by a few 1e−17 of itself.)
    ExpectSet("Planck for arrays", SpectralRadianceForArrays(c.scale, c.x, 1000, Si2019),
              SpectralRadianceForArrays(c.scale, c.x, 1000), c.black, 1e-16L);
    ExpectSet("radiance temperature", RadianceTemperatureAt(c.scale, c.x, 1000, 300, 0.6L, Si2019),
              RadianceTemperatureAt(c.scale, c.x, 1000, 300, 0.6L), c.mixTemperature, 1e-18L);
    const Real mixed = 0.6L * c.black.Value + 0.4L * SpectralRadiance(c.scale, c.x, 300, Si2019);
    EXPECT_LT(
        RelativeError(
            SceneSpectralRadiance(SceneWith(1000, 300, {0.6L, nullptr}, SI), c.scale, c.x), mixed),
        1e-18L);
    ExpectSet(
        "the scene's radiance temperature",
        SceneRadianceTemperatureAt(SceneWith(1000, 300, {0.6L, nullptr}, SI), c.scale, c.x),
        SceneRadianceTemperatureAt(SceneWith(1000, 300, {0.6L, nullptr}, CODATA), c.scale, c.x),
        c.mixTemperature, 1e-18L);
    ExpectSet("log of Planck", std::exp(LogSpectralRadiance(c.scale, c.x, 1000, Si2019)),
              std::exp(LogSpectralRadiance(c.scale, c.x, 1000)), c.black, 1e-17L);
  }
}

TEST(PhysicalConstants, InBandIntegralsAndTheirInversesTakeTheChosenSet) {
  for (const ScaleCase& c : Cases) {
    SCOPED_TRACE(static_cast<int>(c.scale));
    const ResponsivityModel band = c.band;
    const auto grey = [&](const RadiationConstants& constants) {
      return InBandRadiance(500, 300, 0.9L, band, c.scale, nullptr, constants).Value;
    };
    ExpectSet("in-band radiance", grey(Si2019), grey(Codata2006), c.inBand, 1e-15L);
    const auto measured = [&](TConstants constants) {
      return SceneInBandRadiance(SceneWith(500, 300, FlatEmissivity(), constants), band,
                                 InBandLimits(band), c.scale, TQuantity::Energy)
          .Value;
    };
    ExpectSet("in-band radiance of a measured emissivity", measured(SI), measured(CODATA), c.inBand,
              1e-12L);
    const auto temperature = [&](const RadiationConstants& constants) {
      return InBandRadianceTemperature(500, 300, 0.9L, band, c.scale, nullptr, constants).Value;
    };
    ExpectSet("in-band temperature", temperature(Si2019), temperature(Codata2006),
              c.inBandTemperature, 1e-15L);
    const auto sceneTemperature = [&](TConstants constants) {
      return SceneInBandRadianceTemperature(SceneWith(500, 300, FlatEmissivity(), constants), band,
                                            InBandLimits(band), c.scale, TResponsivityBasis::Energy)
          .Value;
    };
    ExpectSet("in-band temperature of a measured emissivity", sceneTemperature(SI),
              sceneTemperature(CODATA), c.inBandTemperature, 1e-13L);
    // The table of each set inverts its own in-band radiance.
    const InBandTemperatureTable si(band, c.scale, InBandWeight{}, Si2019), codata(band, c.scale);
    const Real radiance = c.inBand.Value;
    ExpectSet("the table's exact temperature", si.ExactTemperature(radiance).Value,
              codata.ExactTemperature(radiance / (1 + c.inBand.Shift)).Value, c.inBandTemperature,
              1e-14L);
    EXPECT_LT(std::fabs(si.Temperature(radiance).Value - c.inBandTemperature.Value),
              InBandTableTolerance + InBandTableRelativeTolerance * 500);
  }
}

TEST(PhysicalConstants, TheObjectTemperatureTakesTheSceneSet) {
  for (const ScaleCase& c : Cases) {
    SCOPED_TRACE(static_cast<int>(c.scale));
    for (const bool curve : {false, true}) {
      const auto solve = [&](TConstants constants) {
        ObjectMeasurement m;
        m.Seen = SceneWith(0, 293.15L, curve ? FlatEmissivity() : SpectralFactor{0.9L, nullptr},
                           constants);
        m.Responsivity = c.band;
        m.Band = InBandLimits(m.Responsivity);
        m.Scale = c.scale;
        m.Shown = {TReadingKind::Radiance, 60};
        return SolveObjectTemperature(m).Kelvin;
      };
      ExpectSet(curve ? "object temperature, measured emissivity" : "object temperature", solve(SI),
                solve(CODATA), c.object, 1e-13L);
    }
  }
}

TEST(PhysicalConstants, TheWholeSpectrumAndThePeaksTakeTheChosenSet) {
  const Scene si = SceneWith(1000, 0, {1, nullptr}, SI);
  EXPECT_EQ(SceneExitance(si, TSpectralScale::Wavelength), Si2019.StefanBoltzmann * 1e12L);
  // A measured emissivity of 1 integrates the spectrum, calibrated to the set's own σ.
  const Scene measured = SceneWith(1000, 0, {0, Samples({1, 100}, {1, 1})}, SI);
  EXPECT_LT(RelativeError(SceneExitance(measured, TSpectralScale::Wavelength),
                          5.670374419184429453970997e4L),
            1e-12L);
  EXPECT_EQ(PeakPosition(TSpectralScale::Wavelength, 1000, Si2019), Si2019.WienWL / 1000);
  EXPECT_LT(RelativeError(PeakPosition(TSpectralScale::Frequency, 1000, Si2019),
                          0.05878925757646824946606131e3L),
            1e-18L);
  // The wavenumber peak is the per-frequency one: x₃·k·T/(h·c).
  EXPECT_LT(RelativeError(PeakPosition(TSpectralScale::Wavenumber, 1000, Si2019),
                          1960.998551086573681118466L),
            1e-16L);
  // 4·ζ(3)·k³·T³/(h³·c²) at 1000 K.
  EXPECT_LT(RelativeError(BlackBodyPhotonRadiance(1000, Si2019), 4.83977723100337738990543e23L),
            1e-15L);
}

}  // namespace
}  // namespace lumivar
