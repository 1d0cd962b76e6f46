#include "calc/ResponsivityFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace lumivar {

namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The columns of one line. A semicolon separates columns wherever it appears, and then a comma
// inside a column is a decimal separator; otherwise a comma separates columns; otherwise blanks.
struct Fields {
  std::vector<std::string_view> Columns;
  bool DecimalComma = false;
};

void SplitFields(std::string_view line, Fields& fields) {
  fields.Columns.clear();
  const char separator = line.find(';') != std::string_view::npos   ? ';'
                         : line.find(',') != std::string_view::npos ? ','
                                                                    : 0;
  fields.DecimalComma = separator == ';';
  if (separator) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = line.find(separator, start);
      fields.Columns.push_back(Trim(line.substr(start, end - start)));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    return;
  }
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) fields.Columns.push_back(line.substr(start, i - start));
  }
}

enum class NumberStatus { Ok, NotANumber, NotFinite };

NumberStatus ParseNumber(std::string_view text, bool decimalComma, double& value) {
  // A decimal comma becomes a point in a copy; a number longer than this is no number.
  char copy[128];
  if (decimalComma && text.find(',') != std::string_view::npos) {
    if (text.size() > sizeof copy) return NumberStatus::NotANumber;
    std::replace_copy(text.begin(), text.end(), copy, ',', '.');
    text = std::string_view(copy, text.size());
  }
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes a "-" but no "+".
  if (begin != end && *begin == '+') {
    ++begin;
    if (begin != end && (*begin == '+' || *begin == '-')) return NumberStatus::NotANumber;
  }
  double parsed = 0;
  const auto [stop, error] = std::from_chars(begin, end, parsed);
  if (stop != end || error == std::errc::invalid_argument) return NumberStatus::NotANumber;
  if (error == std::errc::result_out_of_range || !std::isfinite(parsed))
    return NumberStatus::NotFinite;
  value = parsed;
  return NumberStatus::Ok;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The unit a header line names: a unit written out ("nm", "um", "µm", "1/cm", "cm-1", "THz")
// wins over a quantity ("wavelength", "wavenumber", "frequency"); the first one found counts.
std::optional<CurveUnit> UnitFromHeader(std::string_view header) {
  const std::string lower = LowerAscii(header);
  for (const char* wavenumber : {"1/cm", "cm-1", "cm^-1", "cm\xe2\x81\xbb\xc2\xb9"})
    if (lower.find(wavenumber) != std::string::npos) return CurveUnit::Wavenumber;
  // Words: runs of letters and digits; bytes above 127 (µ, μ) count as letters.
  std::vector<std::string> words;
  std::string word;
  for (const char c : lower + ' ') {
    if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 127) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  for (const std::string& w : words) {
    if (w == "nm" || w == "nanometer" || w == "nanometre" || w == "nanometers" || w == "nanometres")
      return CurveUnit::Nanometre;
    if (w == "um" || w == "\xc2\xb5m" || w == "\xb5m" || w == "\xce\xbcm" || w == "micron" ||
        w == "microns" || w == "micrometer" || w == "micrometre" || w == "micrometers" ||
        w == "micrometres")
      return CurveUnit::Micrometre;
    if (w == "thz" || w == "terahertz") return CurveUnit::Terahertz;
  }
  for (const std::string& w : words) {
    if (w == "wavelength" || w == "lambda") return CurveUnit::Micrometre;
    if (w == "wavenumber") return CurveUnit::Wavenumber;
    if (w == "frequency") return CurveUnit::Terahertz;
  }
  return std::nullopt;
}

// Reads the file line by line and keeps what the checks need.
class CurveParser {
 public:
  CurveParser(std::string path, std::optional<CurveUnit> unit)
      : path_(std::move(path)), unit_(unit) {}

  void Reserve(std::size_t samples) {
    spectral_.reserve(samples);
    responsivity_.reserve(samples);
  }
  // False once the file is refused; Message() says why.
  bool Line(std::string_view line);
  ResponsivityFileResult Finish();
  const std::string& Message() const { return message_; }

 private:
  bool Fail(const std::string& what) {
    message_ = path_ + ", line " + std::to_string(lineNumber_) + ": " + what;
    return false;
  }
  bool Sample(const Fields& fields);

  std::string path_;
  std::optional<CurveUnit> unit_;
  std::optional<CurveUnit> headerUnit_;
  std::size_t lineNumber_ = 0;
  bool headerSeen_ = false;
  std::vector<double> spectral_;
  std::vector<double> responsivity_;
  std::size_t lastSampleLine_ = 0;
  std::string lastSpectralText_;
  int direction_ = 0;  // +1 rising, −1 falling, 0 before the second sample
  std::string message_;
  Fields fields_;  // of the current line, kept to reuse its memory
};

bool CurveParser::Line(std::string_view line) {
  ++lineNumber_;
  if (lineNumber_ > MaxResponsivityFileLines)
    return Fail("more than " + std::to_string(MaxResponsivityFileLines) + " lines");
  if (lineNumber_ == 1 && line.substr(0, 3) == "\xef\xbb\xbf") line.remove_prefix(3);
  line = Trim(line.substr(0, line.find('#')));
  if (line.empty()) return true;
  Fields& fields = fields_;
  SplitFields(line, fields);
  // A first line that is not all numbers is the header.
  if (spectral_.empty() && !headerSeen_) {
    double ignored = 0;
    bool numbers = true;
    for (const std::string_view column : fields.Columns)
      numbers =
          numbers && ParseNumber(column, fields.DecimalComma, ignored) != NumberStatus::NotANumber;
    if (!numbers) {
      headerSeen_ = true;
      headerUnit_ = UnitFromHeader(line);
      return true;
    }
  }
  return Sample(fields);
}

bool CurveParser::Sample(const Fields& fields) {
  if (fields.Columns.size() != 2)
    return Fail(std::to_string(fields.Columns.size()) +
                (fields.Columns.size() == 1 ? " column" : " columns") +
                " where a sample has 2 (the spectral value and the responsivity)");
  double values[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const std::string_view text = fields.Columns[i];
    switch (ParseNumber(text, fields.DecimalComma, values[i])) {
      case NumberStatus::NotANumber:
        return Fail("\"" + std::string(text) + "\" is not a number");
      case NumberStatus::NotFinite:
        return Fail("\"" + std::string(text) + "\" is not a finite number");
      case NumberStatus::Ok:
        break;
    }
  }
  const double x = values[0];
  const double r = values[1];
  const std::string_view spectralText = fields.Columns[0];
  if (!(x > 0)) return Fail("the spectral value " + std::string(spectralText) + " is not positive");
  if (r < 0) return Fail("the responsivity " + std::string(fields.Columns[1]) + " is negative");
  if (!spectral_.empty()) {
    const double previous = spectral_.back();
    if (x == previous)
      return Fail("the spectral value " + std::string(spectralText) + " repeats line " +
                  std::to_string(lastSampleLine_));
    const int direction = x > previous ? 1 : -1;
    if (direction_ != 0 && direction != direction_)
      return Fail("the spectral value " + std::string(spectralText) + " after " +
                  lastSpectralText_ +
                  (direction_ > 0 ? " breaks the rising order" : " breaks the falling order") +
                  " of the values before it");
    direction_ = direction;
  }
  spectral_.push_back(x);
  responsivity_.push_back(r);
  lastSampleLine_ = lineNumber_;
  lastSpectralText_.assign(spectralText);
  return true;
}

ResponsivityFileResult CurveParser::Finish() {
  if (lineNumber_ == 0) return {std::nullopt, path_ + ": the file is empty"};
  if (spectral_.size() < 2)
    return {std::nullopt, path_ + ", line " + std::to_string(lineNumber_) +
                              ": the file ends after " + std::to_string(spectral_.size()) +
                              (spectral_.size() == 1 ? " sample" : " samples") +
                              "; a curve needs at least 2"};
  const double peak = *std::max_element(responsivity_.begin(), responsivity_.end());
  if (peak == 0)
    return {std::nullopt, path_ + ", line " + std::to_string(lastSampleLine_) +
                              ": every responsivity value up to this last sample is 0"};
  ResponsivityFile file;
  file.Path = path_;
  file.Unit = unit_ ? *unit_ : headerUnit_ ? *headerUnit_ : CurveUnit::Micrometre;
  file.Spectral = std::move(spectral_);
  file.Responsivity = std::move(responsivity_);
  for (double& r : file.Responsivity) r /= peak;
  if (direction_ < 0) {
    std::reverse(file.Spectral.begin(), file.Spectral.end());
    std::reverse(file.Responsivity.begin(), file.Responsivity.end());
  }
  return {std::move(file), {}};
}

// Wavelength-like units grow along the spectrum the other way from wavenumber and frequency.
bool IsWavelengthUnit(CurveUnit unit) {
  return unit == CurveUnit::Micrometre || unit == CurveUnit::Nanometre;
}

// x in the spectral variable of `scale` for a value v in `unit`: v·a/b between units that grow
// the same way (a/b is 1, 1/1000 or the ratio of THz to 1/cm), a/v between the two kinds
// (µm = 10000 / (1/cm) = 299.792458 / THz).
Real ConvertSpectral(Real v, CurveUnit unit, TSpectralScale scale) {
  constexpr Real THzPerWavenumber = 0.0299792458L;
  struct Conversion {
    bool Reciprocal;
    Real A;
    Real B;
  };
  // By scale (wavelength, wavenumber, frequency), then by unit (µm, nm, 1/cm, THz).
  static const Conversion Conversions[3][4] = {
      {{false, 1, 1}, {false, 1, 1000}, {true, 10000, 1}, {true, 299.792458L, 1}},
      {{true, 10000, 1}, {true, 1e7L, 1}, {false, 1, 1}, {false, 1, THzPerWavenumber}},
      {{true, 299.792458L, 1},
       {true, 299792.458L, 1},
       {false, THzPerWavenumber, 1},
       {false, 1, 1}}};
  const Conversion& c = Conversions[static_cast<int>(scale)][static_cast<int>(unit)];
  if (c.Reciprocal) return c.A / v;
  if (c.A == 1 && c.B == 1) return v;
  return v * c.A / c.B;
}

}  // namespace

