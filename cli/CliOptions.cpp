#include "cli/CliOptions.h"

#include <charconv>
#include <cmath>

#include "calc/ResponsivityFile.h"
#include "model/Constants.h"

namespace lumivar {

namespace {

struct TChoiceOption {
  const char* name;
  int TCliOptions::*field;
  std::vector<std::string> values;  // in the order of the group's items
};

const std::vector<TChoiceOption>& ChoiceOptions() {
  static const std::vector<TChoiceOption> options = {
      {"--output",
       &TCliOptions::output,
       {"spectral-radiance", "radiance-temperature", "irradiance", "object-temperature"}},
      {"--temperature-scale", &TCliOptions::temperatureScale, {"kelvin", "celsius", "fahrenheit"}},
      {"--spectral-scale", &TCliOptions::spectralScale, {"wavelength", "wavenumber", "frequency"}},
      {"--responsivity",
       &TCliOptions::responsivity,
       {"uniform", "rectangular", "gaussian", "file"}},
      {"--quantity", &TCliOptions::quantity, {"energy", "photon"}},
      {"--responsivity-basis", &TCliOptions::responsivityBasis, {"energy", "photon"}},
  };
  return options;
}

struct TEntryOption {
  const char* name;
  TSpinEdit TMainForm::*entry;
  bool integer;
};

const std::vector<TEntryOption>& EntryOptions() {
  static const std::vector<TEntryOption> options = {
      {"--source-temperature", &TMainForm::seTS, false},
      {"--emissivity", &TMainForm::seE, false},
      {"--background-temperature", &TMainForm::seTbg, false},
      {"--path-transmittance", &TMainForm::sePathTau, false},
      {"--path-temperature", &TMainForm::sePathT, false},
      {"--min", &TMainForm::seMin, false},
      {"--max", &TMainForm::seMax, false},
      {"--points", &TMainForm::seNSpectralPoints, true},
      {"--rect-mean", &TMainForm::seRectMean, false},
      {"--rect-width", &TMainForm::seRectWidth, false},
      {"--gauss-mean", &TMainForm::seMean, false},
      {"--gauss-fwhm", &TMainForm::seFWHM, false},
      {"--source-radius", &TMainForm::seRS, false},
      {"--detector-radius", &TMainForm::seRD, false},
      {"--distance", &TMainForm::seDist, false},
      {"--max-offset", &TMainForm::seMaxX, false},
      {"--irradiance-points", &TMainForm::seNP, true},
  };
  return options;
}

// The object temperature's reading (either form chooses the item of rgReading) and
// uncertainties: entries of the window, whose values are also kept to check that they go with
// that output.
struct TNumberOption {
  const char* name;
  TSpinEdit TMainForm::*entry;
  Real ReadingInputs::*field;
  bool reading;  // a form of the reading itself
  TReadingKind kind;
};

const std::vector<TNumberOption>& NumberOptions() {
  constexpr auto temperature = TReadingKind::Temperature;
  using F = TMainForm;
  using R = ReadingInputs;
  static const std::vector<TNumberOption> options = {
      {"--reading-temperature", &F::seReading, &R::Value, true, temperature},
      {"--reading-radiance", &F::seReading, &R::Value, true, TReadingKind::Radiance},
      {"--reading-uncertainty", &F::seReadingU, &R::ReadingUncertainty, false, temperature},
      {"--emissivity-uncertainty", &F::seEU, &R::EmissivityUncertainty, false, temperature},
      {"--background-temperature-uncertainty", &F::seTbgU, &R::BackgroundUncertainty, false,
       temperature},
      {"--path-transmittance-uncertainty", &F::sePathTauU, &R::PathTransmittanceUncertainty, false,
       temperature},
      {"--path-temperature-uncertainty", &F::sePathTU, &R::PathTemperatureUncertainty, false,
       temperature},
  };
  return options;
}

// The curve files: an option naming the file, and one naming the unit of its values.
struct TCurveFileOption {
  const char* fileOption;
  const char* unitOption;
  std::string TCliOptions::*file;
  std::string TCliOptions::*unit;
};

const std::vector<TCurveFileOption>& CurveFileOptions() {
  static const std::vector<TCurveFileOption> options = {
      {"--responsivity-file", "--responsivity-unit", &TCliOptions::responsivityFile,
       &TCliOptions::responsivityUnit},
      {"--emissivity-file", "--emissivity-unit", &TCliOptions::emissivityFile,
       &TCliOptions::emissivityUnit},
      {"--path-transmittance-file", "--path-transmittance-unit", &TCliOptions::transmittanceFile,
       &TCliOptions::transmittanceUnit},
  };
  return options;
}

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

bool ParseReal(const std::string& text, Real& value) {
  return ReadReal(text, value) == TNumberText::Number;
}

TNumberText ReadInteger(const std::string& text) {
  const char* begin = StartOfNumber(text);
  const char* end = text.data() + text.size();
  if (!begin) return TNumberText::Malformed;
  long long value = 0;
  const auto result = std::from_chars(begin, end, value);
  return Outcome(result.ec, result.ptr == end);
}

// The item of comboThreshold with the same value, or -1.
int ThresholdItem(const std::string& text) {
  Real wanted = 0;
  if (!ParseReal(text, wanted)) return -1;
  const TComboBox items = TMainForm().comboThreshold;
  for (int i = 0; i < static_cast<int>(items.Items().size()); ++i) {
    Real value = 0;
    if (ParseReal(items.Items()[i], value) && value == wanted) return i;
  }
  return -1;
}

class TParser {
 public:
  explicit TParser(const std::vector<std::string>& args) : args_(args) {}
  TCliParseResult Run();

