// Measured responsivity curves read from files: the accepted forms, the refused files with
// their messages, and the in-band values a curve file gives against the analytic models.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "calc/ResponsivityFile.h"
#include "model/Common.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class ResponsivityFileTest : public ::testing::Test {
 protected:
  ResponsivityFileTest()
      : folder_(fs::temp_directory_path() /
                ("lumivar-curves-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(folder_);
  }
  ~ResponsivityFileTest() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // A file of `n` samples of `r` from `from` to `to`, each value written with 17 digits.
  std::string WriteSamples(const std::string& name, const std::string& header, Real from, Real to,
                           int n, const std::function<Real(Real)>& r,
                           const std::function<Real(Real)>& spectral = {}) const {
    std::string text = header + "\n";
    char line[96];
    for (int k = 0; k < n; ++k) {
      const Real x = k + 1 == n ? to : from + (to - from) * k / (n - 1);
      const Real written = spectral ? spectral(x) : x;
      std::snprintf(line, sizeof line, "%.17Lg, %.17Lg\n", written, r(x));
      text += line;
    }
    return Write(name, text);
  }

  fs::path folder_;
};

// The unit from the header, converted: the shortest wavelength of each file is 8 µm (or
// 31 THz, 9.67072445… µm).
TEST_F(ResponsivityFileTest, ReadsTheUnitFromTheHeaderOrTheCaller) {
  struct Case {
    const char* text;
    std::optional<CurveUnit> given;
    CurveUnit expected;
    Real firstMicrometres;
  };
  const Real At31THz = 299.792458L / 31;
  const Case cases[] = {
      {"8 0.5\n9 1\n", std::nullopt, CurveUnit::Micrometre, 8},
      {"wavelength_um,resp\n8,0.5\n9,1\n", std::nullopt, CurveUnit::Micrometre, 8},
      {"Wavelength (nm)\tResponse (A/W)\n8000\t0.5\n9000\t1\n", std::nullopt, CurveUnit::Nanometre,
       8},
      {"\"Wavenumber, 1/cm\";\"R\"\n1250;0,5\n1100;1\n", std::nullopt, CurveUnit::Wavenumber, 8},
      {"# from the data sheet\nf_THz r\n30 0.5\n31 1\n", std::nullopt, CurveUnit::Terahertz,
       At31THz},
      {"cm-1 relative\n1250 0.5\n1100 1\n", std::nullopt, CurveUnit::Wavenumber, 8},
      {"frequency response\n30 0.5\n31 1\n", std::nullopt, CurveUnit::Terahertz, At31THz},
      {"frequency (GHz),r\n30000,0.5\n31000,1\n", std::nullopt, CurveUnit::Gigahertz, At31THz},
      {"wavelength (mm),r\n0.008,0.5\n0.009,1\n", std::nullopt, CurveUnit::Millimetre, 8},
      {"wavelength (Angstrom),r\n80000,0.5\n90000,1\n", std::nullopt, CurveUnit::Angstrom, 8},
      {"\xce\xbb [\xc3\x85]\t R\n80000\t0.5\n90000\t1\n", std::nullopt, CurveUnit::Angstrom, 8},
      {"Wellenl\xe4nge (\xb5m);R\n8;0,5\n9;1\n", std::nullopt, CurveUnit::Micrometre, 8},
      {"wavelength_nm,resp\n8,0.5\n9,1\n", CurveUnit::Micrometre, CurveUnit::Micrometre, 8},
      {"wavelength (yd),resp\n8,0.5\n9,1\n", CurveUnit::Micrometre, CurveUnit::Micrometre, 8},
      {"8 0.5\n9 1\n", CurveUnit::Terahertz, CurveUnit::Terahertz, 299.792458L / 9},
  };
  for (const Case& item : cases) {
    const ResponsivityFileResult result = ParseResponsivityText(item.text, "curve.txt", item.given);
    ASSERT_TRUE(result.File) << item.text << result.Message;
    EXPECT_EQ(result.File->Unit, item.expected) << item.text;
    ASSERT_EQ(result.File->Spectral.size(), 2u) << item.text;
    const TabulatedResponsivity curve = CurveInScale(*result.File, TSpectralScale::Wavelength);
    EXPECT_DOUBLE_EQ(curve.Curve->X.front(), static_cast<double>(item.firstMicrometres))
        << item.text;
  }
  EXPECT_EQ(CurveUnitFromName("um"), CurveUnit::Micrometre);
  EXPECT_EQ(CurveUnitFromName("nm"), CurveUnit::Nanometre);
  EXPECT_EQ(CurveUnitFromName("cm-1"), CurveUnit::Wavenumber);
  EXPECT_EQ(CurveUnitFromName("THz"), CurveUnit::Terahertz);
  EXPECT_EQ(CurveUnitFromName("mm"), std::nullopt);
}

