// lumivar-cli's sensor signal: the instrument as options, the figures it writes, and the inputs
// it refuses without writing anything.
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

// A 3–5 µm detector before a grey source, its read-out and noise left to each case.
const std::vector<std::string> Scene = {"--output",
                                        "sensor-signal",
                                        "--responsivity",
                                        "rectangular",
                                        "--rect-mean",
                                        "4",
                                        "--rect-width",
                                        "2",
                                        "--emissivity",
                                        "0.9",
                                        "--background-temperature",
                                        "293.15",
                                        "--peak-responsivity",
                                        "2.5"};

// A D*-limited camera behind a transimpedance amplifier.
const std::vector<std::string> Camera = {"--f-number",  "2",   "--detector-size", "20",
                                         "--gain",      "1e6", "--detectivity",   "1e10",
                                         "--bandwidth", "100"};

CliOutcome RunSensor(std::vector<std::string> args, const fs::path& target = {}) {
  if (!target.empty()) args.insert(args.end(), {"-o", target.string()});
  std::ostringstream out, err;
  const int status = RunCli(args, out, err, '.');
  return {status, out.str(), err.str()};
}

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::string LineStarting(const std::string& bytes, const std::string& start) {
  std::size_t at = bytes.find("\n" + start);
  if (at == std::string::npos) return {};
  at += 1;
  return bytes.substr(at, bytes.find("\r\n", at) - at);
}

// Each figure as "Name = value unit", the units following the read-out and the basis.
TEST(SensorSignalCliTest, SummaryNamesEachFigureWithTheUnitOfTheReadout) {
  struct Case {
    std::vector<std::string> readout;
    std::vector<std::pair<const char*, const char*>> units;  // line start, its end
  };
  const Case cases[] = {
      {Camera,
       {{"Detector Power = ", " W"},
        {"Signal = ", " V"},
        {"Noise = ", " V"},
        {"NEP = ", " W"},
        {"NETD = ", " K"},
        {"Irradiance = ", " W/m\xb2"}}},
      {{"--f-number", "2", "--detector-size", "20", "--integration-time", "1", "--read-noise",
        "30"},
       {{"Signal = ", " electrons"}, {"Noise = ", " electrons"}, {"NETD = ", " K"}}},
      {{"--aperture-area", "1", "--field-of-view", "0.01", "--detector-size", "100",
        "--detectivity", "1e10", "--bandwidth", "10"},
       {{"Signal = ", " A"}, {"Noise = ", " A"}, {"NEP = ", " W"}}},
  };
  for (const Case& c : cases) {
    const CliOutcome run = RunSensor(Joined(Scene, c.readout));
    ASSERT_EQ(run.status, CliOk) << run.err;
    EXPECT_NE(LineStarting(run.out, "Signal-to-Noise Ratio = "), "");
    for (const auto& [start, unit] : c.units) {
      const std::string line = LineStarting(run.out, start);
      ASSERT_GT(line.size(), std::string(unit).size()) << start;
      EXPECT_EQ(line.substr(line.size() - std::string(unit).size()), unit) << line;
    }
  }
}

// The signal follows the optics' factors as P = τo·π·d²·L/(1 + 4N²) says: twice the
// transmittance, twice the signal; f/2 against f/1, (1 + 4)/(1 + 16).
TEST(SensorSignalCliTest, SignalFollowsTheOptionsOfTheOptics) {
  auto signal = [](std::vector<std::string> more) {
    const CliOutcome run = RunSensor(Joined(Joined(Scene, Camera), more));
    EXPECT_EQ(run.status, CliOk) << run.err;
    const std::string line = LineStarting(run.out, "Signal = ");
    return std::stod(line.substr(9));
  };
  EXPECT_NEAR(signal({"--optics-transmittance", "0.4"}) / signal({"--optics-transmittance", "0.8"}),
              0.5, 1e-5);
  EXPECT_NEAR(signal({"--f-number", "2"}) / signal({"--f-number", "1"}), 5.0 / 17, 1e-5);
}

