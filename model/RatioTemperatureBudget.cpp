// The ratio temperature's first-order uncertainty. With G = ln S1(Ts) − ln S2(Ts) − ln r each
// input x moves Ts by −(∂G/∂x)/(∂G/∂Ts). The derivatives of each channel's signal by the
// scene's inputs are those of the single-band object temperature (the same integrals over the
// channel's band): its sensitivity to x is −(∂S/∂x)/(∂S/∂Ts), its sensitivity to a signal
// reading 1/(∂S/∂Ts).
#include <cmath>

#include "model/RatioChannelSignals.h"
#include "model/RatioTemperature.h"

namespace lumivar {

namespace {

// ∂ ln Si / ∂x for each scene input x of one channel, and ∂ ln Si / ∂Ts.
struct LogSignalSlopes {
  Real ByObjectK = 0;
  Real ByEmissivity = 0;  // of this channel's own emissivity
  Real ByBackgroundK = 0;
  Real ByTransmittance = 0;
  Real ByPathK = 0;
  bool Accurate = true;
};

LogSignalSlopes ChannelSlopes(const RatioMeasurement& measurement, int index, Real ratioK,
                              Real signal) {
  const Sensitivities s = ObjectTemperatureSensitivities(
      ChannelMeasurement(measurement, index, {TReadingKind::Radiance, signal}), ratioK);
  // ∂S/∂Ts = 1 / s.Reading, ∂S/∂x = −s.x / s.Reading.
  const Real perSignal = 1 / (s.Reading * signal);
  return {perSignal,
          -s.Emissivity * perSignal,
          -s.BackgroundK * perSignal,
          -s.PathTransmittance * perSignal,
          -s.PathK * perSignal,
          s.Accurate};
}

// ∂ ln B/∂T of a channel's black body at its apparent temperature t.
Real LogBlackSlope(ChannelSignals& channel, Real t) {
  const ShareIntegral black = channel.Black(t);
  return black.ByT / black.Value;
}

// The apparent temperatures the amplification is given at: the reading's, those of its
// signals, or (for a ratio reading) those of the scene's signals at Ts.
std::array<Real, 2> ApparentTemperatures(const RatioMeasurement& measurement,
                                         const std::array<Real, 2>& sceneSignals) {
  const RatioReading& shown = measurement.Shown;
  if (shown.Kind == TRatioReadingKind::Temperatures) return {shown.First, shown.Second};
  const bool radiances = shown.Kind == TRatioReadingKind::Radiances;
  const std::array<Real, 2> signals =
      radiances ? std::array<Real, 2>{shown.First, shown.Second} : sceneSignals;
  std::array<Real, 2> apparent{};
  for (int i = 0; i < 2; ++i)
    apparent[static_cast<std::size_t>(i)] =
        ApparentTemperature(ChannelMeasurement(measurement, i, {TReadingKind::Radiance, 1}),
                            signals[static_cast<std::size_t>(i)]);
  return apparent;
}

}  // namespace

RatioSensitivities RatioTemperatureSensitivities(const RatioMeasurement& measurement, Real ratioK) {
  ChannelSignals first(measurement, 0);
  ChannelSignals second(measurement, 1);
  const std::array<Real, 2> signals = {first.At(ratioK).Value, second.At(ratioK).Value};
  const LogSignalSlopes one = ChannelSlopes(measurement, 0, ratioK, signals[0]);
  const LogSignalSlopes two = ChannelSlopes(measurement, 1, ratioK, signals[1]);
  // Ts moves by −(∂G/∂x) / (∂G/∂Ts).
  const Real byObjectK = one.ByObjectK - two.ByObjectK;
  const auto moves = [&](Real byX) { return -byX / byObjectK; };

  RatioSensitivities s;
  const RatioReading& shown = measurement.Shown;
  const std::array<Real, 2> apparent = ApparentTemperatures(measurement, signals);
  s.FirstApparentK = apparent[0];
  s.SecondApparentK = apparent[1];
  const Real firstLogSlope = LogBlackSlope(first, apparent[0]);
  const Real secondLogSlope = LogBlackSlope(second, apparent[1]);
  // ln r = ln B1(T1) − ln B2(T2) of the apparent temperatures.
  s.PerFirstApparentK = moves(-firstLogSlope);
  s.PerSecondApparentK = moves(secondLogSlope);
  switch (shown.Kind) {
    case TRatioReadingKind::Temperatures:
      s.FirstReading = s.PerFirstApparentK;
      s.SecondReading = s.PerSecondApparentK;
      break;
    case TRatioReadingKind::Radiances:
      s.FirstReading = moves(-1 / shown.First);
      s.SecondReading = moves(1 / shown.Second);
      break;
    case TRatioReadingKind::Ratio:
      s.FirstReading = moves(-1 / shown.First);
      break;
  }
  // A grey emissivity is ε in channel 1 and ε/k in channel 2; a curve moves as a whole in both.
  const bool grey = measurement.Seen.Emissivity.IsGrey();
  const Real k = measurement.EmissivityRatio;
  s.Emissivity = moves(one.ByEmissivity - two.ByEmissivity * (grey ? 1 / k : 1));
  if (grey)
    s.EmissivityRatio = moves(two.ByEmissivity * measurement.Seen.Emissivity.Grey / (k * k));
  s.BackgroundK = moves(one.ByBackgroundK - two.ByBackgroundK);
  s.PathTransmittance = moves(one.ByTransmittance - two.ByTransmittance);
  s.PathK = moves(one.ByPathK - two.ByPathK);
  s.Accurate = one.Accurate && two.Accurate && first.Accurate() && second.Accurate();
  return s;
}

RatioBudget RatioTemperatureBudget(const RatioMeasurement& measurement, Real ratioK,
                                   const RatioInputUncertainties& uncertainties) {
  RatioBudget budget;
  budget.Sensitivity = RatioTemperatureSensitivities(measurement, ratioK);
  const RatioSensitivities& s = budget.Sensitivity;
  const struct {
    TRatioUncertainInput input;
    Real uncertainty, sensitivity;
  } inputs[] = {
      {TRatioUncertainInput::FirstReading, uncertainties.FirstReading, s.FirstReading},
      {TRatioUncertainInput::SecondReading, uncertainties.SecondReading, s.SecondReading},
      {TRatioUncertainInput::EmissivityRatio, uncertainties.EmissivityRatio, s.EmissivityRatio},
      {TRatioUncertainInput::Emissivity, uncertainties.Emissivity, s.Emissivity},
      {TRatioUncertainInput::BackgroundTemperature, uncertainties.BackgroundK, s.BackgroundK},
      {TRatioUncertainInput::PathTransmittance, uncertainties.PathTransmittance,
       s.PathTransmittance},
      {TRatioUncertainInput::PathTemperature, uncertainties.PathK, s.PathK},
  };
  CombineFirstOrder(budget, inputs);
  budget.Accurate = s.Accurate;
  return budget;
}

}  // namespace lumivar
