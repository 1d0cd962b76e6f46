#include "export/Export.h"

#include <algorithm>
#include <ctime>

#include "calc/ComputeObjectTemperature.h"
#include "calc/ComputeRatioTemperature.h"
#include "calc/ComputeShared.h"
#include "calc/Format.h"

namespace lumivar {

namespace {

// The column heads are fixed texts, spaced as users' files have always been spaced; the
// spectral radiance heads really do lack one closing parenthesis.
std::string SpectralRadianceHeader(TSpectralScale spectral) {
  switch (spectral) {
    case TSpectralScale::Wavenumber:
      return "WN (1/cm)  SR (W·cm/(m²·sr) Rel. Resp.";
    case TSpectralScale::Frequency:
      return "f (THz)        SR (W/(Hz·m²·sr)     Rel. Resp.";
    case TSpectralScale::Wavelength:
      break;
  }
  return "WL (µm)    SR (W/(m³·sr)     Rel. Resp.";
}

// The spectral photon radiance's heads, spaced like the radiance's.
std::string PhotonHeaderLine(TSpectralScale spectral) {
  switch (spectral) {
    case TSpectralScale::Wavenumber:
      return "WN (1/cm)  SPR (photons·cm/(s·m²·sr))     Rel. Resp.";
    case TSpectralScale::Frequency:
      return "f (THz)        SPR (photons/(s·Hz·m²·sr))     Rel. Resp.";
    case TSpectralScale::Wavelength:
      break;
  }
  return "WL (µm)    SPR (photons/(s·m³·sr))     Rel. Resp.";
}

std::string SpectralRadianceHeaderLine(TSpectralScale spectral, TTemperatureScale,
                                       TQuantity quantity) {
  return quantity == TQuantity::Photon ? PhotonHeaderLine(spectral)
                                       : SpectralRadianceHeader(spectral);
}

std::string RadianceTemperatureHeaderLine(TSpectralScale spectral, TTemperatureScale temp,
                                          TQuantity) {
  const char* unit = temp == TTemperatureScale::Celsius      ? " (°C)"
                     : temp == TTemperatureScale::Fahrenheit ? " (°F)"
                                                             : " (K)";
  const char* lead = spectral == TSpectralScale::Wavenumber  ? "WN (1/cm)  RT"
                     : spectral == TSpectralScale::Frequency ? "f (THz)         RT"
                                                             : "WL (µm)    RT";
  return std::string(lead) + unit + "          Rel. Resp.";
}

std::string IrradianceHeaderLine(TSpectralScale, TTemperatureScale, TQuantity) {
  return "X (mm)    IRsource (W/m²)       IRbg (W/m²)       IR (W/m²)";
}

std::string ObjectTemperatureHeader(TSpectralScale, TTemperatureScale temp, TQuantity) {
  return ObjectTemperatureHeaderLine(temp);
}

std::string RatioTemperatureHeader(TSpectralScale, TTemperatureScale temp, TQuantity) {
  return RatioTemperatureHeaderLine(temp);
}

// UTF-8 text of the program appended as Windows-1252 bytes. The program's texts use only
// µ ² ³ · ° beyond ASCII: every character of U+00A0..U+00FF keeps its byte, any other non-ASCII
// character becomes "?".
void AppendWindows1252(std::string& out, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      continue;
    }
    // Two-byte sequences up to U+00FF: Latin-1 and Windows-1252 agree on U+00A0..U+00FF.
    if ((lead == 0xC2 || lead == 0xC3) && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      const unsigned code = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
      if ((next & 0xC0) == 0x80 && code >= 0xA0) {
        out += static_cast<char>(code);
        ++i;
        continue;
      }
    }
    out += '?';
    while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
  }
}

void AppendTextLine(std::string& out, const std::string& line) {
  AppendWindows1252(out, line);
  out += "\r\n";
}

// One data line: the numbers with 8 significant digits and no padding, each followed by its
// gap of spaces (the last by CR LF), written straight into the file's buffer: a file has tens
// of thousands of numbers, and a string for each would cost more than making its digits.
struct Column {
  const std::vector<Real>& Values;
  const char* After;
  // The column's values below the normal numbers, written from their decimal form.
  const std::vector<CalcResult::BelowNormalValue>* BelowNormal = nullptr;
  // When set, written in place of a value that could not be computed (InfiniteValue).
  const char* Missing = nullptr;
};

template <std::size_t N>
void AppendRows(std::string& out, const CalcResult& result, const Column (&columns)[N]) {
  const char separator = result.DecimalSeparator;
  char line[N * (GeneralTextMax + 32)];
  std::size_t belowNormal[N] = {};  // the next of each column's values below the normal numbers
  for (int k = 0; k < result.Count(); ++k) {
    char* p = line;
    for (std::size_t c = 0; c < N; ++c) {
      const Column& column = columns[c];
      std::size_t& next = belowNormal[c];
      if (column.Missing && column.Values[k] == InfiniteValue) {
        for (const char* text = column.Missing; *text != 0; ++text) *p++ = *text;
      } else if (column.BelowNormal && next < column.BelowNormal->size() &&
                 (*column.BelowNormal)[next].Point == k) {
        p = WriteGeneral(p, (*column.BelowNormal)[next++].Value, 8, 2, separator);
      } else {
        p = WriteGeneral(p, column.Values[k], 8, 2, separator);
      }
      for (const char* gap = column.After; *gap != 0; ++gap) *p++ = *gap;
    }
    out.append(line, static_cast<std::size_t>(p - line));
  }
}