TEST(SensorSignalCliTest, RefusesNamingTheInputAndWritesNothing) {
  const fs::path target =
      fs::temp_directory_path() / ("lumivar-ss-" + std::to_string(getpid()) + ".txt");
  fs::remove(target);
  struct Case {
    std::vector<std::string> args;  // after the scene
    int status;
    const char* message;
  };
  const std::vector<std::string> gain = {"--gain", "1e6",         "--detectivity",
                                         "1e10",   "--bandwidth", "100"};
  const Case cases[] = {
      {Joined({"--detector-size", "20"}, gain), CliRefused,
       "The optics needs F-number (a camera) or Aperture Area (a radiometer)"},
      {Joined({"--f-number", "2", "--aperture-area", "1", "--detector-size", "20"}, gain),
       CliRefused, "Give F-number (a camera) or Aperture Area (a radiometer), not both"},
      {Joined({"--f-number", "0.4", "--detector-size", "20"}, gain), CliRefused,
       "F-number must be at least 0.5"},
      {Joined({"--f-number", "2", "--detector-size", "0"}, gain), CliRefused,
       "Detector Size must be above 0"},
      {Joined({"--f-number", "2"}, gain), CliRefused, "Detector Size is needed for a camera"},
      {Joined({"--f-number", "2", "--detector-size", "20", "--optics-transmittance", "1.2"}, gain),
       CliRefused, "Optics Transmittance must lie between 0 and 1"},
      {Joined({"--aperture-area", "-1", "--field-of-view", "0.01"}, gain), CliRefused,
       "Aperture Area must be above 0"},
      {Joined({"--aperture-area", "1", "--field-of-view", "0.01"},
              {"--gain", "1e6", "--integration-time", "1"}),
       CliRefused, "Give Gain or Integration Time, not both"},
      {{"--aperture-area", "1", "--field-of-view", "0.01", "--fill-factor", "1.5",
        "--integration-time", "1"},
       CliRefused,
       "Fill Factor must lie between 0 and 1"},
      {{"--aperture-area", "1", "--field-of-view", "0", "--integration-time", "1"},
       CliRefused,
       "Field of View must be above 0"},
      // D* noise over the detector's area: a radiometer without a detector size has none.
      {Joined({"--aperture-area", "1", "--field-of-view", "0.01"}, gain), CliRefused,
       "Detector Size is needed for the noise from the Detectivity"},
      {{"--f-number", "2", "--detector-size", "20", "--gain", "1e6"},
       CliRefused,
       "The noise needs Detectivity and Bandwidth, or an Integration Time to count electrons"},
      {{"--f-number", "2", "--detector-size", "20", "--integration-time", "1", "--read-noise",
        "-3"},
       CliRefused,
       "Read Noise must not be negative"},
      {{"--f-number", "2", "--detector-size", "20", "--integration-time", "0"},
       CliRefused,
       "Integration Time must be above 0"},
      {{"--f-number", "2", "--detector-size", "20", "--integration-time", "1", "--sweep-from",
        "400", "--sweep-to", "300"},
       CliRefused,
       "Sweep To must lie above Sweep From"},
      {{"--f-number", "2", "--detector-size", "20", "--integration-time", "1", "--sweep-from",
        "300"},
       CliUsageError,
       "--sweep-from and --sweep-to go together"},
      {{"--f-number", "2", "--detector-size", "20", "--integration-time", "1",
        "--optics-transmittance-unit", "nm"},
       CliUsageError,
       "--optics-transmittance-unit goes with --optics-transmittance-file"},
      {{"--f-number", "two"}, CliUsageError, "malformed number 'two' for --f-number"},
  };
  for (const Case& c : cases) {
    const CliOutcome run = RunSensor(Joined(Scene, c.args), target);
    EXPECT_EQ(run.status, c.status) << c.message;
    const std::string expected = "lumivar-cli: " + std::string(c.message) +
                                 (c.status == CliUsageError ? " (see --help)\n" : "\n");
    EXPECT_EQ(run.err, expected);
    EXPECT_FALSE(fs::exists(target)) << c.message;
  }
}

// The instrument's options mean nothing to another output: refused as the reading's are.
TEST(SensorSignalCliTest, InstrumentOptionsGoWithTheSensorOutput) {
  for (const char* option : {"--f-number", "--fill-factor", "--optics-transmittance", "--gain",
                             "--detectivity", "--read-noise", "--sweep-points"}) {
    const CliOutcome run = RunSensor({"--output", "radiance-temperature", option, "2"});
    EXPECT_EQ(run.status, CliUsageError) << option;
    EXPECT_EQ(run.err, "lumivar-cli: " + std::string(option) +
                           " goes with --output sensor-signal (see --help)\n");
  }
}

