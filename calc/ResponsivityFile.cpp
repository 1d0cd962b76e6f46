#include "calc/ResponsivityFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "calc/PrintableText.h"
#include "calc/ScaleTexts.h"
#include "calc/TextLines.h"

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

enum class NumberStatus { Ok, NotANumber, NotFinite, TooSmall };

// A number out of the double range: beyond it (1e400), or nearer to 0 than its smallest value
// (1e-400). The extended range tells them apart; beyond even that, the exponent's sign does.
NumberStatus OutOfRange(const char* begin, const char* end) {
  long double extended = 0;
  if (std::from_chars(begin, end, extended).ec == std::errc())
    return std::fabs(extended) < 1 ? NumberStatus::TooSmall : NumberStatus::NotFinite;
  const std::string_view text(begin, static_cast<std::size_t>(end - begin));
  const bool negativeExponent = text.find("e-") != text.npos || text.find("E-") != text.npos;
  return negativeExponent ? NumberStatus::TooSmall : NumberStatus::NotFinite;
}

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
  if (error == std::errc::result_out_of_range) return OutOfRange(begin, end);
  if (!std::isfinite(parsed)) return NumberStatus::NotFinite;
  value = parsed;
  return NumberStatus::Ok;
}

// A column that starts with a letter (perhaps after a quote or a bracket) and is no number.
// "µ", "λ" and other bytes above 127 count as letters.
bool IsWord(std::string_view column, bool decimalComma) {
  double ignored = 0;
  if (ParseNumber(column, decimalComma, ignored) != NumberStatus::NotANumber) return false;
  const std::size_t first = column.find_first_not_of("\"'([{");
  if (first == std::string_view::npos) return false;
  const auto c = static_cast<unsigned char>(column[first]);
  return std::isalpha(c) || c > 127;
}

// A header has a word in it. A line of number-like columns with a slip ("7.0,0.O", "++7,0")
// is a sample, refused as one, rather than a header dropped in silence.
bool IsHeader(const Fields& fields) {
  return std::any_of(fields.Columns.begin(), fields.Columns.end(),
                     [&](std::string_view column) { return IsWord(column, fields.DecimalComma); });
}

// A NUL after every other byte, as UTF-16 writes ASCII text.
bool LooksLikeUtf16(std::string_view line) {
  if (line.size() < 2) return false;
  bool evenNul = true;
  bool oddNul = true;
  for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
    evenNul = evenNul && line[i] == '\0';
    oddNul = oddNul && line[i + 1] == '\0';
  }
  return evenNul != oddNul;
}

bool HasUtf16ByteOrderMark(std::string_view line) {
  return line.substr(0, 2) == "\xff\xfe" || line.substr(0, 2) == "\xfe\xff";
}

constexpr const char* Utf16Refusal = "UTF-16 is not supported, save the file as UTF-8";

std::string Quoted(std::string_view text) { return "\"" + PrintableExcerpt(text) + "\""; }

// Where a spectral value leaves the range of normal doubles once converted to a spectral
// variable: 1e-310 µm is no number at all in 1/cm.
struct OutOfScale {
  bool Fits = true;
  TSpectralScale Scale = TSpectralScale::Wavelength;
  bool TooSmall = false;  // else too large
};

TSpectralScale ScaleOf(CurveUnit unit) {
  if (IsWavelengthUnit(unit)) return TSpectralScale::Wavelength;
  return unit == CurveUnit::Wavenumber ? TSpectralScale::Wavenumber : TSpectralScale::Frequency;
}

// The file's own variable comes last: a value too small for it is first too large elsewhere.
OutOfScale FitInEveryScale(double v, CurveUnit unit) {
  // No conversion factor lies beyond 1e-4…1e8, so values well inside the range always fit.
  if (v >= 1e-290 && v <= 1e290) return {};
  const TSpectralScale own = ScaleOf(unit);
  const TSpectralScale others[2] = {
      own == TSpectralScale::Wavelength ? TSpectralScale::Wavenumber : TSpectralScale::Wavelength,
      own == TSpectralScale::Frequency ? TSpectralScale::Wavenumber : TSpectralScale::Frequency};
  for (const TSpectralScale scale : {others[0], others[1], own}) {
    const auto x = static_cast<double>(ConvertSpectral(v, unit, scale));
    if (x >= std::numeric_limits<double>::min() && x <= std::numeric_limits<double>::max())
      continue;
    const bool reciprocal = IsWavelengthUnit(unit) != (scale == TSpectralScale::Wavelength);
    return {false, scale, (x > 1) == reciprocal};
  }
  return {};
}