// A data line rarely needs more than this; the buffer grows if one does.
constexpr std::size_t TypicalRowBytes = 64;

const char* const Narrow = "       ";
const char* const Wide = "             ";

void AppendSpectralRows(std::string& out, const CalcResult& result) {
  const Column columns[] = {{result.X, Narrow},
                            {result.Value, Narrow, &result.BelowNormalValues},
                            {result.Responsivity, "\r\n"}};
  AppendRows(out, result, columns);
}

void AppendIrradianceRows(std::string& out, const CalcResult& result) {
  const Column columns[] = {{result.X, Narrow},
                            {result.FromSource, Wide},
                            {result.FromBackground, Wide},
                            {result.Value, "\r\n"}};
  AppendRows(out, result, columns);
}

// An assumed emissivity that no object temperature fits is written as the window's table
// shows it.
void AppendObjectTemperatureRows(std::string& out, const CalcResult& result) {
  const Column columns[] = {{result.X, Narrow},
                            {result.Value, Narrow, nullptr, CannotBeComputed},
                            {result.Uncertainty, "\r\n", nullptr, CannotBeComputed}};
  AppendRows(out, result, columns);
}

void AppendSensorRows(std::string& out, const CalcResult& result) {
  const Column columns[] = {
      {result.X, Narrow},     {result.Power, Narrow},         {result.Value, Narrow},
      {result.Noise, Narrow}, {result.SignalToNoise, Narrow}, {result.Netd, "\r\n"}};
  AppendRows(out, result, columns);
}

// The sensor's heads follow its units, which the result carries.
std::string NoFixedHeader(TSpectralScale, TTemperatureScale, TQuantity) { return {}; }

// One entry per output, in the order of TOutputKind: the default name's prefix, the subject of
// the save dialog, the column heads and the data lines of its file.
struct OutputFile {
  const char* Prefix;
  const char* Subject;
  std::string (*Header)(TSpectralScale, TTemperatureScale, TQuantity);
  void (*Rows)(std::string&, const CalcResult&);
};

const OutputFile& OutputFileOf(TOutputKind output) {
  static const OutputFile files[] = {
      {"SR_", "Spectral Radiance", SpectralRadianceHeaderLine, AppendSpectralRows},
      {"RT_", "Radiance Temperature", RadianceTemperatureHeaderLine, AppendSpectralRows},
      {"IR_", "Irradiance Distribution", IrradianceHeaderLine, AppendIrradianceRows},
      {"OT_", "Object Temperature", ObjectTemperatureHeader, AppendObjectTemperatureRows},
      // The same three columns: the assumed emissivity ratio, T and u.
      {"RA_", "Ratio Temperature", RatioTemperatureHeader, AppendObjectTemperatureRows},
      {"SS_", "Sensor Signal", NoFixedHeader, AppendSensorRows},
  };
  return files[static_cast<int>(output)];
}

}  // namespace

TLocalDateTime LocalNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  TLocalDateTime when;
  when.Year = local.tm_year + 1900;
  when.Month = local.tm_mon + 1;
  when.Day = local.tm_mday;
  when.Hour = local.tm_hour;
  when.Minute = local.tm_min;
  when.Second = std::min(local.tm_sec, 59);  // a leap second would end the day early
  when.Millisecond = static_cast<int>(now.tv_nsec / 1000000);
  return when;
}

double JulianDate(const TLocalDateTime& when) {
  // Integer day number of the Gregorian date; C++ division truncates towards zero as the
  // formula requires (a is -1 for January and February, else 0).
  const long y = when.Year, m = when.Month, d = when.Day;
  const long a = (m - 14) / 12;
  const long day = (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 -
                   (3 * ((y + 4900 + a) / 100)) / 4 + d - 32075;
  const long elapsedMs =
      ((when.Hour * 60L + when.Minute) * 60L + when.Second) * 1000L + when.Millisecond;
  const double fraction = static_cast<double>(elapsedMs) / 86400000.0;
  return static_cast<double>(day) - 0.5 + fraction;
}

std::string DefaultExportName(TOutputKind output, const TLocalDateTime& when) {
  std::string date = FormatGeneral(JulianDate(when), 15, 2, '.');
  // A "." would start the extension, and a "," is a separator to many programs that take a
  // list of file names; the same name in every locale.
  std::replace(date.begin(), date.end(), '.', '_');
  return OutputFileOf(output).Prefix + date;
}

std::string ExportSubject(TOutputKind output) { return OutputFileOf(output).Subject; }

std::string BuildExportFile(const CalcResult& result) {
  std::string out;
  std::size_t summaryBytes = 0;
  for (const auto& line : result.Summary) summaryBytes += line.size() + 2;
  out.reserve(summaryBytes + 128 + static_cast<std::size_t>(result.Count()) * TypicalRowBytes);
  for (const auto& line : result.Summary) AppendTextLine(out, line);
  AppendTextLine(out, "");
  const OutputFile& file = OutputFileOf(result.Output);
  AppendTextLine(out,
                 result.ColumnHeads.empty()
                     ? file.Header(result.SpectralScale, result.TemperatureScale, result.Quantity)
                     : result.ColumnHeads);
  file.Rows(out, result);
  return out;
}

std::string Utf8ToWindows1252(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  AppendWindows1252(out, text);
  return out;
}

}  // namespace lumivar
