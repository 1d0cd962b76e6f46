// In-band radiance, in-band radiance temperature, the band rule and the wait indicator.
#include <cmath>
#include <iterator>

#include "model/Common.h"
#include "tests/model/RecorderLink.h"

namespace lumivar {
namespace {

constexpr auto Rectangular = TResponsivityKind::Rectangular;
constexpr auto Gaussian = TResponsivityKind::Gaussian;

class InBandTest : public ModelTest {
 protected:
  // A band responsivity in the wavelength variable, as the calculations set it up.
  void Scene(TResponsivityKind kind, Real ts, Real tbg, Real emissivity) {
    Link.Spectral = TSpectralScale::Wavelength;
    Link.Responsivity = kind;
    CalcState.PlanckFunc = SpectralRadianceWL;
    CalcState.TSourceK = ts;
    CalcState.TBackgroundK = tbg;
    CalcState.Emissivity = emissivity;
    if (kind == Rectangular) {
      CalcState.RespFunc = ResponsivityRect;
      CalcState.BandFrom = 8;
      CalcState.BandTo = 14;
    } else {
      CalcState.RespFunc = ResponsivityGauss;
      CalcState.GaussMean = 10;
      CalcState.GaussFWHM = 2;
      ResponsivityGauss(10);  // as at the table points: sets GaussSigma
      ApplyBandLimits(true);
    }
  }

  // The rectangular band [from, to], or the Gaussian (mean, fwhm) placed and limited as the
  // calculations do, in the spectral variable already chosen.
  void Band(TResponsivityKind kind, Real from, Real to, Real mean, Real fwhm) {
    Link.Responsivity = kind;
    if (kind == Rectangular) {
      CalcState.RespFunc = ResponsivityRect;
      CalcState.BandFrom = from;
      CalcState.BandTo = to;
    } else {
      CalcState.RespFunc = ResponsivityGauss;
      CalcState.GaussMean = mean;
      CalcState.GaussFWHM = fwhm;
      ResponsivityGauss(mean);
      ApplyBandLimits(true);
    }
  }
};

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
    Scene(item.kind, item.ts, item.tbg, item.emissivity);
    EXPECT_LT(RelativeError(InBandRadiance(), item.radiance), 1e-12L) << (double)item.ts;
    EXPECT_EQ(CalcState.PlanckT, item.tbg);  // left at the background
    Real kelvin = -1;
    InBandRadianceTemperature(kelvin);
    // Brent stops once the bracket is within 2e-9 of the root, relative.
    EXPECT_LT(RelativeError(kelvin, item.kelvin), 4e-9L) << (double)item.ts;
    EXPECT_LT(RelativeError(CalcState.TargetInBand, item.radiance), 1e-12L) << (double)item.ts;
  }
  EXPECT_EQ(Link.WaitShown, 2 * static_cast<int>(std::size(cases)));
  EXPECT_TRUE(Link.Messages.empty());
}

TEST_F(InBandTest, TemperatureIsInTheCurrentScale) {
  Scene(Rectangular, 400, 300, 0.5L);
  Link.Temperature = TTemperatureScale::Celsius;
  Real shown = 0;
  InBandRadianceTemperature(shown);
  EXPECT_NEAR(shown, 357.58268018253305618L - 273.15L, 2e-6L);
  Link.Temperature = TTemperatureScale::Fahrenheit;
  InBandRadianceTemperature(shown);
  EXPECT_NEAR(shown, 357.58268018253305618L * 1.8L - 459.67L, 4e-6L);
}

