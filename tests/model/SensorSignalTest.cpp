// The sensor's in-band radiances: the grey scene's quadrature and the whole scene's agree on
// the radiance, its derivative by the source's temperature and the surround, per watt and per
// photon; the derivative is the slope of the radiance; a flat detector collects the whole
// spectrum; the camera's throughput.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/SensorSignal.h"

namespace lumivar {
namespace {

constexpr auto WL = TSpectralScale::Wavelength;

Scene GreyScene(Real sourceK) {
  Scene scene;
  scene.SourceK = sourceK;
  scene.BackgroundK = 295;
  scene.Emissivity.Grey = 0.8L;
  return scene;
}

// The same scene with its emissivity given as a flat curve: the whole scene's quadrature.
Scene WithFlatCurve(Scene scene) {
  auto flat = std::make_shared<TabulatedCurve>();
  flat->X = {1, 30};
  flat->R = {0.8, 0.8};
  flat->Outside = CurveOutside::HeldEnds;
  scene.Emissivity.Curve = flat;
  return scene;
}

void ExpectRelative(Real actual, Real expected, Real tolerance, const char* what) {
  EXPECT_NEAR(static_cast<double>(actual / expected), 1.0, static_cast<double>(tolerance))
      << what << ": " << static_cast<double>(actual) << " against "
      << static_cast<double>(expected);
}

TEST(SensorSignalTest, GreyAndSceneQuadraturesAgree) {
  struct Case {
    const char* name;
    ResponsivityModel band;
    TResponsivityBasis basis;
    Real sourceK;
  };
  const Case cases[] = {
      {"8-14 um per watt, 300 K", RectangularResponsivity{8, 14}, TResponsivityBasis::Energy, 300},
      {"3-5 um per photon, 500 K", RectangularResponsivity{3, 5}, TResponsivityBasis::Photon, 500},
      {"Gaussian 4 um per photon, 250 K", GaussianResponsivity(4, 1), TResponsivityBasis::Photon,
       250},
      {"Gaussian 10 um per watt, 1500 K", GaussianResponsivity(10, 3), TResponsivityBasis::Energy,
       1500},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    const Scene grey = GreyScene(item.sourceK);
    const Scene scene = WithFlatCurve(grey);
    const SpectralBand band = SensorBand(item.band, WL);
    SensorQuadrature greyQuadrature(grey, item.band, band, WL, item.basis);
    SensorQuadrature sceneQuadrature(scene, item.band, band, WL, item.basis);
    const SensorRadiances a = greyQuadrature.At(item.sourceK, true);
    const SensorRadiances b = sceneQuadrature.At(item.sourceK, true);
    EXPECT_TRUE(a.Accurate);
    EXPECT_TRUE(b.Accurate);
    ExpectRelative(a.Scene, b.Scene, 1e-12L, "radiance");
    ExpectRelative(a.BySourceK, b.BySourceK, 1e-12L, "derivative");
    ExpectRelative(a.Surround, b.Surround, 1e-12L, "surround");
  }
}

// The derivative taken under the integral is the slope of the radiance against the source's
// temperature (a central difference, good to about 1e-8 here), for both quadratures.
TEST(SensorSignalTest, DerivativeIsTheSlopeOfTheRadiance) {
  const ResponsivityModel band = RectangularResponsivity{8, 12};
  const SpectralBand limits = SensorBand(band, WL);
  for (const Scene& scene : {GreyScene(320), WithFlatCurve(GreyScene(320))}) {
    SensorQuadrature quadrature(scene, band, limits, WL, TResponsivityBasis::Energy);
    constexpr Real Step = 1e-3L;
    const Real slope =
        (quadrature.At(320 + Step, false).Scene - quadrature.At(320 - Step, false).Scene) /
        (2 * Step);
    ExpectRelative(quadrature.At(320, false).BySourceK, slope, 1e-8L, "slope");
  }
}

// A flat detector (the uniform responsivity) collects the whole spectrum: σ·T⁴/π of the
// black body, as the scene's totals give it, in every spectral variable.
TEST(SensorSignalTest, UniformResponsivityCollectsTheWholeSpectrum) {
  const ResponsivityModel flat = UniformResponsivity{};
  const Scene scene = GreyScene(400);
  const auto black = [](Real t) { return StefanBoltzmann * FourthPower(t) / Pi; };
  for (const TSpectralScale scale :
       {TSpectralScale::Wavelength, TSpectralScale::Wavenumber, TSpectralScale::Frequency}) {
    SCOPED_TRACE(static_cast<int>(scale));
    SensorQuadrature quadrature(scene, flat, SensorBand(flat, scale), scale,
                                TResponsivityBasis::Energy);
    const SensorRadiances radiances = quadrature.At(400, true);
    EXPECT_TRUE(radiances.Accurate);
    ExpectRelative(radiances.Scene, 0.8L * black(400) + 0.2L * black(295), 1e-11L, "radiance");
    ExpectRelative(radiances.BySourceK, 0.8L * 4 * black(400) / 400, 1e-11L, "derivative");
    ExpectRelative(radiances.Surround, black(295), 1e-11L, "surround");
  }
}

TEST(SensorSignalTest, CameraThroughputFollowsTheFNumber) {
  SensorModel camera;
  camera.DetectorSide = 20e-6L;
  camera.GreyTransmittance = 0.5L;
  for (const Real n : {0.5L, 1.0L, 1.4L, 2.8L}) {
    camera.FNumber = n;
    ExpectRelative(SensorThroughput(camera), 0.5L * Pi * 4e-10L / (1 + 4 * n * n), 1e-18L,
                   "throughput");
  }
}

}  // namespace
}  // namespace lumivar
