// Values by input name -> Inputs: the one validation of the window, lumivar-cli and Python.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "calc/Calculation.h"
#include "calc/Compute.h"
#include "calc/CurveUnits.h"

namespace lumivar {

namespace {

enum class TNumberText { Number, Malformed, OutOfRange };

// Where the digits start: after an optional "+", which from_chars does not take. Null when
// another sign follows the "+": from_chars would read "+-5" as -5.
const char* StartOfNumber(const std::string& text) {
  if (text.empty() || text.front() != '+') return text.data();
  if (text.size() > 1 && (text[1] == '-' || text[1] == '+')) return nullptr;
  return text.data() + 1;
}

TNumberText Outcome(std::errc ec, bool whole) {
  if (ec == std::errc::result_out_of_range && whole) return TNumberText::OutOfRange;
  return ec == std::errc() && whole ? TNumberText::Number : TNumberText::Malformed;
}

// The whole text must be the number: "." as separator, an optional exponent, nothing else.
TNumberText ReadReal(const std::string& text, Real& value) {
  const char* begin = StartOfNumber(text);
  const char* end = text.data() + text.size();
  if (!begin) return TNumberText::Malformed;
  const auto result = std::from_chars(begin, end, value, std::chars_format::general);
  const TNumberText outcome = Outcome(result.ec, result.ptr == end);
  if (outcome == TNumberText::Number && !std::isfinite(value)) return TNumberText::Malformed;
  return outcome;
}

TNumberText ReadInteger(const std::string& text, Real& value) {
  const char* begin = StartOfNumber(text);
  const char* end = text.data() + text.size();
  if (!begin) return TNumberText::Malformed;
  long long integer = 0;
  const auto result = std::from_chars(begin, end, integer);
  value = static_cast<Real>(integer);
  return Outcome(result.ec, result.ptr == end);
}

Real ItemValue(const TInputRow& row, int item) {
  Real value = 0;
  ReadReal(row.Items[static_cast<std::size_t>(item)], value);
  return value;
}

// The given value of `name`, or null.
const TInputValue* Given(const TInputValues& given, const char* name) {
  const TInputValue* found = nullptr;
  for (const TGivenInput& g : given)
    if (std::string(g.Row->Name) == name) found = &g.Value;
  return found;
}

bool IsGiven(const TInputValues& given, const char* name) { return Given(given, name) != nullptr; }

std::string Option(const char* name) { return std::string("--") + name; }

// The sensor's inputs go with its output; the sweep's ends with each other.
std::string SensorUsageProblem(const TInputValues& given, const Inputs& inputs) {
  if (IsGiven(given, "sweep-from") != IsGiven(given, "sweep-to"))
    return "--sweep-from and --sweep-to go together";
  if (inputs.Output == TOutputKind::SensorSignal) return {};
  for (const TGivenInput& g : given)
    if (g.Row->Outputs == OutputBit(TOutputKind::SensorSignal))
      return Option(g.Row->Name) + " goes with --output sensor-signal";
  return {};
}

// A channel's measured curve and its choice: "" for the first channel, "-2" for the ratio
// temperature's second.
std::string CurveFileProblem(const TInputValues& given, const ResponsivityInputs& channel,
                             const std::string& suffix) {
  const std::string choice = Option("responsivity") + suffix;
  const std::string file = Option("responsivity-file") + suffix;
  const bool fileChosen = channel.Kind == TResponsivityKind::Tabulated;
  const bool fileGiven = IsGiven(given, ("responsivity-file" + suffix).c_str());
  if (fileChosen && !fileGiven) return choice + " file needs " + file + " PATH";
  if (!fileChosen && (fileGiven || IsGiven(given, ("responsivity-unit" + suffix).c_str())))
    return file + " and " + Option("responsivity-unit") + suffix + " go with " + choice + " file";
  return {};
}

// A value that says more than its default: an uncertainty given as 0 says nothing another
// output would miss.
bool SaysMore(const TGivenInput& g) {
  const TInputRow& row = *g.Row;
  if (row.Kind != TInputKind::Number) return true;
  return !(g.Value.Number == LimitsOf(row, TInputScales{}).Default);
}

// The ratio temperature's reading: two apparent temperatures, two in-band radiances, or the
// signal ratio alone.
std::string RatioReadingProblem(const TInputValues& given) {
  const bool t1 = IsGiven(given, "reading-temperature"),
             t2 = IsGiven(given, "reading-temperature-2");
  const bool l1 = IsGiven(given, "reading-radiance"), l2 = IsGiven(given, "reading-radiance-2");
  const bool ratio = IsGiven(given, "reading-ratio");
  if (t2 && l2) return "give either --reading-temperature-2 or --reading-radiance-2";
  if (ratio && (t1 || t2 || l1 || l2))
    return "give either --reading-ratio or the two channels' readings";
  if (ratio) {
    const TInputValue* u2 = Given(given, "reading-uncertainty-2");
    return u2 && u2->Number != 0 ? "--reading-uncertainty-2 goes with a second reading, not with "
                                   "--reading-ratio"
                                 : "";
  }
  if ((t1 || t2) && (l1 || l2))
    return "the two readings are both temperatures or both radiances: --reading-temperature "
           "with --reading-temperature-2, --reading-radiance with --reading-radiance-2";
  if ((t1 && t2) || (l1 && l2)) return {};
  return "--output ratio-temperature needs --reading-temperature T and --reading-temperature-2 "
         "T, --reading-radiance L and --reading-radiance-2 L, or --reading-ratio R";
}

// Values that go together: a curve file and its unit, "From File" and its curve, the reading
// and its output.
std::string UsageProblem(const TInputValues& given, const Inputs& inputs) {
  if (IsGiven(given, "reading-temperature") && IsGiven(given, "reading-radiance"))
    return "give either --reading-temperature or --reading-radiance";
  const bool ratioTemperature = inputs.Output == TOutputKind::RatioTemperature;
  // The ratio temperature's own inputs, channel 2's among them, with another output.
  for (const TGivenInput& g : given)
    if (!ratioTemperature && g.Row->Outputs == OutputBit(TOutputKind::RatioTemperature) &&
        SaysMore(g))
      return Option(g.Row->Name) + " goes with --output ratio-temperature";
  std::string curve = CurveFileProblem(given, inputs.Spectral.Responsivity, "");
  if (curve.empty() && ratioTemperature)
    curve = CurveFileProblem(given, inputs.Ratio.Channel2.Responsivity, "-2");
  if (!curve.empty()) return curve;
  for (const TInputRow& row : InputTable())
    if (row.Kind == TInputKind::File && row.Curve != CurveKind::Responsivity &&
        !IsGiven(given, row.Name) && IsGiven(given, row.UnitRow))
      return Option(row.UnitRow) + " goes with " + Option(row.Name);
  if (ratioTemperature) {
    std::string sensor = SensorUsageProblem(given, inputs);
    return sensor.empty() ? RatioReadingProblem(given) : sensor;
  }

  const bool objectTemperature = inputs.Output == TOutputKind::ObjectTemperature;
  const bool readingGiven =
      IsGiven(given, "reading-temperature") || IsGiven(given, "reading-radiance");
  if (objectTemperature && !readingGiven)
    return "--output object-temperature needs --reading-temperature T or --reading-radiance L";
  bool uncertain = false;
  for (const TGivenInput& g : given)
    uncertain = uncertain || (g.Row->Outputs == (OutputBit(TOutputKind::ObjectTemperature) |
                                                 OutputBit(TOutputKind::RatioTemperature)) &&
                              SaysMore(g));
  if (!objectTemperature && (readingGiven || uncertain))
    return "the reading and the uncertainties go with --output object-temperature";
  return SensorUsageProblem(given, inputs);
}

// The value within the row's limits: clamped, or refused naming the input and its limits.
bool WithinLimits(const TInputRow& row, const TInputScales& scales, TLimitRule rule, Real& value,
                  std::string& refusal) {
  if (row.Beyond == TBeyondLimits::AsGiven) return true;
  const TLimits& limits = LimitsOf(row, scales);
  if (value >= limits.Min && value <= limits.Max) return true;
  if (rule == TLimitRule::Refuse) {
    refusal = LabelOf(row, scales) + " must be between " + PlainNumber(limits.Min) + " and " +
              PlainNumber(limits.Max) + UnitTextOf(row, scales);
    return false;
  }
  value = std::clamp(value, limits.Min, limits.Max);
  return true;
}

bool IsChoice(TInputKind kind) {
  return kind == TInputKind::Choice || kind == TInputKind::NumberChoice ||
         kind == TInputKind::Switch;
}

// Every choice at its default, then as given.
void ApplyChoices(const TInputValues& given, Inputs& inputs) {
  for (const TInputRow& row : InputTable()) {
    if (!IsChoice(row.Kind)) continue;
    TInputValue value;
    value.Number =
        row.Kind == TInputKind::NumberChoice ? ItemValue(row, row.DefaultItem) : row.DefaultItem;
    ApplyInput(row, inputs, value);
  }
  for (const TGivenInput& g : given)
    if (IsChoice(g.Row->Kind)) ApplyInput(*g.Row, inputs, g.Value);
  // Channel 2 of the ratio temperature is given per watt or per photon as channel 1 is,
  // unless it is said otherwise.
  if (!IsGiven(given, "responsivity-basis-2"))
    inputs.Ratio.Channel2.Responsivity.Basis = inputs.Spectral.Responsivity.Basis;
}

// Every number at its default in the chosen scales, then as given.
bool ApplyNumbers(const TInputValues& given, TLimitRule rule, Inputs& inputs,
                  std::string& refusal) {
  const TInputScales scales = inputs.Scales();
  for (const TInputRow& row : InputTable()) {
    if (row.Kind != TInputKind::Number && row.Kind != TInputKind::Count) continue;
    const Real value = LimitsOf(row, scales).Default;
    if (!std::isnan(value)) ApplyInput(row, inputs, {value, {}, {}});
  }
  for (const TGivenInput& g : given) {
    const TInputRow& row = *g.Row;
    if (row.Kind != TInputKind::Number && row.Kind != TInputKind::Count) continue;
    Real value = g.Value.Number;
    if (!WithinLimits(row, scales, rule, value, refusal)) return false;
    if (row.Kind == TInputKind::Count) value = ShownValue(value, 0);
    ApplyInput(row, inputs, {value, {}, {}});
  }
  return true;
}

// The curve files, read in the order of the rows.
bool ApplyFiles(const TInputValues& given, Inputs& inputs, std::string& refusal) {
  for (const TInputRow& row : InputTable()) {
    if (row.Kind != TInputKind::File) continue;
    const TInputValue* path = Given(given, row.Name);
    if (!path) continue;
    const TInputValue* unit = Given(given, row.UnitRow);
    ResponsivityFileResult read = ReadResponsivityFile(
        path->Text, unit ? CurveUnitFromName(unit->Text) : std::nullopt, row.Curve);
    if (!read.File) {
      refusal = read.Message;
      return false;
    }
    TInputValue file;
    file.File = std::make_shared<const ResponsivityFile>(std::move(*read.File));
    ApplyInput(row, inputs, file);
  }
  return true;
}

// The automatic range as the range entries show it: clamped to their limits and rounded to
// their decimals.
void ApplyAutomaticRange(Inputs& inputs) {
  SpectralInputs& spectral = inputs.Spectral;
  const TInputScales scales = inputs.Scales();
  const TInputRow& minRow = *FindInputRow("min");
  const TInputRow& maxRow = *FindInputRow("max");
  const TLimits& limits = LimitsOf(minRow, scales);
  const SpectralRange range =
      AutomaticSpectralRange(spectral.SpectralScale, spectral.Source.TemperatureScale,
                             spectral.Source.SourceTemperature, inputs.Threshold, limits.Min,
                             LimitsOf(maxRow, scales).Max, ConstantsOf(spectral.Source.Constants));
  spectral.Min = ShownValue(std::clamp(range.Min, limits.Min, limits.Max), minRow.Decimals);
  spectral.Max = ShownValue(std::clamp(range.Max, limits.Min, limits.Max), maxRow.Decimals);
}

// Channel 2's own inputs in channel 1's places, and back.
void SwapRatioChannels(Inputs& inputs) {
  SecondChannelInputs& second = inputs.Ratio.Channel2;
  std::swap(inputs.Spectral.Responsivity, second.Responsivity);
  std::swap(inputs.Reading.Kind, second.ReadingKind);
  std::swap(inputs.Reading.Value, second.Reading);
  std::swap(inputs.Reading.ReadingUncertainty, second.ReadingUncertainty);
}

}  // namespace

void ApplyInput(const TInputRow& row, Inputs& inputs, const TInputValue& value) {
  if (!row.SecondChannel) return row.Apply(inputs, value);
  SwapRatioChannels(inputs);
  row.Apply(inputs, value);
  SwapRatioChannels(inputs);
}

std::string ReadInputText(const TInputRow& row, const std::string& text, TInputValue& value) {
  const std::string option = Option(row.Name);
  switch (row.Kind) {
    case TInputKind::Number:
    case TInputKind::Count: {
      const TNumberText read = row.Kind == TInputKind::Count ? ReadInteger(text, value.Number)
                                                             : ReadReal(text, value.Number);
      if (read == TNumberText::Malformed) return "malformed number '" + text + "' for " + option;
      if (read == TNumberText::OutOfRange)
        return "number '" + text + "' out of range for " + option;
      return {};
    }
    case TInputKind::Choice:
      for (std::size_t i = 0; i < row.Items.size(); ++i)
        if (text == row.Items[i]) return (value.Number = static_cast<Real>(i), "");
      return "unknown value '" + text + "' for " + option;
    case TInputKind::NumberChoice: {
      Real wanted = 0;
      if (ReadReal(text, wanted) == TNumberText::Number)
        for (std::size_t i = 0; i < row.Items.size(); ++i)
          if (ItemValue(row, static_cast<int>(i)) == wanted) return (value.Number = wanted, "");
      return "unknown " + std::string(row.Name) + " '" + text + "' for " + option;
    }
    case TInputKind::FileUnit:
      if (!CurveUnitFromName(text)) return "unknown unit '" + text + "' for " + option;
      value.Text = text;
      return {};
    case TInputKind::File:
      value.Text = text;
      return {};
    case TInputKind::Switch:
      value.Number = 1;
      return {};
  }
  return {};
}

TValidation Validate(const TInputValues& given, TLimitRule rule, char separator, bool views) {
  TValidation validation;
  Inputs& inputs = validation.Checked;
  inputs.Spectral.DecimalSeparator = inputs.Irradiance.DecimalSeparator = separator;
  inputs.Spectral.Views = inputs.Irradiance.Views = views;
  ApplyChoices(given, inputs);
  validation.Refusal = UsageProblem(given, inputs);
  validation.Usage = !validation.Refusal.empty();
  if (validation.Usage || !ApplyFiles(given, inputs, validation.Refusal) ||
      !ApplyNumbers(given, rule, inputs, validation.Refusal))
    return validation;

  SpectralInputs& spectral = inputs.Spectral;
  if (spectral.Responsivity.Kind == TResponsivityKind::Tabulated && spectral.Responsivity.File)
    spectral.Responsivity.UseFile(spectral.Responsivity.File, spectral.SpectralScale);
  ResponsivityInputs& second = inputs.Ratio.Channel2.Responsivity;
  if (second.Kind == TResponsivityKind::Tabulated && second.File)
    second.UseFile(second.File, spectral.SpectralScale);
  if (inputs.AutomaticRange && OutputRowOf(inputs.Output).Reads == TOutputReads::SpectralRange)
    ApplyAutomaticRange(inputs);
  inputs.Irradiance.Source = spectral.Source;
  validation.Refusal = InputsProblem(inputs);
  return validation;
}

std::string InputsProblem(const Inputs& inputs) {
  const TOutputReads reads = OutputRowOf(inputs.Output).Reads;
  if (reads == TOutputReads::Geometry) return {};
  const SpectralInputs& spectral = inputs.Spectral;
  if (spectral.Responsivity.Kind == TResponsivityKind::Tabulated && !spectral.Responsivity.File)
    return "Choose a responsivity file";
  const ResponsivityInputs& second = inputs.Ratio.Channel2.Responsivity;
  if (inputs.Output == TOutputKind::RatioTemperature &&
      second.Kind == TResponsivityKind::Tabulated && !second.File)
    return "Choose a responsivity file for Channel 2";
  if (reads != TOutputReads::SpectralRange || spectral.Max > spectral.Min) return {};
  // An automatic range that the entries' limits squeezed to one value: the curve of so cold a
  // source lies wholly beyond the scale's longest wavelength (lowest wavenumber, frequency).
  // The temperature entry's limit keeps every hot source's range inside the scale.
  if (inputs.AutomaticRange) return "Source Temperature is too low for an automatic range";
  const TInputScales scales = inputs.Scales();
  return LabelOf(*FindInputRow("max"), scales) + " must be greater than " +
         LabelOf(*FindInputRow("min"), scales);
}

}  // namespace lumivar