// Reads the file line by line and keeps what the checks need.
class CurveParser : public LineSink {
 public:
  CurveParser(const std::string& path, std::optional<CurveUnit> unit, CurveKind kind)
      : path_(path), name_(PrintablePath(path)), unit_(unit), kind_(kind) {}

  // Room for all the samples of a file of `bytes` at once: a sample takes at least 4 bytes
  // ("1 1" and a line end).
  void Size(std::uintmax_t bytes) override {
    const auto samples = std::min<std::uintmax_t>(bytes / 4, MaxResponsivityFileLines);
    spectral_.reserve(samples);
    responsivity_.reserve(samples);
  }
  // False once the file is refused; Message() says why.
  bool Line(std::string_view line) override;
  ResponsivityFileResult Finish();
  bool Refused() const { return !message_.empty(); }
  const std::string& Message() const { return message_; }

 private:
  bool Fail(const std::string& what) {
    message_ = name_ + ", line " + std::to_string(lineNumber_) + ": " + what;
    return false;
  }
  bool FailFile(const std::string& what) {
    message_ = name_ + ": " + what;
    return false;
  }
  bool CheckText(std::string_view& line);
  bool Header(std::string_view line);
  bool Sample(const Fields& fields);
  // "the responsivity ", "the emissivity " or "the transmittance ", as messages name a value.
  std::string ValueName() const {
    switch (kind_) {
      case CurveKind::Emissivity:
        return "the emissivity ";
      case CurveKind::Transmittance:
        return "the transmittance ";
      case CurveKind::Responsivity:
        break;
    }
    return "the responsivity ";
  }
  CurveUnit Unit() const {
    return unit_ ? *unit_ : headerUnit_ ? *headerUnit_ : CurveUnit::Micrometre;
  }

