// lumivar-cli: its command line, and the files it writes through the window logic.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "LumivarVersion.h"
#include "cli/CliRun.h"
#include "ui/logic/FMainFixture.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;

// The exit status and everything RunCli wrote to each stream, captured as strings.
struct TRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the command line in-process. The separator applies to the numbers written in the output,
// while the command line's own numbers keep dots, as the decimal-comma test shows.
TRun RunCommand(const std::vector<std::string>& args, char decimalSeparator = '.') {
  std::ostringstream out, err;
  const int status = RunCli(args, out, err, decimalSeparator);
  return {status, out.str(), err.str()};
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A name of this process alone, so that test runs side by side do not meet.
fs::path TempPath(const std::string& name) {
  return fs::temp_directory_path() / ("lumivar-cli-" + std::to_string(getpid()) + "-" + name);
}

// Only CR LF ends a line, the line end the written files use. Text after the last CR LF is not
// returned.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

// An 8–14 µm camera of three points looking at a source at 310 K, then `more`.
std::vector<std::string> CameraArgs(const std::vector<std::string>& more) {
  // The rectangular band, with mean 11 and width 6, spans 8 to 14, the same as the spectral range.
  std::vector<std::string> args = {"--responsivity",
                                   "rectangular",
                                   "--rect-mean",
                                   "11",
                                   "--rect-width",
                                   "6",
                                   "--min",
                                   "8",
                                   "--max",
                                   "14",
                                   "--points",
                                   "3",
                                   "--source-temperature",
                                   "310"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

class CliTest : public ::testing::Test {};

// With only --output irradiance, the output must equal the recorded worked example byte for byte.
// The second run spells out those inputs explicitly and must give the same bytes. With -o, the
// bytes go to the file and nothing goes to standard output.
TEST_F(CliTest, ReproducesTheWorkedIrradianceFileByteForByte) {
  const fs::path golden = fs::path(LUMIVAR_TEST_DATA) / "IR_worked_example.txt";
  const std::string expected = ReadFile(golden);
  ASSERT_FALSE(expected.empty()) << golden;
  const TRun run = RunCommand({"--output", "irradiance"});
  EXPECT_EQ(run.status, CliOk);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, expected);

  // The same inputs given explicitly, in another order, written to a file.
  const fs::path target = TempPath("worked.txt");
  const TRun toFile = RunCommand({"-o",
                                  target.string(),
                                  "--irradiance-points=200",
                                  "--distance",
                                  "100",
                                  "--source-radius",
                                  "1",
                                  "--detector-radius",
                                  "1",
                                  "--max-offset",
                                  "100",
                                  "--emissivity",
                                  "0.95",
                                  "--source-temperature",
                                  "2000",
                                  "--background-temperature",
                                  "0",
                                  "--output",
                                  "irradiance",
                                  "--temperature-scale",
                                  "kelvin"});
  EXPECT_EQ(toFile.status, CliOk);
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(ReadFile(target), expected);
  fs::remove(target);
}

// last is null where the coordinate of the last data line is not checked.
struct RangeCase {
  std::vector<std::string> args;
  const char* first;  // spectral coordinate of the first and the last data line
  const char* last;
};

// Each case adds --auto-range. With no threshold the range runs from 0.4293 to 11.00246. A
// threshold of 0.1 pulls the upper end in to 4.88998, while 1e-6 widens the range to run from
// 0.1908 to 125.32495.
TEST_F(CliTest, AutomaticRangesStartAndEndTheFile) {
  const RangeCase cases[] = {
      {{}, "0.4293", "11.00246"},
      {{"--threshold", "0.1"}, "0.4293", "4.88998"},
      {{"--threshold", "1e-6"}, "0.1908", "125.32495"},
      {{"--spectral-scale", "wavenumber"}, "153.0304", "19855.134"},
      {{"--spectral-scale", "frequency"}, "4.58774", "595.24194"},
      {{"--spectral-scale", "wavenumber", "--source-temperature", "300", "--threshold", "0.000001"},
       "1",
       nullptr},
      {{"--temperature-scale", "fahrenheit", "--source-temperature", "0"}, "0.01", "10000"},
  };
  for (const RangeCase& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("--auto-range");
    const TRun run = RunCommand(args);
    ASSERT_EQ(run.status, CliOk) << run.err;
    const std::vector<std::string> lines = SplitLines(run.out);
    // The output has 6 summary lines, 2 table header lines and 200 data lines, the default point
    // count, so the first data line is at index 8.
    ASSERT_EQ(lines.size(), 6u + 2 + 200);
    const std::string& firstData = lines[8];
    EXPECT_EQ(firstData.substr(0, firstData.find(' ')), c.first) << firstData;
    if (c.last) {
      EXPECT_EQ(lines.back().substr(0, lines.back().find(' ')), c.last);
    }
  }
}

// Beyond its limits a value is clamped as the window's entry clamps it; within them it keeps
// all its digits, where the window's entry would show five decimals.
TEST_F(CliTest, ValuesAreClampedAsTheWindowsEntriesDoAndKeepTheirDigits) {
  // Beyond the limits, 20000 points is clamped to MaxSpectralPoints, which the line count 9 + 2 +
  // MaxSpectralPoints confirms, and emissivity 1.7 is clamped to 1. Within the limits, 1234.567891
  // is printed with three decimals as 1234.568 and the rectangle's mean 8.123456 as 8.12346.
  const TRun run = RunCommand({"--output", "radiance-temperature", "--points", "20000",
                               "--emissivity", "1.7", "--source-temperature", "1234.567891",
                               "--responsivity", "rectangular", "--rect-mean", "8.123456"});
  ASSERT_EQ(run.status, CliOk) << run.err;
  const std::vector<std::string> lines = SplitLines(run.out);
  EXPECT_EQ(lines[0], "Source Temperature = 1234.568 K");
  EXPECT_EQ(lines[2], "Source Emissivity = 1.00000");
  EXPECT_EQ(lines[6], "Mean = 8.12346 \xB5m");
  EXPECT_EQ(lines.size(), 9u + 2 + MaxSpectralPoints);

  // The Gaussian's mean is written with fifteen digits.
  const TRun gaussian =
      RunCommand({"--responsivity", "gaussian", "--gauss-mean", "8.123456789", "--points", "2"});
  ASSERT_EQ(gaussian.status, CliOk) << gaussian.err;
  // The search includes the CR LF, so a longer number beginning with the same digits would not
  // match.
  EXPECT_NE(gaussian.out.find("Mean = 8.123456789 \xB5m\r\n"), std::string::npos) << gaussian.out;
}

// --help says once, in one place, what is clamped and what is refused, and names every input.
TEST_F(CliTest, HelpNamesEveryInputAndSaysOnceWhatIsClampedAndWhatRefused) {
  const TRun run = RunCommand({"--help"});
  ASSERT_EQ(run.status, CliOk);
  // Each row's name must appear as an option line: two spaces, the name, then a space.
  for (const TInputRow& row : InputTable())
    EXPECT_NE(run.out.find("  --" + std::string(row.Name) + " "), std::string::npos) << row.Name;
  // Counts every occurrence of a word. The stems "lamped" and "efused" match both the capitalised
  // and the lower-case forms, so each idea must be stated exactly once in the help.
  const auto count = [&](const std::string& word) {
    std::size_t n = 0;
    for (std::size_t at = run.out.find(word); at != std::string::npos;
         at = run.out.find(word, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("lamped"), 1u);
  EXPECT_EQ(count("efused"), 1u);
}

// A maximum below the minimum in frequency is a refusal (CliRefused), not a usage error. Standard
// output stays empty, and the message carries the program's prefix and ends with a newline.
TEST_F(CliTest, AValidationMessageGoesToStandardErrorWithStatusOne) {
  const TRun run = RunCommand({"--spectral-scale", "frequency", "--min", "500", "--max", "100"});
  EXPECT_EQ(run.status, CliRefused);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "lumivar-cli: Max. Frequency must be greater than Min. Frequency\n");
}

// The automatic range of a source so cold that its curve lies beyond the scale in every
// spectral variable; the window says the same (AutoRangeTest).
TEST_F(CliTest, ASourceTooColdForAnAutomaticRangeIsNamed) {
  // The refusal is expected in each of the three spectral scales.
  for (const char* scale : {"wavelength", "wavenumber", "frequency"}) {
    const TRun run =
        RunCommand({"--auto-range", "--source-temperature", "1e-5", "--spectral-scale", scale});
    EXPECT_EQ(run.status, CliRefused);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "lumivar-cli: Source Temperature is too low for an automatic range\n");
  }
}

// The program itself, its standard output a full device or closed: the reason on standard
// error and status 1.
TEST_F(CliTest, AFailedWriteToStandardOutputIsReported) {
  // Runs the built program through the shell so that its real standard output can be /dev/full or
  // closed. The expected message carries the errno number and its text, and the exit status must
  // be CliRefused.
  const fs::path err = TempPath("stderr.txt");
  struct Case {
    const char* redirect;
    int error;
    const char* reason;
  };
  for (const Case& c : {Case{"> /dev/full", ENOSPC, "No space left on device"},
                        Case{">&-", EBADF, "Bad file descriptor"}}) {
    // The program path and the error file path are single-quoted for the shell; standard error is
    // sent to the file so that its text can be read back.
    const std::string command = std::string("'") + LUMIVAR_CLI + "' --points 2 " + c.redirect +
                                " 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    // WEXITSTATUS is meaningful only when the child exited normally, so that is asserted first.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), CliRefused) << command;
    EXPECT_EQ(ReadFile(err), "lumivar-cli: standard output: I/O error " + std::to_string(c.error) +
                                 ": " + c.reason + ".\n")
        << command;
  }
  fs::remove(err);
}

// A usage error must give CliUsageError and empty standard output. Its message gets " (see
// --help)" appended, and the -o target must not be created.
TEST_F(CliTest, UsageErrorsNameTheOffenderAndWriteNothing) {
  const fs::path target = TempPath("usage.txt");
  // Removed first, so that the existence check below sees only what these runs create.
  fs::remove(target);
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--colour", "red"}, "unknown option '--colour'"},
      {{"--min", "0,5"}, "malformed number '0,5' for --min"},
      {{"--min", "1e"}, "malformed number '1e' for --min"},
      {{"--emissivity", "nan"}, "malformed number 'nan' for --emissivity"},
      {{"--points", "20.5"}, "malformed number '20.5' for --points"},
      // A sign after the "+" is not a number, whatever from_chars would read after the "+".
      {{"--emissivity", "+-0.5"}, "malformed number '+-0.5' for --emissivity"},
      {{"--source-temperature", "+-500"}, "malformed number '+-500' for --source-temperature"},
      {{"--points", "+-5"}, "malformed number '+-5' for --points"},
      {{"--min", "1e-4950"}, "number '1e-4950' out of range for --min"},
      {{"--max", "1e4933"}, "number '1e4933' out of range for --max"},
      {{"--points", "99999999999999999999"},
       "number '99999999999999999999' out of range for --points"},
      {{"-o", ""}, "empty file name for -o"},
      {{"--max"}, "missing value for --max"},
      {{"--output", "irradiance-distribution"},
       "unknown value 'irradiance-distribution' for --output"},
      {{"--threshold", "0.05"}, "unknown threshold '0.05' for --threshold"},
      {{"--auto-range=yes"}, "option --auto-range takes no value"},
      {{"--version=2"}, "option --version takes no value"},
      {{"--responsivity", "file"}, "--responsivity file needs --responsivity-file PATH"},
      {{"--responsivity-file", "curve.csv"},
       "--responsivity-file and --responsivity-unit go with --responsivity file"},
      {{"--responsivity", "gaussian", "--responsivity-unit", "nm"},
       "--responsivity-file and --responsivity-unit go with --responsivity file"},
      {{"--responsivity", "file", "--responsivity-file", "c.csv", "--responsivity-unit", "mm"},
       "unknown unit 'mm' for --responsivity-unit"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // -o comes first in every case, so the error is met after a valid target has already been
    // read, and the file must still not exist.
    args.insert(args.begin(), {"-o", target.string()});
    const TRun run = RunCommand(args);
    EXPECT_EQ(run.status, CliUsageError) << c.error;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "lumivar-cli: " + std::string(c.error) + " (see --help)\n");
    EXPECT_FALSE(fs::exists(target)) << c.error;
  }
}

// Besides the option names, the help must show the value forms of some options, such as
// energy|photon, PATH and the unit list.
TEST_F(CliTest, HelpNamesEveryOption) {
  const TRun run = RunCommand({"--help"});
  EXPECT_EQ(run.status, CliOk);
  for (const char* option : {"--output",
                             "--temperature-scale",
                             "--spectral-scale",
                             "--responsivity",
                             "--source-temperature",
                             "--emissivity",
                             "--background-temperature",
                             "--min",
                             "--max",
                             "--points",
                             "--auto-range",
                             "--threshold",
                             "--rect-mean",
                             "--rect-width",
                             "--gauss-mean",
                             "--gauss-fwhm",
                             "--source-radius",
                             "--detector-radius",
                             "--distance",
                             "--max-offset",
                             "--irradiance-points",
                             "--path-transmittance",
                             "--path-temperature",
                             "--quantity energy|photon",
                             "--emissivity-file PATH",
                             "--emissivity-unit um|nm|cm-1|THz",
                             "--path-transmittance-file PATH",
                             "--path-transmittance-unit um|nm|cm-1|THz",
                             "--responsivity-basis energy|photon",
                             "--responsivity-file PATH",
                             "--responsivity-unit um|nm|cm-1|THz",
                             "-o FILE",
                             "--version"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

// The project's version, and nothing calculated or written.
TEST_F(CliTest, VersionPrintsTheProjectVersionOnly) {
  const fs::path target = TempPath("version.txt");
  fs::remove(target);
  // --version comes before -o, and still nothing is calculated and the target is not created.
  const TRun run = RunCommand({"--version", "-o", target.string()});
  EXPECT_EQ(run.status, CliOk);
  EXPECT_EQ(run.out, std::string("lumivar-cli ") + LumivarVersion + "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(fs::exists(target));
}

// With ',' the written numbers use commas, while 1500.5 on the command line is still read with a
// dot. The value prints as 1500,500, 0,50251256 is 100/199 (one step of 200 points over a maximum
// offset of 100), and no dot remains anywhere in the output.
TEST_F(CliTest, WithADecimalCommaTheFileUsesCommasAndTheCommandLineStaysWithDots) {
  const TRun run = RunCommand({"--output", "irradiance", "--source-temperature", "1500.5"}, ',');
  ASSERT_EQ(run.status, CliOk) << run.err;
  const std::vector<std::string> lines = SplitLines(run.out);
  EXPECT_EQ(lines[0], "Source Temperature = 1500,500 K");
  EXPECT_EQ(lines[2], "Source Emissivity = 0,95");
  EXPECT_EQ(lines[17].substr(0, 10), "0,50251256");
  EXPECT_EQ(run.out.find('.'), std::string::npos);
}

// Nothing of a calculation is shared: one with a decimal comma and one with a point, run at
// once on two threads, write what each writes alone.
TEST_F(CliTest, CalculationsWithDifferentSeparatorsRunAtOnce) {
  // 10001 points give each run enough work to overlap with the other thread. Each threaded run
  // must match its lone run, so any separator state shared between calculations would show up as a
  // mismatch.
  const std::vector<std::string> args = {
      "--output", "radiance-temperature", "--responsivity", "gaussian", "--points", "10001"};
  const std::string alonePoint = RunCommand(args, '.').out;
  const std::string aloneComma = RunCommand(args, ',').out;
  // The two lone outputs must differ; otherwise the comparisons below could not tell which
  // separator was used.
  ASSERT_NE(alonePoint, aloneComma);
  for (int round = 0; round < 3; ++round) {
    TRun point, comma;
    std::thread other([&] { comma = RunCommand(args, ','); });
    point = RunCommand(args, '.');
    other.join();
    EXPECT_TRUE(point.out == alonePoint);
    EXPECT_TRUE(comma.out == aloneComma);
  }
}

// The folder does not exist, so the target cannot be opened. The message quotes the path and the
// status is CliRefused.
TEST_F(CliTest, AnUnwritableTargetIsReportedWithStatusOne) {
  const fs::path target = TempPath("no-such-folder") / "x.txt";
  const TRun run = RunCommand({"-o", target.string()});
  EXPECT_EQ(run.status, CliRefused);
  EXPECT_EQ(run.err, "lumivar-cli: " + target.string() + ": Invalid filename.\n");
}

// A measured curve: the file named and its range in the summary, the unit of its values
// from the header or the option, and a refused file as an error of the inputs.
TEST_F(CliTest, MeasuredCurveFromAFile) {
  // The um file has a header naming the unit, semicolons and decimal commas. The nm file holds the
  // same curve falling, space-separated, with its values doubled. The bad file repeats the
  // spectral value 9.
  const fs::path um = TempPath("curve-um.csv");
  const fs::path nm = TempPath("curve-nm.txt");
  const fs::path bad = TempPath("curve-bad.txt");
  std::ofstream(um, std::ios::binary) << "wavelength_um;r\n8;0,5\n10;1\n12;0,5\n";
  std::ofstream(nm, std::ios::binary) << "12000 1\n10000 2\n8000 1\n";
  std::ofstream(bad, std::ios::binary) << "8 1\n9 1\n9 0.5\n";
  const std::vector<std::string> common = {"--output",
                                           "radiance-temperature",
                                           "--responsivity",
                                           "file",
                                           "--source-temperature",
                                           "500",
                                           "--points",
                                           "5"};
  auto withFile = [&](const fs::path& file, std::vector<std::string> more) {
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--responsivity-file", file.string()});
    args.insert(args.end(), more.begin(), more.end());
    return RunCommand(args);
  };
  const TRun inMicrometres = withFile(um, {});
  ASSERT_EQ(inMicrometres.status, CliOk) << inMicrometres.err;
  const std::vector<std::string> lines = SplitLines(inMicrometres.out);
  ASSERT_GE(lines.size(), 9u);
  // The summary names the file by its file name alone, and gives the range in the file's spectral
  // unit together with the file's point count.
  EXPECT_EQ(lines[5], "Relative spectral responsivity from file " + um.filename().string());
  EXPECT_EQ(lines[6], "Range = 8 \xb5m to 12 \xb5m; 3 points");
  EXPECT_EQ(lines[7], "Values normalised to a maximum of 1");
  EXPECT_EQ(lines[8].rfind("In-band Radiance Temperature = ", 0), 0u);

  // The same curve written in nm, falling, its unit given on the command line.
  const TRun inNanometres = withFile(nm, {"--responsivity-unit", "nm"});
  ASSERT_EQ(inNanometres.status, CliOk) << inNanometres.err;
  EXPECT_EQ(SplitLines(inNanometres.out)[8], lines[8]);
  EXPECT_EQ(inNanometres.out.substr(inNanometres.out.find("WL (")),
            inMicrometres.out.substr(inMicrometres.out.find("WL (")));

  const fs::path target = TempPath("curve-out.txt");
  fs::remove(target);
  // A refused file gives CliRefused, quotes the path and the line, and creates no -o target.
  const TRun refused = withFile(bad, {"-o", target.string()});
  EXPECT_EQ(refused.status, CliRefused);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "lumivar-cli: " + bad.string() + ", line 3: the spectral value 9 repeats line 2\n");
  EXPECT_FALSE(fs::exists(target));
  // A missing file is refused as well, with a message saying it cannot be opened.
  const TRun missing = withFile(TempPath("no-such-curve.csv"), {});
  EXPECT_EQ(missing.status, CliRefused);
  EXPECT_NE(missing.err.find("cannot be opened"), std::string::npos);

  // What a refused file's message quotes is short and cannot drive the terminal; a FIFO is
  // refused before anything waits for it.
  const fs::path crafted = TempPath("curve-crafted.txt");
  const fs::path fifo = TempPath("curve-fifo");
  std::ofstream(crafted, std::ios::binary) << "8 1\n9 \x1b[2J" << std::string(900, 'x') << "\n";
  fs::remove(fifo);
  // Opening a FIFO for reading blocks until a writer appears, so it must be refused by its type
  // before any open.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const TRun fromCrafted = withFile(crafted, {});
  EXPECT_EQ(fromCrafted.status, CliRefused);
  EXPECT_EQ(fromCrafted.err, "lumivar-cli: " + crafted.string() + ", line 2: \"\\x1B[2J" +
                                 std::string(36, 'x') + "...\" is not a number\n");
  const TRun fromFifo = withFile(fifo, {});
  EXPECT_EQ(fromFifo.status, CliRefused);
  EXPECT_EQ(fromFifo.err, "lumivar-cli: " + fifo.string() + ": is a named pipe, not a file\n");
  for (const fs::path& file : {um, nm, bad, crafted, fifo}) fs::remove(file);
}

// The whole scene: a path named in the summary, photons in place of watts, and a
// photon-counting detector; a clear path (the default) adds nothing.
TEST_F(CliTest, PathQuantityAndBasis) {
  // Appends options to the camera's, expects success, and returns the CR LF lines.
  const auto run = [&](std::vector<std::string> more) {
    const std::vector<std::string> args = CameraArgs(more);
    const TRun result = RunCommand(args);
    EXPECT_EQ(result.status, CliOk) << result.err;
    return SplitLines(result.out);
  };
  // With the default clear path, a path temperature changes nothing in the output.
  EXPECT_EQ(run({"--path-temperature", "250"}), run({}));

  const std::vector<std::string> path =
      run({"--output", "radiance-temperature", "--path-transmittance", "0.8", "--path-temperature",
           "288"});
  ASSERT_GE(path.size(), 6u);
  EXPECT_EQ(path[3], "Path Transmittance = 0.80000");
  EXPECT_EQ(path[4], "Path Temperature = 288.000 K");

  // Photon quantity renames the quantities and their units. The maximum at 11.8377 lies near
  // 3670/310, the peak of photon radiance for 310 K.
  const std::vector<std::string> photons = run({"--quantity", "photon"});
  ASSERT_GE(photons.size(), 14u);
  EXPECT_EQ(photons[3].rfind("Max. Spectral Photon Radiance = ", 0), 0u);
  EXPECT_NE(photons[3].find(" photons/(s\xb7m\xb3\xb7sr) at 11.8377 \xb5m"), std::string::npos);
  EXPECT_EQ(photons[4].rfind("Photon Radiance = ", 0), 0u);
  EXPECT_EQ(photons[9].rfind("In-band Photon Radiance = ", 0), 0u);
  EXPECT_EQ(photons[11], "WL (\xb5m)    SPR (photons/(s\xb7m\xb3\xb7sr))     Rel. Resp.");

  // A black body reads back its temperature through a photon-counting detector.
  const std::vector<std::string> counted = run(
      {"--output", "radiance-temperature", "--emissivity", "1", "--responsivity-basis", "photon"});
  ASSERT_GE(counted.size(), 10u);
  EXPECT_EQ(counted[8], "Responsivity per photon (photon-counting detector)");
  EXPECT_EQ(counted[9], "In-band Radiance Temperature = 310.000 K");
}

// The physical constants: the default set writes what it always has, the SI 2019 set says so in
// one line of the summary and moves the results.
TEST_F(CliTest, ConstantsChoice) {
  // Runs the camera with extra options, expects success, and returns the raw output.
  const auto run = [&](std::vector<std::string> more) {
    const TRun result = RunCommand(CameraArgs(more));
    EXPECT_EQ(result.status, CliOk) << result.err;
    return result.out;
  };
  // Giving codata2006 explicitly must write exactly what the default writes.
  EXPECT_EQ(run({"--constants", "codata2006"}), run({}));
  const std::vector<std::string> codata = SplitLines(run({}));
  const std::vector<std::string> si = SplitLines(run({"--constants", "si2019"}));
  // SI 2019 adds one summary line at index 3 and leaves the lines before it unchanged.
  ASSERT_EQ(si.size(), codata.size() + 1);
  EXPECT_EQ(si[3], "Physical Constants = SI 2019 (exact h, c, k)");
  EXPECT_EQ(si[2], codata[2]);
  EXPECT_NE(si.back(), codata.back());  // the table's last row: 14 µm at 310 K
  // An unknown set is refused, and the message quotes the value and the option.
  const TRun refused = RunCommand(CameraArgs({"--constants", "si2018"}));
  EXPECT_NE(refused.status, CliOk);
  EXPECT_NE(refused.err.find("'si2018' for --constants"), std::string::npos) << refused.err;
}

// Emissivity and transmittance curves: named in the summary with their range, kept as they
// are (a curve of one constant value is that grey value), and refused above 1 with nothing
// written; a unit without its file is a usage error.
TEST_F(CliTest, EmissivityAndTransmittanceCurves) {
  // Both curves are constant, at 0.9 and 0.8. The transmittance file is in wavenumbers, and 10000
  // and 1000 cm-1 become the range 1 to 10 micrometres that the summary shows.
  const fs::path emissivity = TempPath("paint.csv");
  const fs::path transmittance = TempPath("air.txt");
  const fs::path bad = TempPath("bad-emissivity.txt");
  std::ofstream(emissivity, std::ios::binary) << "wavelength_um,emissivity\n5,0.9\n20,0.9\n";
  std::ofstream(transmittance, std::ios::binary) << "10000 0.8\n1000 0.8\n";
  std::ofstream(bad, std::ios::binary) << "8 0.5\n9 1.5\n";
  const std::vector<std::string> common = {
      "--output", "radiance-temperature", "--background-temperature",
      "293.15",   "--path-temperature",   "288"};
  const auto run = [&](std::vector<std::string> more) {
    more.insert(more.begin(), common.begin(), common.end());
    return RunCommand(CameraArgs(more));
  };
  const TRun curves = run({"--emissivity-file", emissivity.string(), "--path-transmittance-file",
                           transmittance.string(), "--path-transmittance-unit", "cm-1"});
  ASSERT_EQ(curves.status, CliOk) << curves.err;
  const std::vector<std::string> lines = SplitLines(curves.out);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[2], "Source emissivity from file " + emissivity.filename().string());
  EXPECT_EQ(lines[3], "Range = 5 \xb5m to 20 \xb5m; 2 points");
  EXPECT_EQ(lines[4], "Path transmittance from file " + transmittance.filename().string());
  EXPECT_EQ(lines[5], "Range = 1 \xb5m to 10 \xb5m; 2 points");
  EXPECT_EQ(lines[6], "End values held outside the range");
  EXPECT_EQ(lines[7], "Path Temperature = 288.000 K");
  // Constant curves are their grey values, over the band and over the whole spectrum.
  const TRun grey = run({"--emissivity", "0.9", "--path-transmittance", "0.8"});
  ASSERT_EQ(grey.status, CliOk) << grey.err;
  const auto after = [](const std::string& text, const char* from) {
    return text.substr(text.find(from));
  };
  // From "Radiation Temperature" on, the constant curves must give exactly the text of the grey
  // values.
  EXPECT_EQ(after(curves.out, "Radiation Temperature"), after(grey.out, "Radiation Temperature"));

  const fs::path target = TempPath("bad-out.txt");
  fs::remove(target);
  // An emissivity of 1.5 is refused with the file and the line, and the -o target is not created.
  const TRun refused = run({"--emissivity-file", bad.string(), "-o", target.string()});
  EXPECT_EQ(refused.status, CliRefused);
  EXPECT_EQ(refused.err,
            "lumivar-cli: " + bad.string() + ", line 2: the emissivity 1.5 is above 1\n");
  EXPECT_FALSE(fs::exists(target));
  // An emissivity unit without its file is a usage error, even with nothing else given.
  EXPECT_EQ(RunCommand({"--emissivity-unit", "nm"}).status, CliUsageError);
  for (const fs::path& file : {emissivity, transmittance, bad}) fs::remove(file);
}

// Curves over many decades, or 0 or 1 everywhere: one total in every spectral variable, the
// clean lines of the grey values, and never INF, NAN or a spurious accuracy note.
TEST_F(CliTest, WideAndConstantCurvesReadAsTheirScene) {
  // Each curve's Radiance line must be the same in all three spectral scales.
  struct Curve {
    const char* name;
    const char* text;
    const char* radiance;  // the "Radiance = …" line, in every variable
  };
  // The last two curves give the same radiance, 85.6446, although one ends at 1e10 and the other
  // at 1e300. The first curve, running from 1e-4 to 20, gives 118.777.
  const Curve wide[] = {
      {"from-1e-4.csv", "um,e\n1e-4,0.2\n20,0.9\n", "Radiance = 118.777 W/(m\xb2\xb7sr)"},
      {"from-1e-10.csv", "um,e\n1e-10,0.2\n1e10,0.9\n", "Radiance = 85.6446 W/(m\xb2\xb7sr)"},
      {"to-1e300.csv", "um,e\n1,0.2\n1e300,0.9\n", "Radiance = 85.6446 W/(m\xb2\xb7sr)"},
  };
  const auto after = [](const std::string& text, const char* from) {
    const std::size_t at = text.find(from);
    // A missing marker yields an empty string, so the comparison fails instead of substr throwing
    // at npos.
    return at == std::string::npos ? std::string() : text.substr(at);
  };
  for (const Curve& curve : wide) {
    const fs::path file = TempPath(curve.name);
    std::ofstream(file, std::ios::binary) << curve.text;
    for (const char* scale : {"wavelength", "wavenumber", "frequency"}) {
      const TRun run = RunCommand({"--source-temperature", "300", "--background-temperature", "250",
                                   "--emissivity-file", file.string(), "--points", "2",
                                   "--spectral-scale", scale});
      ASSERT_EQ(run.status, CliOk) << run.err;
      // Only the prefix is compared, so the rest of the Radiance line may vary.
      EXPECT_EQ(after(run.out, "Radiance = ").substr(0, std::string(curve.radiance).size()),
                curve.radiance)
          << curve.name << " " << scale;
      EXPECT_EQ(run.out.find("INF"), std::string::npos);
      EXPECT_EQ(run.out.find("NAN"), std::string::npos);
    }
    fs::remove(file);
  }
  // A curve of 0 or 1 everywhere gives the lines of the grey value, unflagged.
  const fs::path zero = TempPath("zero.csv");
  const fs::path one = TempPath("one.csv");
  std::ofstream(zero, std::ios::binary) << "um,e\n1,0\n20,0\n";
  std::ofstream(one, std::ios::binary) << "um,t\n1,1\n20,1\n";
  // With a background of 0 and of 300, a zero emissivity curve must match a grey emissivity of 0
  // from the Radiance line on, and must add no Accuracy note.
  for (const char* background : {"0", "300"}) {
    const std::vector<std::string> band = {"--background-temperature",
                                           background,
                                           "--responsivity",
                                           "rectangular",
                                           "--rect-mean",
                                           "10",
                                           "--rect-width",
                                           "4",
                                           "--points",
                                           "2"};
    const auto with = [&](std::vector<std::string> more) {
      more.insert(more.end(), band.begin(), band.end());
      return RunCommand(more);
    };
    const TRun curve = with({"--emissivity-file", zero.string()});
    const TRun grey = with({"--emissivity", "0"});
    EXPECT_EQ(after(curve.out, "Radiance = "), after(grey.out, "Radiance = "));
    EXPECT_EQ(curve.out.find("Accuracy"), std::string::npos) << curve.out;
  }
  // In each scale, a transmittance curve of 1 must match a grey transmittance of 1 from the object
  // temperature on, again with no Accuracy note.
  for (const char* scale : {"wavelength", "wavenumber", "frequency"}) {
    const std::vector<std::string> object = {"--output",
                                             "object-temperature",
                                             "--spectral-scale",
                                             scale,
                                             "--reading-temperature",
                                             "300",
                                             "--path-temperature",
                                             "300"};
    const auto with = [&](std::vector<std::string> more) {
      more.insert(more.end(), object.begin(), object.end());
      return RunCommand(more);
    };
    const TRun curve = with({"--path-transmittance-file", one.string()});
    const TRun grey = with({"--path-transmittance", "1"});
    ASSERT_EQ(curve.status, CliOk) << curve.err;
    EXPECT_EQ(after(curve.out, "Object Temperature"), after(grey.out, "Object Temperature"));
    EXPECT_EQ(curve.out.find("Accuracy"), std::string::npos) << scale;
  }
  for (const fs::path& file : {zero, one}) fs::remove(file);
}

}  // namespace
}  // namespace lumivar
