// The scene at the detector: the measurement equation in every spectral variable, in energy and
// photons, over a band and over the whole spectrum. Reference values from
// tests/model/scene_references.py (mpmath, 30 digits).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/Common.h"
#include "model/Scene.h"
#include "model/SceneCurves.h"
#include "model/SceneInBand.h"
#include "model/ScenePieces.h"

namespace lumivar {
namespace {

constexpr auto WL = TSpectralScale::Wavelength;
constexpr TSpectralScale Scales[] = {TSpectralScale::Wavelength, TSpectralScale::Wavenumber,
                                     TSpectralScale::Frequency};

Scene GreyScene(Real ts, Real tb, Real emissivity) {
  Scene scene;
  scene.SourceK = ts;
  scene.BackgroundK = tb;
  scene.Emissivity.Grey = emissivity;
  return scene;
}

void ExpectRelative(Real actual, Real expected, Real tolerance, const char* what) {
  EXPECT_NEAR(static_cast<double>(actual / expected), 1.0, static_cast<double>(tolerance)) << what;
}

// The grey source without a path is the grey formulas, bit for bit, in every output.
TEST(SceneTest, DefaultSceneIsTheGreyFormulasBitForBit) {
  const Scene scene = GreyScene(500, 300, 0.7L);
  const ResponsivityModel bands[] = {RectangularResponsivity{8, 14}, GaussianResponsivity(10, 2)};
  const Real points[][3] = {{3, 10, 40}, {300, 1000, 3000}, {10, 30, 100}};
  for (const TSpectralScale scale : Scales) {
    for (const Real x : points[static_cast<int>(scale)]) {
      const Real grey =
          0.7L * SpectralRadiance(scale, x, 500) + (1 - 0.7L) * SpectralRadiance(scale, x, 300);
      EXPECT_EQ(SceneSpectralRadiance(scene, scale, x), grey);
      EXPECT_EQ(SceneRadianceTemperatureAt(scene, scale, x),
                RadianceTemperatureAt(scale, x, 500, 300, 0.7L));
    }
  }
  EXPECT_EQ(SceneExitance(scene, WL),
            StefanBoltzmann * (0.7L * FourthPower(500) + (1 - 0.7L) * FourthPower(300)));
  for (const ResponsivityModel& band : bands) {
    const SpectralBand limits = InBandLimits(band);
    EXPECT_EQ(SceneInBandRadiance(scene, band, limits, WL, TQuantity::Energy).Value,
              InBandRadiance(500, 300, 0.7L, band, limits, WL).Value);
    EXPECT_EQ(
        SceneInBandRadianceTemperature(scene, band, limits, WL, TResponsivityBasis::Energy).Value,
        InBandRadianceTemperature(500, 300, 0.7L, band, limits, WL).Value);
  }
}

TEST(SceneTest, GreyPathInEverySpectralVariable) {
  Scene scene = GreyScene(500, 300, 0.7L);
  scene.PathTransmittance.Grey = 0.6L;
  scene.PathK = 280;
  struct Case {
    TSpectralScale scale;
    Real x, radiance, photons;
  };
  const Case cases[] = {
      {TSpectralScale::Wavelength, 10, 34425880.55283294264977L, 1.73303926767544221141e+27L},
      {TSpectralScale::Wavenumber, 1000, 0.3442588369757486461412L, 17330394259854447429.47L},
      {TSpectralScale::Frequency, 30, 1.148072958685041758075e-11L, 577553581.9783367493008L},
  };
  for (const Case& item : cases) {
    ExpectRelative(SceneSpectralRadiance(scene, item.scale, item.x), item.radiance, 1e-15L,
                   "radiance");
    ExpectRelative(SceneSpectralQuantity(scene, item.scale, TQuantity::Photon, item.x),
                   item.photons, 1e-15L, "photons");
    // The point's radiance temperature is the black body of the same radiance.
    const Real t = SceneRadianceTemperatureAt(scene, item.scale, item.x);
    ExpectRelative(SpectralRadiance(item.scale, item.x, t), item.radiance, 1e-14L, "inverse");
  }
}

TEST(SceneTest, PhotonRadianceAndPeak) {
  ExpectRelative(BlackBodyPhotonRadiance(300), 1.306744531588657065913e+22L, 1e-15L, "N(300 K)");
  ExpectRelative(PhotonPeakPosition(TSpectralScale::Wavelength, 1000), 3.669698586456855082824L,
                 1e-17L, "peak WL");
  ExpectRelative(PhotonPeakPosition(TSpectralScale::Wavenumber, 1000), 1107.625641697933470701L,
                 1e-17L, "peak WN");
  ExpectRelative(PhotonPeakPosition(TSpectralScale::Frequency, 1000), 33.20578136684507686838L,
                 1e-17L, "peak FR");
  // At the peak the photon curve is flat.
  for (const TSpectralScale scale : Scales) {
    const Real x = PhotonPeakPosition(scale, 1000);
    const Real peak = PhotonPeakRadiance(scale, 1000, 1);
    for (const Real offset : {0.99L, 1.01L})
      EXPECT_LT(SpectralRadiance(scale, x * offset, 1000) / PhotonEnergy(scale, x * offset), peak);
  }
  // A grey scene's photon radiance weighs its black bodies as its radiance does.
  Scene scene = GreyScene(400, 300, 0.25L);
  ExpectRelative(ScenePhotonRadiance(scene, WL),
                 0.25L * BlackBodyPhotonRadiance(400) + 0.75L * BlackBodyPhotonRadiance(300),
                 1e-18L, "grey photons");
}

TEST(SceneTest, BoseSharesAcrossTheSeriesSwitch) {
  for (const int n : {2, 3}) {
    for (const Real z : {0.01L, 0.5L, 0.999999L, 1.0L, 1.000001L, 3.0L, 30.0L}) {
      EXPECT_NEAR(static_cast<double>(BoseShareAbove(n, z) + BoseShareBelow(n, z)), 1.0, 1e-18);
    }
    // Both series meet at the switch.
    EXPECT_NEAR(static_cast<double>(BoseShareBelow(n, 0.9999999999L)),
                static_cast<double>(BoseShareBelow(n, 1.0000000001L)), 1e-10);
  }
}

// Curves hold their end values outside their samples; the whole spectrum is integrated
// between the merged samples and in closed form beyond them.
TEST(SceneTest, WholeSpectrumThroughCurves) {
  Scene scene = GreyScene(400, 300, 0);
  scene.Emissivity = PaintEmissivity();
  scene.PathTransmittance = AirTransmittance();
  scene.PathK = 280;
  ExpectRelative(SceneFourthPower(scene, WL), 14498077129.06857496133L, 1e-10L, "T⁴");
  // The shares are of the radiation constants' own black body, the photon radiance of a black
  // body is formed from h, c and k: the two differ by the rounding of the constants.
  ExpectRelative(ScenePhotonRadiance(scene, WL), 1.869881802234913580261e+22L, 2e-7L, "photons");
  EXPECT_EQ(scene.Emissivity.At(1), 0.2);
  EXPECT_EQ(scene.Emissivity.At(100), 0.5);
}

TEST(SceneTest, InBandThroughCurvesInBothBases) {
  Scene scene = GreyScene(310, 293.15L, 0);
  scene.Emissivity = PaintEmissivity();
  scene.PathTransmittance = AirTransmittance();
  scene.PathK = 288;
  const ResponsivityModel camera = RectangularResponsivity{8, 14};
  const SpectralBand band = InBandLimits(camera);
  const InBandValue energy = SceneInBandRadiance(scene, camera, band, WL, TQuantity::Energy);
  const InBandValue photons = SceneInBandRadiance(scene, camera, band, WL, TQuantity::Photon);
  ExpectRelative(energy.Value, 58.37834239811522828538L, 1e-12L, "energy");
  ExpectRelative(photons.Value, 3184676193532247065585.0L, 1e-12L, "photons");
  const InBandValue tEnergy =
      SceneInBandRadianceTemperature(scene, camera, band, WL, TResponsivityBasis::Energy);
  const InBandValue tPhoton =
      SceneInBandRadianceTemperature(scene, camera, band, WL, TResponsivityBasis::Photon);
  EXPECT_NEAR(static_cast<double>(tEnergy.Value), 304.037046510253614146, 1e-9);
  EXPECT_NEAR(static_cast<double>(tPhoton.Value), 303.8569992320526906018, 1e-9);
  EXPECT_TRUE(tEnergy.Accurate && tPhoton.Accurate);
}

// A scene behind a grey path through every kind of detector, per photon in every variable, a
// whole 8–14 µm band at 590 K (where the 2-point rule's error passes 0), and below the double
// range per watt and per photon: its signal, and the black body giving it.
TEST(SceneTest, SolvesTheSceneSignalInEveryVariable) {
  const auto curve = TabulatedResponsivity{Samples({7.5, 9, 11, 12, 14}, {0.2, 1, 0.8, 0.9, 0.1})};
  constexpr auto WN = TSpectralScale::Wavenumber;
  constexpr auto FR = TSpectralScale::Frequency;
  constexpr auto Photon = TResponsivityBasis::Photon;
  constexpr auto Energy = TResponsivityBasis::Energy;
  const struct Case {
    TSpectralScale scale;
    ResponsivityModel detector;
    TResponsivityBasis basis;
    Real ts, tb, emissivity, transmittance, tp;
    Real signal, kelvin;
  } cases[] = {
      {WL, RectangularResponsivity{3, 5}, Photon, 600, 300, 0.5L, 0.8L, 250,
       4.5255158084032341414e+21L, 518.73597701180055507L},
      {WL, GaussianResponsivity(4, 1), Photon, 600, 300, 0.5L, 0.8L, 250,
       2.4487757235771222184e+21L, 519.69352674788363396L},
      {WN, RectangularResponsivity{2000, 3300}, Photon, 600, 300, 0.5L, 0.8L, 250,
       4.4945766221768036886e+21L, 518.58542330585877311L},
      {WN, GaussianResponsivity(2500, 600), Photon, 600, 300, 0.5L, 0.8L, 250,
       2.5777658086972801571e+21L, 517.67946695546324151L},
      {FR, RectangularResponsivity{60, 100}, Photon, 600, 300, 0.5L, 0.8L, 250,
       4.5164368898936334187e+21L, 518.77759068492402227L},
      {FR, GaussianResponsivity(75, 20), Photon, 600, 300, 0.5L, 0.8L, 250,
       2.9059769139215964211e+21L, 516.99550687408216228L},
      {WL, curve, Photon, 400, 300, 0.6L, 0.7L, 280, 4.1845240184304996172e+21L,
       346.10978142724339664L},
      {WL, RectangularResponsivity{8, 14}, Energy, 590, 300, 0.9L, 0.8L, 280,
       437.01709358458003086L, 529.47151104132711035L},
      {WL, RectangularResponsivity{8, 14}, Energy, 1.2L, 1, 0.5L, 0.8L, 0.9L,
       1.684697956199844127e-372L, 1.1987189717870891554L},
      {WL, RectangularResponsivity{8, 14}, Photon, 1.2L, 1, 0.5L, 0.8L, 0.9L,
       1.1859474211412160257e-352L, 1.1987189700401769363L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.kelvin));
    Scene scene = GreyScene(c.ts, c.tb, c.emissivity);
    scene.PathTransmittance.Grey = c.transmittance;
    scene.PathK = c.tp;
    const SpectralBand band = InBandLimits(c.detector);
    const TQuantity quantity = c.basis == Photon ? TQuantity::Photon : TQuantity::Energy;
    const InBandValue signal = SceneInBandRadiance(scene, c.detector, band, c.scale, quantity);
    ExpectRelative(signal.Value, c.signal, 1e-12L, "signal");
    const InBandValue t = SceneInBandRadianceTemperature(scene, c.detector, band, c.scale, c.basis);
    ExpectRelative(t.Value, c.kelvin, 1e-12L, "temperature");
    EXPECT_TRUE(signal.Accurate && t.Accurate);
  }
}

// The detectors of the tests: a band, a Gaussian and a measured curve.
std::vector<ResponsivityModel> Detectors() {
  return {RectangularResponsivity{3, 5}, GaussianResponsivity(10, 4),
          TabulatedResponsivity{Samples({7.5, 9, 11, 12, 14}, {0.2, 1, 0.8, 0.9, 0.1})}};
}

// A black body seen through τ = 1 reads back its own temperature in both bases.
TEST(SceneTest, BlackBodyThroughAClearPathReadsItsTemperature) {
  Scene scene = GreyScene(450, 300, 1);
  scene.PathTransmittance = {0, Samples({1, 20}, {1, 1})};
  scene.PathK = 250;
  for (const ResponsivityModel& detector : Detectors()) {
    for (const TResponsivityBasis basis :
         {TResponsivityBasis::Energy, TResponsivityBasis::Photon}) {
      const InBandValue t =
          SceneInBandRadianceTemperature(scene, detector, InBandLimits(detector), WL, basis);
      EXPECT_NEAR(static_cast<double>(t.Value), 450, 1e-8) << detector.index();
      EXPECT_TRUE(t.Accurate);
    }
  }
}

// Kirchhoff: a surface at the background's temperature reads that temperature whatever its
// emissivity, with and without a path at the same temperature.
TEST(SceneTest, KirchhoffSurfaceReadsTheBackgroundTemperature) {
  for (const bool path : {false, true}) {
    Scene scene = GreyScene(300, 300, 0);
    scene.Emissivity = PaintEmissivity();
    if (path) {
      scene.PathTransmittance = AirTransmittance();
      scene.PathK = 300;
    }
    for (const Real x : {2.0L, 9.5L, 30.0L})
      EXPECT_NEAR(static_cast<double>(SceneRadianceTemperatureAt(scene, WL, x)), 300, 1e-12);
    EXPECT_NEAR(static_cast<double>(SceneRadiationTemperature(scene, WL)), 300, 1e-7);
    for (const ResponsivityModel& detector : Detectors()) {
      for (const TResponsivityBasis basis :
           {TResponsivityBasis::Energy, TResponsivityBasis::Photon}) {
        const InBandValue t =
            SceneInBandRadianceTemperature(scene, detector, InBandLimits(detector), WL, basis);
        // The adaptive integrator's error, some 1e-9 of the signal, shifts the root by as
        // much as 1e-7 K: far below the printed millikelvin.
        EXPECT_NEAR(static_cast<double>(t.Value), 300, 1e-6) << path << detector.index();
      }
    }
  }
}

}  // namespace
}  // namespace lumivar