// A black body seen through any band, in any spectral variable, has its own temperature as
// in-band radiance temperature.
TEST_F(InBandTest, BlackBodyReturnsItsTemperature) {
  struct Variable {
    TSpectralScale scale;
    SpectralFunction planck;
    Real from, to, mean, fwhm;  // 8–14 µm band and a Gaussian around 10 µm in this variable
  };
  const Variable variables[] = {
      {TSpectralScale::Wavelength, SpectralRadianceWL, 8, 14, 10, 2},
      {TSpectralScale::Wavenumber, SpectralRadianceWN, 1e4L / 14, 1e4L / 8, 1000, 200},
      {TSpectralScale::Frequency, SpectralRadianceFR, 21.413747, 37.474057, 29.979, 6},
  };
  CalcState.Emissivity = 1;
  for (const Variable& variable : variables) {
    Link.Spectral = variable.scale;
    CalcState.PlanckFunc = variable.planck;
    for (TResponsivityKind kind : {Rectangular, Gaussian}) {
      for (Real t : {77.0L, 300.0L, 1500.0L, 9000.0L}) {
        CalcState.TSourceK = t;
        CalcState.TBackgroundK = t / 3;  // ignored, as the source is black
        Band(kind, variable.from, variable.to, variable.mean, variable.fwhm);
        Real found = 0;
        InBandRadianceTemperature(found);
        EXPECT_LT(RelativeError(found, t), 4e-9L) << static_cast<int>(variable.scale) << " kind "
                                                  << static_cast<int>(kind) << " T=" << (double)t;
      }
    }
  }
}

// The same band described in each spectral variable collects the same radiance; only the
// rounded wavelength constants (2.8e-8 apart from h·c/k) set the two results apart.
TEST_F(InBandTest, RadianceDoesNotDependOnTheVariableThatDescribesTheBand) {
  Scene(Rectangular, 500, 250, 0.7L);
  const Real wavelength = InBandRadiance();
  Link.Spectral = TSpectralScale::Wavenumber;
  CalcState.PlanckFunc = SpectralRadianceWN;
  CalcState.BandFrom = 1e4L / 14;
  CalcState.BandTo = 1e4L / 8;
  const Real wavenumber = InBandRadiance();
  Link.Spectral = TSpectralScale::Frequency;
  CalcState.PlanckFunc = SpectralRadianceFR;
  CalcState.BandFrom = LightC / 14e-6L / 1e12L;
  CalcState.BandTo = LightC / 8e-6L / 1e12L;
  const Real frequency = InBandRadiance();
  EXPECT_LT(RelativeError(wavenumber, wavelength), 2e-7L);
  EXPECT_LT(RelativeError(frequency, wavenumber), 1e-13L);
}

// Bands deep in the Wien tail, in each spectral variable: the integrand lies far below the
// double range (down to about 1e-4890), and still the radiance keeps its digits and the
// temperature solve finds the source's radiance temperature rather than 0 K.
TEST_F(InBandTest, WeakSignalsKeepTheirDigits) {
  struct Case {
    TSpectralScale scale;
    SpectralFunction planck;
    Real from, to, ts, tbg, emissivity;
    Real radiance;  // W·m⁻²·sr⁻¹, 40-digit quadrature
    Real kelvin;    // root of the black-body in-band radiance
  };
  const Case cases[] = {
      {TSpectralScale::Wavelength, SpectralRadianceWL, 0.495L, 0.505L, 10, 0, 1,
       3.0030809996829639065e-1232L, 10},
      {TSpectralScale::Wavelength, SpectralRadianceWL, 0.3L, 0.4L, 40, 35, 0.6L,
       9.1376406525595397469e-385L, 39.977315501859768423L},
      {TSpectralScale::Wavenumber, SpectralRadianceWN, 25000, 33333.333333333333333L, 40, 35, 0.6L,
       9.1378683873459481982e-385L, 39.977315501232812201L},
      {TSpectralScale::Frequency, SpectralRadianceFR, 749.4811L, 999.30819333333333333L, 40, 35,
       0.6L, 9.1383601229452600929e-385L, 39.977315499873093687L},
      {TSpectralScale::Frequency, SpectralRadianceFR, 750, 780, 3.2L, 0, 1,
       3.8132042409695638478e-4880L, 3.2L},
  };
  Link.Responsivity = Rectangular;
  CalcState.RespFunc = ResponsivityRect;
  for (const Case& item : cases) {
    Link.Spectral = item.scale;
    CalcState.PlanckFunc = item.planck;
    CalcState.BandFrom = item.from;
    CalcState.BandTo = item.to;
    CalcState.TSourceK = item.ts;
    CalcState.TBackgroundK = item.tbg;
    CalcState.Emissivity = item.emissivity;
    EXPECT_LT(RelativeError(InBandRadiance(), item.radiance), 1e-12L) << (double)item.from;
    Real kelvin = 0;
    InBandRadianceTemperature(kelvin);
    EXPECT_LT(RelativeError(kelvin, item.kelvin), 4e-9L) << (double)item.from;
  }
  EXPECT_TRUE(Link.Messages.empty());
}

