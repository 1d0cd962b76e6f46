/*
 * Computes the ratio temperature output. MeasurementOf turns the inputs into a RatioMeasurement,
 * with temperature readings in kelvins and each channel's band fixed. InputsProblem rejects inputs
 * before any solve, and SolveProblem rejects a solve that found no single temperature; either
 * refusal returns an empty CalcResult with the message. A good solve fills the summary with the
 * temperature, its budget and each channel's object temperature. The chart then re-solves at each
 * assumed emissivity ratio, reusing the uncertainties that UncertaintiesOf converts once to
 * kelvins.
 */
#include "calc/ComputeRatioTemperature.h"

#include <cmath>

#include "calc/ComputeObjectTemperature.h"
#include "calc/ComputeShared.h"
#include "calc/Format.h"
#include "calc/RatioTemperatureLines.h"

namespace lumivar {

namespace {

// The model is built once and kept in the channel, so the band is taken from that same model.
RatioChannel ChannelOf(const ResponsivityInputs& entered) {
  const ResponsivityModel responsivity = entered.Model();
  const auto* rectangle = std::get_if<RectangularResponsivity>(&responsivity);
  // A rectangle exactly as entered, the other models placed and limited.
  return {responsivity, rectangle ? rectangle->Band() : InBandLimits(responsivity), entered.Basis};
}

// Temperature readings are converted to kelvins here so the solver and InputsProblem work in
// kelvins. Radiances and the ratio pass unchanged.
RatioMeasurement MeasurementOf(const RatioInputs& inputs) {
  RatioMeasurement m;
  m.Seen = inputs.Source.Scene(inputs.SpectralScale);
  m.EmissivityRatio = inputs.EmissivityRatio;
  m.Channels = {ChannelOf(inputs.Channels[0]), ChannelOf(inputs.Channels[1])};
  m.Scale = inputs.SpectralScale;
  const TTemperatureScale scale = inputs.Source.TemperatureScale;
  const bool temperatures = inputs.ReadingKind == TRatioReadingKind::Temperatures;
  m.Shown = {inputs.ReadingKind, temperatures ? ScaleToKelvin(inputs.First, scale) : inputs.First,
             temperatures ? ScaleToKelvin(inputs.Second, scale) : inputs.Second};
  return m;
}

// Uncertainties entered in degrees of the scale are multiplied by kelvins per degree. For example,
// 2 degrees in a scale whose degree is 5/9 K becomes about 1.11 K. Radiance and ratio readings
// keep their own units (factor 1). With a ratio reading there is no second reading, so its
// uncertainty is 0. With an emissivity file, k follows from the curve, so its uncertainty is 0.
RatioInputUncertainties UncertaintiesOf(const RatioInputs& inputs) {
  const Real degree = KelvinsPerDegree(inputs.Source.TemperatureScale);
  const Real reading = inputs.ReadingKind == TRatioReadingKind::Temperatures ? degree : 1;
  return {inputs.FirstUncertainty * reading,
          inputs.ReadingKind == TRatioReadingKind::Ratio ? 0 : inputs.SecondUncertainty * reading,
          inputs.Source.EmissivityFile ? 0 : inputs.EmissivityRatioUncertainty,
          inputs.EmissivityUncertainty,
          inputs.BackgroundUncertainty * degree,
          inputs.PathTransmittanceUncertainty,
          inputs.PathTemperatureUncertainty * degree};
}

// The message for inputs that cannot give a ratio temperature, before any solve.
std::string InputsProblem(const RatioInputs& inputs, const RatioMeasurement& m) {
  // The seven uncertainties are checked in this order, and the first bad one is named. NaN is
  // tested before the sign because NaN < 0 is false and would pass.
  const struct {
    const char* name;
    Real value;
  } uncertainties[] = {
      {"Reading Uncertainty", inputs.FirstUncertainty},
      {"Reading 2 Uncertainty", inputs.SecondUncertainty},
      {"Emissivity Ratio Uncertainty", inputs.EmissivityRatioUncertainty},
      {"Emissivity Uncertainty", inputs.EmissivityUncertainty},
      {"Background Temperature Uncertainty", inputs.BackgroundUncertainty},
      {"Path Transmittance Uncertainty", inputs.PathTransmittanceUncertainty},
      {"Path Temperature Uncertainty", inputs.PathTemperatureUncertainty},
  };
  for (const auto& u : uncertainties) {
    if (std::isnan(u.value)) return std::string("Incorrect value for ") + u.name;
    if (u.value < 0) return std::string(u.name) + " must not be negative";
  }
  // Both channels are checked. Channel 1 is refused first if both are uniform.
  for (int i = 0; i < 2; ++i)
    if (inputs.Channels[static_cast<std::size_t>(i)].Kind == TResponsivityKind::Uniform)
      return "Channel " + std::to_string(i + 1) +
             " needs a band: a uniform responsivity sees every colour alike";
  const bool ratio = inputs.ReadingKind == TRatioReadingKind::Ratio;
  // With a ratio reading, Second is replaced by 1 so that its unused value cannot cause a refusal.
  for (const Real value : {inputs.First, ratio ? Real(1) : inputs.Second})
    if (!std::isfinite(value)) return "Incorrect value for Reading";
  // The negated comparisons also refuse NaN. The test uses the converted values, so −300 °C, which
  // is negative in kelvins, is refused as below absolute zero.
  if (!(m.Shown.First > 0) || !(ratio || m.Shown.Second > 0))
    return inputs.ReadingKind == TRatioReadingKind::Temperatures
               ? "Reading must be above absolute zero"
               : "Reading must be above 0";
  // The negated test refuses NaN as well as values at or below 0. The isfinite test refuses
  // infinity.
  if (!(inputs.EmissivityRatio > 0) || !std::isfinite(inputs.EmissivityRatio))
    return "Emissivity Ratio must be above 0";
  // Only a grey emissivity is checked here; a curve is left to the solve. Channel 2's emissivity
  // is ε/k, so ε = 0.9 with k = 0.8 gives 1.125 and is refused.
  if (m.Seen.Emissivity.IsGrey()) {
    if (!(m.Seen.Emissivity.Grey > 0))
      return "Source Emissivity must be above 0: an object of emissivity 0 sends no signal";
    if (m.Seen.Emissivity.Grey / m.EmissivityRatio > 1)
      return "Channel 2's emissivity, Source Emissivity / Emissivity Ratio, must not exceed 1";
  }
  return {};
}

// The message for a solve that found no single ratio temperature.
std::string SolveProblem(const RatioTemperatureResult& solved, const CalcResult& result) {
  // The temperatures in these messages use the result's scale and separator, so the caller sets
  // those before calling this.
  const char separator = result.DecimalSeparator;
  const auto temperature = [&](Real kelvin) {
    return FormatFixed(KelvinToScale(kelvin, result.TemperatureScale), 8, 3, separator) +
           result.Texts.TemperatureUnit;
  };
  const auto ratioAt = [&](Real ratio, Real kelvin) {
    return FormatGeneral(ratio, 8, 2, separator) + " (the object at " + temperature(kelvin) + ")";
  };
  const std::string range = " in " + temperature(0) + " to " +
                            temperature(HighestObjectTemperature) + " gives this reading: ";
  // Solved returns an empty text, which the caller reads as no refusal.
  switch (solved.Status) {
    case TRatioTemperatureStatus::Solved:
      return {};
    case TRatioTemperatureStatus::NoObjectSignal:
      // SilentChannel counts from 0, and the message counts from 1.
      return "The object sends no signal to channel " + std::to_string(solved.SilentChannel + 1) +
             ": emissivity times path transmittance is 0 across its band";
    case TRatioTemperatureStatus::NoTemperatureChange:
      return "The two channels' signals keep the same ratio at every temperature: their bands "
             "must differ";
    case TRatioTemperatureStatus::RatioBelowLeast:
      return "No object temperature" + range + "its ratio " +
             FormatGeneral(solved.ReadingRatio, 8, 2, separator) + " lies below the least, " +
             ratioAt(solved.LeastRatio, solved.LeastRatioK);
    case TRatioTemperatureStatus::RatioAboveGreatest:
      return "No object temperature" + range + "its ratio " +
             FormatGeneral(solved.ReadingRatio, 8, 2, separator) + " lies above the greatest, " +
             ratioAt(solved.GreatestRatio, solved.GreatestRatioK);
    case TRatioTemperatureStatus::Ambiguous:
      break;
  }
  std::string candidates;
  // The candidates are joined as "a", "a and b", or "a, b and c".
  for (std::size_t i = 0; i < solved.Candidates.size(); ++i)
    candidates += (i == 0                              ? ""
                   : i + 1 == solved.Candidates.size() ? " and "
                                                       : ", ") +
                  temperature(solved.Candidates[i]);
  return "More than one object temperature gives this reading's ratio: " + candidates +
         ". An object cooler than its background or path dims the two channels unevenly";
}

// The chart's table: the ratio temperature and its standard uncertainty for each assumed
// emissivity ratio, and the series of T, T − u and T + u.
void FillEmissivityRatioChart(CalcResult& result, const RatioMeasurement& measurement,
                              const RatioInputUncertainties& uncertainties, Progress* progress) {
  const TTemperatureScale scale = result.TemperatureScale;
  const Real degree = KelvinsPerDegree(scale);
  const char separator = result.DecimalSeparator;
  // ColCount and the four series are set before the non-grey return. The caller's Series[3] access
  // depends on this resize.
  result.ColCount = 3;
  result.Series.resize(4);
  if (!measurement.Seen.Emissivity.IsGrey()) return;  // k follows from the curve
  for (int i = 0; i < EmissivityRatioChartPoints; ++i) {
    // With i from 0 to 20, k runs 0.80, 0.82, … 1.20; for example, i = 10 gives 1.00.
    const Real k = LeastChartEmissivityRatio + EmissivityRatioChartStep * i;
    // A copy with only k replaced, so the measurement used for the summary is left unchanged.
    RatioMeasurement assumed = measurement;
    assumed.EmissivityRatio = k;
    const RatioTemperatureResult solved = SolveRatioTemperature(assumed, progress);
    // k goes into X and the first cell before the check, so every assumed ratio gets a row,
    // computed or not.
    result.X.push_back(k);
    result.Cells.push_back(G6(k, separator));
    // A k whose channel 2 emissivity ε/k exceeds 1 is left uncomputed. For example, ε = 0.95 at k
    // = 0.80 gives 1.1875.
    if (solved.Status != TRatioTemperatureStatus::Solved ||
        measurement.Seen.Emissivity.Grey / k > 1) {
      AppendUncomputedSweepRow(result);
      continue;
    }
    const Real t = KelvinToScale(solved.Kelvin, scale);
    // The combined uncertainty is in kelvins; dividing by kelvins per degree gives degrees of the
    // result's scale.
    const Real u = RatioTemperatureBudget(assumed, solved.Kelvin, uncertainties).Combined / degree;
    result.Value.push_back(t);
    result.Uncertainty.push_back(u);
    result.Cells.push_back(FormatFixed(t, 8, 3, separator));
    result.Cells.push_back(G6(u, separator));
    // Series 0, 1 and 2 hold T, T − u and T + u at the same k.
    const Real values[] = {t, t - u, t + u};
    for (int s = 0; s < 3; ++s) {
      result.Series[s].Xs.push_back(static_cast<double>(k));
      result.Series[s].Ys.push_back(static_cast<double>(values[s]));
    }
  }
}

}  // namespace

std::string RatioTemperatureHeaderLine(TTemperatureScale scale) {
  const char* unit = scale == TTemperatureScale::Celsius      ? "(°C)"
                     : scale == TTemperatureScale::Fahrenheit ? "(°F)"
                                                              : "(K)";
  return std::string("Emissivity Ratio    T ") + unit + "          u " + unit;
}

// The scales, texts and separator are set before the checks because SolveProblem formats its
// temperatures from the result.
RatioTemperatureOutcome ComputeRatioTemperature(const RatioInputs& inputs, Progress* progress) {
  RatioTemperatureOutcome outcome;
  CalcResult& result = outcome.Result;
  result.Output = TOutputKind::RatioTemperature;
  result.SpectralScale = inputs.SpectralScale;
  result.TemperatureScale = inputs.Source.TemperatureScale;
  result.Texts = ScaleTextsOf(inputs.SpectralScale, inputs.Source.TemperatureScale);
  result.DecimalSeparator = inputs.DecimalSeparator;
  result.ResponsivityShown = false;

  const RatioMeasurement measurement = MeasurementOf(inputs);
  outcome.Refusal = InputsProblem(inputs, measurement);
  // A fresh CalcResult is returned, so a refusal carries none of the fields already set.
  if (!outcome.Refusal.empty()) return {CalcResult{}, outcome.Refusal};
  const RatioTemperatureResult solved = SolveRatioTemperature(measurement, progress);
  outcome.Refusal = SolveProblem(solved, result);
  if (!outcome.Refusal.empty()) return {CalcResult{}, outcome.Refusal};

  const RatioInputUncertainties uncertainties = UncertaintiesOf(inputs);
  const RatioBudget budget = RatioTemperatureBudget(measurement, solved.Kelvin, uncertainties);
  const Real degree = KelvinsPerDegree(result.TemperatureScale);
  const char separator = result.DecimalSeparator;
  const std::string unit = result.Texts.TemperatureUnit;
  AppendRatioReadingLines(result, inputs, measurement, solved.Kelvin);
  // The accuracy note is added when either the solve or the budget is not accurate.
  result.Summary.push_back(
      "Ratio Temperature = " +
      FormatFixed(KelvinToScale(solved.Kelvin, result.TemperatureScale), 8, 3, separator) + unit +
      (solved.Accurate && budget.Accurate ? "" : AccuracyNoteText));
  result.Summary.push_back(
      "Standard Uncertainty = " + FormatFixed(budget.Combined / degree, 8, 3, separator) + unit);
  result.Summary.push_back("");
  AppendRatioBudgetLines(result, inputs, budget);
  result.Summary.push_back("");
  AppendChannelObjectTemperatures(result, inputs, measurement, progress);
  FillEmissivityRatioChart(result, measurement, uncertainties, progress);
  // The chosen emissivity ratio, marked on the chart where the emissivity is grey.
  if (measurement.Seen.Emissivity.IsGrey()) {
    // Series has four entries only after FillEmissivityRatioChart has run, so this step must
    // follow it.
    result.Series[3].Xs.push_back(static_cast<double>(inputs.EmissivityRatio));
    result.Series[3].Ys.push_back(
        static_cast<double>(KelvinToScale(solved.Kelvin, result.TemperatureScale)));
  }
  return outcome;
}

}  // namespace lumivar
