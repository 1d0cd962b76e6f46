#include "model/RatioTemperature.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/RatioChannelSignals.h"

namespace lumivar {

Scene ChannelScene(const RatioMeasurement& measurement, int index) {
  Scene scene = measurement.Seen;
  if (index == 1 && scene.Emissivity.IsGrey()) scene.Emissivity.Grey /= measurement.EmissivityRatio;
  return scene;
}

ObjectMeasurement ChannelMeasurement(const RatioMeasurement& measurement, int index,
                                     Reading shown) {
  const RatioChannel& channel = measurement.Channels[static_cast<std::size_t>(index)];
  return {ChannelScene(measurement, index),
          channel.Responsivity,
          channel.Band,
          measurement.Scale,
          channel.Basis,
          shown};
}

std::array<Real, 2> RatioChannelSignals(const RatioMeasurement& measurement, Real objectK) {
  ChannelSignals first(measurement, 0);
  ChannelSignals second(measurement, 1);
  return {first.At(objectK).Value, second.At(objectK).Value};
}

namespace {

// The ratio's slope: how ln(S1/S2) grows with T, from the signals' own slopes.
Real LogRatioByT(const ShareIntegral& s1, const ShareIntegral& s2) {
  return s1.ByT / s1.Value - s2.ByT / s2.Value;
}

// The scan that brackets every solution when the direct solve cannot vouch for its root:
// object temperatures from HighestObjectTemperature down by factors of √2 to about 14 K, and
// 0 K. ln(S1/S2) is nearly linear in 1/T (Wien's approximation makes it exactly so), so the
// ratio changes smoothly between neighbours; it turns only where the background's reflection
// or the path's emission compete with the object, below their temperatures.
constexpr int ScanPoints = 20;
// The solve stops once its step is below this share of the temperature, or below the
// integrals' noise floor once the steps stop shrinking.
constexpr Real SettledStep = 1e-18L;
constexpr Real NoiseFloorStep = 1e-12L;
constexpr int MaxSolveSteps = 100;
// The signals are sums in double precision: ln(S1/S2) carries a few 1e-15 of rounding. A
// mismatch below this is settled by one last Newton step.
constexpr Real LogRatioNoise = 1e-14L;
// Two channels whose ratio changes by less than this share over the whole range tell no
// temperature.
constexpr Real LeastRatioChange = 1e-12L;

struct ScanPoint {
  Real Kelvin = 0;
  Real Ratio = 0;
  Real LogRatioByT = 0;  // 0 where not known (0 K)
};

// S1/S2, +∞ where only channel 1 has a signal; NaN where neither has (not a scan point).
Real RatioOf(Real first, Real second) {
  if (second > 0) return first / second;
  return first > 0 ? std::numeric_limits<Real>::infinity() : std::numeric_limits<Real>::quiet_NaN();
}

ScanPoint PointAt(ChannelSignals& first, ChannelSignals& second, Real t) {
  const ShareIntegral s1 = first.At(t);
  const ShareIntegral s2 = second.At(t);
  const Real ratio = RatioOf(s1.Value, s2.Value);
  return {t, ratio, std::isfinite(ratio) && ratio > 0 ? LogRatioByT(s1, s2) : 0};
}

// Where the ratio turns between two neighbours whose slopes differ in sign: bisection in ln T
// on the sign of the slope, to far below the scan's spacing.
constexpr int TurnBisections = 40;
ScanPoint TurningPoint(ChannelSignals& first, ChannelSignals& second, ScanPoint low,
                       ScanPoint high) {
  const bool risingAtLow = low.LogRatioByT > 0;
  ScanPoint middle = low;
  for (int i = 0; i < TurnBisections; ++i) {
    middle = PointAt(first, second, std::sqrt(low.Kelvin * high.Kelvin));
    ((middle.LogRatioByT > 0) == risingAtLow ? low : high) = middle;
  }
  return middle;
}

// The ratio at 0 K, at the scan's temperatures and at every turn between them, in increasing
// temperature: between neighbours it moves one way.
std::vector<ScanPoint> Scan(ChannelSignals& first, ChannelSignals& second) {
  std::vector<ScanPoint> points;
  const Real atZero = RatioOf(first.Surroundings(), second.Surroundings());
  if (!std::isnan(atZero)) points.push_back({0, atZero});
  for (int j = ScanPoints - 1; j >= 0; --j) {
    const ScanPoint point =
        PointAt(first, second, HighestObjectTemperature * std::pow(2.0L, -0.5L * j));
    if (std::isnan(point.Ratio)) continue;
    if (!points.empty()) {
      const ScanPoint& last = points.back();
      if (last.Kelvin > 0 && last.LogRatioByT != 0 && point.LogRatioByT != 0 &&
          (last.LogRatioByT > 0) != (point.LogRatioByT > 0))
        points.push_back(TurningPoint(first, second, last, point));
    }
    points.push_back(point);
  }
  return points;
}

void SetRange(RatioTemperatureResult& result, const std::vector<ScanPoint>& points) {
  const auto [least, greatest] =
      std::minmax_element(points.begin(), points.end(),
                          [](const ScanPoint& a, const ScanPoint& b) { return a.Ratio < b.Ratio; });
  result.LeastRatio = least->Ratio;
  result.LeastRatioK = least->Kelvin;
  result.GreatestRatio = greatest->Ratio;
  result.GreatestRatioK = greatest->Kelvin;
}

struct Solved {
  Real Kelvin = 0;
  bool Settled = true;
  Real LogRatioByT = 0;  // at the root
};

// A bracket of the solve: its ends, the side where the ratio is at least the reading's, and
// the first guess inside it.
struct Bracket {
  Real LowK = 0;
  Real HighK = 0;
  bool AboveAtHigh = true;
  Real Guess = 0;
};

// The temperature in the bracket where ln(S1/S2) reaches ln r: Newton's steps in 1/T, where
// ln(S1/S2) is nearly a straight line, with its slope from the same pass as the signals, kept
// inside the bracket that every evaluation narrows and bisecting it whenever a step would leave
// it.
Solved SolveInBracket(ChannelSignals& first, ChannelSignals& second, Bracket bracket, Real ratio,
                      Progress* progress) {
  const Real logRatio = std::log(ratio);
  Real& lowK = bracket.LowK;
  Real& highK = bracket.HighK;
  const auto bisect = [&] { return lowK > 0 ? std::sqrt(lowK * highK) : highK / 2; };
  Real t = bracket.Guess > lowK && bracket.Guess < highK ? bracket.Guess : bisect();
  Real lastStep = std::numeric_limits<Real>::infinity();
  for (int i = 0; i < MaxSolveSteps; ++i) {
    if (progress && progress->Cancelled()) return {t, false};
    const ShareIntegral s1 = first.At(t);
    const ShareIntegral s2 = second.At(t);
    const Real mismatch = std::log(s1.Value) - std::log(s2.Value) - logRatio;
    const Real byT = LogRatioByT(s1, s2);
    if (mismatch == 0) return {t, true, byT};
    ((mismatch > 0) == bracket.AboveAtHigh ? highK : lowK) = t;
    if (std::fabs(mismatch) <= LogRatioNoise && byT != 0) return {t - mismatch / byT, true, byT};
    Real next = 1 / (1 / t + mismatch / (t * t * byT));
    if (!(next > lowK && next < highK)) next = bisect();
    const Real step = std::fabs(next - t);
    if (step <= SettledStep * t || (step >= lastStep && step <= NoiseFloorStep * t))
      return {next, true, byT};
    lastStep = step;
    t = next;
  }
  return {t, false};
}

// The guess where the line in 1/T through (1/from, ln `at`) with the slope `byT` reaches
// ln r: exact in Wien's approximation for an object before cold surroundings.
Real LineGuess(Real fromK, Real at, Real byT, Real ratio) {
  const Real byInverseT = -fromK * fromK * byT;
  return 1 / (1 / fromK + (std::log(ratio) - std::log(at)) / byInverseT);
}

// The reading's two signals (0 for a ratio) and its ratio.
void ReadSignals(RatioTemperatureResult& result, const RatioReading& shown, ChannelSignals& first,
                 ChannelSignals& second) {
  switch (shown.Kind) {
    case TRatioReadingKind::Temperatures:
      result.FirstSignal = first.Black(shown.First).Value;
      result.SecondSignal = second.Black(shown.Second).Value;
      break;
    case TRatioReadingKind::Radiances:
      result.FirstSignal = shown.First;
      result.SecondSignal = shown.Second;
      break;
    case TRatioReadingKind::Ratio:
      result.ReadingRatio = shown.First;
      return;
  }
  result.ReadingRatio = RatioOf(result.FirstSignal, result.SecondSignal);
}

// The solve for the usual reading, between the ratio of the surroundings alone (0 K) and the
// ratio at HighestObjectTemperature. Write h(T) = S1 − r·S2 = A1 − r·A2 + (C1 − r·C2), A the
// object's shares, C the surroundings'. The ratio of the object's slopes A1′/A2′ moves one
// way with T for two bands (the hotter the object, the more the shorter band gains), so h′
// changes sign at most once: where the reading's ratio lies strictly between the two ends,
// h has exactly one root there. Without surroundings the lower end is the limit of the
// object's own ratio, and the solve vouches for its root when it settles with the ratio moving
// the same way as at the upper end. Returns false where the scan must decide.
bool SolveBetweenEnds(RatioTemperatureResult& result, ChannelSignals& first, ChannelSignals& second,
                      const ShareIntegral& h1, const ShareIntegral& h2, Progress* progress) {
  const Real ratio = result.ReadingRatio;
  if (!(ratio > 0) || !std::isfinite(ratio)) return false;
  const Real hottest = h1.Value / h2.Value;
  const Real byT = LogRatioByT(h1, h2);
  const bool rising = byT > 0;
  const Real coldest = RatioOf(first.Surroundings(), second.Surroundings());
  const bool inside =
      rising ? ratio < hottest && !(ratio <= coldest) : ratio > hottest && !(ratio >= coldest);
  if (!inside || !(byT != 0)) return false;
  const Bracket bracket{0, HighestObjectTemperature, rising,
                        LineGuess(HighestObjectTemperature, hottest, byT, ratio)};
  const Solved solved = SolveInBracket(first, second, bracket, ratio, progress);
  if (!solved.Settled || (solved.LogRatioByT > 0) != rising) return false;
  result.Kelvin = solved.Kelvin;
  result.Candidates = {solved.Kelvin};
  if (rising) {
    result.LeastRatio = coldest;
    result.GreatestRatio = hottest;
    result.GreatestRatioK = HighestObjectTemperature;
  } else {
    result.LeastRatio = hottest;
    result.LeastRatioK = HighestObjectTemperature;
    result.GreatestRatio = coldest;
  }
  return true;
}

// Any other reading: the scan finds the ratio's range and every pair of neighbours on either
// side of the reading's ratio, each of which holds a root.
void SolveByScan(RatioTemperatureResult& result, ChannelSignals& first, ChannelSignals& second,
                 Progress* progress) {
  const Real ratio = result.ReadingRatio;
  const std::vector<ScanPoint> points = Scan(first, second);
  SetRange(result, points);
  if (!(result.GreatestRatio > result.LeastRatio * (1 + LeastRatioChange))) {
    result.Status = TRatioTemperatureStatus::NoTemperatureChange;
  } else if (!(ratio >= result.LeastRatio)) {
    result.Status = TRatioTemperatureStatus::RatioBelowLeast;
  } else if (!(ratio <= result.GreatestRatio)) {
    result.Status = TRatioTemperatureStatus::RatioAboveGreatest;
  }
  if (result.Status != TRatioTemperatureStatus::Solved) return;
  bool settled = true;
  for (std::size_t j = 1; j < points.size(); ++j) {
    const ScanPoint& low = points[j - 1];
    const ScanPoint& high = points[j];
    const bool aboveAtHigh = high.Ratio >= ratio;
    if ((low.Ratio >= ratio) == aboveAtHigh) continue;
    Real guess = 0;
    if (low.Kelvin > 0 && std::isfinite(low.Ratio) && std::isfinite(high.Ratio) && low.Ratio > 0) {
      const Real share = std::log(ratio / low.Ratio) / std::log(high.Ratio / low.Ratio);
      guess = 1 / (1 / low.Kelvin + share * (1 / high.Kelvin - 1 / low.Kelvin));
    }
    const Solved solved = SolveInBracket(
        first, second, {low.Kelvin, high.Kelvin, aboveAtHigh, guess}, ratio, progress);
    result.Candidates.push_back(solved.Kelvin);
    settled = settled && solved.Settled;
  }
  result.Accurate = settled;
  if (result.Candidates.size() > 1) {
    result.Status = TRatioTemperatureStatus::Ambiguous;
    return;
  }
  // No pair on either side: every point lies at or above the reading's ratio, which is the
  // least ratio itself.
  result.Kelvin = result.Candidates.empty() ? result.LeastRatioK : result.Candidates.front();
}

}  // namespace

RatioTemperatureResult SolveRatioTemperature(const RatioMeasurement& measurement,
                                             Progress* progress) {
  ProgressStep step(progress);
  RatioTemperatureResult result;
  ChannelSignals first(measurement, 0);
  ChannelSignals second(measurement, 1);
  // Each channel's signal with the object at the top of the range: the object must add to it.
  std::array<ShareIntegral, 2> hottest;
  for (int index = 0; index < 2; ++index) {
    ChannelSignals& channel = index == 0 ? first : second;
    if (!channel.Silent())
      hottest[static_cast<std::size_t>(index)] = channel.At(HighestObjectTemperature);
    if (channel.Silent() ||
        !(hottest[static_cast<std::size_t>(index)].Value > channel.Surroundings())) {
      result.Status = TRatioTemperatureStatus::NoObjectSignal;
      result.SilentChannel = index;
      return result;
    }
  }
  ReadSignals(result, measurement.Shown, first, second);
  if (!SolveBetweenEnds(result, first, second, hottest[0], hottest[1], progress)) {
    if (progress && progress->Cancelled()) {
      result.Accurate = false;
      return result;
    }
    result.Candidates.clear();
    SolveByScan(result, first, second, progress);
  }
  result.Accurate = result.Accurate && first.Accurate() && second.Accurate();
  return result;
}

}  // namespace lumivar