 private:
  bool TakeValue(const std::string& name, std::string& value);
  bool ParseOne(const std::string& name);
  bool Fail(std::string error) {
    result_.error = std::move(error);
    return false;
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  std::string inlineValue_;  // the VALUE of --name=VALUE
  bool hasInlineValue_ = false;
  TCliParseResult result_;
};

TCliParseResult TParser::Run() {
  while (next_ < args_.size()) {
    std::string name = args_[next_++];
    hasInlineValue_ = false;
    const std::size_t equals = name.find('=');
    if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue_ = name.substr(equals + 1);
      hasInlineValue_ = true;
      name.erase(equals);
    }
    if (!ParseOne(name)) break;
  }
  return std::move(result_);
}

bool TParser::TakeValue(const std::string& name, std::string& value) {
  if (hasInlineValue_) {
    value = inlineValue_;
    return true;
  }
  if (next_ >= args_.size()) return Fail("missing value for " + name);
  value = args_[next_++];
  return true;
}

bool TParser::ParseOne(const std::string& name) {
  TCliOptions& options = result_.options;
  const bool takesNoValue =
      name == "--help" || name == "-h" || name == "--version" || name == "--auto-range";
  if (takesNoValue && hasInlineValue_) return Fail("option " + name + " takes no value");
  if (name == "--help" || name == "-h") return options.help = true;
  if (name == "--version") return options.version = true;
  if (name == "--auto-range") return options.autoRange = true;

  std::string value;
  if (name == "-o") {
    if (!TakeValue(name, options.outputFile)) return false;
    return !options.outputFile.empty() || Fail("empty file name for -o");
  }
  for (const TCurveFileOption& curve : CurveFileOptions()) {
    if (name == curve.fileOption) return TakeValue(name, options.*curve.file);
    if (name != curve.unitOption) continue;
    if (!TakeValue(name, value)) return false;
    if (!CurveUnitFromName(value)) return Fail("unknown unit '" + value + "' for " + name);
    options.*curve.unit = value;
    return true;
  }
  if (name == "--threshold") {
    if (!TakeValue(name, value)) return false;
    options.thresholdItem = ThresholdItem(value);
    if (options.thresholdItem < 0) return Fail("unknown threshold '" + value + "' for --threshold");
    return true;
  }
  for (const TChoiceOption& choice : ChoiceOptions()) {
    if (name != choice.name) continue;
    if (!TakeValue(name, value)) return false;
    for (int i = 0; i < static_cast<int>(choice.values.size()); ++i)
      if (value == choice.values[i]) return (options.*choice.field = i, true);
    return Fail("unknown value '" + value + "' for " + name);
  }
  for (const TEntryOption& entry : EntryOptions()) {
    if (name != entry.name) continue;
    if (!TakeValue(name, value)) return false;
    Real number = 0;
    const TNumberText read = entry.integer ? ReadInteger(value) : ReadReal(value, number);
    if (read == TNumberText::Malformed) return Fail("malformed number '" + value + "' for " + name);
    if (read == TNumberText::OutOfRange)
      return Fail("number '" + value + "' out of range for " + name);
    options.entries.push_back({entry.entry, value});
    return true;
  }
  for (const TNumberOption& number : NumberOptions()) {
    if (name != number.name) continue;
    if (!TakeValue(name, value)) return false;
    const TNumberText read = ReadReal(value, options.reading.*number.field);
    if (read == TNumberText::Malformed) return Fail("malformed number '" + value + "' for " + name);
    if (read == TNumberText::OutOfRange)
      return Fail("number '" + value + "' out of range for " + name);
    options.entries.push_back({number.entry, value, true});
    if (!number.reading) return true;
    if (options.readingGiven && options.reading.Kind != number.kind)
      return Fail("give either --reading-temperature or --reading-radiance");
    options.readingGiven = true;
    options.reading.Kind = number.kind;
    return true;
  }
  return Fail("unknown option '" + name + "'");
}

// The reading goes with the object temperature output, which needs one.
std::string ObjectTemperatureOptionsProblem(const TCliOptions& options) {
  const bool objectTemperature = options.output == static_cast<int>(TOutputKind::ObjectTemperature);
  if (objectTemperature && !options.readingGiven)
    return "--output object-temperature needs --reading-temperature T or --reading-radiance L";
  const ReadingInputs& r = options.reading;
  const bool uncertain = r.ReadingUncertainty != 0 || r.EmissivityUncertainty != 0 ||
                         r.BackgroundUncertainty != 0 || r.PathTransmittanceUncertainty != 0 ||
                         r.PathTemperatureUncertainty != 0;
  if (!objectTemperature && (options.readingGiven || uncertain))
    return "the reading and the uncertainties go with --output object-temperature";
  return {};
}

}  // namespace

TCliParseResult ParseCliArguments(const std::vector<std::string>& args) {
  TCliParseResult result = TParser(args).Run();
  const TCliOptions& options = result.options;
  if (!result.error.empty() || options.help || options.version) return result;
  // The measured curve and the "file" choice go together.
  const bool fileChosen = options.responsivity == static_cast<int>(TResponsivityKind::Tabulated);
  if (fileChosen && options.responsivityFile.empty())
    result.error = "--responsivity file needs --responsivity-file PATH";
  else if (!fileChosen && (!options.responsivityFile.empty() || !options.responsivityUnit.empty()))
    result.error = "--responsivity-file and --responsivity-unit go with --responsivity file";
  else if (options.emissivityFile.empty() && !options.emissivityUnit.empty())
    result.error = "--emissivity-unit goes with --emissivity-file";
  else if (options.transmittanceFile.empty() && !options.transmittanceUnit.empty())
    result.error = "--path-transmittance-unit goes with --path-transmittance-file";
  else
    result.error = ObjectTemperatureOptionsProblem(options);
  return result;
}

std::string CliUsage() {
  return R"(Usage: lumivar-cli [OPTION]...
Runs one Lumivar calculation as the window would and writes the text file that "Save As..."
writes for it, to standard output or to FILE. Numbers are written with "." whatever the locale;
the file follows the locale like the window's files. Omitted inputs keep the window's defaults.

  --output spectral-radiance|radiance-temperature|irradiance|object-temperature
                                        (spectral-radiance)
  --temperature-scale kelvin|celsius|fahrenheit                (kelvin)
  --spectral-scale wavelength|wavenumber|frequency             (wavelength)
  --responsivity uniform|rectangular|gaussian|file             (uniform)
  --source-temperature T      --emissivity E     --background-temperature T
  --emissivity-file PATH                the source's emissivity as a measured curve (values
                                        0…1, not normalised, end values held outside)
  --emissivity-unit um|nm|cm-1|THz      unit of its spectral values
  --path-transmittance T                transmittance of the path to the detector, 0…1 (1)
  --path-transmittance-file PATH        the path's transmittance as a measured curve (as the
                                        emissivity's)
  --path-transmittance-unit um|nm|cm-1|THz   unit of its spectral values
  --path-temperature T                  its temperature, in the temperature scale (293.15 K)
  --quantity energy|photon              the spectral radiance in W or in photons/s (energy)
  --responsivity-basis energy|photon    the responsivity given per watt or per photon
                                        (quantum efficiency); weights the in-band radiance
                                        temperature (energy)
  --min X   --max X   --points N        spectral range and number of points
  --auto-range                          derive the range from the source temperature
  --threshold 0.1|0.01|0.001|0.0001|0.00001|0.000001   fraction of the peak at the range ends
  --rect-mean X   --rect-width X        rectangular responsivity
  --gauss-mean X  --gauss-fwhm X        Gaussian responsivity
  --responsivity-file PATH              the measured curve of "--responsivity file": two
                                        columns, spectral value and relative responsivity
  --responsivity-unit um|nm|cm-1|THz    unit of its spectral values (default: the file's
                                        header, else um)
  --source-radius MM   --detector-radius MM   --distance MM   --max-offset MM
  --irradiance-points N
  --reading-temperature T               object temperature: the instrument's apparent
                                        temperature (emissivity 1, no path), in the scale
  --reading-radiance L                  or its in-band radiance, W/(m²·sr) (photons/(s·m²·sr)
                                        with --responsivity-basis photon)
  --reading-uncertainty U   --emissivity-uncertainty U   --background-temperature-uncertainty U
  --path-transmittance-uncertainty U   --path-temperature-uncertainty U
                                        standard uncertainties of the object temperature's
                                        inputs (0); temperatures in degrees of the scale
  -o FILE                               write FILE (replaced safely) instead of standard output
  --help                                show this text
  --version                             show the version

Values are clamped and rounded as the window's entries do; an uncertainty below 0 is
refused. Exit status: 0 done, 1 the inputs
or a curve file were refused (message on standard error) or the file could not be
written, 2 usage error.
)";
}

}  // namespace lumivar