  std::string path_;
  std::string name_;  // the path as messages show it
  std::optional<CurveUnit> unit_;
  CurveKind kind_;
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

// The checks of the bytes themselves: a line of sane length, text in a supported encoding. A
// UTF-8 byte-order mark is dropped.
bool CurveParser::CheckText(std::string_view& line) {
  if (line.size() > MaxResponsivityLineBytes)
    return Fail("the line is longer than " + std::to_string(MaxResponsivityLineBytes) + " bytes");
  if (lineNumber_ == 1) {
    if (HasUtf16ByteOrderMark(line)) return FailFile(Utf16Refusal);
    if (line.substr(0, 3) == "\xef\xbb\xbf") line.remove_prefix(3);
  }
  if (line.find('\0') != std::string_view::npos) {
    if (LooksLikeUtf16(line)) return FailFile(Utf16Refusal);
    return Fail("a NUL byte; the file is not plain text");
  }
  return true;
}

bool CurveParser::Line(std::string_view line) {
  ++lineNumber_;
  if (lineNumber_ > MaxResponsivityFileLines)
    return Fail("more than " + std::to_string(MaxResponsivityFileLines) + " lines");
  if (!CheckText(line)) return false;
  line = Trim(line.substr(0, line.find('#')));
  if (line.empty()) return true;
  Fields& fields = fields_;
  SplitFields(line, fields);
  if (spectral_.empty() && !headerSeen_ && IsHeader(fields)) return Header(line);
  return Sample(fields);
}

// The unit the header names counts unless the caller named one.
bool CurveParser::Header(std::string_view line) {
  headerSeen_ = true;
  const HeaderUnit named = UnitFromHeader(line);
  if (!named.Unknown.empty() && !unit_)
    return Fail("unknown unit " + Quoted(named.Unknown) +
                " (known: \xc2\xb5m, nm, mm, \xc3\x85, 1/cm, THz, GHz)");
  headerUnit_ = named.Unit;
  return true;
}

bool CurveParser::Sample(const Fields& fields) {
  if (fields.Columns.size() != 2) {
    const std::string value = ValueName();  // "the emissivity "
    return Fail(std::to_string(fields.Columns.size()) +
                (fields.Columns.size() == 1 ? " column" : " columns") +
                " where a sample has 2 (the spectral value and " +
                value.substr(0, value.size() - 1) + ")");
  }
  double values[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const std::string_view text = fields.Columns[i];
    switch (ParseNumber(text, fields.DecimalComma, values[i])) {
      case NumberStatus::NotANumber:
        return Fail(Quoted(text) + " is not a number");
      case NumberStatus::NotFinite:
        return Fail(Quoted(text) + " is not a finite number");
      case NumberStatus::TooSmall:
        return Fail(Quoted(text) + " is nearer to 0 than the smallest number held (4.9e-324)");
      case NumberStatus::Ok:
        break;
    }
  }
  const double x = values[0];
  const double r = values[1];
  // Only a message needs the printable text.
  const std::string_view spectralText = fields.Columns[0];
  const auto spectral = [&] { return "the spectral value " + PrintableExcerpt(spectralText); };
  if (!(x > 0)) return Fail(spectral() + " is not positive");
  if (r < 0) return Fail(ValueName() + PrintableExcerpt(fields.Columns[1]) + " is negative");
  // An emissivity or a transmittance is a share of the radiation: no more than all of it.
  if (kind_ != CurveKind::Responsivity && r > 1)
    return Fail(ValueName() + PrintableExcerpt(fields.Columns[1]) + " is above 1");
  const OutOfScale out = FitInEveryScale(x, Unit());
  if (!out.Fits)
    return Fail(spectral() + CurveUnitText(Unit()) + " is too " +
                (out.TooSmall ? "small" : "large") + " to convert to" +
                ScaleTextsOf(out.Scale, TTemperatureScale::Kelvin).SpectralUnit);
  if (!spectral_.empty()) {
    const double previous = spectral_.back();
    if (x == previous) return Fail(spectral() + " repeats line " + std::to_string(lastSampleLine_));
    const int direction = x > previous ? 1 : -1;
    if (direction_ != 0 && direction != direction_)
      return Fail(spectral() + " after " + PrintableExcerpt(lastSpectralText_) +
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
  if (lineNumber_ == 0) return {std::nullopt, name_ + ": the file is empty"};
  if (spectral_.size() < 2)
    return {std::nullopt, name_ + ", line " + std::to_string(lineNumber_) +
                              ": the file ends after " + std::to_string(spectral_.size()) +
                              (spectral_.size() == 1 ? " sample" : " samples") +
                              "; a curve needs at least 2"};
  ResponsivityFile file;
  file.Path = path_;
  file.Unit = Unit();
  file.Kind = kind_;
  file.Spectral = std::move(spectral_);
  file.Responsivity = std::move(responsivity_);
  // Only a responsivity is relative: an emissivity or a transmittance of 0 is one.
  if (kind_ == CurveKind::Responsivity) {
    const double peak = *std::max_element(file.Responsivity.begin(), file.Responsivity.end());
    if (peak == 0)
      return {std::nullopt, name_ + ", line " + std::to_string(lastSampleLine_) +
                                ": every responsivity value up to this last sample is 0"};
    for (double& r : file.Responsivity) r /= peak;
  }
  if (direction_ < 0) {
    std::reverse(file.Spectral.begin(), file.Spectral.end());
    std::reverse(file.Responsivity.begin(), file.Responsivity.end());
  }
  return {std::move(file), {}};
}

constexpr TextLimits CurveFileLimits{MaxResponsivityLineBytes, MaxResponsivityFileBytes};

}  // namespace

std::string ResponsivityFile::Name() const {
  return std::filesystem::path(Path).filename().string();
}

ResponsivityFileResult ParseResponsivityText(const std::string& text, const std::string& path,
                                             std::optional<CurveUnit> unit, CurveKind kind) {
  CurveParser parser(path, unit, kind);
  LineSplitter splitter(CurveFileLimits.MaxLineBytes);
  if (splitter.Feed(text, parser)) splitter.Finish(parser);
  if (parser.Refused()) return {std::nullopt, parser.Message()};
  return parser.Finish();
}

ResponsivityFileResult ReadResponsivityFile(const std::string& path, std::optional<CurveUnit> unit,
                                            CurveKind kind) {
  CurveParser parser(path, unit, kind);
  const std::string error = ReadTextLines(path, CurveFileLimits, parser);
  if (!error.empty()) return {std::nullopt, error};
  if (parser.Refused()) return {std::nullopt, parser.Message()};
  return parser.Finish();
}

TabulatedResponsivity CurveInScale(const ResponsivityFile& file, TSpectralScale scale) {
  auto curve = std::make_shared<TabulatedCurve>();
  const bool reciprocal = IsWavelengthUnit(file.Unit) != (scale == TSpectralScale::Wavelength);
  curve->Interpolation = reciprocal ? CurveInterpolation::Reciprocal : CurveInterpolation::Linear;
  curve->Outside =
      file.Kind == CurveKind::Responsivity ? CurveOutside::Zero : CurveOutside::HeldEnds;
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
