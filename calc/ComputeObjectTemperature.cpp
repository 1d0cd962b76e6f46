#include "calc/ComputeObjectTemperature.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "calc/ComputeShared.h"
#include "calc/Format.h"
#include "model/InBand.h"

namespace lumivar {

namespace {

std::string F8(Real value, char separator) { return FormatFixed(value, 8, 3, separator); }
std::string G8(Real value, char separator) { return FormatGeneral(value, 8, 2, separator); }

// Kelvins in one degree of the scale: a temperature difference (an uncertainty) converts by it
// alone.
Real DegreeInKelvins(TTemperatureScale scale) {
  return scale == TTemperatureScale::Fahrenheit ? 5 / 9.0L : 1;
}

// The band the in-band radiance temperature integrates over: a rectangle exactly as entered,
// the other models placed and limited, the whole spectrum for the uniform responsivity.
SpectralBand BandOf(const ResponsivityModel& responsivity, TSpectralScale scale) {
  if (const auto* rectangle = std::get_if<RectangularResponsivity>(&responsivity))
    return rectangle->Band();
  if (ResponsivityKindOf(responsivity) == TResponsivityKind::Uniform) return WholeSpectrum(scale);
  return InBandLimits(responsivity);
}

ObjectMeasurement MeasurementOf(const ObjectTemperatureInputs& inputs) {
  const SpectralInputs& spectral = inputs.Spectral;
  const ResponsivityModel responsivity = spectral.Responsivity.Model();
  const TTemperatureScale scale = spectral.Source.TemperatureScale;
  const bool temperature = inputs.Reading.Kind == TReadingKind::Temperature;
  return {spectral.Source.Scene(spectral.SpectralScale),
          responsivity,
          BandOf(responsivity, spectral.SpectralScale),
          spectral.SpectralScale,
          spectral.Responsivity.Basis,
          {inputs.Reading.Kind,
           temperature ? ScaleToKelvin(inputs.Reading.Value, scale) : inputs.Reading.Value}};
}

InputUncertainties UncertaintiesOf(const ObjectTemperatureInputs& inputs) {
  const Real degree = DegreeInKelvins(inputs.Spectral.Source.TemperatureScale);
  const bool temperature = inputs.Reading.Kind == TReadingKind::Temperature;
  return {inputs.Reading.ReadingUncertainty * (temperature ? degree : 1),
          inputs.Reading.EmissivityUncertainty, inputs.Reading.BackgroundUncertainty * degree,
          inputs.Reading.PathTransmittanceUncertainty,
          inputs.Reading.PathTemperatureUncertainty * degree};
}

// The message for inputs that cannot give an object temperature, before any solve.
std::string InputsProblem(const ObjectTemperatureInputs& inputs, const ObjectMeasurement& m) {
  const struct {
    const char* name;
    Real value;
  } uncertainties[] = {
      {"Reading Uncertainty", inputs.Reading.ReadingUncertainty},
      {"Emissivity Uncertainty", inputs.Reading.EmissivityUncertainty},
      {"Background Temperature Uncertainty", inputs.Reading.BackgroundUncertainty},
      {"Path Transmittance Uncertainty", inputs.Reading.PathTransmittanceUncertainty},
      {"Path Temperature Uncertainty", inputs.Reading.PathTemperatureUncertainty},
  };
  for (const auto& u : uncertainties) {
    if (std::isnan(u.value)) return std::string("Incorrect value for ") + u.name;
    if (u.value < 0) return std::string(u.name) + " must not be negative";
  }
  if (!std::isfinite(inputs.Reading.Value)) return "Incorrect value for Reading";
  if (!(m.Shown.Value > 0))
    return m.Shown.Kind == TReadingKind::Temperature ? "Reading must be above absolute zero"
                                                     : "Reading must be above 0";
  if (m.Seen.Emissivity.IsGrey() && !(m.Seen.Emissivity.Grey > 0))
    return "Source Emissivity must be above 0: an object of emissivity 0 sends no signal";
  return {};
}

// The message for a solve that found no object temperature.
std::string SolveProblem(const ObjectTemperatureResult& solved, const ObjectMeasurement& m,
                         const ObjectTemperatureInputs& inputs, const CalcResult& result) {
  const char separator = result.DecimalSeparator;
  switch (solved.Status) {
    case TObjectTemperatureStatus::Solved:
      return {};
    case TObjectTemperatureStatus::NoObjectSignal:
      return "The object sends no signal to the detector: emissivity times path transmittance "
             "is 0 across the band";
    case TObjectTemperatureStatus::ReadingTooHigh:
      return "No object temperature up to " +
             F8(KelvinToScale(HighestObjectTemperature, inputs.Spectral.Source.TemperatureScale),
                separator) +
             result.Texts.TemperatureUnit + " gives this reading";
    case TObjectTemperatureStatus::ReadingTooLow:
      break;
  }
  const std::string least = m.Shown.Kind == TReadingKind::Temperature
                                ? F8(KelvinToScale(ApparentTemperature(m, solved.LeastSignal),
                                                   inputs.Spectral.Source.TemperatureScale),
                                     separator) +
                                      result.Texts.TemperatureUnit
                                : G8(solved.LeastSignal, separator) + ReadingSignalUnit(m.Basis);
  return "No object temperature gives this reading: the background's reflection and the "
         "path's emission alone give more. The least reading is " +
         least;
}

std::string ReadingText(const ObjectTemperatureInputs& inputs, const CalcResult& result) {
  if (inputs.Reading.Kind == TReadingKind::Temperature)
    return F8(inputs.Reading.Value, result.DecimalSeparator) + result.Texts.TemperatureUnit;
  return G8(inputs.Reading.Value, result.DecimalSeparator) +
         ReadingSignalUnit(inputs.Spectral.Responsivity.Basis);
}

void AppendReadingAndSceneLines(CalcResult& result, const ObjectTemperatureInputs& inputs,
                                SpectralBand band) {
  const SourceInputs& source = inputs.Spectral.Source;
  const char separator = result.DecimalSeparator;
  result.Summary.push_back((inputs.Reading.Kind == TReadingKind::Temperature
                                ? "Reading (Apparent Temperature) = "
                                : "Reading (In-band Radiance) = ") +
                           ReadingText(inputs, result));
  result.Summary.push_back(
      "Background Temperature = " + F8(source.BackgroundTemperature, separator) +
      result.Texts.TemperatureUnit);
  AppendSceneLines(result, source, band, EmissivityText);
  result.Summary.push_back("");
}

// The budget as a text table: one line per input with an uncertainty, in the scale's units, and
// the combined standard uncertainty below them, as the window's table has it. Without an
// uncertainty there is no budget: no table at all, rather than a header over no rows.
void AppendBudgetLines(CalcResult& result, const ObjectTemperatureInputs& inputs,
                       const UncertaintyBudget& budget) {
  const SourceInputs& source = inputs.Spectral.Source;
  const char separator = result.DecimalSeparator;
  const std::string unit = result.Texts.TemperatureUnit;
  const std::string perKelvin = unit + "/" + (unit.c_str() + 1);
  const Real degree = DegreeInKelvins(source.TemperatureScale);
  const bool temperature = inputs.Reading.Kind == TReadingKind::Temperature;
  const std::string signal = ReadingSignalUnit(inputs.Spectral.Responsivity.Basis);
  struct Row {
    const char* name;
    std::string value, unitOfInput, unitOfSensitivity;
    Real perInput;  // turns a sensitivity in K per the input's unit into the scale's degrees
  };
  const auto rowOf = [&](TUncertainInput input) -> Row {
    switch (input) {
      case TUncertainInput::Reading:
        return temperature ? Row{"Reading", F8(inputs.Reading.Value, separator), unit, perKelvin, 1}
                           : Row{"Reading", G8(inputs.Reading.Value, separator), signal,
                                 unit + " per" + signal, 1 / degree};
      case TUncertainInput::Emissivity:
        return {"Source Emissivity",
                source.EmissivityFile ? "(curve)" : EmissivityText(source.Emissivity, separator),
                "", unit, 1 / degree};
      case TUncertainInput::BackgroundTemperature:
        return {"Background Temperature", F8(source.BackgroundTemperature, separator), unit,
                perKelvin, 1};
      case TUncertainInput::PathTransmittance:
        return {"Path Transmittance",
                source.TransmittanceFile ? "(curve)"
                                         : EmissivityText(source.PathTransmittance, separator),
                "", unit, 1 / degree};
      case TUncertainInput::PathTemperature:
        break;
    }
    return {"Path Temperature", F8(source.PathTemperature, separator), unit, perKelvin, 1};
  };
  // Columns counted in characters, as the file's single bytes will be: ° ² · take two bytes
  // here.
  const auto pad = [](std::string text, std::size_t width) {
    const std::size_t characters =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
          return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    text.append(std::max(width, characters + 2) - characters, ' ');
    return text;
  };
  std::vector<std::string>& memo = result.Summary;
  if (!budget.Entries.empty()) {
    memo.push_back("Uncertainty Budget");
    memo.push_back(pad("Input", 24) + pad("Value", 20) + pad("Standard Uncertainty", 24) +
                   pad("Sensitivity", 28) + "Contribution");
  }
  for (const BudgetEntry& entry : budget.Entries) {
    const Row row = rowOf(entry.Input);
    const bool inDegrees = row.unitOfInput == unit;
    const Real uncertainty = entry.Uncertainty / (inDegrees ? degree : 1);
    const std::string cells[CalcResult::BudgetColCount] = {
        row.name, row.value + row.unitOfInput, G6(uncertainty, separator) + row.unitOfInput,
        G6(entry.Sensitivity * row.perInput, separator) + row.unitOfSensitivity,
        G6(entry.Contribution / degree, separator) + unit};
    memo.push_back(pad(cells[0], 24) + pad(cells[1], 20) + pad(cells[2], 24) + pad(cells[3], 28) +
                   cells[4]);
    result.BudgetCells.insert(result.BudgetCells.end(), std::begin(cells), std::end(cells));
  }
  const std::string combined[CalcResult::BudgetColCount] = {
      "Combined", "", "", "", G6(budget.Combined / degree, separator) + unit};
  if (!budget.Entries.empty())
    memo.push_back(pad(combined[0], 24) + pad("", 20) + pad("", 24) + pad("", 28) + combined[4]);
  result.BudgetCells.insert(result.BudgetCells.end(), std::begin(combined), std::end(combined));
}

// The chart's table: the object temperature and its standard uncertainty for each assumed grey
// emissivity, and the series of T, T − u and T + u.
void FillEmissivityChart(CalcResult& result, const ObjectMeasurement& measurement,
                         const InputUncertainties& uncertainties, Progress* progress) {
  const TTemperatureScale scale = result.TemperatureScale;
  const Real degree = DegreeInKelvins(scale);
  const char separator = result.DecimalSeparator;
  result.ColCount = 3;
  result.Series.resize(4);
  for (int k = 1; k <= EmissivityChartPoints; ++k) {
    const Real emissivity = static_cast<Real>(k) / EmissivityChartPoints;
    ObjectMeasurement assumed = measurement;
    assumed.Seen.Emissivity = SpectralFactor{emissivity, nullptr};
    const ObjectTemperatureResult solved = SolveObjectTemperature(assumed, progress);
    result.X.push_back(emissivity);
    result.Cells.push_back(G6(emissivity, separator));
    if (solved.Status != TObjectTemperatureStatus::Solved) {
      AppendUncomputedSweepRow(result);
      continue;
    }
    const Real t = KelvinToScale(solved.Kelvin, scale);
    const Real u = ObjectTemperatureBudget(assumed, solved.Kelvin, uncertainties).Combined / degree;
    result.Value.push_back(t);
    result.Uncertainty.push_back(u);
    result.Cells.push_back(F8(t, separator));
    result.Cells.push_back(G6(u, separator));
    const double e = static_cast<double>(emissivity);
    const Real values[] = {t, t - u, t + u};
    for (int s = 0; s < 3; ++s) {
      result.Series[s].Xs.push_back(e);
      result.Series[s].Ys.push_back(static_cast<double>(values[s]));
    }
  }
}

}  // namespace

const char* ReadingSignalUnit(TResponsivityBasis basis) {
  return basis == TResponsivityBasis::Photon ? " photons/(s·m²·sr)" : " W/(m²·sr)";
}

std::string ObjectTemperatureHeaderLine(TTemperatureScale scale) {
  const char* unit = scale == TTemperatureScale::Celsius      ? "(°C)"
                     : scale == TTemperatureScale::Fahrenheit ? "(°F)"
                                                              : "(K)";
  return std::string("Emissivity    T ") + unit + "          u " + unit;
}

ObjectTemperatureOutcome ComputeObjectTemperature(const ObjectTemperatureInputs& inputs,
                                                  Progress* progress) {
  ObjectTemperatureOutcome outcome;
  CalcResult& result = outcome.Result;
  const SpectralInputs& spectral = inputs.Spectral;
  result.Output = TOutputKind::ObjectTemperature;
  result.SpectralScale = spectral.SpectralScale;
  result.TemperatureScale = spectral.Source.TemperatureScale;
  result.Texts = ScaleTextsOf(spectral.SpectralScale, spectral.Source.TemperatureScale);
  result.DecimalSeparator = spectral.DecimalSeparator;
  result.ResponsivityShown = false;

  const ObjectMeasurement measurement = MeasurementOf(inputs);
  outcome.Refusal = InputsProblem(inputs, measurement);
  if (!outcome.Refusal.empty()) return {CalcResult{}, outcome.Refusal};
  const ObjectTemperatureResult solved = SolveObjectTemperature(measurement, progress);
  outcome.Refusal = SolveProblem(solved, measurement, inputs, result);
  if (!outcome.Refusal.empty()) return {CalcResult{}, outcome.Refusal};

  const InputUncertainties uncertainties = UncertaintiesOf(inputs);
  const UncertaintyBudget budget =
      ObjectTemperatureBudget(measurement, solved.Kelvin, uncertainties);
  const char separator = result.DecimalSeparator;
  const std::string unit = result.Texts.TemperatureUnit;
  const bool accurate = solved.Accurate && budget.Accurate;
  AppendReadingAndSceneLines(result, inputs, measurement.Band);
  AppendResponsivityModelLines(result, spectral.Responsivity);
  result.AddFigure("Object Temperature", KelvinToScale(solved.Kelvin, result.TemperatureScale));
  result.AddFigure("Standard Uncertainty",
                   budget.Combined / DegreeInKelvins(result.TemperatureScale));
  result.Summary.push_back("Object Temperature = " +
                           F8(KelvinToScale(solved.Kelvin, result.TemperatureScale), separator) +
                           unit + (accurate ? "" : AccuracyNoteText));
  result.Summary.push_back(
      "Standard Uncertainty = " +
      F8(budget.Combined / DegreeInKelvins(result.TemperatureScale), separator) + unit);
  result.Summary.push_back("");
  AppendBudgetLines(result, inputs, budget);
  FillEmissivityChart(result, measurement, uncertainties, progress);
  // The chosen emissivity, marked on the chart where it is one grey value.
  if (measurement.Seen.Emissivity.IsGrey()) {
    result.Series[3].Xs.push_back(static_cast<double>(spectral.Source.Emissivity));
    result.Series[3].Ys.push_back(
        static_cast<double>(KelvinToScale(solved.Kelvin, result.TemperatureScale)));
  }
  return outcome;
}

}  // namespace lumivar
