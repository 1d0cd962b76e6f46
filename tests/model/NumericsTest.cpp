// IntegrateSpectral (ALGLIB's adaptive Gauss–Kronrod) and FindRoot (Brent's method).
#include <cmath>
#include <vector>

#include "RecorderProgress.h"
#include "model/Common.h"

namespace lumivar {
namespace {

class IntegrateTest : public ModelTest {};

TEST_F(IntegrateTest, UniformResponsivityScalesToTheSpectralVariable) {
  struct Case {
    TSpectralScale scale;
    Real expected;
  };
  const Case cases[] = {{TSpectralScale::Wavelength, 3e-6L},
                        {TSpectralScale::Wavenumber, 3},
                        {TSpectralScale::Frequency, 3e12L}};
  for (const Case& item : cases) {
    EXPECT_LT(
        RelativeError(IntegrateSpectral(ResponsivityUniform, 2, 5, item.scale), item.expected),
        1e-15L);
    EXPECT_EQ(IntegrateSpectral(ResponsivityUniform, 4, 4, item.scale), 0);
  }
}

Real FarBelowTheDoubleRange(Real x) { return x * 1e-3000L; }
Real AtTheBottomOfTheExtendedRange(Real x) { return x * x * 1e-4900L; }

// Values that double precision cannot hold integrate as the same function scaled into range.
TEST_F(IntegrateTest, ValuesBelowTheDoubleRangeKeepTheirDigits) {
  constexpr auto WN = TSpectralScale::Wavenumber;
  EXPECT_LT(RelativeError(IntegrateSpectral(FarBelowTheDoubleRange, 2, 5, WN), 10.5e-3000L),
            1e-15L);
  EXPECT_LT(RelativeError(IntegrateSpectral(AtTheBottomOfTheExtendedRange, 2, 5, WN), 39e-4900L),
            1e-15L);
}

// Keeps the range of the nodes the integrator asks for.
struct NodeRange {
  Real lowest = INFINITY, highest = -INFINITY;
  int calls = 0;
} nodes;

Real RecordedPlanckWL(Real x) {
  nodes.lowest = std::fmin(nodes.lowest, x);
  nodes.highest = std::fmax(nodes.highest, x);
  ++nodes.calls;
  return SpectralRadianceWL(x, 1000);
}

TEST_F(IntegrateTest, WholeBlackBodySpectrumAtOneThousandKelvin) {
  nodes = NodeRange{};
  const Real radiance = IntegrateSpectral(RecordedPlanckWL, 0.1L, 1000, TSpectralScale::Wavelength);
  EXPECT_NEAR(radiance, 18049.4L, 0.05L);
  const Real total = C1WL * 1e12L * std::pow(Pi, 4) / (15 * std::pow(C2WL, 4)) * 1e-6L;
  EXPECT_LT(RelativeError(radiance, total), 1e-6L);  // the tail beyond 1000 µm is missing
  EXPECT_GE(nodes.lowest, 0.1L);
  EXPECT_LE(nodes.highest, 1000);
  EXPECT_GT(nodes.calls, 0);
}

// The integral of Planck's law over the whole spectrum is σT⁴/π.
TEST_F(IntegrateTest, PlanckIntegratesToStefanBoltzmannInEveryVariable) {
  // σ = 2π⁵k⁴/(15h³c²) for the constants formed from h, c and k; the wavelength pair is the
  // rounded decimal pair, whose own total is C1WL·T⁴·π⁴/(15·C2WL⁴).
  const Real sigma =
      2 * std::pow(Pi, 5) * std::pow(BoltzmannK, 4) / (15 * std::pow(PlanckH, 3) * LightC * LightC);
  for (Real t : {300.0L, 1000.0L, 6000.0L}) {
    const auto planckWL = [t](Real x) { return SpectralRadianceWL(x, t); };
    const auto planckWN = [t](Real x) { return SpectralRadianceWN(x, t); };
    const auto planckFR = [t](Real x) { return SpectralRadianceFR(x, t); };
    const Real t4 = t * t * t * t;
    const Real wavelengthTotal = C1WL * t4 * std::pow(Pi, 4) / (15 * std::pow(C2WL, 4)) * 1e-6L;
    // From y = 200 (nothing left beyond) to y = 1e-7 (a Rayleigh–Jeans tail of order 1e-22).
    const Real wl =
        IntegrateSpectral(planckWL, C2WL / t / 200, C2WL / t * 1e7L, TSpectralScale::Wavelength);
    EXPECT_LT(RelativeError(wl, wavelengthTotal), 1e-13L) << "wavelength, T=" << (double)t;
    const Real wn =
        IntegrateSpectral(planckWN, t / C2WN * 1e-7L, t / C2WN * 200, TSpectralScale::Wavenumber);
    EXPECT_LT(RelativeError(wn, sigma * t4 / Pi), 1e-13L) << "wavenumber, T=" << (double)t;
    const Real fr =
        IntegrateSpectral(planckFR, t / C2FR * 1e-7L, t / C2FR * 200, TSpectralScale::Frequency);
    EXPECT_LT(RelativeError(fr, sigma * t4 / Pi), 1e-13L) << "frequency, T=" << (double)t;
  }
}

// A function of x whose calls are counted.
struct CallLog {
  std::vector<Real> arguments;
} calls;

Real Counted(Real x, Real value) {
  calls.arguments.push_back(x);
  return value;
}
Real SquareMinusTwo(Real x) { return Counted(x, x * x - 2); }
Real SquarePlusOne(Real x) { return Counted(x, x * x + 1); }
Real FarParabola(Real x) { return Counted(x, (x - 3) * (x - 3) + 1); }
Real Identity(Real x) { return Counted(x, x); }
Real MinusFive(Real x) { return Counted(x, x - 5); }
Real CosMinusX(Real x) { return Counted(x, std::cos(x) - x); }
// So small that the product of two values underflows: the signs must still keep the bracket.
Real TinyCosMinusX(Real x) { return Counted(x, (std::cos(x) - x) * 1e-2500L); }
// A jump without a zero: the bracket shrinks forever unless the tolerance stops it.
Real Jump(Real x) { return Counted(x, x < 0.3L ? -1 : 1); }

const char* const BracketMessage =
    "Root must be bracketed\rFunction has the same sign at the interval bounds";

class FindRootTest : public ModelTest {
 protected:
  void SetUp() override { calls = CallLog{}; }
};

TEST_F(FindRootTest, ConvergesOnBracketedRoots) {
  struct Case {
    Real (*f)(Real);
    Real x1, x2, root, tolerance;
    size_t maxCalls;
  };
  const Case cases[] = {
      {SquareMinusTwo, 0, 2, std::sqrt(2.0L), 3e-9L, 11},  // fewer than ten iterations
      {CosMinusX, 0, 1, 0.73908513321516064165531208767L, 2e-9L, 12},
      {TinyCosMinusX, 0, 1, 0.73908513321516064165531208767L, 2e-9L, 12},
      {Identity, 0, 5, 0, 0, 3},   // f(x1) = 0 exactly: x1 itself
      {MinusFive, 0, 5, 5, 0, 2},  // f(x2) = 0 exactly
  };
  for (const Case& item : cases) {
    calls = CallLog{};
    const Root root = FindRootChecked(item.f, item.x1, item.x2, 1e-19L, &Recorder);
    EXPECT_TRUE(root.Converged);
    EXPECT_LE(std::fabs(root.X - item.root), item.tolerance) << (double)item.root;
    EXPECT_LE(calls.arguments.size(), item.maxCalls) << (double)item.root;
    EXPECT_EQ(calls.arguments.front(), item.x1);  // f is asked at x1 first
  }
  EXPECT_TRUE(Recorder.Messages.empty());
}

TEST_F(FindRootTest, UnbracketedIntervalShowsTheMessageAndReturnsTheNearerEnd) {
  struct Case {
    Real (*f)(Real);
    Real x1, x2, nearerEnd;
  };
  const Case cases[] = {{SquarePlusOne, 0, 1, 0}, {FarParabola, 0, 2, 2}};
  for (const Case& item : cases) {
    calls = CallLog{};
    Recorder.Messages.clear();
    const Root root = FindRootChecked(item.f, item.x1, item.x2, 1e-19L, &Recorder);
    EXPECT_EQ(root.X, item.nearerEnd);
    EXPECT_FALSE(root.Converged);
    EXPECT_EQ(calls.arguments, (std::vector<Real>{item.x1, item.x2}));
    ASSERT_EQ(Recorder.Messages.size(), 1u);
    EXPECT_EQ(Recorder.Messages[0], BracketMessage);
  }
}

TEST_F(FindRootTest, GivesUpAfterOneThousandIterations) {
  // A negative tolerance never lets the interval count as small enough.
  const Real root = FindRoot(Jump, 0, 1, -1, &Recorder);
  EXPECT_EQ(calls.arguments.size(), 1002u);
  ASSERT_EQ(Recorder.Messages.size(), 1u);
  EXPECT_EQ(Recorder.Messages[0], "Maximal number of iterations (1000) exceeded");
  EXPECT_EQ(root, calls.arguments.back());  // the last estimate
  EXPECT_NEAR(root, 0.3L, 1e-15L);
}

TEST_F(FindRootTest, StopsWhenCancelledAndSaysItDidNotConverge) {
  Recorder.CancelRequested = true;
  const Root root = FindRootChecked(SquareMinusTwo, 0, 2, 1e-19L, &Recorder);
  EXPECT_FALSE(root.Converged);
  EXPECT_LT(calls.arguments.size(), 5u);
  EXPECT_TRUE(Recorder.Messages.empty());
}

TEST_F(FindRootTest, TakesAnyCallableWithItsOwnState) {
  const Real target = 3;
  int evaluations = 0;
  const auto f = [&](Real x) {
    ++evaluations;
    return x * x - target;
  };
  EXPECT_NEAR(FindRoot(f, 0, 3, 1e-19L), std::sqrt(3.0L), 1e-8L);
  EXPECT_GT(evaluations, 2);
}

}  // namespace
}  // namespace lumivar
