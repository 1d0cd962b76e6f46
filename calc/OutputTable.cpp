#include "calc/OutputTable.h"

#include <algorithm>
#include <utility>

#include "calc/Calculation.h"
#include "calc/Compute.h"
#include "calc/ComputeObjectTemperature.h"
#include "calc/ComputeRatioTemperature.h"
#include "calc/ComputeSensorSignal.h"

namespace lumivar {

namespace {

TOutputOutcome Kept(CalcResult result) {
  return {std::make_shared<const CalcResult>(std::move(result)), {}};
}

TOutputOutcome SpectralRadiance(const Inputs& inputs, Progress* progress) {
  return Kept(ComputeSpectralRadiance(inputs.Spectral, progress));
}

TOutputOutcome RadianceTemperature(const Inputs& inputs, Progress* progress) {
  return Kept(ComputeRadianceTemperature(inputs.Spectral, progress));
}

TOutputOutcome IrradianceDistribution(const Inputs& inputs, Progress* progress) {
  return Kept(ComputeIrradianceDistribution(inputs.Irradiance, progress));
}

TOutputOutcome ObjectTemperature(const Inputs& inputs, Progress* progress) {
  ObjectTemperatureOutcome outcome =
      ComputeObjectTemperature({inputs.Spectral, inputs.Reading}, progress);
  if (!outcome.Refusal.empty()) return {nullptr, std::move(outcome.Refusal)};
  return Kept(std::move(outcome.Result));
}

// The instrument's inputs with the scene's; inputs it refuses compute nothing.
TOutputOutcome SensorSignal(const Inputs& inputs, Progress* progress) {
  SensorInputs sensor = inputs.Sensor;
  sensor.Spectral = inputs.Spectral;
  std::string refusal = SensorSignalRefusal(sensor);
  if (!refusal.empty()) return {nullptr, std::move(refusal)};
  return Kept(ComputeSensorSignal(sensor, progress));
}

// The two channels: channel 1 is the spectral responsivity with the reading, channel 2 the
// ratio temperature's own.
RatioInputs RatioInputsOf(const Inputs& inputs) {
  const RatioOnlyInputs& ratio = inputs.Ratio;
  const ReadingInputs& reading = inputs.Reading;
  RatioInputs r;
  r.Source = inputs.Spectral.Source;
  r.SpectralScale = inputs.Spectral.SpectralScale;
  r.Channels = {inputs.Spectral.Responsivity, ratio.Channel2.Responsivity};
  r.ReadingKind = ratio.SignalRatio                           ? TRatioReadingKind::Ratio
                  : reading.Kind == TReadingKind::Temperature ? TRatioReadingKind::Temperatures
                                                              : TRatioReadingKind::Radiances;
  r.First = reading.Value;
  r.Second = ratio.Channel2.Reading;
  r.EmissivityRatio = ratio.EmissivityRatio;
  r.FirstUncertainty = reading.ReadingUncertainty;
  r.SecondUncertainty = ratio.Channel2.ReadingUncertainty;
  r.EmissivityRatioUncertainty = ratio.EmissivityRatioUncertainty;
  r.EmissivityUncertainty = reading.EmissivityUncertainty;
  r.BackgroundUncertainty = reading.BackgroundUncertainty;
  r.PathTransmittanceUncertainty = reading.PathTransmittanceUncertainty;
  r.PathTemperatureUncertainty = reading.PathTemperatureUncertainty;
  r.DecimalSeparator = inputs.Spectral.DecimalSeparator;
  return r;
}

TOutputOutcome RatioTemperature(const Inputs& inputs, Progress* progress) {
  RatioTemperatureOutcome outcome = ComputeRatioTemperature(RatioInputsOf(inputs), progress);
  if (!outcome.Refusal.empty()) return {nullptr, std::move(outcome.Refusal)};
  return Kept(std::move(outcome.Result));
}

}  // namespace

const std::vector<TOutputRow>& OutputRows() {
  using K = TOutputKind;
  using R = TOutputReads;
  using U = TColumnUnit;
  using C = CalcResult;
  static const std::vector<TOutputRow> rows = {
      {K::SpectralRadiance,
       "spectral-radiance",
       R::SpectralRange,
       SpectralRadiance,
       {{"", &C::X, U::Spectral},
        {"spectral_radiance", &C::Value, U::SpectralRadiance},
        {"responsivity", &C::Responsivity, U::None}}},
      {K::RadianceTemperature,
       "radiance-temperature",
       R::SpectralRange,
       RadianceTemperature,
       {{"", &C::X, U::Spectral},
        {"radiance_temperature", &C::Value, U::Temperature},
        {"responsivity", &C::Responsivity, U::None}}},
      {K::IrradianceDistribution,
       "irradiance",
       R::Geometry,
       IrradianceDistribution,
       {{"offset", &C::X, U::Millimetre},
        {"from_source", &C::FromSource, U::Irradiance},
        {"from_background", &C::FromBackground, U::Irradiance},
        {"irradiance", &C::Value, U::Irradiance}}},
      // The chart's table: the object temperature against the assumed grey emissivity.
      {K::ObjectTemperature,
       "object-temperature",
       R::Reading,
       ObjectTemperature,
       {{"emissivity", &C::X, U::None},
        {"object_temperature", &C::Value, U::Temperature},
        {"uncertainty", &C::Uncertainty, U::Temperature}}},
      // The sweep of the source's temperature: the figures at each.
      {K::SensorSignal,
       "sensor-signal",
       R::Sensor,
       SensorSignal,
       {{"source_temperature", &C::X, U::Temperature},
        {"detector_power", &C::Power, U::SensorPower},
        {"signal", &C::Value, U::SensorSignal},
        {"noise", &C::Noise, U::SensorSignal},
        {"signal_to_noise", &C::SignalToNoise, U::None},
        {"netd", &C::Netd, U::Kelvin}}},
      // The chart's table: the ratio temperature against the assumed emissivity ratio k.
      {K::RatioTemperature,
       "ratio-temperature",
       R::TwoChannels,
       RatioTemperature,
       {{"emissivity_ratio", &C::X, U::None},
        {"ratio_temperature", &C::Value, U::Temperature},
        {"uncertainty", &C::Uncertainty, U::Temperature}}},
  };
  return rows;
}

const TOutputRow& OutputRowOf(TOutputKind output) {
  const std::vector<TOutputRow>& rows = OutputRows();
  return *std::find_if(rows.begin(), rows.end(),
                       [output](const TOutputRow& row) { return row.Kind == output; });
}

TOutputOutcome Calculate(const Inputs& inputs, Progress* progress) {
  return OutputRowOf(inputs.Output).Compute(inputs, progress);
}

}  // namespace lumivar