// Comma or semicolon or blanks, a decimal comma between semicolons, comments, Windows line
// ends and a byte-order mark; a falling file is turned round and the maximum made 1.
TEST_F(ResponsivityFileTest, AcceptsTheCommonTextForms) {
  const char* forms[] = {
      "8,1\n9,4\n10,2\n",
      "8 1\n9\t 4\n  10   2  \n",
      "8;1\n9;4\n10;2\n",
      "8,0;1,0\n9,0;4,0\n10;2\n",
      "\xef\xbb\xbfwl_um;R\r\n8;1\r\n9;4\r\n10;2\r\n",
      "# measured 2026\n\n8 1  # first\n# gap\n9 4\n10 2",
      "10 2\n9 4\n8 1\n",
      "1e1 +2e0\n9.0 4\n8. 1\n",
      "8 1\r9 4\r10 2\r",
      "wl (\xb5m)\r\n8\t1\r\r\n9\t4\r10\t2",
  };
  for (const char* text : forms) {
    const ResponsivityFileResult result = ParseResponsivityText(text, "c.txt");
    ASSERT_TRUE(result.File) << text << "\n" << result.Message;
    EXPECT_EQ(result.File->Spectral, (std::vector<double>{8, 9, 10})) << text;
    EXPECT_EQ(result.File->Responsivity, (std::vector<double>{0.25, 1, 0.5})) << text;
  }
}

