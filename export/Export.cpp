#include "export/Export.h"

#include <algorithm>
#include <ctime>

#include "calc/ComputeObjectTemperature.h"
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

// Every number of a data line: 8 significant digits, no padding.
std::string G(Real value, char separator) { return FormatGeneral(value, 8, 2, separator); }

void AppendLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

void AppendSpectralRows(std::string& out, const CalcResult& result) {
  const std::string gap(7, ' ');
  const char separator = result.DecimalSeparator;
  for (int k = 0; k < result.Count(); ++k)
    AppendLine(out, G(result.X[k], separator) + gap + G(result.Value[k], separator) + gap +
                        G(result.Responsivity[k], separator));
}

void AppendIrradianceRows(std::string& out, const CalcResult& result) {
  const std::string narrow(7, ' ');
  const std::string wide(13, ' ');
  const char separator = result.DecimalSeparator;
  for (int k = 0; k < result.Count(); ++k)
    AppendLine(out, G(result.X[k], separator) + narrow + G(result.FromSource[k], separator) + wide +
                        G(result.FromBackground[k], separator) + wide +
                        G(result.Value[k], separator));
}

void AppendObjectTemperatureRows(std::string& out, const CalcResult& result) {
  const std::string gap(7, ' ');
  const char separator = result.DecimalSeparator;
  for (int k = 0; k < result.Count(); ++k)
    AppendLine(out, G(result.X[k], separator) + gap + G(result.Value[k], separator) + gap +
                        G(result.Uncertainty[k], separator));
}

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
  const OutputFile& file = OutputFileOf(result.Output);
  std::string text;
  for (const auto& line : result.Summary) AppendLine(text, line);
  AppendLine(text, "");
  AppendLine(text, file.Header(result.SpectralScale, result.TemperatureScale, result.Quantity));
  file.Rows(text, result);
  return Utf8ToWindows1252(text);
}

std::string Utf8ToWindows1252(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      continue;
    }
    // Two-byte sequences up to U+00FF: Latin-1 and Windows-1252 agree on U+00A0..U+00FF,
    // which holds the program's µ ² ³ · °. Anything else has no byte of its own here.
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
  return out;
}

}  // namespace lumivar
