// lumivar-cli's ratio temperature: channel 2's options reach channel 2, the readings and the
// emissivity ratio as options, and the inputs it refuses without writing anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliRun.h"
#include "cli/WindowSavesRecorded.h"
#include "ui/logic/FMainFixture.h"
#include "ui/logic/OutputTable.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;

struct CliOutcome {
  int status;
  std::string out;
  std::string err;
};

// A silicon two-colour pyrometer: 0.9 µm and 1.05 µm, 0.1 µm wide each.
const std::vector<std::string> Pyrometer = {"--output",         "ratio-temperature",
                                            "--responsivity",   "rectangular",
                                            "--rect-mean",      "0.9",
                                            "--rect-width",     "0.1",
                                            "--responsivity-2", "rectangular",
                                            "--rect-mean-2",    "1.05",
                                            "--rect-width-2",   "0.1",
                                            "--emissivity",     "0.4"};

CliOutcome RunArgs(std::vector<std::string> args, const fs::path& target = {}) {
  if (!target.empty()) args.insert(args.end(), {"-o", target.string()});
  std::ostringstream out, err;
  const int status = RunCli(args, out, err, '.');
  return {status, out.str(), err.str()};
}

CliOutcome RunWith(const std::vector<std::string>& more, const fs::path& target = {}) {
  std::vector<std::string> args = Pyrometer;
  args.insert(args.end(), more.begin(), more.end());
  return RunArgs(args, target);
}

std::string LineStarting(const std::string& bytes, const std::string& start) {
  std::istringstream lines(bytes);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(start, 0) == 0) return line.substr(0, line.find('\r'));
  return {};
}

// The channels exchanged, each with its own reading and k turned over, is the same
// measurement: channel 2's options must reach channel 2 and channel 1's stay with channel 1.
TEST(RatioTemperatureCliTest, ExchangedChannelsGiveTheSameRatioTemperature) {
  const CliOutcome forward = RunWith({"--reading-temperature", "1500", "--reading-temperature-2",
                                      "1480", "--emissivity", "0.4", "--emissivity-ratio", "1.05"});
  const CliOutcome exchanged = RunArgs({"--output",
                                        "ratio-temperature",
                                        "--responsivity",
                                        "rectangular",
                                        "--rect-mean",
                                        "1.05",
                                        "--rect-width",
                                        "0.1",
                                        "--responsivity-2",
                                        "rectangular",
                                        "--rect-mean-2",
                                        "0.9",
                                        "--rect-width-2",
                                        "0.1",
                                        "--emissivity",
                                        "0.380952380952381",
                                        "--emissivity-ratio",
                                        "0.952380952380952",
                                        "--reading-temperature",
                                        "1480",
                                        "--reading-temperature-2",
                                        "1500"});
  ASSERT_EQ(forward.status, CliOk) << forward.err;
  ASSERT_EQ(exchanged.status, CliOk) << exchanged.err;
  const std::string answer = LineStarting(forward.out, "Ratio Temperature = ");
  EXPECT_NE(answer, "");
  EXPECT_EQ(LineStarting(exchanged.out, "Ratio Temperature = "), answer);
  // Each channel's single-band object temperature, with ε and ε/k: the same two, exchanged.
  EXPECT_EQ(LineStarting(forward.out, "Channel 1 Object Temperature = ").substr(9),
            LineStarting(exchanged.out, "Channel 2 Object Temperature = ").substr(9));
  EXPECT_EQ(LineStarting(forward.out, "Channel 1: "),
            "Channel 1: Rectangular relative spectral responsivity");
  EXPECT_NE(forward.out.find("Mean = 1.05 \xb5m"), std::string::npos);
}

// Channel 2 is per watt or per photon as channel 1 is, unless said otherwise.
TEST(RatioTemperatureCliTest, ChannelTwoFollowsChannelOnesBasisUnlessGivenItsOwn) {
  const std::vector<std::string> reading = {"--reading-temperature", "1500",
                                            "--reading-temperature-2", "1480"};
  const auto run = [&](std::vector<std::string> basis) {
    basis.insert(basis.end(), reading.begin(), reading.end());
    const CliOutcome outcome = RunWith(basis);
    EXPECT_EQ(outcome.status, CliOk) << outcome.err;
    return outcome.out;
  };
  const std::string photon = run({"--responsivity-basis", "photon"});
  EXPECT_EQ(run({"--responsivity-basis", "photon", "--responsivity-basis-2", "photon"}), photon);
  const std::string mixed =
      run({"--responsivity-basis", "photon", "--responsivity-basis-2", "energy"});
  EXPECT_NE(LineStarting(mixed, "Ratio Temperature = "),
            LineStarting(photon, "Ratio Temperature = "));
  EXPECT_NE(LineStarting(run({}), "Ratio Temperature = "),
            LineStarting(photon, "Ratio Temperature = "));
}