TEST_F(ResponsivityFileTest, RefusesBadFilesNamingTheFileAndTheLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string message;  // after the path
  };
  std::string tooLong;
  for (int k = 1; k <= 100001; ++k) tooLong += std::to_string(k) + " 1\n";
  const Case cases[] = {
      {"empty.txt", "", ": the file is empty"},
      {"header-only.csv", "wavelength_um,r\n", ", line 1: the file ends after 0 samples"},
      {"one-point.txt", "# one\n8 1\n", ", line 2: the file ends after 1 sample;"},
      {"word.txt", "8 1\n9 abc\n", ", line 2: \"abc\" is not a number"},
      {"nan.txt", "8 1\nnan 1\n", ", line 2: \"nan\" is not a finite number"},
      {"inf.txt", "8 1\n9 inf\n", ", line 2: \"inf\" is not a finite number"},
      {"huge.txt", "8 1\n9 1e400\n", ", line 2: \"1e400\" is not a finite number"},
      {"negative.txt", "8 1\n9 0.5\n10 -0.1\n", ", line 3: the responsivity -0.1 is negative"},
      {"zero.txt", "8 0\n9 0\n10 0\n", ", line 3: every responsivity value"},
      {"order.txt", "8 1\n9 1\n8.5 1\n",
       ", line 3: the spectral value 8.5 after 9 breaks the rising order"},
      {"order-down.txt", "9 1\n8 1\n8.5 1\n",
       ", line 3: the spectral value 8.5 after 8 breaks the falling order"},
      {"duplicate.txt", "8 1\n9 1\n\n9 0.5\n", ", line 4: the spectral value 9 repeats line 2"},
      {"zero-x.txt", "0 1\n1 1\n", ", line 1: the spectral value 0 is not positive"},
      {"negative-x.txt", "wl\n-1, 0.5\n1, 1\n", ", line 2: the spectral value -1 is not positive"},
      {"one-column.txt", "8 1\n9\n", ", line 2: 1 column where a sample has 2"},
      {"three-columns.txt", "8 1\n9 1 2\n", ", line 2: 3 columns where a sample has 2"},
      {"comma-decimal.csv", "8,5,0,5\n9,5,1,0\n", ", line 1: 4 columns"},
      {"late-header.txt", "8 1\nwl r\n", ", line 2: \"wl\" is not a number"},
      {"too-long.txt", tooLong, ", line 100001: more than 100000 lines"},
      // A slip in the first sample does not make it a header.
      {"typo-first.csv", "7.0,0.O\n8,1\n9,0.5\n", ", line 1: \"0.O\" is not a number"},
      {"typo-sign.csv", "++7,0\n8,1\n9,0.5\n", ", line 1: \"++7\" is not a number"},
      {"typo-unit.csv", "8 \xc2\xb5m,1\n9,0.5\n", ", line 1: \"8 \xc2\xb5m\" is not a number"},
      {"mhz.csv", "frequency (MHz),r\n30,0\n31,1\n", ", line 1: unknown unit \"MHz\" (known: "},
      {"yard.csv", "Wavelength [yd] R\n8 0\n9 1\n", ", line 1: unknown unit \"yd\""},
      {"ev.csv", "E_eV R\n1 0\n2 1\n", ", line 1: unknown unit \"eV\""},
      // Values that are no double in some spectral variable.
      {"underflow.txt", "8 1\n9 1e-400\n",
       ", line 2: \"1e-400\" is nearer to 0 than the smallest number held"},
      {"underflow-beyond.txt", "8 1\n9 1e-99999\n", ", line 2: \"1e-99999\" is nearer to 0"},
      {"subnormal.txt", "1e-310 1\n2e-310 1\n",
       ", line 1: the spectral value 1e-310 \xc2\xb5m is too small to convert to 1/cm"},
      {"tiny-um.txt", "1e-305 1\n1 1\n",
       ", line 1: the spectral value 1e-305 \xc2\xb5m is too small to convert to 1/cm"},
      {"huge-thz.txt", "THz r\n1 1\n1e308 1\n",
       ", line 3: the spectral value 1e308 THz is too large to convert to 1/cm"},
      {"tiny-cm.txt", "1/cm r\n1e-306 1\n1 1\n",
       ", line 2: the spectral value 1e-306 1/cm is too small to convert to \xc2\xb5m"},
      // Bytes that are no text, or text this reader does not read.
      {"utf16.csv",
       "\xff\xfe"
       "8\0 \0"
       "1\0\n\0"s,
       ": UTF-16 is not supported, save the file as UTF-8"},
      {"utf16-be.csv",
       "\0"
       "8\0 \0"
       "1\0\n\0"
       "9\0 \0"
       "2\0\n"s,
       ": UTF-16 is not supported, save the file as UTF-8"},
      {"utf16-le.csv",
       "8\0 \0"
       "1\0\r\0\n\0"
       "9\0 \0"
       "2\0\r\0\n\0"s,
       ": UTF-16 is not supported, save the file as UTF-8"},
      {"nul.csv", "8 1\n9 1\0\n"s, ", line 2: a NUL byte; the file is not plain text"},
      {"no-line-ends.txt", std::string(300000, '7'),
       ", line 1: the line is longer than 1000 bytes"},
      // What a message quotes is short and printable.
      {"escape.csv", "8,1\n9,\x1b[2J\x9b\n", ", line 2: \"\\x1B[2J\\x9B\" is not a number"},
      {"c1.csv",
       "8,1\n9,\xc2\x9b"
       "2J\n",
       ", line 2: \"\\xC2\\x9B2J\" is not a number"},
      {"cp1252.csv", "8;1\n9;0\xb5\n", ", line 2: \"0\\xB5\" is not a number"},
      {"long-column.csv", "8,1\n9," + std::string(900, 'x') + "\n",
       ", line 2: \"" + std::string(40, 'x') + "...\" is not a number"},
  };
  for (const Case& item : cases) {
    const std::string path = Write(item.name, item.text);
    const ResponsivityFileResult result = ReadResponsivityFile(path);
    EXPECT_FALSE(result.File) << item.name;
    EXPECT_EQ(result.Message.rfind(path + item.message, 0), 0u)
        << item.name << ": " << result.Message;
  }
}

