// In-band radiance, in-band radiance temperature, the band rule and the progress notices.
#include <cmath>
#include <iterator>
#include <thread>

#include "RecorderProgress.h"
#include "model/Common.h"

namespace lumivar {
namespace {

constexpr auto Rectangular = TResponsivityKind::Rectangular;
constexpr auto Gaussian = TResponsivityKind::Gaussian;

class InBandTest : public ModelTest {
 protected:
  // A band responsivity in the wavelength variable, as the calculations set it up.
  static ResponsivityModel BandModel(TResponsivityKind kind) {
    if (kind == Rectangular) return RectangularResponsivity{8, 14};
    return GaussianResponsivity(10, 2);
  }
};

constexpr auto WL = TSpectralScale::Wavelength;

// How close a solved in-band temperature lies to the exact root, relative: the solve stops
// only where the extended precision has nothing left to add.
constexpr Real SolvedTemperature = 1e-16L;

TEST_F(InBandTest, RadianceAndTemperatureOfGreySourcesBeforeABlackBackground) {
  struct Case {
    TResponsivityKind kind;
    Real ts, tbg, emissivity;
    Real radiance;  // W·m⁻²·sr⁻¹, 20-digit quadrature
    Real kelvin;    // root of the black-body in-band radiance
  };
  const Case cases[] = {
      {Rectangular, 300, 0, 1, 54.933744585945874783L, 300},
      {Rectangular, 400, 300, 0.5L, 115.93473859913339047L, 357.58268018253305618L},
      {Rectangular, 1000, 300, 0.9L, 1737.1635166412846327L, 948.36475508701641524L},
      {Gaussian, 300, 0, 1, 20.78412774689952985L, 300},
      // Weak signals: every integrand value lies below the double range.
      {Rectangular, 1.2L, 0, 1, 4.2117448904996103174e-372L, 1.2L},
      {Gaussian, 1.2L, 0, 1, 3.7576804554103773773e-366L, 1.2L},
      {Rectangular, 1.5L, 1, 0.5L, 6.4251200137620103724e-298L, 1.4984861993631129322L},
  };
  for (const Case& item : cases) {
    const ResponsivityModel band = BandModel(item.kind);
    const InBandValue radiance =
        InBandRadiance(item.ts, item.tbg, item.emissivity, band, WL, &Recorder);
    EXPECT_LT(RelativeError(radiance.Value, item.radiance), 1e-12L) << (double)item.ts;
    EXPECT_TRUE(radiance.Accurate);
    const InBandValue kelvin =
        InBandRadianceTemperature(item.ts, item.tbg, item.emissivity, band, WL, &Recorder);
    EXPECT_LT(RelativeError(kelvin.Value, item.kelvin), SolvedTemperature) << (double)item.ts;
    EXPECT_TRUE(kelvin.Accurate);
  }
  EXPECT_EQ(Recorder.WaitShown, 2 * static_cast<int>(std::size(cases)));
  EXPECT_TRUE(Recorder.Messages.empty());
}

// Scenes in each variable and for both models, against the exact roots of
// in_band_references.py: every digit the extended precision holds, and the same temperature
// for the radiance a source at 0 K reflects as for the same radiance emitted.
TEST_F(InBandTest, TemperatureOfTheRadianceSeenWhicheverSideItComesFrom) {
  constexpr auto WN = TSpectralScale::Wavenumber;
  constexpr auto FR = TSpectralScale::Frequency;
  struct Case {
    TSpectralScale scale;
    ResponsivityModel band;
    Real ts, tbg, emissivity;
    Real kelvin;
  };
  const Case cases[] = {
      {WL, RectangularResponsivity{8, 14}, 0, 300, 0.5L, 260.14210920666196872L},
      {WL, RectangularResponsivity{8, 14}, 300, 0, 0.5L, 260.14210920666196872L},
      {WL, GaussianResponsivity(10, 2), 400, 300, 0.5L, 358.03628082658842L},
      {WL, GaussianResponsivity(10, 2), 0, 300, 0.5L, 262.49601365303300282L},
      {WL, RectangularResponsivity{4.275L, 5.225L}, 0, 300, 0.5L, 280.46698935696877768L},
      {WN, RectangularResponsivity{714.28571L, 1250}, 1500, 300, 0.9L, 1405.1524335357415864L},
      {FR, GaussianResponsivity(29.979L, 6), 77, 20, 0.3L, 71.773434370811289534L},
      {WL, RectangularResponsivity{2, 3}, 3000, 1000, 0.2L, 1749.475178238374961L},
  };
  for (const Case& item : cases) {
    const InBandValue kelvin = InBandRadianceTemperature(item.ts, item.tbg, item.emissivity,
                                                         item.band, item.scale, &Recorder);
    EXPECT_LT(RelativeError(kelvin.Value, item.kelvin), SolvedTemperature) << (double)item.kelvin;
    EXPECT_TRUE(kelvin.Accurate);
  }
  EXPECT_TRUE(Recorder.Messages.empty());
}

// A black body seen through any band, in any spectral variable, has its own temperature as
// in-band radiance temperature.
TEST_F(InBandTest, BlackBodyReturnsItsTemperature) {
  struct Variable {
    TSpectralScale scale;
    Real from, to, mean, fwhm;  // 8–14 µm band and a Gaussian around 10 µm in this variable
  };
  const Variable variables[] = {
      {TSpectralScale::Wavelength, 8, 14, 10, 2},
      {TSpectralScale::Wavenumber, 1e4L / 14, 1e4L / 8, 1000, 200},
      {TSpectralScale::Frequency, 21.413747, 37.474057, 29.979, 6},
  };
  for (const Variable& variable : variables) {
    const ResponsivityModel bands[] = {RectangularResponsivity{variable.from, variable.to},
                                       GaussianResponsivity(variable.mean, variable.fwhm)};
    for (const ResponsivityModel& band : bands) {
      for (Real t : {77.0L, 300.0L, 1500.0L, 9000.0L}) {
        // The background (t / 3) is ignored, as the source is black.
        const Real found = InBandRadianceTemperature(t, t / 3, 1, band, variable.scale).Value;
        EXPECT_LT(RelativeError(found, t), SolvedTemperature)
            << static_cast<int>(variable.scale) << " kind " << band.index() << " T=" << (double)t;
      }
    }
  }
}

// Bands deep in the Wien tail, in each spectral variable: the integrand lies far below the
// double range (down to about 1e-4890), and still the radiance keeps its digits and the
// temperature solve finds the source's radiance temperature rather than 0 K.
TEST_F(InBandTest, WeakSignalsKeepTheirDigits) {
  struct Case {
    TSpectralScale scale;
    Real from, to, ts, tbg, emissivity;
    Real radiance;  // W·m⁻²·sr⁻¹, 40-digit quadrature
    Real kelvin;    // root of the black-body in-band radiance
  };
  const Case cases[] = {
      {TSpectralScale::Wavelength, 0.495L, 0.505L, 10, 0, 1, 3.0030809996829639065e-1232L, 10},
      {TSpectralScale::Wavelength, 0.3L, 0.4L, 40, 35, 0.6L, 9.1376406525595397469e-385L,
       39.977315501859768423L},
      {TSpectralScale::Wavenumber, 25000, 33333.333333333333333L, 40, 35, 0.6L,
       9.1378683873459481982e-385L, 39.977315501232812201L},
      {TSpectralScale::Frequency, 749.4811L, 999.30819333333333333L, 40, 35, 0.6L,
       9.1383601229452600929e-385L, 39.977315499873093687L},
      {TSpectralScale::Frequency, 750, 780, 3.2L, 0, 1, 3.8132042409695638478e-4880L, 3.2L},
  };
  for (const Case& item : cases) {
    const RectangularResponsivity band{item.from, item.to};
    const InBandValue radiance =
        InBandRadiance(item.ts, item.tbg, item.emissivity, band, item.scale, &Recorder);
    EXPECT_LT(RelativeError(radiance.Value, item.radiance), 1e-12L) << (double)item.from;
    const InBandValue kelvin =
        InBandRadianceTemperature(item.ts, item.tbg, item.emissivity, band, item.scale, &Recorder);
    EXPECT_LT(RelativeError(kelvin.Value, item.kelvin), SolvedTemperature) << (double)item.from;
  }
  EXPECT_TRUE(Recorder.Messages.empty());
}

// The black-body round trip from the coldest sources up to the top of the bracket, for three
// bands described in each spectral variable, rectangular and Gaussian: down to 1 K, or for the
// visible band to 3.4 K, where its in-band radiance is still within the extended range.
TEST_F(InBandTest, ColdBlackBodyReturnsItsTemperature) {
  struct Spectrum {
    TSpectralScale scale;
    Real from, to;  // the rectangular band; the Gaussian is centred on it with FWHM = its width
    Real coldest;
  };
  constexpr auto WN = TSpectralScale::Wavenumber;
  constexpr auto FR = TSpectralScale::Frequency;
  const Spectrum bands[] = {
      {WL, 8, 14, 1},
      {WL, 3, 5, 1},
      {WL, 0.38434931L, 0.39972328L, 3.4L},
      {WN, 714.28571L, 1250, 1},
      {WN, 2000, 3333.3333L, 1},
      {WN, 25017.307L, 26017.999L, 3.4L},
      {FR, 21.413747L, 37.474057L, 1},
      {FR, 59.958492L, 99.930819L, 1},
      {FR, 750, 780, 3.4L},
  };
  const Real temperatures[] = {1, 1.2L, 1.5L, 2, 3, 3.4L, 5, 10, 30, 100, 300, 1000, 3000, 10000};
  for (const Spectrum& band : bands) {
    const ResponsivityModel models[] = {
        RectangularResponsivity{band.from, band.to},
        GaussianResponsivity((band.from + band.to) / 2, band.to - band.from)};
    for (const ResponsivityModel& model : models) {
      for (Real t : temperatures) {
        if (t < band.coldest) continue;
        const Real found = InBandRadianceTemperature(t, 0, 1, model, band.scale, &Recorder).Value;
        EXPECT_LT(RelativeError(found, t), SolvedTemperature)
            << static_cast<int>(band.scale) << " band " << (double)band.from << " kind "
            << model.index() << " T=" << (double)t;
      }
    }
  }
  EXPECT_TRUE(Recorder.Messages.empty());
}

// Below about 3.1 K nothing of the visible band is left in the extended range: the source does
// radiate, so its in-band radiance temperature cannot be computed, and it is not 0 K.
TEST_F(InBandTest, RadianceBelowTheExtendedRangeHasNoTemperature) {
  const RectangularResponsivity band{750, 780};
  for (Real t : {1.0L, 3.0L}) {
    EXPECT_EQ(InBandRadiance(t, 0, 1, band, TSpectralScale::Frequency).Value, 0) << (double)t;
    const InBandValue shown =
        InBandRadianceTemperature(t, 0, 1, band, TSpectralScale::Frequency, &Recorder);
    EXPECT_EQ(shown.Value, InfiniteValue) << (double)t;
    EXPECT_FALSE(shown.Accurate);
  }
  EXPECT_TRUE(Recorder.Messages.empty());
}

// The same band described in each spectral variable collects the same radiance; only the
// rounded wavelength constants (2.8e-8 apart from h·c/k) set the two results apart.
TEST_F(InBandTest, RadianceDoesNotDependOnTheVariableThatDescribesTheBand) {
  const auto radiance = [](ResponsivityModel band, TSpectralScale scale) {
    return InBandRadiance(500, 250, 0.7L, band, scale).Value;
  };
  const Real wavelength = radiance(RectangularResponsivity{8, 14}, WL);
  const Real wavenumber =
      radiance(RectangularResponsivity{1e4L / 14, 1e4L / 8}, TSpectralScale::Wavenumber);
  const Real frequency =
      radiance(RectangularResponsivity{LightC / 14e-6L / 1e12L, LightC / 8e-6L / 1e12L},
               TSpectralScale::Frequency);
  EXPECT_LT(RelativeError(wavenumber, wavelength), 2e-7L);
  EXPECT_LT(RelativeError(frequency, wavenumber), 1e-13L);
}

TEST_F(InBandTest, UniformResponsivityHasNoInBandRadiance) {
  EXPECT_EQ(InBandRadiance(300, 0, 1, UniformResponsivity{}, WL, &Recorder).Value, NoInBandValue);
  EXPECT_EQ(Recorder.WaitShown, 1);
  EXPECT_FALSE(Recorder.WaitVisible);
}

TEST_F(InBandTest, ZeroTargetIsZeroKelvin) {
  // A source that does not emit, before a background at 0 K.
  const InBandValue kelvin =
      InBandRadianceTemperature(300, 0, 0, BandModel(Rectangular), WL, &Recorder);
  EXPECT_EQ(InBandRadiance(300, 0, 0, BandModel(Rectangular), WL).Value, 0);
  EXPECT_EQ(KelvinToScale(kelvin.Value, TTemperatureScale::Celsius), -273.15L);
  EXPECT_TRUE(Recorder.Messages.empty());
}

TEST_F(InBandTest, TargetBeyondTheBracketShowsTheMessageWhileWaitingThenHides) {
  // Hotter than the 10000 K the solve brackets.
  const InBandValue kelvin =
      InBandRadianceTemperature(20000, 0, 1, BandModel(Rectangular), WL, &Recorder);
  ASSERT_EQ(Recorder.Messages.size(), 1u);
  EXPECT_EQ(Recorder.Messages[0],
            "Root must be bracketed\rFunction has the same sign at the interval bounds");
  EXPECT_TRUE(Recorder.MessageWhileWaiting);
  EXPECT_FALSE(Recorder.WaitVisible);
  EXPECT_EQ(kelvin.Value, 10000);  // the end of the bracket nearer the target
  EXPECT_FALSE(kelvin.Accurate);
}

TEST_F(InBandTest, GaussianBandSpansItsMillionthPoints) {
  EXPECT_NEAR(GaussBandFactor, 5.2565217697569319786L, 1e-18L);
  const GaussianResponsivity gauss(10, 2);
  const SpectralBand band = InBandLimits(gauss);
  // Limited in double precision.
  EXPECT_EQ(band.From, 5.5355214672568786582);
  EXPECT_EQ(band.To, 14.46447853274312223);
  EXPECT_NEAR(gauss.At(band.From), 1e-6L, 1e-17L);
  EXPECT_NEAR(gauss.At(band.To), 1e-6L, 1e-17L);
}

TEST_F(InBandTest, BandIsLimitedToOnePicoToOneTera) {
  struct Case {
    ResponsivityModel responsivity;
    Real limitedFrom, limitedTo;
  };
  const Case cases[] = {
      {RectangularResponsivity{-1, 3}, 1e-12L, 3},
      {RectangularResponsivity{0, 5e12L}, 1e-12L, 1e12L},
      {RectangularResponsivity{2, 7}, 2, 7},
      {RectangularResponsivity{7, 2}, 2, 7},  // reversed ends are put in order
      {GaussianResponsivity(1, 4), 1e-12L, 1 + GaussBandFactor * 4 / 2.3548200450309493820L},
      {GaussianResponsivity(1e12L, 1e11L), 1e12L - GaussBandFactor * 1e11L / 2.3548200450309493820L,
       1e12L},
  };
  for (const Case& item : cases) {
    const SpectralBand band = InBandLimits(item.responsivity);
    EXPECT_EQ(band.From, static_cast<double>(item.limitedFrom)) << (double)item.limitedFrom;
    EXPECT_EQ(band.To, static_cast<double>(item.limitedTo)) << (double)item.limitedTo;
  }
  EXPECT_EQ(InBandLimits(UniformResponsivity{}).To, 0);
}

TEST_F(InBandTest, LowGaussianBandIsIntegratedFromOnePico) {
  const GaussianResponsivity gauss(2, 3);
  ASSERT_EQ(InBandLimits(gauss).From, 1e-12);
  const Real radiance = InBandRadiance(300, 0, 1, gauss, TSpectralScale::Wavenumber).Value;
  EXPECT_GT(radiance, 0);
  EXPECT_TRUE(std::isfinite(radiance));
}

// Every input is an argument and the integrator keeps its state on the stack: two threads
// solving different scenes at once get the values each gets alone.
TEST_F(InBandTest, TwoThreadsAtOnceGetTheValuesOfOne) {
  const auto solve = [](Real ts) {
    return InBandRadianceTemperature(ts, 300, 0.9L, GaussianResponsivity(10, 2), WL).Value;
  };
  const Real alone[2] = {solve(1000), solve(450)};
  Real together[2] = {0, 0};
  std::thread other([&] {
    for (int i = 0; i < 20; ++i) together[1] = solve(450);
  });
  for (int i = 0; i < 20; ++i) together[0] = solve(1000);
  other.join();
  EXPECT_EQ(together[0], alone[0]);
  EXPECT_EQ(together[1], alone[1]);
}

}  // namespace
}  // namespace lumivar