// Channel 2's measured curve, read as channel 1's is: a flat-topped curve over 1.0…1.1 µm.
TEST(RatioTemperatureCliTest, ReadsChannelTwosCurveFile) {
  const fs::path curve =
      fs::temp_directory_path() / ("lumivar-ra-curve-" + std::to_string(getpid()) + ".txt");
  std::ofstream(curve) << "1000 0\n1001 1\n1099 1\n1100 0\n";
  const CliOutcome run = RunWith(
      {"--responsivity-2", "file", "--responsivity-file-2", curve.string(), "--responsivity-unit-2",
       "nm", "--reading-temperature", "1500", "--reading-temperature-2", "1480"});
  fs::remove(curve);
  ASSERT_EQ(run.status, CliOk) << run.err;
  EXPECT_NE(LineStarting(run.out, "Channel 2: Relative spectral responsivity"), "") << run.out;
  EXPECT_NE(LineStarting(run.out, "Ratio Temperature = "), "");
}

TEST(RatioTemperatureCliTest, RefusesWhatGivesNoRatioTemperatureAndWritesNothing) {
  const fs::path target =
      fs::temp_directory_path() / ("lumivar-ra-" + std::to_string(getpid()) + ".txt");
  fs::remove(target);
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const std::vector<std::string> temperatures = {"--reading-temperature", "1500",
                                                 "--reading-temperature-2", "1480"};
  const auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), temperatures.begin(), temperatures.end());
    return more;
  };
  const char* needs =
      "--output ratio-temperature needs --reading-temperature T and --reading-temperature-2 T, "
      "--reading-radiance L and --reading-radiance-2 L, or --reading-ratio R";
  const Case cases[] = {
      // Which readings go together.
      {{}, CliUsageError, needs},
      {{"--reading-temperature", "1500"}, CliUsageError, needs},
      {{"--reading-radiance-2", "3"}, CliUsageError, needs},
      {{"--reading-temperature", "1500", "--reading-radiance-2", "3"},
       CliUsageError,
       "the two readings are both temperatures or both radiances: --reading-temperature with "
       "--reading-temperature-2, --reading-radiance with --reading-radiance-2"},
      {with({"--reading-radiance", "3"}), CliUsageError,
       "give either --reading-temperature or --reading-radiance"},
      {with({"--reading-radiance-2", "3"}), CliUsageError,
       "give either --reading-temperature-2 or --reading-radiance-2"},
      {with({"--reading-ratio", "0.5"}), CliUsageError,
       "give either --reading-ratio or the two channels' readings"},
      {{"--reading-ratio", "0.5", "--reading-uncertainty-2", "0.01"},
       CliUsageError,
       "--reading-uncertainty-2 goes with a second reading, not with --reading-ratio"},
      // Channel 2's curve file and its choice.
      {with({"--responsivity-2", "file"}), CliUsageError,
       "--responsivity-2 file needs --responsivity-file-2 PATH"},
      {with({"--responsivity-unit-2", "nm"}), CliUsageError,
       "--responsivity-file-2 and --responsivity-unit-2 go with --responsivity-2 file"},
      {with({"--emissivity-ratio", "x"}), CliUsageError,
       "malformed number 'x' for --emissivity-ratio"},
      // Values that give no ratio temperature.
      {with({"--reading-uncertainty-2", "-1"}), CliRefused,
       "Reading 2 Uncertainty must not be negative"},
      {with({"--emissivity-ratio-uncertainty", "-0.1"}), CliRefused,
       "Emissivity Ratio Uncertainty must not be negative"},
      {with({"--emissivity-ratio", "0.3"}), CliRefused,
       "Channel 2's emissivity, Source Emissivity / Emissivity Ratio, must not exceed 1"},
      {with({"--responsivity-2", "uniform"}), CliRefused,
       "Channel 2 needs a band: a uniform responsivity sees every colour alike"},
      {{"--reading-temperature", "1500", "--reading-temperature-2", "0"},
       CliRefused,
       "Reading must be above absolute zero"},
      {{"--reading-ratio", "100"}, CliRefused, "No object temperature in 0.000 K to 10000.000 K"},
      {with({"--rect-mean-2", "0.9"}), CliRefused,
       "The two channels' signals keep the same ratio at every temperature"},
  };
  for (const Case& c : cases) {
    const CliOutcome run = RunWith(c.args, target);
    EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
    EXPECT_EQ(run.err.rfind("lumivar-cli: " + std::string(c.message), 0), 0u) << run.err;
    const std::string seeHelp = " (see --help)\n";
    if (c.status == CliUsageError) {
      EXPECT_EQ(run.err.substr(run.err.size() - seeHelp.size()), seeHelp) << run.err;
    }
    EXPECT_FALSE(fs::exists(target)) << c.message;
  }
}

