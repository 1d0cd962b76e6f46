// Radiance temperature at a spectral point: single-temperature inversion, its fallback,
// the mixture, and the cases with nothing to invert.
#include "RecorderProgress.h"
#include "model/Common.h"

namespace lumivar {
namespace {

class RadianceTemperatureTest : public ModelTest {
 protected:
  void Use(TSpectralScale scale) { scale_ = scale; }
  // Kelvins, or InfiniteValue.
  Real At(Real x, Real ts, Real tbg) const {
    return RadianceTemperatureAt(scale_, x, ts, tbg, Emissivity);
  }
  // In `shown`, as the calculations show it.
  Real Shown(TTemperatureScale shown, Real x, Real ts, Real tbg) const {
    const Real kelvin = At(x, ts, tbg);
    return kelvin == InfiniteValue ? InfiniteValue : KelvinToScale(kelvin, shown);
  }

  Real Emissivity = 0;

 private:
  TSpectralScale scale_ = TSpectralScale::Wavelength;
};

constexpr auto WL = TSpectralScale::Wavelength;
constexpr auto WN = TSpectralScale::Wavenumber;
constexpr auto FR = TSpectralScale::Frequency;

TEST_F(RadianceTemperatureTest, InvertsPlancksLaw) {
  struct Case {
    TSpectralScale scale;
    Real x, ts, tbg, emissivity;
    Real kelvin;  // exact inversion to 25 digits
    Real tolerance;
  };
  const Case cases[] = {
      {WL, 10, 1000, 300, 1, 1000, 1e-18L},  // the background does not contribute
      {WL, 10, 1000, 300, 0.5L, 725.6179852132584162686739L, 1e-18L},
      {WN, 1000, 1000, 300, 0.5L, 725.617982275904771839183L, 1e-18L},
      {FR, 30, 1000, 300, 0.5L, 725.6914296228943722779135L, 1e-18L},
      {WL, 1, 1000, 0, 0.5L, 954.0380912902731352320634L, 1e-18L},
      {WN, 500, 800, 0, 0.9L, 746.9841889706041290925254L, 1e-18L},
      {WL, 10, 0, 300, 0.95L, 184.8430128475795402055014L, 1e-18L},
      {FR, 30, 0, 300, 0.95L, 184.8914871547986107174706L, 1e-18L},
      // y ≈ 14387.75: e^y overflows and the large-y limit takes over.
      {WL, 1, 1, 0, 0.95L, 0.9999964349460899666036357L, 1e-18L},
      {WN, 10000, 1, 0, 0.95L, 0.9999964349459912694562305L, 1e-18L},
      // Deep in the Wien tail: L ≈ 1e-4911 is representable but A/L is not.
      {WL, 0.01L, 126.6L, 100, 0.5L, 126.59227900196716462L, 1e-18L},
      {WL, 0.011L, 126.6L, 100, 0.5L, 126.59150695396071501L, 1e-18L},
  };
  for (const Case& item : cases) {
    Use(item.scale);
    Emissivity = item.emissivity;
    const Real t = At(item.x, item.ts, item.tbg);
    EXPECT_LT(RelativeError(t, item.kelvin), item.tolerance)
        << "scale " << static_cast<int>(item.scale) << " x=" << (double)item.x
        << " Ts=" << (double)item.ts << " Tbg=" << (double)item.tbg;
  }
}

TEST_F(RadianceTemperatureTest, ResultIsInTheCurrentTemperatureScale) {
  Use(WL);
  Emissivity = 0.5L;
  const Real kelvin = 725.6179852132584162686739L;
  EXPECT_NEAR(Shown(TTemperatureScale::Celsius, 10, 1000, 300), kelvin - 273.15L, 1e-14L);
  EXPECT_NEAR(Shown(TTemperatureScale::Fahrenheit, 10, 1000, 300), kelvin * 1.8L - 459.67L, 1e-14L);
}

TEST_F(RadianceTemperatureTest, NothingToInvertIsZeroKelvin) {
  struct Case {
    Real ts, tbg, emissivity;
  };
  const Case cases[] = {
      {0, 0, 0.5L},                   // nothing radiates at all
      {0, 0, 1},        {300, 0, 0},  // a black background and a source that does not emit
      {5e-7L, 0, 0.5L},               // a source below the 1e-6 K threshold
      {0, 300, 1},                    // a source at 0 K that reflects nothing
      {0, 5e-7L, 0.5L},
  };
  const struct {
    TTemperatureScale scale;
    Real zero;
  } scales[] = {{TTemperatureScale::Kelvin, 0},
                {TTemperatureScale::Celsius, -273.15L},
                {TTemperatureScale::Fahrenheit, -459.67L}};
  for (const auto& shown : scales) {
    for (TSpectralScale variable : {WL, WN, FR}) {
      Use(variable);
      for (const Case& item : cases) {
        Emissivity = item.emissivity;
        EXPECT_EQ(Shown(shown.scale, 10, item.ts, item.tbg), shown.zero)
            << (double)item.ts << " " << (double)item.tbg << " " << (double)item.emissivity;
      }
    }
  }
}

TEST_F(RadianceTemperatureTest, UnderflowedMixtureCannotBeComputedInAnyScale) {
  Use(WL);
  Emissivity = 0.5L;
  for (auto scale :
       {TTemperatureScale::Kelvin, TTemperatureScale::Celsius, TTemperatureScale::Fahrenheit})
    EXPECT_EQ(Shown(scale, 0.1L, 10, 5), InfiniteValue);
}

// Every input is an argument: the same call gives the same value, whatever ran in between.
TEST_F(RadianceTemperatureTest, DependsOnItsArgumentsOnly) {
  Use(WN);
  Emissivity = 0.3L;
  const Real first = At(1000, 700, 250);
  At(1000, 700, 0);
  At(1000, 0, 700);
  EXPECT_EQ(At(1000, 700, 250), first);
}

// Source and background at one temperature form a black body: the inversion of the mixture
// returns that temperature, whatever the variable or the point.
TEST_F(RadianceTemperatureTest, IsothermalSceneReturnsItsOwnTemperature) {
  Emissivity = 0.3L;
  // Points from the short-wave end, where 3 K still gives a normal radiance, to the long-wave end.
  const struct {
    TSpectralScale variable;
    Real points[3];
  } spectra[] = {{WL, {0.5L, 10, 300}}, {WN, {20, 1000, 5000}}, {FR, {1, 30, 150}}};
  for (const auto& spectrum : spectra) {
    const TSpectralScale variable = spectrum.variable;
    Use(variable);
    for (Real x : spectrum.points) {
      for (Real t : {3.0L, 300.0L, 2500.0L, 10000.0L}) {
        const Real found = At(x, t, t);
        EXPECT_LT(RelativeError(found, t), 1e-17L)
            << static_cast<int>(variable) << " x=" << (double)x << " T=" << (double)t;
      }
    }
  }
}

}  // namespace
}  // namespace lumivar
