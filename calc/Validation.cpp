// Values by input name -> Inputs: the one validation of the window, lumivar-cli and Python.
#include <algorithm>
#include <charconv>
#include <cmath>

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

// Values that go together: a curve file and its unit, "From File" and its curve, the reading
// and its output.
std::string UsageProblem(const TInputValues& given, const Inputs& inputs) {
  if (IsGiven(given, "reading-temperature") && IsGiven(given, "reading-radiance"))
    return "give either --reading-temperature or --reading-radiance";
  const bool fileChosen = inputs.Spectral.Responsivity.Kind == TResponsivityKind::Tabulated;
  const bool fileGiven = IsGiven(given, "responsivity-file");
  if (fileChosen && !fileGiven) return "--responsivity file needs --responsivity-file PATH";
  if (!fileChosen && (fileGiven || IsGiven(given, "responsivity-unit")))
    return "--responsivity-file and --responsivity-unit go with --responsivity file";
  for (const TInputRow& row : InputTable())
    if (row.Kind == TInputKind::File && row.Curve != CurveKind::Responsivity &&
        !IsGiven(given, row.Name) && IsGiven(given, row.UnitRow))
      return Option(row.UnitRow) + " goes with " + Option(row.Name);

  const bool objectTemperature = inputs.Output == TOutputKind::ObjectTemperature;
  const bool readingGiven =
      IsGiven(given, "reading-temperature") || IsGiven(given, "reading-radiance");
  if (objectTemperature && !readingGiven)
    return "--output object-temperature needs --reading-temperature T or --reading-radiance L";
  // An uncertainty given as 0 says nothing the other outputs would miss.
  bool uncertain = false;
  for (const TGivenInput& g : given)
    uncertain = uncertain || (g.Row->Outputs == OutputBit(TOutputKind::ObjectTemperature) &&
                              g.Value.Number != 0);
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
    row.Apply(inputs, value);
  }
  for (const TGivenInput& g : given)
    if (IsChoice(g.Row->Kind)) g.Row->Apply(inputs, g.Value);
}

// Every number at its default in the chosen scales, then as given.
bool ApplyNumbers(const TInputValues& given, TLimitRule rule, Inputs& inputs,
                  std::string& refusal) {
  const TInputScales scales = inputs.Scales();
  for (const TInputRow& row : InputTable()) {
    if (row.Kind != TInputKind::Number && row.Kind != TInputKind::Count) continue;
    const Real value = LimitsOf(row, scales).Default;
    if (!std::isnan(value)) row.Apply(inputs, {value, {}, {}});
  }
  for (const TGivenInput& g : given) {
    const TInputRow& row = *g.Row;
    if (row.Kind != TInputKind::Number && row.Kind != TInputKind::Count) continue;
    Real value = g.Value.Number;
    if (!WithinLimits(row, scales, rule, value, refusal)) return false;
    if (row.Kind == TInputKind::Count) value = ShownValue(value, 0);
    row.Apply(inputs, {value, {}, {}});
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
    row.Apply(inputs, file);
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

}  // namespace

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