// What is no regular file is refused before a byte of it is read: a FIFO would wait for a
// writer for ever, /dev/zero never end. A huge file is refused by its size alone.
TEST_F(ResponsivityFileTest, ReadsOnlyRegularFilesOfSaneSize) {
  const std::string missing = (folder_ / "missing.txt").string();
  const std::string fifo = (folder_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = Write("huge.txt", "8 1\n9 1\n");
  fs::resize_file(huge, MaxResponsivityFileBytes + 1);  // sparse: costs no disk
  const std::string escaped = Write("\x1b[2J.txt", "");
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {missing, missing + ": cannot be opened (No such file or directory)"},
      {folder_.string(), folder_.string() + ": is a folder, not a file"},
      {fifo, fifo + ": is a named pipe, not a file"},
      {"/dev/zero", "/dev/zero: is a device, not a file"},
      {huge, huge + ": the file is larger than 100 MB"},
      {escaped, (folder_ / "\\x1B[2J.txt").string() + ": the file is empty"},
  };
  for (const auto& item : cases) EXPECT_EQ(ReadResponsivityFile(item.path).Message, item.message);
}

constexpr auto WL = TSpectralScale::Wavelength;

// The analytic rectangular (8–14 µm) and Gaussian (10 µm, FWHM 2 µm) models, sampled finely
// into files: the in-band radiance and in-band radiance temperature agree to far better than
// 6 significant digits; what differs is the sampling (a Gaussian's curvature between samples).
TEST_F(ResponsivityFileTest, SampledAnalyticModelsGiveTheirInBandValues) {
  const GaussianResponsivity gauss(10, 2);
  const SpectralBand gaussBand = gauss.Band();
  struct Case {
    const char* name;
    ResponsivityModel analytic;
    std::string path;
  };
  const Case cases[] = {
      {"rectangular", RectangularResponsivity{8, 14},
       WriteSamples("rect.csv", "wavelength_um,r", 8, 14, 1201, [](Real) { return 1; })},
      {"gaussian", gauss,
       WriteSamples("gauss.csv", "wavelength_um,r", gaussBand.From, gaussBand.To, 20001,
                    [&](Real x) { return gauss.At(x); })},
  };
  struct Scene {
    Real ts, tbg, emissivity;
  };
  const Scene scenes[] = {{300, 0, 1}, {400, 300, 0.5L}, {1000, 300, 0.9L}};
  for (const Case& item : cases) {
    const ResponsivityFileResult file = ReadResponsivityFile(item.path);
    ASSERT_TRUE(file.File) << file.Message;
    const TabulatedResponsivity curve = CurveInScale(*file.File, WL);
    for (const Scene& s : scenes) {
      const Real expected = InBandRadiance(s.ts, s.tbg, s.emissivity, item.analytic, WL).Value;
      const Real measured = InBandRadiance(s.ts, s.tbg, s.emissivity, curve, WL).Value;
      EXPECT_NEAR((double)(measured / expected), 1, 2e-7) << item.name << " " << (double)s.ts;
      const Real expectedK =
          InBandRadianceTemperature(s.ts, s.tbg, s.emissivity, item.analytic, WL).Value;
      const Real measuredK = InBandRadianceTemperature(s.ts, s.tbg, s.emissivity, curve, WL).Value;
      EXPECT_NEAR((double)(measuredK / expectedK), 1, 2e-8) << item.name << " " << (double)s.ts;
    }
  }
}

