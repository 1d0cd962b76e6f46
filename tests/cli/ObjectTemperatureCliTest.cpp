// lumivar-cli's object temperature: the reading and its uncertainties as options, the file it
// writes, and the inputs it refuses without writing anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliRun.h"
#include "cli/WindowSavesRecorded.h"
#include "ui/logic/FMainFixture.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;

// Result of one in-process run: the exit status and everything written to the output and error
// streams.
struct CliOutcome {
  int status;
  std::string out;
  std::string err;
};

// An 8–14 µm camera before a wall, a path of air to it.
const std::vector<std::string> Camera = {"--output",
                                         "object-temperature",
                                         "--responsivity",
                                         "rectangular",
                                         "--rect-mean",
                                         "11",
                                         "--rect-width",
                                         "6",
                                         "--emissivity",
                                         "0.9",
                                         "--background-temperature",
                                         "293.15"};

// Builds the arguments as the Camera options followed by `more`, then `-o target` only when a
// target is given. Without a target the tests read the written text from `out`.
CliOutcome RunWith(std::vector<std::string> more, const fs::path& target = {}) {
  std::vector<std::string> args = Camera;
  args.insert(args.end(), more.begin(), more.end());
  if (!target.empty()) args.insert(args.end(), {"-o", target.string()});
  std::ostringstream out, err;
  const int status = RunCli(args, out, err, '.');
  return {status, out.str(), err.str()};
}

// Splits on "\r\n" only, so the output's lines are expected to end in CRLF. A trailing piece
// without "\r\n" is dropped: "a\r\nb" gives {"a"}, and text with bare "\n" endings gives no lines
// at all.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

// `rfind(start, 0) == 0` is a prefix test. Returning an empty string when no line matches lets the
// tests treat "" as "absent".
std::string LineStarting(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (line.rfind(start, 0) == 0) return line;
  return {};
}

TEST(ObjectTemperatureCliTest, WritesSummaryBudgetAndTheEmissivityTable) {
  const CliOutcome run = RunWith(
      {"--reading-temperature", "300", "--reading-uncertainty", "0.3", "--emissivity-uncertainty",
       "0.01", "--background-temperature-uncertainty", "2", "--path-transmittance", "0.8",
       "--path-temperature", "288", "--path-transmittance-uncertainty", "0.01",
       "--path-temperature-uncertainty", "1.5"});
  ASSERT_EQ(run.status, CliOk) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  EXPECT_EQ(lines[0], "Reading (Apparent Temperature) = 300.000 K");
  // The object of the sensitivity references: 303.8229 K.
  EXPECT_EQ(LineStarting(lines, "Object Temperature = "), "Object Temperature = 303.823 K");
  // The uncertainty line must end in " K": the last " K" found sits exactly two characters before
  // the end.
  EXPECT_EQ(LineStarting(lines, "Standard Uncertainty = ").rfind(" K"),
            LineStarting(lines, "Standard Uncertainty = ").size() - 2);
  for (const char* input : {"Reading ", "Source Emissivity ", "Background Temperature ",
                            "Path Transmittance ", "Path Temperature "})
    EXPECT_NE(LineStarting(lines, input), "") << input;
  // The emissivity 0.05 … 1 with T and u; the line of 0.9 is the object temperature itself.
  const std::string header = "Emissivity    T (K)          u (K)";
  const auto table = std::find(lines.begin(), lines.end(), header);
  ASSERT_NE(table, lines.end());
  // The table must close the output: twenty rows follow the header, one for each emissivity from
  // 0.05 to 1 in steps of 0.05.
  EXPECT_EQ(lines.end() - table - 1, 20);
  // The eighteenth row after the header is emissivity 18 × 0.05 = 0.9, the same as Camera's
  // --emissivity. So its T must equal the object temperature 303.8229 K.
  EXPECT_EQ((table + 18)->rfind("0.9       303.82293", 0), 0u) << *(table + 18);
  // The byte the Fahrenheit output places before "F" must not appear anywhere in a kelvin run.
  EXPECT_EQ(run.out.find('\xb0'), std::string::npos);
}

