#include "calc/RatioTemperatureLines.h"

#include <algorithm>
#include <iterator>

#include "calc/ComputeObjectTemperature.h"
#include "calc/ComputeShared.h"
#include "calc/Format.h"

namespace lumivar {

namespace {

std::string F8(Real value, char separator) { return FormatFixed(value, 8, 3, separator); }
std::string G8(Real value, char separator) { return FormatGeneral(value, 8, 2, separator); }

// A text padded to `width` characters (not bytes: ° ² · take two), two blanks at least.
std::string Pad(std::string text, std::size_t width) {
  const std::size_t characters =
      static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }));
  text.append(std::max(width, characters + 2) - characters, ' ');
  return text;
}

std::string ReadingText(const RatioInputs& inputs, const CalcResult& result) {
  const char separator = result.DecimalSeparator;
  switch (inputs.ReadingKind) {
    case TRatioReadingKind::Temperatures:
      return "Reading (Apparent Temperatures) = " + F8(inputs.First, separator) +
             result.Texts.TemperatureUnit + ", " + F8(inputs.Second, separator) +
             result.Texts.TemperatureUnit;
    case TRatioReadingKind::Radiances:
      return "Reading (In-band Radiances) = " + G8(inputs.First, separator) +
             ReadingSignalUnit(inputs.Channels[0].Basis) + ", " + G8(inputs.Second, separator) +
             ReadingSignalUnit(inputs.Channels[1].Basis);
    case TRatioReadingKind::Ratio:
      break;
  }
  return "Reading (Signal Ratio S1/S2) = " + G8(inputs.First, separator);
}

// k of an emissivity curve at the ratio temperature: the ratio of the two channels' mean
// emissivities, each weighted by what the channel sees of the object's black-body radiance.
Real CurveEmissivityRatio(const RatioMeasurement& measurement, Real ratioK) {
  RatioMeasurement object = measurement;
  object.Seen.BackgroundK = 0;
  object.Seen.PathK = 0;
  RatioMeasurement black = object;
  black.Seen.Emissivity = SpectralFactor{1, nullptr};
  const std::array<Real, 2> emitted = RatioChannelSignals(object, ratioK);
  const std::array<Real, 2> full = RatioChannelSignals(black, ratioK);
  return (emitted[0] / full[0]) / (emitted[1] / full[1]);
}

void AppendChannelLines(CalcResult& result, const ResponsivityInputs& entered, int index) {
  const std::string unit = result.Texts.SpectralUnit;
  const char separator = result.DecimalSeparator;
  std::vector<std::string>& memo = result.Summary;
  const std::string channel = "Channel " + std::to_string(index + 1) + ": ";
  const auto model = [&](const char* kind, const char* first, Real a, const char* second, Real b) {
    memo.push_back(channel + kind + " relative spectral responsivity");
    memo.push_back(std::string(first) + " = " + G6(a, separator) + unit);
    memo.push_back(std::string(second) + " = " + G6(b, separator) + unit);
  };
  if (entered.Kind == TResponsivityKind::Rectangular)
    model("Rectangular", "Mean", entered.RectMean, "Width", entered.RectWidth);
  else if (entered.Kind == TResponsivityKind::Gaussian)
    model("Gaussian", "Mean", entered.GaussMean, "FWHM", entered.GaussFWHM);
  else
    AppendCurveFileLines(result, entered, channel + "Relative spectral responsivity");
  if (entered.Basis == TResponsivityBasis::Photon) memo.push_back(PhotonBasisText);
}

}  // namespace

Real KelvinsPerDegree(TTemperatureScale scale) {
  return scale == TTemperatureScale::Fahrenheit ? 5 / 9.0L : 1;
}

void AppendRatioReadingLines(CalcResult& result, const RatioInputs& inputs,
                             const RatioMeasurement& measurement, Real ratioK) {
  const SourceInputs& source = inputs.Source;
  const char separator = result.DecimalSeparator;
  std::vector<std::string>& memo = result.Summary;
  memo.push_back(ReadingText(inputs, result));
  memo.push_back("Background Temperature = " + F8(source.BackgroundTemperature, separator) +
                 result.Texts.TemperatureUnit);
  // The span both bands cover, whichever channel holds the shorter one.
  const SpectralBand& one = measurement.Channels[0].Band;
  const SpectralBand& two = measurement.Channels[1].Band;
  AppendSceneLines(result, source, {std::min(one.From, two.From), std::max(one.To, two.To)},
                   EmissivityText);
  memo.push_back(source.EmissivityFile
                     ? "Emissivity Ratio (of the curve at the ratio temperature) = " +
                           G6(CurveEmissivityRatio(measurement, ratioK), separator)
                     : "Emissivity Ratio (k = e1/e2) = " +
                           EmissivityText(inputs.EmissivityRatio, separator));
  memo.push_back("");
  for (int i = 0; i < 2; ++i)
    AppendChannelLines(result, inputs.Channels[static_cast<std::size_t>(i)], i);
  memo.push_back("");
}