// The black-body round trip from the coldest sources up to the top of the bracket, for three
// bands described in each spectral variable, rectangular and Gaussian: down to 1 K, or for the
// visible band to 3.4 K, where its in-band radiance is still within the extended range.
TEST_F(InBandTest, ColdBlackBodyReturnsItsTemperature) {
  struct Spectrum {
    TSpectralScale scale;
    SpectralFunction planck;
    Real from, to;  // the rectangular band; the Gaussian is centred on it with FWHM = its width
    Real coldest;
  };
  constexpr auto WL = TSpectralScale::Wavelength;
  constexpr auto WN = TSpectralScale::Wavenumber;
  constexpr auto FR = TSpectralScale::Frequency;
  const Spectrum bands[] = {
      {WL, SpectralRadianceWL, 8, 14, 1},
      {WL, SpectralRadianceWL, 3, 5, 1},
      {WL, SpectralRadianceWL, 0.38434931L, 0.39972328L, 3.4L},
      {WN, SpectralRadianceWN, 714.28571L, 1250, 1},
      {WN, SpectralRadianceWN, 2000, 3333.3333L, 1},
      {WN, SpectralRadianceWN, 25017.307L, 26017.999L, 3.4L},
      {FR, SpectralRadianceFR, 21.413747L, 37.474057L, 1},
      {FR, SpectralRadianceFR, 59.958492L, 99.930819L, 1},
      {FR, SpectralRadianceFR, 750, 780, 3.4L},
  };
  const Real temperatures[] = {1, 1.2L, 1.5L, 2, 3, 3.4L, 5, 10, 30, 100, 300, 1000, 3000, 10000};
  CalcState.Emissivity = 1;
  for (const Spectrum& band : bands) {
    Link.Spectral = band.scale;
    CalcState.PlanckFunc = band.planck;
    for (TResponsivityKind kind : {Rectangular, Gaussian}) {
      for (Real t : temperatures) {
        if (t < band.coldest) continue;
        CalcState.TSourceK = t;
        CalcState.TBackgroundK = 0;
        Band(kind, band.from, band.to, (band.from + band.to) / 2, band.to - band.from);
        Real found = 0;
        InBandRadianceTemperature(found);
        EXPECT_LT(RelativeError(found, t), 4e-9L)
            << static_cast<int>(band.scale) << " band " << (double)band.from << " kind "
            << static_cast<int>(kind) << " T=" << (double)t;
      }
    }
  }
  EXPECT_TRUE(Link.Messages.empty());
}

TEST_F(InBandTest, UniformResponsivityHasNoInBandRadiance) {
  Link.Responsivity = TResponsivityKind::Uniform;
  CalcState.TSourceK = 300;
  // Unset function references: any integration would crash.
  EXPECT_EQ(InBandRadiance(), NoInBandValue);
  EXPECT_EQ(Link.WaitShown, 1);
  EXPECT_FALSE(Link.WaitVisible);
  EXPECT_EQ(CalcState.PlanckT, 300);
}

TEST_F(InBandTest, ZeroTargetIsZeroKelvin) {
  Scene(Rectangular, 300, 0, 0);  // a source that does not emit, before a background at 0 K
  Link.Temperature = TTemperatureScale::Celsius;
  Real shown = 1;
  InBandRadianceTemperature(shown);
  EXPECT_EQ(CalcState.TargetInBand, 0);
  EXPECT_EQ(shown, -273.15L);
  EXPECT_TRUE(Link.Messages.empty());
}

