// Measured responsivity curves read from files: the accepted forms, the refused files with
// their messages, and the in-band values a curve file gives against the analytic models.
#include <gtest/gtest.h>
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

TEST_F(ResponsivityFileTest, ReadsTheUnitFromTheHeaderOrTheCaller) {
  struct Case {
    const char* text;
    std::optional<CurveUnit> given;
    CurveUnit expected;
  };
  const Case cases[] = {
      {"8 0.5\n9 1\n", std::nullopt, CurveUnit::Micrometre},
      {"wavelength_um,resp\n8,0.5\n9,1\n", std::nullopt, CurveUnit::Micrometre},
      {"Wavelength (nm)\tResponse (A/W)\n800\t0.5\n900\t1\n", std::nullopt, CurveUnit::Nanometre},
      {"\"Wavenumber, 1/cm\";\"R\"\n1000;0,5\n1100;1\n", std::nullopt, CurveUnit::Wavenumber},
      {"# from the data sheet\nf_THz r\n30 0.5\n31 1\n", std::nullopt, CurveUnit::Terahertz},
      {"cm-1 relative\n1000 0.5\n1100 1\n", std::nullopt, CurveUnit::Wavenumber},
      {"frequency response\n30 0.5\n31 1\n", std::nullopt, CurveUnit::Terahertz},
      {"wavelength_nm,resp\n800,0.5\n900,1\n", CurveUnit::Micrometre, CurveUnit::Micrometre},
      {"8 0.5\n9 1\n", CurveUnit::Terahertz, CurveUnit::Terahertz},
  };
  for (const Case& item : cases) {
    const ResponsivityFileResult result = ParseResponsivityText(item.text, "curve.txt", item.given);
    ASSERT_TRUE(result.File) << item.text << result.Message;
    EXPECT_EQ(result.File->Unit, item.expected) << item.text;
    EXPECT_EQ(result.File->Spectral.size(), 2u) << item.text;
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
    const char* message;  // after the path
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
  };
  for (const Case& item : cases) {
    const std::string path = Write(item.name, item.text);
    const ResponsivityFileResult result = ReadResponsivityFile(path);
    EXPECT_FALSE(result.File) << item.name;
    EXPECT_EQ(result.Message.rfind(path + item.message, 0), 0u)
        << item.name << ": " << result.Message;
  }
  const std::string missing = (folder_ / "missing.txt").string();
  EXPECT_EQ(ReadResponsivityFile(missing).Message,
            missing + ": cannot be opened (No such file or directory)");
  EXPECT_EQ(ReadResponsivityFile(folder_.string()).Message,
            folder_.string() + ": is a folder, not a file");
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

}  // namespace
}  // namespace lumivar