// A file gives one function whatever the spectral variable, as it is interpolated in the
// file's own variable: the same in-band radiance in µm, 1/cm and THz. The same samples written
// in 1/cm or THz describe the curve linear in wavenumber between them, which differs from the
// one linear in wavelength only between the samples (by 2.5e-8 at this sampling); 1/cm and THz
// are proportional, so those two files give one curve.
TEST_F(ResponsivityFileTest, CurveConvertedBetweenUnitsGivesTheSameInBandRadiance) {
  // A made-up detector: a rising edge from 3 µm, a dip near 4.3 µm, a cut-off at 5 µm.
  const auto response = [](Real um) {
    return (um - 3) / 2 * (1 - 0.6L * std::exp(-(um - 4.3L) * (um - 4.3L) / 0.01L));
  };
  const std::string files[] = {
      WriteSamples("um.csv", "wavelength_um,r", 3, 5, 3001, response),
      WriteSamples("cm.csv", "wavenumber_1/cm,r", 3, 5, 3001, response,
                   [](Real um) { return 10000 / um; }),
      WriteSamples("thz.csv", "frequency_THz,r", 3, 5, 3001, response,
                   [](Real um) { return 299.792458L / um; }),
  };
  Real radiance[3][3];  // by file, by spectral variable
  const TSpectralScale scales[] = {WL, TSpectralScale::Wavenumber, TSpectralScale::Frequency};
  for (int f = 0; f < 3; ++f) {
    const ResponsivityFileResult file = ReadResponsivityFile(files[f]);
    ASSERT_TRUE(file.File) << file.Message;
    for (int s = 0; s < 3; ++s) {
      const TabulatedResponsivity curve = CurveInScale(*file.File, scales[s]);
      EXPECT_EQ(curve.Curve->X.size(), 3001u);
      EXPECT_LT(curve.Curve->X.front(), curve.Curve->X.back());
      radiance[f][s] = InBandRadiance(1200, 300, 0.8L, curve, scales[s]).Value;
    }
  }
  // Planck's law in wavelength takes its own rounded radiation constants (C2 = 14387.752 µm·K
  // against h·c/k = 14387.7516…), which alone moves an in-band radiance by about 1e-7; the
  // wavenumber and frequency forms share h, c and k.
  const auto tolerance = [](int file, int scale) { return scale == 0 || file == 0 ? 3e-7 : 1e-12; };
  for (int f = 0; f < 3; ++f)
    for (int s = 0; s < 3; ++s)
      EXPECT_NEAR((double)(radiance[f][s] / radiance[2][2]), 1, tolerance(f, s)) << files[f] << s;
  EXPECT_NEAR((double)(radiance[0][0] / radiance[1][0]), 1, 1e-7);
  EXPECT_NEAR((double)(radiance[1][0] / radiance[2][0]), 1, 1e-12);
  EXPECT_NEAR((double)(radiance[0][1] / radiance[0][2]), 1, 1e-12);
}

// Curves at the edges of what a file can hold give one answer in every spectral variable: a
// step written as two samples one double apart (which 1/cm rounds to one value), a flat curve
// over five decades, one over the widest range allowed and a ramp over 28 decades. References:
// 40-digit quadrature (mpmath) of the curve, linear in µm, with Planck's law in 1/cm; Planck's law
// in µm takes its own rounded constants, which moves an in-band radiance by about 1e-7.
TEST_F(ResponsivityFileTest, OneCurveGivesOneAnswerInEveryScale) {
  struct Case {
    const char* name;
    const char* text;
    Real ts, tbg, emissivity;
    Real radiance;
    Real kelvin;
  };
  const Case cases[] = {
      {"step.csv", "8,0\n9.42555863433316,1\n9.425558634333163,0\n11,1\n14,0\n", 600, 300, 0.95L,
       293.61595425111106689L, 589.3936982063176378L},
      {"flat.csv", "1e-4,1\n20,1\n", 300, 0, 1, 107.86527573283817874L, 300},
      {"widest.csv", "1e-300,1\n1e300,1\n", 300, 0, 1, 146.20050688193692505L, 300},
      // Rising over 28 decades: its small values near 1 µm lost nothing in 1/cm and THz,
      // where they lie at the far end of a falling piece. Integrated up to 1e12 µm.
      {"ramp.csv", "0.9,0\n9e27,1\n", 600, 300, 0.95L, 1.9834545027806226602e-24L,
       590.85330499409125837L},
  };
  const TSpectralScale scales[] = {WL, TSpectralScale::Wavenumber, TSpectralScale::Frequency};
  for (const Case& item : cases) {
    const ResponsivityFileResult file = ReadResponsivityFile(Write(item.name, item.text));
    ASSERT_TRUE(file.File) << file.Message;
    for (const TSpectralScale scale : scales) {
      const TabulatedResponsivity curve = CurveInScale(*file.File, scale);
      const InBandValue radiance = InBandRadiance(item.ts, item.tbg, item.emissivity, curve, scale);
      const InBandValue kelvin =
          InBandRadianceTemperature(item.ts, item.tbg, item.emissivity, curve, scale);
      const double tolerance = scale == WL ? 3e-7 : 1e-10;
      EXPECT_TRUE(radiance.Accurate && kelvin.Accurate) << item.name << (int)scale;
      EXPECT_NEAR((double)(radiance.Value / item.radiance), 1, tolerance)
          << item.name << (int)scale;
      EXPECT_NEAR((double)(kelvin.Value / item.kelvin), 1, 1e-9) << item.name << (int)scale;
    }
  }
}

}  // namespace
}  // namespace lumivar