// Below about 3.1 K nothing of the visible band is left in the extended range: the source does
// radiate, so its in-band radiance temperature cannot be computed, and it is not 0 K.
TEST_F(InBandTest, RadianceBelowTheExtendedRangeHasNoTemperature) {
  Link.Spectral = TSpectralScale::Frequency;
  CalcState.PlanckFunc = SpectralRadianceFR;
  Band(Rectangular, 750, 780, 0, 0);
  CalcState.Emissivity = 1;
  for (Real t : {1.0L, 3.0L}) {
    CalcState.TSourceK = t;
    Real shown = 0;
    InBandRadianceTemperature(shown);
    EXPECT_EQ(CalcState.TargetInBand, 0) << (double)t;
    EXPECT_EQ(shown, InfiniteValue) << (double)t;
  }
  EXPECT_TRUE(Link.Messages.empty());
}

TEST_F(InBandTest, TargetBeyondTheBracketShowsTheMessageWhileWaitingThenHides) {
  Scene(Rectangular, 20000, 0, 1);  // hotter than the 10000 K the solve brackets
  Real shown = 0;
  InBandRadianceTemperature(shown);
  ASSERT_EQ(Link.Messages.size(), 1u);
  EXPECT_EQ(Link.Messages[0],
            "Root must be bracketed\rFunction has the same sign at the interval bounds");
  EXPECT_TRUE(Link.MessageWhileWaiting);
  EXPECT_FALSE(Link.WaitVisible);
  EXPECT_EQ(shown, 10000);  // the end of the bracket nearer the target
}

TEST_F(InBandTest, GaussianBandSpansItsMillionthPoints) {
  EXPECT_NEAR(GaussBandFactor, 5.2565217697569319786L, 1e-18L);
  CalcState.GaussMean = 10;
  CalcState.GaussFWHM = 2;
  ResponsivityGauss(10);
  ApplyBandLimits(true);
  // Limited in double precision.
  EXPECT_EQ(CalcState.BandFrom, 5.5355214672568786582);
  EXPECT_EQ(CalcState.BandTo, 14.46447853274312223);
  EXPECT_NEAR(ResponsivityGauss(CalcState.BandFrom), 1e-6L, 1e-17L);
  EXPECT_NEAR(ResponsivityGauss(CalcState.BandTo), 1e-6L, 1e-17L);
}

TEST_F(InBandTest, BandIsLimitedToOnePicoToOneTera) {
  struct Case {
    bool gaussian;
    Real mean, fwhm, from, to;
    Real limitedFrom, limitedTo;
  };
  const Case cases[] = {
      {false, 0, 0, -1, 3, 1e-12L, 3},
      {false, 0, 0, 0, 5e12L, 1e-12L, 1e12L},
      {false, 0, 0, 2, 7, 2, 7},
      {false, 0, 0, 7, 2, 2, 7},  // reversed ends are put in order
      {true, 1, 4, 0, 0, 1e-12L, 1 + GaussBandFactor * 4 / 2.3548200450309493820L},
      {true, 1e12L, 1e11L, 0, 0, 1e12L - GaussBandFactor * 1e11L / 2.3548200450309493820L, 1e12L},
  };
  for (const Case& item : cases) {
    CalcState.GaussMean = item.mean;
    CalcState.GaussFWHM = item.fwhm;
    CalcState.BandFrom = item.from;
    CalcState.BandTo = item.to;
    if (item.gaussian) ResponsivityGauss(item.mean);
    ApplyBandLimits(item.gaussian);
    EXPECT_EQ(CalcState.BandFrom, static_cast<double>(item.limitedFrom)) << (double)item.from;
    EXPECT_EQ(CalcState.BandTo, static_cast<double>(item.limitedTo)) << (double)item.to;
  }
}

TEST_F(InBandTest, LowGaussianBandIsIntegratedFromOnePico) {
  Link.Responsivity = Gaussian;
  Link.Spectral = TSpectralScale::Wavenumber;
  CalcState.PlanckFunc = SpectralRadianceWN;
  CalcState.RespFunc = ResponsivityGauss;
  CalcState.TSourceK = 300;
  CalcState.Emissivity = 1;
  CalcState.GaussMean = 2;
  CalcState.GaussFWHM = 3;
  ResponsivityGauss(2);
  ApplyBandLimits(true);
  ASSERT_EQ(CalcState.BandFrom, 1e-12);
  const Real radiance = InBandRadiance();
  EXPECT_GT(radiance, 0);
  EXPECT_TRUE(std::isfinite(radiance));
}

}  // namespace
}  // namespace lumivar
