// The front door's validation: values by input name -> Inputs, or a refusal naming the input.
// The command line takes the window's rule (clamp as the entries do, keep every digit), Python
// refuses a value beyond its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/Calculation.h"
#include "calc/Compute.h"

namespace lumivar {
namespace {

using Texts = std::vector<std::pair<const char*, const char*>>;

// The values as the command line reads their texts.
TInputValues Given(const Texts& texts) {
  // Builds values as the command line would: each name is looked up in the input table and its
  // text is read into the value. An unknown name or an unreadable text fails an expectation. An
  // unknown name is skipped, so the remaining values still reach Validate.
  TInputValues values;
  for (const auto& [name, text] : texts) {
    const TInputRow* row = FindInputRow(name);
    EXPECT_NE(row, nullptr) << name;
    if (!row) continue;
    TGivenInput given{row, {}};
    EXPECT_EQ(ReadInputText(*row, text, given.Value), "") << name << " " << text;
    values.push_back(given);
  }
  return values;
}

// Checks the table against itself. Names must be unique, each row must serve at least one output,
// rows other than FileUnit need an Apply, a default item must index into Items, and every File row
// must point through UnitRow at a FileUnit row.
TEST(InputTableTest, EveryRowIsWellFormedInEveryScale) {
  std::set<std::string> names;
  for (const TInputRow& row : InputTable()) {
    SCOPED_TRACE(row.Name);
    EXPECT_TRUE(names.insert(row.Name).second) << "named twice";
    EXPECT_NE(row.Outputs, 0u);
    // FileUnit rows are exempt from the checks below; they are reached only through a File row's
    // UnitRow check.
    if (row.Kind == TInputKind::FileUnit) continue;
    EXPECT_NE(row.Apply, nullptr);
    if (!row.Items.empty()) {
      EXPECT_GE(row.DefaultItem, 0);
      EXPECT_LT(row.DefaultItem, static_cast<int>(row.Items.size()));
    }
    if (row.Kind == TInputKind::File) {
      const TInputRow* unit = FindInputRow(row.UnitRow);
      ASSERT_NE(unit, nullptr);
      EXPECT_EQ(unit->Kind, TInputKind::FileUnit);
    }
    // Only Number and Count rows have limits to check. Each scale's limits must be ordered and
    // must hold their default.
    if (row.Kind != TInputKind::Number && row.Kind != TInputKind::Count) continue;
    for (const TLimits& limits : row.Limits) {
      EXPECT_LE(limits.Min, limits.Max);
      // A NaN default is skipped, since it would fail both range comparisons.
      if (std::isnan(limits.Default)) continue;
      EXPECT_GE(limits.Default, limits.Min);
      EXPECT_LE(limits.Default, limits.Max);
      // A default is what the window's entry shows, so the command line computes from it.
      EXPECT_EQ(ShownValue(limits.Default, row.Decimals), limits.Default);
    }
  }
}

// The output choice's items and OutputRows must match one to one and in order. Item i names row i,
// choosing it validates to row i's kind, and OutputRowOf that kind returns the very same row,
// compared by address.
TEST(InputTableTest, TheOutputChoiceNamesEveryOutputOfTheOutputsTable) {
  const TInputRow& output = *FindInputRow("output");
  ASSERT_EQ(output.Items.size(), OutputRows().size());
  for (std::size_t i = 0; i < OutputRows().size(); ++i) {
    EXPECT_STREQ(output.Items[i], OutputRows()[i].Name);
    // The item chooses its row's output, which the table finds by its kind.
    const TValidation chosen = Validate(Given({{"output", output.Items[i]}}), TLimitRule::Refuse);
    EXPECT_EQ(chosen.Checked.Output, OutputRows()[i].Kind) << output.Items[i];
    EXPECT_EQ(&OutputRowOf(OutputRows()[i].Kind), &OutputRows()[i]);
  }
}

// One validation run and its expected outcome. usage is the expected Validation.Usage; in the
// cases below it is true for the messages about options that need or exclude each other.
struct RefusalCase {
  Texts given;
  TLimitRule rule;
  const char* refusal;  // "" when the values make inputs
  bool usage;
};

// The same value can pass or fail depending on the rule: a source temperature of -5 passes under
// AsTheWindow but is refused under Refuse. Limits are reported in the chosen scale, as the
// Fahrenheit and THz cases show. An empty refusal with usage false means the values made inputs.
TEST(ValidationTest, RefusesWithTheMessagesOfEveryFrontEnd) {
  constexpr auto window = TLimitRule::AsTheWindow;
  constexpr auto refuse = TLimitRule::Refuse;
  const RefusalCase cases[] = {
      {{{"source-temperature", "-5"}}, window, "", false},
      {{{"source-temperature", "-5"}},
       refuse,
       "Source Temperature must be between 0 and 10000 K",
       false},
      {{{"temperature-scale", "fahrenheit"}, {"background-temperature", "-500"}},
       refuse,
       "Background Temperature must be between -459.67 and 17540.33 °F",
       false},
      {{{"spectral-scale", "frequency"}, {"max", "0.01"}},
       refuse,
       "Max. Frequency must be between 0.0299792458 and 29979.2458 THz",
       false},
      {{{"source-radius", "0"}},
       refuse,
       "Source Radius must be between 0.00001 and 1000000 mm",
       false},
      {{{"points", "1"}}, refuse, "Number of Points must be between 2 and 10001", false},
      {{{"min", "10"}, {"max", "5"}},
       window,
       "Max. Wavelength must be greater than Min. Wavelength",
       false},
      {{{"spectral-scale", "wavenumber"}, {"min", "5000"}, {"max", "5000"}},
       window,
       "Max. Wavenumber must be greater than Min. Wavenumber",
       false},
      // The irradiance reads no spectral range.
      {{{"output", "irradiance"}, {"min", "10"}, {"max", "5"}}, window, "", false},
      {{{"auto-range", ""}, {"source-temperature", "1e-5"}},
       window,
       "Source Temperature is too low for an automatic range",
       false},
      // The uncertainties are judged by the computation, which refuses one below 0.
      {{{"output", "object-temperature"},
        {"reading-temperature", "300"},
        {"emissivity-uncertainty", "-0.01"}},
       refuse,
       "",
       false},
      {{{"responsivity", "file"}},
       window,
       "--responsivity file needs --responsivity-file PATH",
       true},
      {{{"responsivity-unit", "nm"}},
       window,
       "--responsivity-file and --responsivity-unit go with --responsivity file",
       true},
      {{{"emissivity-unit", "nm"}}, window, "--emissivity-unit goes with --emissivity-file", true},
      {{{"path-transmittance-unit", "THz"}},
       window,
       "--path-transmittance-unit goes with --path-transmittance-file",
       true},
      {{{"output", "object-temperature"}},
       window,
       "--output object-temperature needs --reading-temperature T or --reading-radiance L",
       true},
      {{{"output", "object-temperature"},
        {"reading-temperature", "300"},
        {"reading-radiance", "4"}},
       window,
       "give either --reading-temperature or --reading-radiance",
       true},
      {{{"emissivity-uncertainty", "0"}}, window, "", false},
      {{{"emissivity-uncertainty", "0.1"}},
       window,
       "the reading and the uncertainties go with --output object-temperature",
       true},
      // The sensor's values are judged by its computation, which names them; its inputs go
      // with its output, the sweep's ends together.
      {{{"output", "sensor-signal"}, {"f-number", "0.1"}, {"fill-factor", "7"}}, refuse, "", false},
      {{{"output", "sensor-signal"}, {"sweep-points", "1"}},
       refuse,
       "Sweep Points must be between 2 and 10000",
       false},
      {{{"gain", "1e6"}}, window, "--gain goes with --output sensor-signal", true},
      {{{"output", "sensor-signal"}, {"sweep-to", "500"}},
       window,
       "--sweep-from and --sweep-to go together",
       true},
      {{{"output", "sensor-signal"}, {"optics-transmittance-unit", "nm"}},
       window,
       "--optics-transmittance-unit goes with --optics-transmittance-file",
       true},
  };
  for (const RefusalCase& c : cases) {
    const TValidation validation = Validate(Given(c.given), c.rule);
    // A failure is labelled with the case's first input name.
    EXPECT_EQ(validation.Refusal, c.refusal) << c.given.front().first;
    EXPECT_EQ(validation.Usage, c.usage) << c.refusal;
  }
}

// A choice of the sensor is whether its input is given: the optics, the read-out and the noise
// given become the inputs' values, the others stay unset; the sweep's ends replace its
// automatic range.
TEST(ValidationTest, SensorInputsKeepWhichDescriptionIsGiven) {
  // Only the sensor inputs that are given become set optionals. FNumber, DetectorSize,
  // IntegrationTime, Detectivity and ReadNoise stay empty because none is given, and
  // Transmittance, also not given, holds 1.
  const TValidation validation = Validate(Given({{"output", "sensor-signal"},
                                                 {"aperture-area", "78"},
                                                 {"field-of-view", "1e-4"},
                                                 {"fill-factor", "0.01"},
                                                 {"peak-responsivity", "2.5"},
                                                 {"gain", "1e4"},
                                                 {"sweep-from", "300"},
                                                 {"sweep-to", "1300"}}),
                                          TLimitRule::Refuse);
  ASSERT_EQ(validation.Refusal, "");
  const SensorInputs& sensor = validation.Checked.Sensor;
  EXPECT_EQ(sensor.Optics.ApertureArea, 78);
  EXPECT_EQ(sensor.Optics.FieldOfView, 1e-4L);
  EXPECT_EQ(sensor.Optics.FillFactor, 0.01L);
  EXPECT_EQ(sensor.Optics.Transmittance, 1);
  EXPECT_FALSE(sensor.Optics.FNumber.has_value());
  EXPECT_FALSE(sensor.Optics.DetectorSize.has_value());
  EXPECT_EQ(sensor.Detector.PeakResponsivity, 2.5L);
  EXPECT_EQ(sensor.Detector.Gain, 1e4L);
  EXPECT_FALSE(sensor.Detector.IntegrationTime.has_value());
  EXPECT_FALSE(sensor.Detector.Detectivity.has_value());
  EXPECT_FALSE(sensor.Detector.ReadNoise.has_value());
  EXPECT_FALSE(sensor.Sweep.Automatic);
  EXPECT_EQ(sensor.Sweep.From, 300);
  EXPECT_EQ(sensor.Sweep.To, 1300);
  // No sweep-points is given, so 51 is the count that validation supplies for the sweep from 300
  // to 1300.
  EXPECT_EQ(sensor.Sweep.Count, 51);
  // With neither end of the sweep given, the sweep stays automatic.
  EXPECT_TRUE(Validate(Given({{"output", "sensor-signal"}}), TLimitRule::Refuse)
                  .Checked.Sensor.Sweep.Automatic);
}

TEST(ValidationTest, TheCommandLinesRuleClampsAndKeepsEveryDigit) {
  const TValidation validation = Validate(Given({{"source-temperature", "-5"},
                                                 {"emissivity", "1.7"},
                                                 {"points", "20000"},
                                                 {"irradiance-points", "3"},
                                                 {"rect-mean", "8.123456"},
                                                 {"gauss-fwhm", "0.1234567"},
                                                 {"background-temperature", "300.0000001"}}),
                                          TLimitRule::AsTheWindow);
  ASSERT_EQ(validation.Refusal, "");
  const Inputs& inputs = validation.Checked;
  EXPECT_EQ(inputs.Spectral.Source.SourceTemperature, 0);
  EXPECT_EQ(inputs.Spectral.Source.Emissivity, 1);
  EXPECT_EQ(inputs.Spectral.Count, MaxSpectralPoints);
  EXPECT_EQ(inputs.Irradiance.Count, 10);
  // Not rounded to the window's five decimals (8.12346, 0.12346, 300).
  EXPECT_EQ(inputs.Spectral.Responsivity.RectMean, 8.123456L);
  EXPECT_EQ(inputs.Spectral.Responsivity.GaussFWHM, 0.1234567L);
  EXPECT_EQ(inputs.Spectral.Source.BackgroundTemperature, 300.0000001L);
  // One background temperature feeds both the spectral and the irradiance inputs, with the same
  // digits in each.
  EXPECT_EQ(inputs.Irradiance.Source.BackgroundTemperature, 300.0000001L);
}

// One choice of scales per case, with the spectral defaults expected in those scales.
struct DefaultsCase {
  Texts scales;
  Real source, background, path, min, max, rectMean, rectWidth;
};

// Omitted inputs are the window's start-up values in the chosen scales, as its entries show them.
TEST(ValidationTest, OmittedInputsTakeTheWindowsDefaultsInTheChosenScales) {
  // The Kelvin row reappears converted. For example, 2000 K is 1726.85 in Celsius and 3140.33 in
  // Fahrenheit, and 293.15 K is 20 and 68. The range 0.5 to 10 becomes 20000 to 1000 in
  // wavenumber, its ends swapping. In frequency, c over 10 gives 29.9792458 THz, shown with five
  // decimals as 29.97925.
  const DefaultsCase cases[] = {
      {{}, 2000, 0, 293.15L, 0.5L, 10, 4.75L, 0.95L},
      {{{"temperature-scale", "celsius"}, {"spectral-scale", "wavenumber"}},
       1726.85L,
       -273.15L,
       20,
       1000,
       20000,
       9500,
       1900},
      {{{"temperature-scale", "fahrenheit"}, {"spectral-scale", "frequency"}},
       3140.33L,
       -459.67L,
       68,
       29.97925L,
       599.58492L,
       284.80284L,
       56.96057L},
  };
  for (const DefaultsCase& c : cases) {
    const TValidation validation = Validate(Given(c.scales), TLimitRule::Refuse);
    ASSERT_EQ(validation.Refusal, "");
    const SpectralInputs& s = validation.Checked.Spectral;
    EXPECT_EQ(s.Source.SourceTemperature, c.source);
    EXPECT_EQ(s.Source.BackgroundTemperature, c.background);
    EXPECT_EQ(s.Source.PathTemperature, c.path);
    EXPECT_EQ(s.Min, c.min);
    EXPECT_EQ(s.Max, c.max);
    EXPECT_EQ(s.Responsivity.RectMean, c.rectMean);
    EXPECT_EQ(s.Responsivity.RectWidth, c.rectWidth);
    // The Gaussian's mean defaults to the rectangle's mean in each scale.
    EXPECT_EQ(s.Responsivity.GaussMean, c.rectMean);
    EXPECT_EQ(s.Count, 200);
    EXPECT_EQ(s.Source.Emissivity, 0.95L);
  }
}

// The automatic range is what the range entries would show: each end rounded to five decimals.
TEST(ValidationTest, AnAutomaticRangeIsTheRangeTheEntriesShow) {
  // The automatic range is recomputed directly from the same source temperature and threshold. The
  // inputs must hold its ends rounded by ShownValue to five decimals, and the unrounded minimum
  // must differ, which shows that the rounding took place.
  const TValidation validation =
      Validate(Given({{"auto-range", ""}, {"threshold", "1e-3"}, {"source-temperature", "1234"}}),
               TLimitRule::AsTheWindow);
  ASSERT_EQ(validation.Refusal, "");
  const Inputs& inputs = validation.Checked;
  EXPECT_EQ(inputs.Threshold, 0.001L);
  const SpectralRange range = AutomaticSpectralRange(
      TSpectralScale::Wavelength, TTemperatureScale::Kelvin, 1234, 0.001L, 0.01L, 10000);
  EXPECT_EQ(inputs.Spectral.Min, ShownValue(range.Min, 5));
  EXPECT_EQ(inputs.Spectral.Max, ShownValue(range.Max, 5));
  EXPECT_NE(inputs.Spectral.Min, range.Min);
}

// Texts are read strictly. A decimal comma, a doubled sign, nan, and 3.5 for a count are all
// malformed. An exponent beyond the range is out of range. The threshold accepts only its listed
// values, so 0.5 is unknown while 1e-6 is read, and a leading plus is accepted.
TEST(ValidationTest, TextsAreReadAsTheCommandLineWritesThem) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"emissivity", "0,5", "malformed number '0,5' for --emissivity"},
      {"emissivity", "+-1", "malformed number '+-1' for --emissivity"},
      {"emissivity", "nan", "malformed number 'nan' for --emissivity"},
      {"emissivity", "1e99999", "number '1e99999' out of range for --emissivity"},
      {"points", "3.5", "malformed number '3.5' for --points"},
      {"output", "light", "unknown value 'light' for --output"},
      {"threshold", "0.5", "unknown threshold '0.5' for --threshold"},
      {"emissivity-unit", "mm", "unknown unit 'mm' for --emissivity-unit"},
      {"emissivity", "+0.5", ""},
      {"threshold", "1e-6", ""},
  };
  for (const Case& c : cases) {
    TInputValue value;
    EXPECT_EQ(ReadInputText(*FindInputRow(c.name), c.text, value), c.error) << c.text;
  }
}

}  // namespace
}  // namespace lumivar