TEST(ObjectTemperatureCliTest, FollowsTheTemperatureScale) {
  const CliOutcome kelvin =
      RunWith({"--reading-temperature", "300", "--reading-uncertainty", "0.5"});
  // These are the kelvin run's inputs restated in Fahrenheit: 68 °F is 293.15 K, and 80.33 °F is
  // (80.33 − 32) / 1.8 + 273.15 = 300.00 K.
  const CliOutcome fahrenheit =
      RunWith({"--temperature-scale", "fahrenheit", "--background-temperature", "68",
               "--reading-temperature", "80.33", "--reading-uncertainty", "0.9"});
  ASSERT_EQ(kelvin.status, CliOk) << kelvin.err;
  ASSERT_EQ(fahrenheit.status, CliOk) << fahrenheit.err;
  const std::string u = LineStarting(Lines(kelvin.out), "Standard Uncertainty = ");
  const std::string uF = LineStarting(Lines(fahrenheit.out), "Standard Uncertainty = ");
  // 0.5 K is 0.9 °F: the same measurement, its uncertainty 1.8 times the number.
  const double inKelvins = std::stod(u.substr(23));
  const double inFahrenheit = std::stod(uF.substr(23));
  // The 2e-3 tolerance allows for each number having been rounded to its printed digits before
  // scaling.
  EXPECT_NEAR(inFahrenheit, 1.8 * inKelvins, 2e-3);
  EXPECT_NE(uF.find(" \xb0"
                    "F"),
            std::string::npos);
}

// A reading is taken as given, not rounded to the window's five decimals: a cold object's
// in-band radiance is a few µW/(m²·sr), and rounding 0.00123456 to 0.00123 would move the
// answer by several printed digits.
TEST(ObjectTemperatureCliTest, TakesTheReadingWithAllItsDigits) {
  // At a background of 0 K nothing is reflected, so even a reading of a few µW/(m²·sr) stays above
  // the least reading and is not refused.
  const std::vector<std::string> cold = {"--background-temperature", "0"};
  auto objectTemperature = [&](const std::string& reading) {
    std::vector<std::string> args = cold;
    args.insert(args.end(), {"--reading-radiance", reading});
    const CliOutcome outcome = RunWith(args);
    EXPECT_EQ(outcome.status, CliOk) << reading << ": " << outcome.err;
    return LineStarting(Lines(outcome.out), "Object Temperature = ");
  };
  EXPECT_NE(objectTemperature("4.2e-6"), "");
  EXPECT_NE(objectTemperature("0.00000042"), "");
  // Readings that differ only past the fifth decimal must give different printed temperatures.
  EXPECT_NE(objectTemperature("0.00123456"), objectTemperature("0.00123"));
  // The same value in another notation must give an identical line.
  EXPECT_EQ(objectTemperature("0.00123456"), objectTemperature("1.23456e-3"));
}

TEST(ObjectTemperatureCliTest, RefusesWhatGivesNoObjectTemperatureAndWritesNothing) {
  // The process id keeps parallel test processes from sharing the file. Removing it first makes
  // the `exists` checks reflect only this loop.
  const fs::path target =
      fs::temp_directory_path() / ("lumivar-ot-" + std::to_string(getpid()) + ".txt");
  fs::remove(target);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // In the last case, (1 − 0.2) of a 400 K background's radiance already exceeds a 300 K reading.
  // Its message continues with a number, which is why these checks compare prefixes only.
  const Case cases[] = {
      {{"--reading-temperature", "300", "--emissivity-uncertainty", "-0.01"},
       "Emissivity Uncertainty must not be negative"},
      {{"--reading-temperature", "300", "--emissivity", "0"},
       "Source Emissivity must be above 0: an object of emissivity 0 sends no signal"},
      {{"--reading-radiance", "0"}, "Reading must be above 0"},
      {{"--reading-temperature", "0"}, "Reading must be above absolute zero"},
      {{"--reading-temperature", "300", "--emissivity", "0.2", "--background-temperature", "400"},
       "No object temperature gives this reading: the background's reflection and the path's "
       "emission alone give more. The least reading is "},
  };
  for (const Case& c : cases) {
    const CliOutcome run = RunWith(c.args, target);
    // A refusal returns CliRefused and must leave no output file behind.
    EXPECT_EQ(run.status, CliRefused) << c.message;
    EXPECT_EQ(run.err.rfind("lumivar-cli: " + std::string(c.message), 0), 0u) << run.err;
    EXPECT_FALSE(fs::exists(target)) << c.message;
  }
  // Usage errors are matched in full, including the " (see --help)" suffix and the newline.
  const Case usage[] = {
      {{}, "--output object-temperature needs --reading-temperature T or --reading-radiance L"},
      {{"--reading-temperature", "300", "--reading-radiance", "40"},
       "give either --reading-temperature or --reading-radiance"},
      {{"--reading-temperature", "nan"}, "malformed number 'nan' for --reading-temperature"},
      {{"--reading-temperature", "300", "--reading-uncertainty", "half"},
       "malformed number 'half' for --reading-uncertainty"},
  };
  for (const Case& c : usage) {
    const CliOutcome run = RunWith(c.args, target);
    EXPECT_EQ(run.status, CliUsageError) << c.message;
    EXPECT_EQ(run.err, "lumivar-cli: " + std::string(c.message) + " (see --help)\n");
    EXPECT_FALSE(fs::exists(target)) << c.message;
  }
  std::ostringstream out, err;
  // Called without the Camera options, so no --output object-temperature is given. The reading
  // option alone is then a usage error.
  EXPECT_EQ(RunCli({"--reading-temperature", "300"}, out, err, '.'), CliUsageError);
  EXPECT_EQ(err.str(),
            "lumivar-cli: the reading and the uncertainties go with --output object-temperature "
            "(see --help)\n");
}

