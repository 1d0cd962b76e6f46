// A measured responsivity curve: its value between the samples and the in-band quantities
// integrated piece by piece between them.
#include <cmath>
#include <memory>
#include <vector>

#include "RecorderProgress.h"
#include "model/Common.h"
#include "model/CurveQuadrature.h"

namespace lumivar {
namespace {

constexpr auto WL = TSpectralScale::Wavelength;

TabulatedResponsivity Curve(std::vector<double> x, std::vector<double> r,
                            CurveInterpolation interpolation = CurveInterpolation::Linear) {
  return {std::make_shared<const TabulatedCurve>(
      TabulatedCurve{std::move(x), std::move(r), interpolation})};
}

// n samples from `from` to `to`, all 1: the rectangular band [from, to] itself.
TabulatedResponsivity FlatCurve(Real from, Real to, int n) {
  std::vector<double> x, r;
  for (int k = 0; k < n; ++k) {
    x.push_back(from + (to - from) * k / (n - 1));
    r.push_back(1);
  }
  x.back() = to;
  return Curve(x, r);
}

TEST(TabulatedResponsivityTest, LinearBetweenSamplesAndZeroOutside) {
  const TabulatedResponsivity curve = Curve({1, 2, 4}, {0, 1, 0.5L});
  struct Case {
    Real x, expected;
  };
  const Case cases[] = {{0.5L, 0},  {1, 0},    {1.5L, 0.5L}, {2, 1},
                        {3, 0.75L}, {4, 0.5L}, {4.0001L, 0}, {-1, 0}};
  for (const Case& item : cases) EXPECT_EQ(curve.At(item.x), item.expected) << (double)item.x;
  EXPECT_EQ(curve.Band().From, 1);
  EXPECT_EQ(curve.Band().To, 4);
  EXPECT_EQ(ResponsivityKindOf(curve), TResponsivityKind::Tabulated);
  EXPECT_EQ(InBandLimits(curve).To, 4);

  // Samples taken in the reciprocal variable are interpolated linearly in 1/x: halfway
  // between 1/1 and 1/2 lies x = 4/3.
  const TabulatedResponsivity reciprocal = Curve({1, 2}, {0, 1}, CurveInterpolation::Reciprocal);
  EXPECT_NEAR((double)reciprocal.At(4.0L / 3), 0.5, 1e-18);
  EXPECT_NEAR((double)reciprocal.At(1.5L), 2.0 / 3, 1e-18);

  // Two samples at one x (a step that a unit conversion rounded together): the later value
  // there, also at the last sample, and no piece of width 0 in an integral.
  for (const CurveInterpolation interpolation :
       {CurveInterpolation::Linear, CurveInterpolation::Reciprocal}) {
    const TabulatedResponsivity step = Curve({8, 10, 10, 12, 12}, {0, 1, 0, 1, 0.5}, interpolation);
    EXPECT_EQ(step.At(10), 0);
    EXPECT_EQ(step.At(12), 0.5L);
    EXPECT_GT(step.At(9.999L), 0.99L);
    const Integral integral = CurveQuadrature(*step.Curve, step.Band(), WL).Mix(300, 0, 1);
    EXPECT_TRUE(integral.Accurate && std::isfinite(integral.Value) && integral.Value > 0);
  }
  // Samples spread over the whole double range interpolate without overflow.
  const TabulatedResponsivity widest =
      Curve({1e-300, 1e300}, {0, 1}, CurveInterpolation::Reciprocal);
  EXPECT_NEAR((double)widest.At(1e-299L), 0.9, 1e-15);
}

class TabulatedInBandTest : public ModelTest {};

// A curve that is 1 from 8 to 14 µm is the rectangular band: the same in-band radiance and
// temperature as the model integrated by the adaptive integrator, here with 1000 pieces.
TEST_F(TabulatedInBandTest, FlatCurveGivesTheRectangularBand) {
  struct Case {
    Real ts, tbg, emissivity;
    Real radiance;  // W·m⁻²·sr⁻¹, 20-digit quadrature of the 8–14 µm band
    Real kelvin;
  };
  const Case cases[] = {
      {300, 0, 1, 54.933744585945874783L, 300},
      {400, 300, 0.5L, 115.93473859913339047L, 357.58268018253305618L},
      {1000, 300, 0.9L, 1737.1635166412846327L, 948.36475508701641524L},
  };
  const TabulatedResponsivity curve = FlatCurve(8, 14, 1001);
  for (const Case& item : cases) {
    const InBandValue radiance =
        InBandRadiance(item.ts, item.tbg, item.emissivity, curve, WL, &Recorder);
    EXPECT_LT(RelativeError(radiance.Value, item.radiance), 1e-13L) << (double)item.ts;
    EXPECT_TRUE(radiance.Accurate);
    const InBandValue kelvin =
        InBandRadianceTemperature(item.ts, item.tbg, item.emissivity, curve, WL, &Recorder);
    EXPECT_LT(RelativeError(kelvin.Value, item.kelvin), 4e-9L) << (double)item.ts;
    EXPECT_TRUE(kelvin.Accurate);
  }
  EXPECT_EQ(Recorder.WaitShown, 6);
  EXPECT_TRUE(Recorder.Messages.empty());
}

// A coarse curve: its pieces are halved until the Gauss–Kronrod estimates agree, and the value
// is that of the program's adaptive integrator run on each piece between the samples.
TEST_F(TabulatedInBandTest, CoarseCurveMatchesTheAdaptiveIntegratorPieceByPiece) {
  const std::vector<double> x = {3, 5, 12, 13};
  const TabulatedResponsivity curve = Curve(x, {0, 1, 0.2L, 0.6L});
  for (const TSpectralScale scale : {WL, TSpectralScale::Wavenumber}) {
    // The same shape placed in the wavenumber variable (1/cm).
    const Real factor = scale == WL ? 1 : 300;
    std::vector<double> placed;
    for (const Real v : x) placed.push_back(v * factor);
    const TabulatedResponsivity shape = Curve(placed, curve.Curve->R);
    for (const Real t : {250.0L, 1000.0L, 3000.0L}) {
      Real reference = 0;
      for (std::size_t i = 0; i + 1 < placed.size(); ++i) {
        const auto integrand = [&](Real v) { return shape.At(v) * SpectralRadiance(scale, v, t); };
        reference += IntegrateSpectral(integrand, placed[i], placed[i + 1], scale);
      }
      CurveQuadrature quadrature(*shape.Curve, shape.Band(), scale);
      const Integral integral = quadrature.Black(t);
      EXPECT_LT(RelativeError(integral.Value, reference), 1e-12L) << (double)t;
      EXPECT_TRUE(integral.Accurate);
      EXPECT_GT(quadrature.PieceCount(), 3u);
      // Over part of the curve: the break points inside the band and its two ends.
      CurveQuadrature part(*shape.Curve, {4 * factor, 12.5L * factor}, scale);
      Real partReference = 0;
      const Real ends[] = {4 * factor, 5 * factor, 12 * factor, 12.5L * factor};
      for (int i = 0; i < 3; ++i) {
        const auto integrand = [&](Real v) { return shape.At(v) * SpectralRadiance(scale, v, t); };
        partReference += IntegrateSpectral(integrand, ends[i], ends[i + 1], scale);
      }
      EXPECT_LT(RelativeError(part.Black(t).Value, partReference), 1e-12L) << (double)t;
    }
  }
}

// Where the mix's temperature lies at an end of the solve's bracket, or the signal lies below
// the double range, the solve still lands on it, without a message.
TEST_F(TabulatedInBandTest, TemperatureAtTheEndsOfTheBracketAndForWeakSignals) {
  struct Case {
    Real ts, tbg, emissivity, kelvin;
    double from, to;  // µm
  };
  const Case cases[] = {
      {700, 300, 1, 700, 3, 5},     // the source alone
      {700, 300, 0, 300, 3, 5},     // the background alone
      {450, 450, 0.3L, 450, 3, 5},  // both at one temperature
      {9990, 0, 1, 9990, 0.3L, 1},  // the bracket reaches the top of the range
      {10, 0, 1, 10, 1, 2},         // e^(C2/(x·T)) ≈ e^1000: far below the double range
  };
  for (const Case& item : cases) {
    const TabulatedResponsivity curve = Curve({item.from, item.to}, {1, 0.5L});
    const InBandValue radiance = InBandRadiance(item.ts, item.tbg, item.emissivity, curve, WL);
    EXPECT_GT(radiance.Value, 0) << (double)item.ts;
    const InBandValue kelvin =
        InBandRadianceTemperature(item.ts, item.tbg, item.emissivity, curve, WL, &Recorder);
    EXPECT_LT(RelativeError(kelvin.Value, item.kelvin), 4e-9L) << (double)item.ts;
    EXPECT_TRUE(kelvin.Accurate) << (double)item.ts;
  }
  EXPECT_TRUE(Recorder.Messages.empty());
}

}  // namespace
}  // namespace lumivar