std::optional<CurveUnit> CurveUnitFromName(const std::string& name) {
  if (name == "um" || name == "\xc2\xb5m") return CurveUnit::Micrometre;
  if (name == "nm") return CurveUnit::Nanometre;
  if (name == "cm-1" || name == "1/cm") return CurveUnit::Wavenumber;
  if (name == "THz") return CurveUnit::Terahertz;
  return std::nullopt;
}

std::string CurveUnitText(CurveUnit unit) {
  switch (unit) {
    case CurveUnit::Nanometre:
      return " nm";
    case CurveUnit::Wavenumber:
      return " 1/cm";
    case CurveUnit::Terahertz:
      return " THz";
    case CurveUnit::Micrometre:
      break;
  }
  return " \xc2\xb5m";
}

std::string ResponsivityFile::Name() const {
  return std::filesystem::path(Path).filename().string();
}

ResponsivityFileResult ParseResponsivityText(const std::string& text, const std::string& path,
                                             std::optional<CurveUnit> unit) {
  CurveParser parser(path, unit);
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (!parser.Line(rest.substr(0, end))) return {std::nullopt, parser.Message()};
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return parser.Finish();
}

ResponsivityFileResult ReadResponsivityFile(const std::string& path,
                                            std::optional<CurveUnit> unit) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    return {std::nullopt, path + ": is a folder, not a file"};
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return {std::nullopt, path + ": cannot be opened (" + std::strerror(errno) + ")"};
  CurveParser parser(path, unit);
  // A sample takes at least 4 bytes ("1 1" and a line end): room for all of them at once.
  const auto size = std::filesystem::file_size(path, error);
  if (!error) parser.Reserve(std::min<std::uintmax_t>(size / 4, MaxResponsivityFileLines));
  std::string line;
  while (std::getline(stream, line))
    if (!parser.Line(line)) return {std::nullopt, parser.Message()};
  if (stream.bad()) return {std::nullopt, path + ": cannot be read (" + std::strerror(errno) + ")"};
  return parser.Finish();
}

TabulatedResponsivity CurveInScale(const ResponsivityFile& file, TSpectralScale scale) {
  auto curve = std::make_shared<TabulatedCurve>();
  const bool reciprocal = IsWavelengthUnit(file.Unit) != (scale == TSpectralScale::Wavelength);
  curve->Interpolation = reciprocal ? CurveInterpolation::Reciprocal : CurveInterpolation::Linear;
  curve->X.reserve(file.Spectral.size());
  for (const double v : file.Spectral)
    curve->X.push_back(static_cast<double>(ConvertSpectral(v, file.Unit, scale)));
  curve->R = file.Responsivity;
  if (reciprocal) {
    std::reverse(curve->X.begin(), curve->X.end());
    std::reverse(curve->R.begin(), curve->R.end());
  }
  return {std::move(curve)};
}

}  // namespace lumivar
