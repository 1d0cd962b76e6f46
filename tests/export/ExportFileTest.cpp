/*
 * Checks the bytes that BuildExportFile makes from a CalcResult: the summary lines, one empty
 * line, a column header chosen by output kind and scales, then one row per point, every line
 * ending in CR LF and every character given as a Windows-1252 byte. The fixture builds results
 * with known numbers, and Lines splits a file back into lines for the assertions. Other tests
 * check the default file name, which is built from the output kind and the Julian date, along with
 * the subject text, LocalNow's reading and the UTF-8 to Windows-1252 mapping that the file's text
 * goes through.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/CalcInputs.h"
#include "export/Export.h"
#include "model/ViewFactors.h"

namespace lumivar {
namespace {

// Each pass cuts one line before a CR LF and moves start just past it, so start reaches the end of
// the bytes only if the file ends with CR LF; an empty file gives no lines and passes the check.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << "the last line must end with CR LF";
  return lines;
}

class ExportFileTest : public ::testing::Test {
 protected:
  // The irradiance profile as the calculation stores it, for a given geometry and source.
  static CalcResult Irradiance(Real ts, Real tb, Real emissivity, Real rs, Real distance,
                               Real maxOffset, int points) {
    CalcResult result;
    result.Output = TOutputKind::IrradianceDistribution;
    // Stefan–Boltzmann constant in W/(m²·K⁴).
    constexpr Real sigma = 5.6704e-8L;
    const Real tb4 = (tb * tb) * (tb * tb);
    // The source's emitted share plus the (1 − ε) share of the background it reflects; for ts =
    // 2000 K, ε = 0.95, tb = 0 this is 5.6704e-8 · 0.95 · 1.6e13 ≈ 861901 W/m², the exitance in
    // the worked summary.
    const Real mix = sigma * (emissivity * ((ts * ts) * (ts * ts)) + (1 - emissivity) * tb4);
    // Spreads the points so the first is 0 and the last is maxOffset, which needs at least two
    // points; 100 mm over 200 points gives steps of 0.50251256 mm.
    const Real step = maxOffset / (points - 1);
    for (int i = 0; i < points; ++i) {
      const Real x = i * step;
      result.X.push_back(x);
      // With rs = 1 and distance = 100 the view factor at x = 0 is about 1e-4, so the source
      // column starts near 86.18 W/m².
      result.FromSource.push_back(mix * PointToDiscViewFactor(rs, distance, x));
      // The background term does not depend on the offset; tb = 300 K gives 5.6704e-8 · 8.1e9 =
      // 459.3024 W/m² on every row.
      result.FromBackground.push_back(sigma * tb4);
      result.Value.push_back(result.FromSource.back() + result.FromBackground.back());
    }
    return result;
  }

  // Three spectral points with their radiances, temperatures and responsivities.
  static CalcResult Spectral(TOutputKind output, TTemperatureScale temperature,
                             std::vector<std::string> summary) {
    CalcResult result;
    result.Output = output;
    result.TemperatureScale = temperature;
    result.Summary = std::move(summary);
    // The third point's zero value and zero responsivity check that zeros print as plain "0".
    result.X = {0.5L, 2.75L, 10};
    if (output == TOutputKind::SpectralRadiance)
      result.Value = {1.2345678912e-7L, 3e12L, 0};
    else
      result.Value = {1234.56789012L, InfiniteValue, -40};
    result.Responsivity = {1, 0.125L, 0};
    return result;
  }
};

TEST_F(ExportFileTest, WorkedIrradianceFile) {
  // 200 points from 0 to 100 mm with a black background, so the background column is 0 and the
  // total equals the source.
  CalcResult result = Irradiance(2000, 0, 0.95L, 1, 100, 100, 200);
  result.Summary = {
      "Source Temperature = 2000.000 K",
      "Background Temperature = 0.000 K",
      "Source Emissivity = 0.95",
      "Radiance = 274352 W/(m²·sr); Radiant Exitance = 861901 W/m²",
      "",
      "Source Radius = 1 mm; Source Area = 3.14159 mm²",
      "Detector Radius = 1 mm; Detector Area = 3.14159 mm²",
      "Source-to-Detector Distance = 100 mm",
      "Source-to-Detector View Factor = 9.998E-05",
      "",
      "Radiant Flux emerged from Source = 2.70774 W",
      "Radiant Flux falling from Source onto Detector = 0.00027072 W",
      "Radiant Flux falling from Background onto Detector = 0 W",
      "Total Radiant Flux falling onto Detector = 0.00027072 W",
  };
  const std::string bytes = BuildExportFile(result);
  const std::string expectedStart =
      "Source Temperature = 2000.000 K\r\n"
      "Background Temperature = 0.000 K\r\n"
      "Source Emissivity = 0.95\r\n"
      "Radiance = 274352 W/(m\xB2\xB7sr); Radiant Exitance = 861901 W/m\xB2\r\n"
      "\r\n"
      "Source Radius = 1 mm; Source Area = 3.14159 mm\xB2\r\n"
      "Detector Radius = 1 mm; Detector Area = 3.14159 mm\xB2\r\n"
      "Source-to-Detector Distance = 100 mm\r\n"
      "Source-to-Detector View Factor = 9.998E-05\r\n"
      "\r\n"
      "Radiant Flux emerged from Source = 2.70774 W\r\n"
      "Radiant Flux falling from Source onto Detector = 0.00027072 W\r\n"
      "Radiant Flux falling from Background onto Detector = 0 W\r\n"
      "Total Radiant Flux falling onto Detector = 0.00027072 W\r\n"
      "\r\n"
      "X (mm)    IRsource (W/m\xB2)       IRbg (W/m\xB2)       IR (W/m\xB2)\r\n"
      "0       86.181462             0             86.181462\r\n"
      "0.50251256       86.17711             0             86.17711\r\n"
      "1.0050251       86.164058             0             86.164058\r\n";
  // Stops the test before the prefix comparison when the file is shorter than the expected start.
  ASSERT_GE(bytes.size(), expectedStart.size());
  EXPECT_EQ(bytes.substr(0, expectedStart.size()), expectedStart);

  const auto lines = Lines(bytes);
  // 14 summary lines, then the empty line and the header, then 200 data rows.
  ASSERT_EQ(lines.size(), 14u + 2u + 200u);
  // Every data line: offset, 7 spaces, source, 13 spaces, background 0, 13 spaces, total,
  // and the total equals the source while the background is black.
  for (std::size_t k = 16; k < lines.size(); ++k) {
    std::istringstream fields(lines[k]);
    std::string x, source, background, total;
    fields >> x >> source >> background >> total;
    // Rebuilds the line from its fields, so any change in the 7- and 13-space gaps or a background
    // other than "0" fails.
    EXPECT_EQ(lines[k], x + "       " + source + "             0             " + source);
    EXPECT_EQ(total, source);
  }
  // The last offset is exactly 100 and prints without a decimal part.
  EXPECT_EQ(lines.back().substr(0, 10), "100       ");
}

TEST_F(ExportFileTest, HeaderBySaveTimeScales) {
  struct Case {
    TOutputKind output;
    TSpectralScale spectral;
    TTemperatureScale temperature;
    const char* header;
  };
  using O = TOutputKind;
  using S = TSpectralScale;
  using T = TTemperatureScale;
  // Each output kind appears with each spectral and temperature scale, so both scales must steer
  // the header; the irradiance header stays the same under any scale.
  const Case cases[] = {
      {O::SpectralRadiance, S::Wavelength, T::Kelvin,
       "WL (\xB5m)    SR (W/(m\xB3\xB7sr)     Rel. Resp."},
      {O::SpectralRadiance, S::Wavenumber, T::Celsius,
       "WN (1/cm)  SR (W\xB7"
       "cm/(m\xB2\xB7sr) Rel. Resp."},
      {O::SpectralRadiance, S::Frequency, T::Fahrenheit,
       "f (THz)        SR (W/(Hz\xB7m\xB2\xB7sr)     Rel. Resp."},
      {O::RadianceTemperature, S::Wavelength, T::Kelvin,
       "WL (\xB5m)    RT (K)          Rel. Resp."},
      {O::RadianceTemperature, S::Wavenumber, T::Celsius,
       "WN (1/cm)  RT (\xB0"
       "C)          Rel. Resp."},
      {O::RadianceTemperature, S::Frequency, T::Fahrenheit,
       "f (THz)         RT (\xB0"
       "F)          Rel. Resp."},
      {O::IrradianceDistribution, S::Frequency, T::Celsius,
       "X (mm)    IRsource (W/m\xB2)       IRbg (W/m\xB2)       IR (W/m\xB2)"},
  };
  for (const auto& c : cases) {
    // A calculation with these scales and no points: the empty line and the header.
    CalcResult empty;
    empty.Output = c.output;
    empty.SpectralScale = c.spectral;
    empty.TemperatureScale = c.temperature;
    // Even with no summary the file opens with the empty line, then the header, and nothing else.
    EXPECT_EQ(BuildExportFile(empty), std::string("\r\n") + c.header + "\r\n");
  }
}

TEST_F(ExportFileTest, SpectralFilesTakeTheirColumnsAndCount) {
  // "b²" is given in UTF-8 and must come out as the single byte B2.
  const auto radiance = Lines(BuildExportFile(
      Spectral(TOutputKind::SpectralRadiance, TTemperatureScale::Kelvin, {"a", "b²"})));
  // Spectral rows use 7-space gaps; 1.2345678912e-7 is cut to 8 significant digits, and 3e12 shows
  // that large values keep an exponent without a sign or padding.
  const std::vector<std::string> expectedRadiance = {
      "a",
      "b\xB2",
      "",
      "WL (\xB5m)    SR (W/(m\xB3\xB7sr)     Rel. Resp.",
      "0.5       1.2345679E-07       1",
      "2.75       3E12       0.125",
      "10       0       0"};
  EXPECT_EQ(radiance, expectedRadiance);

  // A point without a finite radiance temperature is written as the marker value.
  const auto temperature = Lines(
      BuildExportFile(Spectral(TOutputKind::RadianceTemperature, TTemperatureScale::Celsius, {})));
  ASSERT_EQ(temperature.size(), 5u);
  EXPECT_EQ(temperature[2], "0.5       1234.5679       1");
  // Unlike the object temperature file, a radiance temperature of InfiniteValue is written as this
  // number, not as text.
  EXPECT_EQ(temperature[3], "2.75       1.1E4932       0.125");
  EXPECT_EQ(temperature[4], "10       -40       0");
}

TEST_F(ExportFileTest, RowCountIsTheResultsCount) {
  CalcResult result = Spectral(TOutputKind::SpectralRadiance, TTemperatureScale::Kelvin, {});
  result.X.assign(MaxSpectralPoints, 1);
  result.Value.assign(MaxSpectralPoints, 2);
  result.Responsivity.assign(MaxSpectralPoints, 0);
  // Two lines for the empty line and the header, since the summary is empty, then one row per
  // point even at the largest allowed count.
  EXPECT_EQ(Lines(BuildExportFile(result)).size(), 2u + MaxSpectralPoints);
}

TEST_F(ExportFileTest, CommaLocaleNumbers) {
  CalcResult result = Irradiance(2000, 300, 0.95L, 1, 100, 100, 200);
  result.DecimalSeparator = ',';
  const auto lines = Lines(BuildExportFile(result));
  // Summary is empty, so lines[0] is the empty line, lines[1] the header and lines[3] the second
  // row; its offset uses the comma, and no dot may appear anywhere in that row.
  EXPECT_EQ(lines[3].substr(0, 17), "0,50251256       ");
  EXPECT_EQ(lines[3].find('.'), std::string::npos);
  // The 300 K background now shows in the background column.
  EXPECT_NE(lines[3].find("             459,3024             "), std::string::npos);  // σ·300⁴
}

// An assumed emissivity that no object temperature fits is written as the window shows it, not
// as the number that stands for it in the result; the other rows keep their digits.
TEST_F(ExportFileTest, ObjectTemperatureRowsWithoutASolutionSaySo) {
  CalcResult result;
  result.Output = TOutputKind::ObjectTemperature;
  result.X = {0.05L, 0.5L};
  result.Value = {InfiniteValue, 301.25L};
  result.Uncertainty = {InfiniteValue, 1.5L};
  const auto lines = Lines(BuildExportFile(result));
  // The empty line, the header and one row per emissivity.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "Emissivity    T (K)          u (K)");
  EXPECT_EQ(lines[2], "0.05       Cannot be computed       Cannot be computed");
  EXPECT_EQ(lines[3], "0.5       301.25       1.5");
}

TEST(ExportNameTest, JulianDateAndDefaultNames) {
  struct Case {
    TLocalDateTime when;
    double julianDate;
    TOutputKind output;
    const char* name;
  };
  // Noon gives a whole Julian day and no suffix; any other time appends "_" and the fraction's
  // digits, rounded to eight places with trailing zeros dropped: .4999999884 becomes _49999999 and
  // .25 becomes _25; midnight is half a day, since Julian days begin at noon.
  const Case cases[] = {
      {{2012, 6, 15, 0, 0, 0, 0}, 2456093.5, TOutputKind::SpectralRadiance, "SR_2456093_5"},
      {{2012, 6, 15, 12, 0, 0, 0}, 2456094.0, TOutputKind::SpectralRadiance, "SR_2456094"},
      {{2012, 6, 15, 14, 30, 15, 250},
       2456094.104343171296,
       TOutputKind::SpectralRadiance,
       "SR_2456094_10434317"},
      {{2012, 6, 15, 12, 0, 0, 0}, 2456094.0, TOutputKind::RadianceTemperature, "RT_2456094"},
      {{2012, 6, 15, 18, 0, 0, 0},
       2456094.25,
       TOutputKind::IrradianceDistribution,
       "IR_2456094_25"},
      // January and February count as months 13 and 14 of the year before
      {{2000, 1, 1, 12, 0, 0, 0}, 2451545.0, TOutputKind::SpectralRadiance, "SR_2451545"},
      {{2000, 2, 29, 12, 0, 0, 0}, 2451604.0, TOutputKind::SpectralRadiance, "SR_2451604"},
      {{2000, 3, 1, 12, 0, 0, 0}, 2451605.0, TOutputKind::SpectralRadiance, "SR_2451605"},
      {{1999, 12, 31, 23, 59, 59, 999},
       2451544.4999999884,
       TOutputKind::SpectralRadiance,
       "SR_2451544_49999999"},
      {{1600, 1, 1, 0, 0, 0, 0}, 2305447.5, TOutputKind::SpectralRadiance, "SR_2305447_5"},
  };
  for (const auto& c : cases) {
    // EXPECT_DOUBLE_EQ allows a few ULPs, since the fraction comes from floating-point arithmetic.
    EXPECT_DOUBLE_EQ(JulianDate(c.when), c.julianDate);
    EXPECT_EQ(DefaultExportName(c.output, c.when), c.name);
  }
  EXPECT_EQ(ExportSubject(TOutputKind::SpectralRadiance), "Spectral Radiance");
  EXPECT_EQ(ExportSubject(TOutputKind::RadianceTemperature), "Radiance Temperature");
  EXPECT_EQ(ExportSubject(TOutputKind::IrradianceDistribution), "Irradiance Distribution");
}

TEST(ExportNameTest, LocalNowIsAValidClockReading) {
  const TLocalDateTime now = LocalNow();
  // Only checks that the clock gives a plausible present-day year; the other fields are range
  // checks.
  EXPECT_GE(now.Year, 2020);
  EXPECT_TRUE(now.Month >= 1 && now.Month <= 12 && now.Day >= 1 && now.Day <= 31);
  EXPECT_TRUE(now.Hour >= 0 && now.Hour <= 23 && now.Minute >= 0 && now.Minute <= 59);
  EXPECT_TRUE(now.Second >= 0 && now.Second <= 59);
  EXPECT_TRUE(now.Millisecond >= 0 && now.Millisecond <= 999);
}

TEST(Windows1252Test, ProgramCharactersAndTheRest) {
  struct Case {
    const char* utf8;
    const char* cp1252;
  };
  // Characters the program writes keep their one-byte form; anything without a byte, and any
  // malformed UTF-8, becomes a single "?".
  const Case cases[] = {
      {"µ ² ³ · °", "\xB5 \xB2 \xB3 \xB7 \xB0"},
      {"W/(m³·sr) at 10 µm", "W/(m\xB3\xB7sr) at 10 \xB5m"},
      {"plain ASCII\ttext", "plain ASCII\ttext"},
      {"caf\xC3\xA9", "caf\xE9"},   // é: Latin-1 letters keep their byte
      {"5 \xE2\x82\xAC.", "5 ?."},  // € has no byte in this mapping
      {"\xF0\x9F\x99\x82!", "?!"},  // four-byte character
      {"a\x80"
       "b",
       "a?b"},            // stray continuation byte
      {"\xC2", "?"},      // truncated sequence
      {"\xC2\x85", "?"},  // C1 control
  };
  // Streams the input so a failing case names itself.
  for (const auto& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.cp1252) << c.utf8;
}

// The ratio temperature's file: its summary, the column heads of the k table and a row for each
// assumed emissivity ratio, under its own name.
TEST(RatioTemperatureFileTest, SummaryHeadsAndOneRowPerEmissivityRatio) {
  CalcResult result;
  result.Output = TOutputKind::RatioTemperature;
  result.TemperatureScale = TTemperatureScale::Celsius;
  // The summary arrives as UTF-8; the degree sign must be written as the single byte B0.
  result.Summary = {
      "Ratio Temperature = 927.150 \xc2\xb0"
      "C"};
  result.X = {0.8L, 1, 1.2L};
  result.Value = {1100.5L, 927.15L, 820.25L};
  result.Uncertainty = {12.5L, 8.25L, 6.125L};
  const std::vector<std::string> lines = Lines(BuildExportFile(result));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0],
            "Ratio Temperature = 927.150 \xb0"
            "C");
  EXPECT_EQ(lines[2],
            "Emissivity Ratio    T (\xb0"
            "C)          u (\xb0"
            "C)");
  // Rows start at lines[3], so lines[4] is the row for ratio 1.
  EXPECT_EQ(lines[4].substr(0, 1), "1");
  EXPECT_NE(lines[4].find("927.15"), std::string::npos) << lines[4];
  // Ratio temperature files take the "RA" prefix; noon on this date gives the whole day 2456094.
  EXPECT_EQ(DefaultExportName(TOutputKind::RatioTemperature, {2012, 6, 15, 12, 0, 0, 0}),
            "RA_2456094");
  EXPECT_EQ(ExportSubject(TOutputKind::RatioTemperature), "Ratio Temperature");
}

}  // namespace
}  // namespace lumivar