void AppendRatioBudgetLines(CalcResult& result, const RatioInputs& inputs,
                            const RatioBudget& budget) {
  const SourceInputs& source = inputs.Source;
  const char separator = result.DecimalSeparator;
  const std::string unit = result.Texts.TemperatureUnit;
  const std::string perDegree = unit + "/" + (unit.c_str() + 1);
  const Real degree = KelvinsPerDegree(source.TemperatureScale);
  const RatioSensitivities& s = budget.Sensitivity;
  std::vector<std::string>& memo = result.Summary;
  memo.push_back("Error Amplification = " + G6(s.PerFirstApparentK, separator) + perDegree +
                 " of T1, " + G6(s.PerSecondApparentK, separator) + perDegree + " of T2 (at " +
                 F8(KelvinToScale(s.FirstApparentK, source.TemperatureScale), separator) + unit +
                 ", " + F8(KelvinToScale(s.SecondApparentK, source.TemperatureScale), separator) +
                 unit + ")");
  memo.push_back("");
  struct Row {
    std::string name, value, unitOfInput, unitOfSensitivity;
    Real perInput;  // turns a sensitivity in K per the input's unit into the scale's degrees
  };
  const auto readingRow = [&](int index) -> Row {
    const std::string name = "Reading " + std::to_string(index + 1);
    const Real value = index == 0 ? inputs.First : inputs.Second;
    switch (inputs.ReadingKind) {
      case TRatioReadingKind::Temperatures:
        return {name, F8(value, separator), unit, perDegree, 1};
      case TRatioReadingKind::Radiances: {
        const std::string signal =
            ReadingSignalUnit(inputs.Channels[static_cast<std::size_t>(index)].Basis);
        return {name, G8(value, separator), signal, unit + " per" + signal, 1 / degree};
      }
      case TRatioReadingKind::Ratio:
        break;
    }
    return {"Ratio Reading", G8(value, separator), "", unit, 1 / degree};
  };
  const auto rowOf = [&](TRatioUncertainInput input) -> Row {
    switch (input) {
      case TRatioUncertainInput::FirstReading:
        return readingRow(0);
      case TRatioUncertainInput::SecondReading:
        return readingRow(1);
      case TRatioUncertainInput::EmissivityRatio:
        return {"Emissivity Ratio", EmissivityText(inputs.EmissivityRatio, separator), "", unit,
                1 / degree};
      case TRatioUncertainInput::Emissivity:
        return {"Source Emissivity",
                source.EmissivityFile ? "(curve)" : EmissivityText(source.Emissivity, separator),
                "", unit, 1 / degree};
      case TRatioUncertainInput::BackgroundTemperature:
        return {"Background Temperature", F8(source.BackgroundTemperature, separator), unit,
                perDegree, 1};
      case TRatioUncertainInput::PathTransmittance:
        return {"Path Transmittance",
                source.TransmittanceFile ? "(curve)"
                                         : EmissivityText(source.PathTransmittance, separator),
                "", unit, 1 / degree};
      case TRatioUncertainInput::PathTemperature:
        break;
    }
    return {"Path Temperature", F8(source.PathTemperature, separator), unit, perDegree, 1};
  };
  memo.push_back("Uncertainty Budget");
  memo.push_back(Pad("Input", 24) + Pad("Value", 20) + Pad("Standard Uncertainty", 24) +
                 Pad("Sensitivity", 28) + "Contribution");
  for (const RatioBudgetEntry& entry : budget.Entries) {
    const Row row = rowOf(entry.Input);
    const Real uncertainty = entry.Uncertainty / (row.unitOfInput == unit ? degree : 1);
    const std::string cells[CalcResult::BudgetColCount] = {
        row.name, row.value + row.unitOfInput, G6(uncertainty, separator) + row.unitOfInput,
        G6(entry.Sensitivity * row.perInput, separator) + row.unitOfSensitivity,
        G6(entry.Contribution / degree, separator) + unit};
    memo.push_back(Pad(cells[0], 24) + Pad(cells[1], 20) + Pad(cells[2], 24) + Pad(cells[3], 28) +
                   cells[4]);
    result.BudgetCells.insert(result.BudgetCells.end(), std::begin(cells), std::end(cells));
  }
  const std::string combined[CalcResult::BudgetColCount] = {
      "Combined", "", "", "", G6(budget.Combined / degree, separator) + unit};
  result.BudgetCells.insert(result.BudgetCells.end(), std::begin(combined), std::end(combined));
}

void AppendChannelObjectTemperatures(CalcResult& result, const RatioInputs& inputs,
                                     const RatioMeasurement& measurement, Progress* progress) {
  const char separator = result.DecimalSeparator;
  const RatioReading& shown = measurement.Shown;
  for (int i = 0; i < 2; ++i) {
    const std::string lead = "Channel " + std::to_string(i + 1) + " Object Temperature";
    const Scene scene = ChannelScene(measurement, i);
    const std::string emissivity =
        scene.Emissivity.IsGrey()
            ? " (emissivity " + EmissivityText(scene.Emissivity.Grey, separator) + ")"
            : " (the emissivity curve)";
    if (shown.Kind == TRatioReadingKind::Ratio) {
      result.Summary.push_back(lead + ": needs the channel's own reading");
      continue;
    }
    const Real value = i == 0 ? shown.First : shown.Second;
    const TReadingKind kind = shown.Kind == TRatioReadingKind::Temperatures
                                  ? TReadingKind::Temperature
                                  : TReadingKind::Radiance;
    const ObjectTemperatureResult single =
        SolveObjectTemperature(ChannelMeasurement(measurement, i, {kind, value}), progress);
    if (single.Status != TObjectTemperatureStatus::Solved) {
      result.Summary.push_back(lead + " = " + CannotBeComputed + emissivity);
      continue;
    }
    result.Summary.push_back(
        lead + " = " + F8(KelvinToScale(single.Kelvin, inputs.Source.TemperatureScale), separator) +
        result.Texts.TemperatureUnit + emissivity + (single.Accurate ? "" : AccuracyNoteText));
  }
}

}  // namespace lumivar
