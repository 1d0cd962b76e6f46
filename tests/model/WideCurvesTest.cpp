// Curves whose samples span many decades, reach 1e-10 µm or 1e300 µm (1e-296 1/cm), or are 0
// or 1 everywhere: one scene gives one total, one in-band value and one object temperature in
// every spectral variable, without a flag. Reference values from
// tests/model/wide_curve_references.py (mpmath, 30 digits).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "model/ObjectTemperature.h"
#include "model/Scene.h"
#include "model/SceneInBand.h"

namespace lumivar {
namespace {

constexpr TSpectralScale Scales[] = {TSpectralScale::Wavelength, TSpectralScale::Wavenumber,
                                     TSpectralScale::Frequency};
constexpr Real SourceK = 300;
constexpr Real BackgroundK = 250;

// A curve given in µm, seen in the variable of `scale` as a curve file is: each sample
// converted, the order reversed for wavenumbers and frequencies, linear in 1/x there.
std::shared_ptr<const TabulatedCurve> InScale(std::vector<double> micrometres,
                                              std::vector<double> values, TSpectralScale scale,
                                              CurveOutside outside) {
  auto curve = std::make_shared<TabulatedCurve>();
  curve->Outside = outside;
  curve->R = std::move(values);
  if (scale == TSpectralScale::Wavelength) {
    curve->X = std::move(micrometres);
    return curve;
  }
  const double numerator = scale == TSpectralScale::Wavenumber ? 10000 : 299.792458;
  curve->Interpolation = CurveInterpolation::Reciprocal;
  for (const double x : micrometres) curve->X.push_back(numerator / x);
  std::reverse(curve->X.begin(), curve->X.end());
  std::reverse(curve->R.begin(), curve->R.end());
  return curve;
}

// The radiation constants of each variable are rounded apart (c2 by some 3e-8), so the same
// physical scene differs by that much between variables; each is checked against its own.
struct Case {
  double first, last;  // µm
  double atFirst, atLast;
  Real fourthPower[3];  // of the scene, K⁴, by TSpectralScale
  Real inBand[3];       // through the camera, W/(m²·sr)
};
const Case Family[] = {
    {1e-4,
     20,
     0.2,
     0.9,
     {6580624759.745177509521L, 6580624722.358765573832L, 6580624722.358765621396L},
     {30.96954521691533731709L, 30.96954931890784242735L, 30.96954931890784601546L}},
    {1e-6,
     20,
     0.2,
     0.9,
     {6580630204.746639020965L, 6580630167.360412148024L, 6580630167.360412195589L},
     {30.96958634550973705209L, 30.96959044750704366384L, 30.96959044750704725196L}},
    {1e-10,
     1e10,
     0.2,
     0.9,
     {4745000004.241204167332L, 4745000004.241204049915L, 4745000004.241204049915L},
     {21.71776403849128348737L, 21.71776711466733201152L, 21.7177671146673342868L}},
    {1,
     1e300,
     0.2,
     0.9,
     {4745000000.0L, 4745000000.0L, 4745000000.0L},
     {21.71776401998763800563L, 21.71776709616368447814L, 21.71776709616368675342L}},
    {1,
     20,
     0,
     0,
     {3906250000.0L, 3906250000.0L, 3906250000.0L},
     {16.70045323972227656945L, 16.70045574566497634729L, 16.70045574566497802053L}},
    {1,
     20,
     1,
     1,
     {8100000000.0L, 8100000000.0L, 8100000000.0L},
     {41.78700714104908375035L, 41.78701249815851700152L, 41.78701249815852168496L}},
};

Scene SceneOf(const Case& c, TSpectralScale scale) {
  Scene scene;
  scene.SourceK = SourceK;
  scene.BackgroundK = BackgroundK;
  scene.Emissivity.Curve =
      InScale({c.first, c.last}, {c.atFirst, c.atLast}, scale, CurveOutside::HeldEnds);
  return scene;
}

TabulatedResponsivity Camera(TSpectralScale scale) {
  return {InScale({8, 9, 14}, {0.5, 1, 0.5}, scale, CurveOutside::Zero)};
}

// The scene read back: the object temperature from the reading that the scene itself gives.
ObjectTemperatureResult ReadBack(const Scene& scene, const ResponsivityModel& detector,
                                 TSpectralScale scale, Reading reading) {
  ObjectMeasurement measurement;
  measurement.Seen = scene;
  measurement.Seen.SourceK = 0;
  measurement.Responsivity = detector;
  measurement.Band = InBandLimits(detector);
  measurement.Scale = scale;
  measurement.Shown = reading;
  return SolveObjectTemperature(measurement);
}

TEST(WideCurvesTest, OneTotalInEveryVariable) {
  for (const Case& c : Family) {
    for (const TSpectralScale scale : Scales) {
      SCOPED_TRACE(testing::Message() << c.first << " to " << c.last << " µm, " << c.atFirst
                                      << " to " << c.atLast << ", scale " << int(scale));
      const Scene scene = SceneOf(c, scale);
      EXPECT_NEAR(static_cast<double>(SceneFourthPower(scene, scale) / c.fourthPower[int(scale)]),
                  1, 1e-12);
      const Real photons = ScenePhotonRadiance(scene, scale);
      EXPECT_TRUE(std::isfinite(photons) && photons > 0);
    }
  }
}

TEST(WideCurvesTest, OneInBandValueInEveryVariable) {
  for (const Case& c : Family) {
    for (const TSpectralScale scale : Scales) {
      SCOPED_TRACE(testing::Message() << c.first << " to " << c.last << " µm, " << c.atFirst
                                      << " to " << c.atLast << ", scale " << int(scale));
      const Scene scene = SceneOf(c, scale);
      const ResponsivityModel camera = Camera(scale);
      const InBandValue signal =
          SceneInBandRadiance(scene, camera, InBandLimits(camera), scale, TQuantity::Energy);
      EXPECT_NEAR(static_cast<double>(signal.Value / c.inBand[int(scale)]), 1, 1e-12);
      EXPECT_TRUE(signal.Accurate);
    }
  }
}

// A uniform detector reads the radiation temperature, a camera its in-band radiance: both give
// the source's temperature back, unflagged, unless the source sends nothing (emissivity 0).
TEST(WideCurvesTest, OneObjectTemperatureInEveryVariable) {
  for (const Case& c : Family) {
    for (const TSpectralScale scale : Scales) {
      SCOPED_TRACE(testing::Message() << c.first << " to " << c.last << " µm, " << c.atFirst
                                      << " to " << c.atLast << ", scale " << int(scale));
      const Scene scene = SceneOf(c, scale);
      const ResponsivityModel camera = Camera(scale);
      const Real radiation = SceneRadiationTemperature(scene, scale);
      const Real signal =
          SceneInBandRadiance(scene, camera, InBandLimits(camera), scale, TQuantity::Energy).Value;
      const ObjectTemperatureResult whole =
          ReadBack(scene, UniformResponsivity{}, scale, {TReadingKind::Temperature, radiation});
      const ObjectTemperatureResult band =
          ReadBack(scene, camera, scale, {TReadingKind::Radiance, signal});
      for (const ObjectTemperatureResult& read : {whole, band}) {
        if (c.atFirst == 0 && c.atLast == 0) {
          EXPECT_EQ(read.Status, TObjectTemperatureStatus::NoObjectSignal);
          continue;
        }
        ASSERT_EQ(read.Status, TObjectTemperatureStatus::Solved);
        EXPECT_NEAR(static_cast<double>(read.Kelvin), static_cast<double>(SourceK), 1e-8);
        EXPECT_TRUE(read.Accurate);
      }
    }
  }
}

}  // namespace
}  // namespace lumivar