// A filter's curve as the optics' transmittance: flat at 0.5, it gives the grey 0.5's figures.
TEST(SensorSignalCliTest, OpticsTransmittanceCurveFromAFile) {
  const fs::path curve =
      fs::temp_directory_path() / ("lumivar-ss-filter-" + std::to_string(getpid()) + ".txt");
  {
    std::ofstream out(curve);
    out << "2 0.5\n3 0.5\n4 0.5\n5 0.5\n6 0.5\n";
  }
  const std::vector<std::string> sensor = Joined(Scene, Camera);
  const CliOutcome grey = RunSensor(Joined(sensor, {"--optics-transmittance", "0.5"}));
  const CliOutcome file = RunSensor(Joined(sensor, {"--optics-transmittance-file", curve.string(),
                                                    "--optics-transmittance-unit", "um"}));
  fs::remove(curve);
  ASSERT_EQ(grey.status, CliOk) << grey.err;
  ASSERT_EQ(file.status, CliOk) << file.err;
  for (const char* figure : {"Signal = ", "NETD = ", "Irradiance = "}) {
    const double g = std::stod(LineStarting(grey.out, figure).substr(std::string(figure).size()));
    const double f = std::stod(LineStarting(file.out, figure).substr(std::string(figure).size()));
    EXPECT_NEAR(f / g, 1, 1e-5) << figure;
  }
}

// The window's "Save As..." writes the recorded bytes of lumivar-cli for the same instrument,
// typed into the entries and chosen as a user would.
class WindowSavesTheSensorCliBytesTest : public FMainTest {};

TEST_F(WindowSavesTheSensorCliBytesTest, ForTheRecordedSensors) {
  using F = TMainForm;
  struct Case {
    const char* recorded;
    int scale, responsivity, basis, optics, readout, noise;
    std::vector<std::pair<TSpinEdit F::*, const char*>> typed;
  };
  const Case cases[] = {
      {"ss-window-camera-c.txt",
       1,
       1,
       0,
       0,
       0,
       0,
       {{&F::seRectMean, "4"},
        {&F::seRectWidth, "2"},
        {&F::seE, "0.9"},
        {&F::seTbg, "20"},
        {&F::sePathTau, "0.95"},
        {&F::sePathT, "15"},
        {&F::seTS, "500"},
        {&F::seFNumber, "1.4"},
        {&F::seDetSize, "15"},
        {&F::seOpticsTau, "0.9"},
        {&F::sePeakResp, "2"},
        {&F::seGain, "1000000"},
        {&F::seDStar, "50000000000"},
        {&F::seBandwidth, "60"}}},
      {"ss-window-radiometer-photon-k.txt",
       0,
       2,
       1,
       1,
       1,
       1,
       {{&F::seMean, "3.9"},
        {&F::seFWHM, "0.3"},
        {&F::seE, "0.8"},
        {&F::seTbg, "300"},
        {&F::seTS, "900"},
        {&F::seAperture, "5"},
        {&F::seFOV, "0.0002"},
        {&F::seFill, "0.25"},
        {&F::sePeakQE, "0.65"},
        {&F::seIntTime, "0.5"},
        {&F::seReadNoise, "120"},
        {&F::seDarkCurrent, "20000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recorded);
    f.FormCreate();
    f.rgCalc.Click(OutputItemOf(TOutputKind::SensorSignal));
    f.rgT.Click(c.scale);
    f.rgDet.Click(c.responsivity);
    f.rgBasis.Click(c.basis);
    f.rgOptics.Click(c.optics);
    f.rgReadout.Click(c.readout);
    f.rgNoise.Click(c.noise);
    for (const auto& [entry, text] : c.typed) Enter(f.*entry, text);
    Calculate();
    ExpectSavedAsRecorded(f, host, &TFMain::btnSaveSSClick, "Sensor Signal", c.recorded);
  }
}

}  // namespace
}  // namespace lumivar
