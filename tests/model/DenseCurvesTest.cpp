// A densely measured detector curve (the largest a file may hold): the scene's quadrature takes
// runs of its pieces as panels, and leaves its layout on the thread for the next quadrature of
// the same curves. Both must give the values of the curve's own quadrature, whatever the grey
// values and temperatures of the scenes before.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/CurveQuadrature.h"
#include "model/ObjectTemperature.h"
#include "model/SceneInBand.h"

namespace lumivar {
namespace {

constexpr TSpectralScale Scales[] = {TSpectralScale::Wavelength, TSpectralScale::Wavenumber,
                                     TSpectralScale::Frequency};

// 99 999 samples of a camera from 2 to 20 µm, in the variable of `scale` (linear in it).
std::shared_ptr<const TabulatedCurve> DenseCamera(TSpectralScale scale) {
  auto curve = std::make_shared<TabulatedCurve>();
  constexpr int Samples = 99999;
  const SpectralBand wide = scale == TSpectralScale::Wavelength   ? SpectralBand{2, 20}
                            : scale == TSpectralScale::Wavenumber ? SpectralBand{500, 5000}
                                                                  : SpectralBand{15, 150};
  for (int i = 0; i < Samples; ++i) {
    const double x = static_cast<double>(wide.From + (wide.To - wide.From) * i / (Samples - 1));
    const double u = 2 * (i / double(Samples - 1)) - 1;
    curve->X.push_back(x);
    // Smooth, with a ripple every few hundred samples as a measured curve has.
    curve->R.push_back(std::exp(-4 * u * u) * (0.9 + 0.1 * std::sin(0.03 * i)));
  }
  return curve;
}

// A transmittance of 0.8 given as a curve, so the scene goes through the scene's quadrature;
// one curve for all the scenes, so that each quadrature finds the layout of the one before.
std::shared_ptr<const TabulatedCurve> FlatTransmittance() {
  static const auto flat = std::make_shared<const TabulatedCurve>(
      TabulatedCurve{{0.001, 1e6}, {0.8, 0.8}, CurveInterpolation::Linear, CurveOutside::HeldEnds});
  return flat;
}

Scene GreyishScene(Real ts, Real emissivity) {
  Scene scene;
  scene.SourceK = ts;
  scene.BackgroundK = 0;
  scene.Emissivity.Grey = emissivity;
  scene.PathTransmittance.Curve = FlatTransmittance();
  return scene;
}

TEST(DenseCurvesTest, PanelsGiveTheCurvesOwnQuadrature) {
  for (const TSpectralScale scale : Scales) {
    const TabulatedResponsivity camera{DenseCamera(scale)};
    const ResponsivityModel detector = camera;
    const SpectralBand band = camera.Band();
    for (const TResponsivityBasis basis :
         {TResponsivityBasis::Energy, TResponsivityBasis::Photon}) {
      CurveQuadrature own(*camera.Curve, band, scale, basis);
      const TQuantity quantity =
          basis == TResponsivityBasis::Photon ? TQuantity::Photon : TQuantity::Energy;
      // Colder, warmer and back: the later quadratures take the layout the earlier ones left.
      for (const Real t : {300.0L, 30.0L, 3000.0L, 300.0L}) {
        for (const Real emissivity : {0.5L, 0.95L}) {
          SCOPED_TRACE(testing::Message() << "scale " << int(scale) << " basis " << int(basis)
                                          << " T " << double(t) << " ε " << double(emissivity));
          const InBandValue scene =
              SceneInBandRadiance(GreyishScene(t, emissivity), detector, band, scale, quantity);
          const Integral black = own.Black(t);
          EXPECT_NEAR(static_cast<double>(scene.Value / (0.8L * emissivity * black.Value)), 1,
                      1e-12);
          EXPECT_TRUE(scene.Accurate);
        }
      }
    }
  }
}

// The object temperature through the dense curve reads back the scene, whatever grey
// emissivity the solves before it assumed.
TEST(DenseCurvesTest, ObjectTemperatureReadsBackTheScene) {
  for (const TSpectralScale scale : Scales) {
    const TabulatedResponsivity camera{DenseCamera(scale)};
    for (const Real emissivity : {0.3L, 0.95L, 0.6L}) {
      SCOPED_TRACE(testing::Message() << "scale " << int(scale) << " ε " << double(emissivity));
      ObjectMeasurement measurement;
      measurement.Seen = GreyishScene(0, emissivity);
      measurement.Responsivity = camera;
      measurement.Band = camera.Band();
      measurement.Scale = scale;
      CurveQuadrature own(*camera.Curve, camera.Band(), scale);
      const Real signal = 0.8L * emissivity * own.Black(350).Value;
      measurement.Shown = {TReadingKind::Radiance, signal};
      const ObjectTemperatureResult read = SolveObjectTemperature(measurement);
      ASSERT_EQ(read.Status, TObjectTemperatureStatus::Solved);
      EXPECT_NEAR(static_cast<double>(read.Kelvin), 350, 1e-9);
      EXPECT_TRUE(read.Accurate);
    }
  }
}

}  // namespace
}  // namespace lumivar