// The ratio temperature's own options with another output, and the readings with outputs that
// read none; an uncertainty of 0 and k = 1 say nothing and pass.
TEST(RatioTemperatureCliTest, ItsOwnOptionsGoWithItsOutputOnly) {
  struct Case {
    std::vector<std::string> args;
    const char* message;  // "": calculated
  };
  const Case cases[] = {
      {{"--output", "object-temperature", "--reading-temperature", "300", "--reading-ratio", "2"},
       "--reading-ratio goes with --output ratio-temperature"},
      {{"--output", "object-temperature", "--reading-temperature", "300", "--reading-temperature-2",
        "290"},
       "--reading-temperature-2 goes with --output ratio-temperature"},
      {{"--output", "spectral-radiance", "--rect-mean-2", "3"},
       "--rect-mean-2 goes with --output ratio-temperature"},
      {{"--output", "radiance-temperature", "--responsivity-2", "gaussian"},
       "--responsivity-2 goes with --output ratio-temperature"},
      {{"--output", "irradiance", "--emissivity-ratio", "1.1"},
       "--emissivity-ratio goes with --output ratio-temperature"},
      {{"--output", "ratio-temperature", "--reading-temperature", "300"},
       "--output ratio-temperature needs --reading-temperature T and --reading-temperature-2 T, "
       "--reading-radiance L and --reading-radiance-2 L, or --reading-ratio R"},
      {{"--output", "object-temperature", "--reading-temperature", "300", "--emissivity-ratio", "1",
        "--emissivity-ratio-uncertainty", "0", "--reading-uncertainty-2", "0"},
       ""},
  };
  for (const Case& c : cases) {
    const CliOutcome run = RunArgs(c.args);
    if (*c.message == '\0') {
      EXPECT_EQ(run.status, CliOk) << run.err;
      continue;
    }
    EXPECT_EQ(run.status, CliUsageError) << c.message;
    EXPECT_EQ(run.err, "lumivar-cli: " + std::string(c.message) + " (see --help)\n");
  }
}

TEST(RatioTemperatureCliTest, HelpNamesChannelTwoAndTheReadingOptions) {
  std::ostringstream out, err;
  ASSERT_EQ(RunCli({"--help"}, out, err, '.'), CliOk);
  for (const char* option :
       {"ratio-temperature", "--responsivity-2 uniform|rectangular|gaussian|file",
        "--responsivity-basis-2 energy|photon", "--rect-mean-2 X", "--rect-width-2 X",
        "--gauss-mean-2 X", "--gauss-fwhm-2 X", "--responsivity-file-2 PATH",
        "--responsivity-unit-2", "--reading-temperature-2 T", "--reading-radiance-2 L",
        "--reading-ratio R", "--reading-uncertainty-2 U", "--emissivity-ratio K",
        "--emissivity-ratio-uncertainty U"})
    EXPECT_NE(out.str().find(option), std::string::npos) << option;
}

// The window's "Save As..." writes the recorded bytes of lumivar-cli for the same inputs,
// typed into the entries as a user would.
class WindowSavesTheRatioBytesTest : public FMainTest {};

TEST_F(WindowSavesTheRatioBytesTest, ForTheRecordedSiliconPyrometer) {
  using F = TMainForm;
  const std::pair<TSpinEdit F::*, const char*> typed[] = {
      {&F::seMean, "0.9"},     {&F::seFWHM, "0.1"},      {&F::seMean2, "1.05"},
      {&F::seFWHM2, "0.1"},    {&F::seE, "0.3"},         {&F::seTbg, "293.15"},
      {&F::seReading, "1500"}, {&F::seReading2, "1480"}, {&F::seReadingU, "1"},
      {&F::seReadingU2, "1"},  {&F::seKU, "0.02"},       {&F::seEU, "0.05"},
      {&F::seTbgU, "5"}};
  f.rgCalc.Click(OutputItemOf(TOutputKind::RatioTemperature));
  f.rgDet.Click(static_cast<int>(TResponsivityKind::Gaussian));
  f.rgDet2.Click(static_cast<int>(TResponsivityKind::Gaussian));
  for (const auto& [entry, text] : typed) Enter(f.*entry, text);
  Calculate();
  ExpectSavedAsRecorded(f, host, &TFMain::btnSaveRAClick, "Ratio Temperature", "ra-si-grey-k.txt");
}

}  // namespace
}  // namespace lumivar