TEST(ObjectTemperatureCliTest, HelpNamesTheReadingAndUncertaintyOptions) {
  std::ostringstream out, err;
  ASSERT_EQ(RunCli({"--help"}, out, err, '.'), CliOk);
  // Each option is only required to appear somewhere in the help text, not in any particular place
  // or order.
  for (const char* option :
       {"object-temperature", "--reading-temperature T", "--reading-radiance L",
        "--reading-uncertainty", "--emissivity-uncertainty", "--background-temperature-uncertainty",
        "--path-transmittance-uncertainty", "--path-temperature-uncertainty"})
    EXPECT_NE(out.str().find(option), std::string::npos) << option;
}

// The window's "Save As..." writes the recorded bytes of lumivar-cli for the same inputs,
// typed into the entries as a user would.
class WindowSavesTheCliBytesTest : public FMainTest {};

TEST_F(WindowSavesTheCliBytesTest, ForTheRecordedObjectTemperatures) {
  using F = TMainForm;
  struct Case {
    const char* recorded;
    int scale, readingKind;
    // Each entry pairs a member pointer to one of the form's spin edits with the text typed into
    // it.
    std::vector<std::pair<TSpinEdit F::*, const char*>> typed;
  };
  const Case cases[] = {
      {"ot-wall-k.txt",
       0,
       0,
       {{&F::seRectMean, "11"},
        {&F::seRectWidth, "6"},
        {&F::seE, "0.93"},
        {&F::seTbg, "293.15"},
        {&F::sePathTau, "0.85"},
        {&F::sePathT, "288"},
        {&F::seReading, "295"},
        {&F::seReadingU, "1"},
        {&F::seEU, "0.02"},
        {&F::seTbgU, "2"},
        {&F::sePathTauU, "0.02"},
        {&F::sePathTU, "1"}}},
      {"ot-radiance-f.txt",
       2,
       1,
       {{&F::seRectMean, "4"},
        {&F::seRectWidth, "2"},
        {&F::seE, "0.8"},
        {&F::seTbg, "70"},
        {&F::seReading, "12.5"},
        {&F::seReadingU, "0.1"},
        {&F::seEU, "0.03"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recorded);
    // FormCreate is called at the start of each case, so both cases begin the same way before
    // their own choices are clicked.
    f.FormCreate();
    // The output kind, scale, responsivity and reading kind are all chosen before any text is
    // typed. Calculate then runs on all of them together.
    f.rgCalc.Click(static_cast<int>(TOutputKind::ObjectTemperature));
    f.rgT.Click(c.scale);
    f.rgDet.Click(static_cast<int>(TResponsivityKind::Rectangular));
    f.rgReading.Click(c.readingKind);
    // `f.*entry` applies the member pointer to this form to reach the spin edit to type into.
    for (const auto& [entry, text] : c.typed) Enter(f.*entry, text);
    Calculate();
    // The bytes saved through the object-temperature Save button must equal the recorded
    // lumivar-cli file named in the case.
    ExpectSavedAsRecorded(f, host, &TFMain::btnSaveOTClick, "Object Temperature", c.recorded);
  }
}

}  // namespace
}  // namespace lumivar