namespace lumivar {
namespace {

// An emissivity or a transmittance is read by the same reader but kept as it is: no
// normalisation, 0 allowed everywhere, values above 1 refused naming the line, and the curve
// holding its end values outside its samples.
TEST(SceneCurveFileTest, EmissivityAndTransmittanceKeepTheirValues) {
  for (const CurveKind kind : {CurveKind::Emissivity, CurveKind::Transmittance}) {
    const ResponsivityFileResult read =
        ParseResponsivityText("8 0.5\n10 0.9\n12 0.7\n", "e.txt", std::nullopt, kind);
    ASSERT_TRUE(read.File) << read.Message;
    EXPECT_EQ(read.File->Responsivity, (std::vector<double>{0.5, 0.9, 0.7}));
    const TabulatedResponsivity curve = CurveInScale(*read.File, TSpectralScale::Wavenumber);
    EXPECT_EQ(TabulatedAt(*curve.Curve, 100), 0.7);   // 100 µm: beyond the last sample
    EXPECT_EQ(TabulatedAt(*curve.Curve, 5000), 0.5);  // 2 µm: before the first
    const ResponsivityFileResult opaque =
        ParseResponsivityText("8 0\n12 0\n", "o.txt", std::nullopt, kind);
    EXPECT_TRUE(opaque.File) << opaque.Message;
  }
  const ResponsivityFileResult above =
      ParseResponsivityText("# header\nwavelength_um,emissivity\n8,0.5\n9,1.02\n", "paint.csv",
                            std::nullopt, CurveKind::Emissivity);
  EXPECT_FALSE(above.File);
  EXPECT_EQ(above.Message, "paint.csv, line 4: the emissivity 1.02 is above 1");
  const ResponsivityFileResult negative =
      ParseResponsivityText("8 0.5\n9 -0.1\n", "air.txt", std::nullopt, CurveKind::Transmittance);
  EXPECT_EQ(negative.Message, "air.txt, line 2: the transmittance -0.1 is negative");
  // A line of the wrong width names the curve's own value.
  const ResponsivityFileResult wide =
      ParseResponsivityText("8 0.5 1\n", "e.txt", std::nullopt, CurveKind::Emissivity);
  EXPECT_EQ(
      wide.Message,
      "e.txt, line 1: 3 columns where a sample has 2 (the spectral value and the emissivity)");
  // A responsivity stays as it was: normalised, 0 outside.
  const ResponsivityFileResult responsivity = ParseResponsivityText("8 0.5\n10 2\n", "r.txt");
  ASSERT_TRUE(responsivity.File);
  EXPECT_EQ(responsivity.File->Responsivity, (std::vector<double>{0.25, 1}));
  EXPECT_EQ(TabulatedAt(*CurveInScale(*responsivity.File, TSpectralScale::Wavelength).Curve, 11),
            0);
}

}  // namespace
}  // namespace lumivar
