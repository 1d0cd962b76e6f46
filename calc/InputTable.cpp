/*
 * Builds once the table of every input the program takes. Each row has a command-line name, a
 * label, help text, the outputs it concerns and an apply function that writes a TInputValue into
 * Inputs. Number rows also carry a unit kind and limits with a default for each of the three
 * scales. Rows() orders them as the general inputs, then the sensor's, then the ratio
 * temperature's, whose channel-2 rows are copies of first-channel rows. InputTable keeps the
 * result in a static. The other functions read one row against the current scales.
 */
#include "calc/InputTable.h"

#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <type_traits>

#include "calc/Calculation.h"
#include "calc/Format.h"

namespace lumivar {

namespace {

// Writes a value into the member reached from the inputs through `Members`.
template <class Field>
void Assign(Field& field, const TInputValue& value) {
  // The branch is chosen at compile time by the field's type. Real and optional<Real> take the
  // number as it is. int and enum fields round it to the nearest integer, so 2.6 becomes 3 and a
  // choice's item index becomes its enumerator. bool is true for any nonzero number. Any other
  // field takes the file text.
  if constexpr (std::is_same_v<Field, Real> || std::is_same_v<Field, std::optional<Real>>)
    field = value.Number;
  else if constexpr (std::is_same_v<Field, int> || std::is_enum_v<Field>)
    field = static_cast<Field>(std::lround(value.Number));
  else if constexpr (std::is_same_v<Field, bool>)
    field = value.Number != 0;
  else
    field = value.File;
}

template <auto... Members>
void Into(Inputs& inputs, const TInputValue& value);

// The output by its item, the outputs' table's row: the table lists the outputs in the order
// --help and the window give them, which need not be that of their kinds.
void IntoOutput(Inputs& inputs, const TInputValue& value) {
  // The choice's item index selects a row of OutputRows(). OutputNames lists the items in that
  // same order, so item i is row i's kind.
  inputs.Output = OutputRows()[static_cast<std::size_t>(std::lround(value.Number))].Kind;
}

template <auto... Members>
void Into(Inputs& inputs, const TInputValue& value) {
  // A fold over the pointers to members: Into<&I::Sensor, &SI::Optics, &O::FNumber> reaches
  // inputs.Sensor.Optics.FNumber, and each instantiation is a plain function usable as a row's
  // Apply.
  Assign((inputs.*....*Members), value);
}

// The reading in either form: its value and which form it is.
template <TReadingKind kind>
void IntoReading(Inputs& inputs, const TInputValue& value) {
  // reading-temperature and reading-radiance both write the same Value, so Kind records which form
  // it now holds.
  inputs.Reading.Value = value.Number;
  inputs.Reading.Kind = kind;
}

void IntoSignalRatio(Inputs& inputs, const TInputValue& value) {
  // This writes the same Value as the two reading rows and marks it as the channel signal ratio.
  inputs.Reading.Value = value.Number;
  inputs.Ratio.SignalRatio = true;
}

void IntoResponsivityFile(Inputs& inputs, const TInputValue& value) {
  inputs.Spectral.Responsivity.File = value.File;
}

// A NaN default marks a row whose value is absent until given.
constexpr Real None = std::numeric_limits<Real>::quiet_NaN();

// Limits the same in every scale.
constexpr std::array<TLimits, 3> Same(Real min, Real max, Real value) {
  // The three copies fill the array indexed by scale, so LimitsOf finds the same limits whatever
  // the scale.
  return {TLimits{min, max, value}, TLimits{min, max, value}, TLimits{min, max, value}};
}

// 0 K … 10000 K in each temperature scale, with `kelvin`, `celsius` and `fahrenheit` the
// default in each.
constexpr std::array<TLimits, 3> Temperatures(Real kelvin, Real celsius, Real fahrenheit) {
  // These are the same bounds in each scale: 0 K is -273.15 °C and -459.67 °F, and 10000 K is
  // 9726.85 °C and 10000 × 1.8 - 459.67 = 17540.33 °F.
  return {TLimits{0, 10000, kelvin}, TLimits{-273.15L, 9726.85L, celsius},
          TLimits{-459.67L, 17540.33L, fahrenheit}};
}

// 0.01 … 10000 µm in each spectral variable, with the defaults as the entries show them.
constexpr std::array<TLimits, 3> Spectral(Real wavelength, Real wavenumber, Real frequency) {
  // Wavenumber is 10000/µm and frequency is 299.792458/µm, so 10000 µm gives 1 cm-1 and
  // 0.0299792458 THz. Because these are reciprocal, a low wavelength matches a high wavenumber:
  // min's defaults of 0.5 µm, 1000 cm-1 and 29.97925 THz are 0.5 µm in wavelength and 10 µm in the
  // other two.
  return {TLimits{0.01L, 10000, wavelength}, TLimits{1, 1000000, wavenumber},
          TLimits{0.0299792458L, 29979.2458L, frequency}};
}

// A reading and the uncertainties are judged by the computation: no limits of their own.
constexpr Real Unlimited = std::numeric_limits<Real>::max();

// These bit sets name the outputs for which a row applies; combined with |, a row can concern
// several outputs.
constexpr TOutputSet Spectra =
    OutputBit(TOutputKind::SpectralRadiance) | OutputBit(TOutputKind::RadianceTemperature);
constexpr TOutputSet Sensor = OutputBit(TOutputKind::SensorSignal);
constexpr TOutputSet Ratio = OutputBit(TOutputKind::RatioTemperature);
constexpr TOutputSet Band = Spectra | OutputBit(TOutputKind::ObjectTemperature) | Sensor | Ratio;
constexpr TOutputSet Irradiance = OutputBit(TOutputKind::IrradianceDistribution);
// The reading and the uncertainties: the object temperature's, and the ratio temperature's
// first channel's.
constexpr TOutputSet Object = OutputBit(TOutputKind::ObjectTemperature) | Ratio;
// Scene is the union of every set above, the set Choice gives each choice row.
constexpr TOutputSet Scene = Band | Irradiance;

// These are the items of every unit row, in the order FileUnit lists them.
const std::vector<const char*> CurveUnits = {"um", "nm", "cm-1", "THz"};

// The names follow OutputRows() order, the order IntoOutput relies on when it turns an item index
// back into a kind.
std::vector<const char*> OutputNames() {
  std::vector<const char*> names;
  for (const TOutputRow& output : OutputRows()) names.push_back(output.Name);
  return names;
}

// Choice rows always get Scene, so they concern every output named above.
TInputRow Choice(const char* name, const char* label, std::vector<const char*> items,
                 void (*apply)(Inputs&, const TInputValue&), const char* help) {
  TInputRow row;
  row.Name = name;
  row.Kind = TInputKind::Choice;
  row.Label = label;
  row.Items = std::move(items);
  row.Outputs = Scene;
  row.Apply = apply;
  row.Help = help;
  return row;
}

TInputRow Number(const char* name, const char* label, TInputUnit unit,
                 std::array<TLimits, 3> limits, TOutputSet outputs,
                 void (*apply)(Inputs&, const TInputValue&), const char* placeholder,
                 const char* help) {
  TInputRow row;
  row.Name = name;
  row.Label = label;
  row.Unit = unit;
  row.Limits = limits;
  row.Outputs = outputs;
  row.Apply = apply;
  row.Placeholder = placeholder;
  row.Help = help;
  return row;
}

// Turns a number row into a whole-number entry with no decimals shown.
TInputRow Count(TInputRow row) {
  row.Kind = TInputKind::Count;
  row.Decimals = 0;
  return row;
}

// Used for rows whose values the computation judges itself: the reading, the uncertainties and the
// sensor's inputs.
TInputRow AsGiven(TInputRow row) {
  row.Beyond = TBeyondLimits::AsGiven;
  return row;
}

TInputRow Switch(const char* name, const char* label, TOutputSet outputs,
                 void (*apply)(Inputs&, const TInputValue&), const char* help) {
  TInputRow row;
  row.Name = name;
  row.Kind = TInputKind::Switch;
  row.Label = label;
  row.Outputs = outputs;
  row.Apply = apply;
  row.Help = help;
  return row;
}

// One of a few numbers, given by its value.
TInputRow NumberChoice(const char* name, const char* label, std::vector<const char*> items,
                       int defaultItem, TOutputSet outputs,
                       void (*apply)(Inputs&, const TInputValue&), const char* help) {
  // Built as a switch and then retyped. The items are the numbers' texts and DefaultItem is an
  // index into them, so threshold's 1 is "0.01".
  TInputRow row = Switch(name, label, outputs, apply, help);
  row.Kind = TInputKind::NumberChoice;
  row.Items = std::move(items);
  row.DefaultItem = defaultItem;
  return row;
}

// UnitRow names the row that gives this curve's spectral unit. The label is the name itself.
TInputRow File(const char* name, const char* unitRow, CurveKind curve, TOutputSet outputs,
               void (*apply)(Inputs&, const TInputValue&), const char* help) {
  TInputRow row;
  row.Name = name;
  row.Kind = TInputKind::File;
  row.Label = name;
  row.Curve = curve;
  row.UnitRow = unitRow;
  row.Outputs = outputs;
  row.Apply = apply;
  row.Placeholder = "PATH";
  row.Help = help;
  return row;
}

// The row gets no Apply function here, only the unit names as its items.
TInputRow FileUnit(const char* name, TOutputSet outputs, const char* help) {
  TInputRow row;
  row.Name = name;
  row.Kind = TInputKind::FileUnit;
  row.Label = name;
  row.Items = CurveUnits;
  row.Outputs = outputs;
  row.Help = help;
  return row;
}

// The sensor signal's instrument. An input that chooses a description (camera or radiometer
// optics, the detector's response, the read-out, the noise) has no default: whether it is given
// is the choice. The computation judges every value, naming the input.
TInputRow SensorNumber(const char* name, const char* label, Real defaultValue,
                       void (*apply)(Inputs&, const TInputValue&), const char* placeholder,
                       const char* help) {
  // Unbounded in every scale and applying to the sensor signal only. With a None default, such an
  // input stays absent unless given.
  return AsGiven(Number(name, label, TInputUnit::None, Same(-Unlimited, Unlimited, defaultValue),
                        Sensor, apply, placeholder, help));
}

// The sweep's ends, which replace its automatic range.
template <Real SensorSweepInputs::*End>
void IntoSweepEnd(Inputs& inputs, const TInputValue& value) {
  // Giving either end turns the automatic sweep range off.
  inputs.Sensor.Sweep.*End = value.Number;
  inputs.Sensor.Sweep.Automatic = false;
}

void IntoOpticsFile(Inputs& inputs, const TInputValue& value) {
  inputs.Sensor.Optics.TransmittanceFile = value.File;
}

std::vector<TInputRow> SensorRows() {
  using I = Inputs;
  using SI = SensorInputs;
  using O = SensorOpticsInputs;
  using D = SensorDetectorInputs;
  // The two sweep ends are temperatures with no limits and no default, so an end stays absent
  // until given.
  TInputRow sweepFrom = AsGiven(
      Number("sweep-from", "Sweep From", TInputUnit::Temperature, Same(-Unlimited, Unlimited, None),
             Sensor, IntoSweepEnd<&SensorSweepInputs::From>, "T",
             "the table's and the chart's sweep of the source temperature from T (with --sweep-to; "
             "default: half to twice the source temperature in kelvins)"));
  TInputRow sweepTo = AsGiven(
      Number("sweep-to", "Sweep To", TInputUnit::Temperature, Same(-Unlimited, Unlimited, None),
             Sensor, IntoSweepEnd<&SensorSweepInputs::To>, "T", "the sweep's upper end"));
  return {
      SensorNumber("f-number", "F-number", None, Into<&I::Sensor, &SI::Optics, &O::FNumber>, "N",
                   "camera optics: the f-number, at least 0.5 (with --detector-size)"),
      SensorNumber("detector-size", "Detector Size", None,
                   Into<&I::Sensor, &SI::Optics, &O::DetectorSize>, "UM",
                   "side of the square detector in µm, above 0 (a camera's; the area of the "
                   "noise from --detectivity)"),
      SensorNumber("aperture-area", "Aperture Area", None,
                   Into<&I::Sensor, &SI::Optics, &O::ApertureArea>, "CM2",
                   "radiometer optics: the entrance aperture's area in cm², above 0 (with "
                   "--field-of-view)"),
      SensorNumber("field-of-view", "Field of View", None,
                   Into<&I::Sensor, &SI::Optics, &O::FieldOfView>, "SR",
                   "the radiometer's field of view in sr, above 0"),
      SensorNumber("fill-factor", "Fill Factor", 1, Into<&I::Sensor, &SI::Optics, &O::FillFactor>,
                   "F", "the share of the radiometer's field the source fills, 0 to 1"),
      SensorNumber("optics-transmittance", "Optics Transmittance", 1,
                   Into<&I::Sensor, &SI::Optics, &O::Transmittance>, "T",
                   "transmittance of the optics, 0 to 1"),
      File("optics-transmittance-file", "optics-transmittance-unit", CurveKind::Transmittance,
           Sensor, IntoOpticsFile,
           "the optics' transmittance as a measured curve, a filter's or a window's (as the "
           "path's)"),
      FileUnit("optics-transmittance-unit", Sensor, "unit of its spectral values"),
      SensorNumber("peak-responsivity", "Peak Responsivity", None,
                   Into<&I::Sensor, &SI::Detector, &D::PeakResponsivity>, "A_PER_W",
                   "the detector's responsivity at its peak in A/W, above 0 (a responsivity per "
                   "watt)"),
      SensorNumber("peak-quantum-efficiency", "Peak Quantum Efficiency", None,
                   Into<&I::Sensor, &SI::Detector, &D::PeakQuantumEfficiency>, "ETA",
                   "or its quantum efficiency at the peak, above 0 (with --responsivity-basis "
                   "photon)"),
      SensorNumber("gain", "Gain", None, Into<&I::Sensor, &SI::Detector, &D::Gain>, "V_PER_A",
                   "read-out: the transimpedance gain in V/A, above 0 (the signal in V)"),
      SensorNumber("integration-time", "Integration Time", None,
                   Into<&I::Sensor, &SI::Detector, &D::IntegrationTime>, "MS",
                   "or the integration time in ms, above 0 (the signal in electrons); neither: "
                   "the signal is the current in A"),
      SensorNumber("detectivity", "Detectivity", None,
                   Into<&I::Sensor, &SI::Detector, &D::Detectivity>, "DSTAR",
                   "noise: the specific detectivity D* at the responsivity's peak in cm·Hz½/W, "
                   "above 0 (with --bandwidth and --detector-size)"),
      SensorNumber("bandwidth", "Bandwidth", None, Into<&I::Sensor, &SI::Detector, &D::Bandwidth>,
                   "HZ", "the noise bandwidth in Hz, above 0"),
      SensorNumber("read-noise", "Read Noise", None, Into<&I::Sensor, &SI::Detector, &D::ReadNoise>,
                   "E",
                   "or, counting electrons over --integration-time, the read noise in electrons, "
                   "not below 0 (default 0)"),
      SensorNumber("dark-current", "Dark Current", None,
                   Into<&I::Sensor, &SI::Detector, &D::DarkCurrent>, "E_PER_S",
                   "and the dark current in electrons/s, not below 0 (default 0)"),
      sweepFrom,
      sweepTo,
      Count(Number("sweep-points", "Sweep Points", TInputUnit::None,
                   Same(2, MaxSensorSweepPoints, 51), Sensor,
                   Into<&I::Sensor, &SI::Sweep, &SensorSweepInputs::Count>, "N",
                   "number of points of the sweep")),
  };
}

// The rows of the ratio temperature's channel 2: the first channel's rows with "-2" appended,
// written to channel 2 (TInputRow::SecondChannel).
TInputRow SecondChannelRow(const TInputRow& first) {
  // The rows are made once; their texts live as long as the program.
  static std::deque<std::string> texts;
  // The texts are kept in a deque because emplace_back there never moves the strings already
  // stored, so each c_str() handed out stays valid. Being static, they outlive every row.
  const auto kept = [](std::string text) { return texts.emplace_back(std::move(text)).c_str(); };
  const std::string label = first.Label;
  TInputRow row = first;
  row.Name = kept(first.Name + std::string("-2"));
  // A label starting with "Reading" gets " 2" after that word, so "Reading Uncertainty" becomes
  // "Reading 2 Uncertainty". Any other label is prefixed, as in "Channel 2 Responsivity Mean".
  row.Label =
      kept(label.rfind("Reading", 0) == 0 ? "Reading 2" + label.substr(7) : "Channel 2 " + label);
  // Only a row with a non-empty UnitRow gets the linked unit row's channel-2 name, as in
  // "responsivity-unit-2".
  if (*first.UnitRow) row.UnitRow = kept(first.UnitRow + std::string("-2"));
  row.Help = kept("as --" + std::string(first.Name) + ", of the ratio temperature's channel 2");
  // A channel-2 row concerns only the ratio temperature, whatever its first-channel row did.
  row.Outputs = Ratio;
  row.SecondChannel = true;
  // Validate gives channel 2 channel 1's basis unless it is given its own.
  if (std::string(first.Name) == "responsivity-basis") row.DefaultText = "channel 1's";
  return row;
}

// The ratio temperature's own inputs after every other row.
void AppendRatioRows(std::vector<TInputRow>& rows) {
  using I = Inputs;
  using Ra = RatioOnlyInputs;
  // Channel-2 rows are appended in this list's order, not the table's. A name with no row adds
  // nothing.
  static const char* const perChannel[] = {
      "responsivity",        "responsivity-basis", "rect-mean",          "rect-width",
      "gauss-mean",          "gauss-fwhm",         "responsivity-file",  "responsivity-unit",
      "reading-temperature", "reading-radiance",   "reading-uncertainty"};
  // The rows are copied first, because pushing to `rows` while iterating over it could invalidate
  // the loop. The copy also keeps the new channel-2 rows out of the search.
  const std::vector<TInputRow> firstChannel = rows;
  // The signal ratio row comes before the channel-2 rows and writes the reading, like the reading
  // rows.
  rows.push_back(AsGiven(Number("reading-ratio", "Reading", TInputUnit::None,
                                Same(-Unlimited, Unlimited, None), Ratio, IntoSignalRatio, "R",
                                "or the ratio temperature's signal ratio S1/S2 alone")));
  for (const char* name : perChannel)
    for (const TInputRow& row : firstChannel)
      if (std::string(row.Name) == name) rows.push_back(SecondChannelRow(row));
  // Unlike the ratio's other inputs this is bounded, to 0.1 … 10, with 1 (a grey source) as its
  // default.
  rows.push_back(Number("emissivity-ratio", "Emissivity Ratio", TInputUnit::None, Same(0.1L, 10, 1),
                        Ratio, Into<&I::Ratio, &Ra::EmissivityRatio>, "K",
                        "the source's emissivity ratio k = e1/e2 of the two channels (1: grey)"));
  rows.push_back(AsGiven(Number("emissivity-ratio-uncertainty", "Emissivity Ratio Uncertainty",
                                TInputUnit::None, Same(0, 10, 0), Ratio,
                                Into<&I::Ratio, &Ra::EmissivityRatioUncertainty>, "U",
                                "standard uncertainty of the emissivity ratio")));
}

// The order is the general rows, then SensorRows, then the ratio rows. AppendRatioRows must run
// last because it copies the first-channel rows already in the table.
std::vector<TInputRow> Rows() {
  using I = Inputs;
  using S = SpectralInputs;
  using Src = SourceInputs;
  using Resp = ResponsivityInputs;
  using Ir = IrradianceInputs;
  using Rd = ReadingInputs;
  using U = TInputUnit;
  std::vector<TInputRow> rows = {
      Choice("output", "Output", OutputNames(), IntoOutput, "the output to calculate"),
      Choice("temperature-scale", "Temperature Scale", {"kelvin", "celsius", "fahrenheit"},
             Into<&I::Spectral, &S::Source, &Src::TemperatureScale>,
             "the scale of every temperature entered and written"),
      Choice("spectral-scale", "Spectral Scale", {"wavelength", "wavenumber", "frequency"},
             Into<&I::Spectral, &S::SpectralScale>,
             "the spectral variable: wavelength in µm, wavenumber in 1/cm, frequency in THz"),
      Choice("responsivity", "Detector Relative Spectral Responsivity",
             {"uniform", "rectangular", "gaussian", "file"},
             Into<&I::Spectral, &S::Responsivity, &Resp::Kind>,
             "the detector's responsivity; file: the curve of --responsivity-file"),
      Number("source-temperature", "Source Temperature", U::Temperature,
             Temperatures(2000, 1726.85L, 3140.33L), Spectra | Irradiance | Sensor,
             Into<&I::Spectral, &S::Source, &Src::SourceTemperature>, "T",
             "temperature of the grey source"),
      Number("emissivity", "Source Emissivity", U::None, Same(0, 1, 0.95L), Scene,
             Into<&I::Spectral, &S::Source, &Src::Emissivity>, "E", "emissivity of the source"),
      Number("background-temperature", "Background Temperature", U::Temperature,
             Temperatures(0, -273.15L, -459.67L), Scene,
             Into<&I::Spectral, &S::Source, &Src::BackgroundTemperature>, "T",
             "temperature of the black background the source reflects"),
      File("emissivity-file", "emissivity-unit", CurveKind::Emissivity, Scene,
           Into<&I::Spectral, &S::Source, &Src::EmissivityFile>,
           "the source's emissivity as a measured curve (values 0…1, not normalised, end "
           "values held outside)"),
      FileUnit("emissivity-unit", Scene, "unit of its spectral values"),
      Number("path-transmittance", "Path Transmittance", U::None, Same(0, 1, 1), Scene,
             Into<&I::Spectral, &S::Source, &Src::PathTransmittance>, "T",
             "transmittance of the path to the detector (1: no path)"),
      File("path-transmittance-file", "path-transmittance-unit", CurveKind::Transmittance, Scene,
           Into<&I::Spectral, &S::Source, &Src::TransmittanceFile>,
           "the path's transmittance as a measured curve (as the emissivity's)"),
      FileUnit("path-transmittance-unit", Scene, "unit of its spectral values"),
      Number("path-temperature", "Path Temperature", U::Temperature, Temperatures(293.15L, 20, 68),
             Scene, Into<&I::Spectral, &S::Source, &Src::PathTemperature>, "T",
             "temperature of the path"),
      Choice("quantity", "Quantity", {"energy", "photon"}, Into<&I::Spectral, &S::Quantity>,
             "the spectral radiance in W or in photons/s"),
      Choice("responsivity-basis", "Responsivity per", {"energy", "photon"},
             Into<&I::Spectral, &S::Responsivity, &Resp::Basis>,
             "the responsivity given per watt or per photon (quantum efficiency); weights the "
             "in-band radiance temperature"),
      Choice("constants", "Physical Constants", {"codata2006", "si2019"},
             Into<&I::Spectral, &S::Source, &Src::Constants>,
             "the physical constants: CODATA 2006, or the SI of 2019 (exact h, c, k and every "
             "radiation constant derived from them)"),
      Number("min", "Min. %v", U::Spectral, Spectral(0.5L, 1000, 29.97925L), Spectra,
             Into<&I::Spectral, &S::Min>, "X", "lower end of the spectral range"),
      Number("max", "Max. %v", U::Spectral, Spectral(10, 20000, 599.58492L), Spectra,
             Into<&I::Spectral, &S::Max>, "X", "upper end of the spectral range"),
      Count(Number("points", "Number of Points", U::None, Same(2, MaxSpectralPoints, 200), Spectra,
                   Into<&I::Spectral, &S::Count>, "N", "number of spectral points")),
      Switch("auto-range", "Automatic Spectral Range Selection", Spectra, Into<&I::AutomaticRange>,
             "derive the spectral range from the source temperature"),
      NumberChoice("threshold", "Threshold",
                   {"0.1", "0.01", "0.001", "0.0001", "0.00001", "0.000001"}, 1, Spectra,
                   Into<&I::Threshold>, "fraction of the peak at the ends of an automatic range"),
      Number("rect-mean", "Responsivity Mean", U::Spectral, Spectral(4.75L, 9500, 284.80284L), Band,
             Into<&I::Spectral, &S::Responsivity, &Resp::RectMean>, "X",
             "centre of the rectangular responsivity"),
      Number("rect-width", "Responsivity Width", U::Spectral, Spectral(0.95L, 1900, 56.96057L),
             Band, Into<&I::Spectral, &S::Responsivity, &Resp::RectWidth>, "X",
             "width of the rectangular responsivity"),
      Number("gauss-mean", "Responsivity Mean", U::Spectral, Spectral(4.75L, 9500, 284.80284L),
             Band, Into<&I::Spectral, &S::Responsivity, &Resp::GaussMean>, "X",
             "centre of the Gaussian responsivity"),
      Number("gauss-fwhm", "Responsivity FWHM", U::Spectral, Spectral(0.95L, 1900, 56.96057L), Band,
             Into<&I::Spectral, &S::Responsivity, &Resp::GaussFWHM>, "X",
             "full width at half maximum of the Gaussian responsivity"),
      File("responsivity-file", "responsivity-unit", CurveKind::Responsivity, Band,
           IntoResponsivityFile,
           "the measured curve of \"--responsivity file\": two columns, spectral value and "
           "relative responsivity"),
      FileUnit("responsivity-unit", Band,
               "unit of its spectral values (default: the file's header, else um)"),
      Number("source-radius", "Source Radius", U::Millimetre, Same(0.00001L, 1000000, 1),
             Irradiance, Into<&I::Irradiance, &Ir::SourceRadius>, "MM",
             "radius of the source disc"),
      Number("detector-radius", "Detector Radius", U::Millimetre, Same(0.00001L, 1000000, 1),
             Irradiance, Into<&I::Irradiance, &Ir::DetectorRadius>, "MM",
             "radius of the detector disc"),
      Number("distance", "Distance from Source to Detector Plane", U::Millimetre,
             Same(0.00001L, 1000000, 100), Irradiance, Into<&I::Irradiance, &Ir::Distance>, "MM",
             "distance from the source to the detector plane"),
      Number("max-offset", "Max. Distance from the Axis", U::Millimetre,
             Same(0.00001L, 1000000, 100), Irradiance, Into<&I::Irradiance, &Ir::MaxOffset>, "MM",
             "largest distance from the axis"),
      Count(Number("irradiance-points", "Number of Points", U::None,
                   Same(10, MaxIrradiancePoints, 200), Irradiance, Into<&I::Irradiance, &Ir::Count>,
                   "N", "number of irradiance points")),
      AsGiven(Number("reading-temperature", "Reading", U::Temperature,
                     Same(-Unlimited, Unlimited, None), Object,
                     IntoReading<TReadingKind::Temperature>, "T",
                     "object temperature: the instrument's apparent temperature (emissivity 1, no "
                     "path), in the temperature scale")),
      AsGiven(Number("reading-radiance", "Reading", U::ReadingSignal,
                     Same(-Unlimited, Unlimited, None), Object, IntoReading<TReadingKind::Radiance>,
                     "L",
                     "or its in-band radiance, W/(m²·sr) (photons/(s·m²·sr) with "
                     "--responsivity-basis photon)")),
      AsGiven(Number("reading-uncertainty", "Reading Uncertainty", U::None, Same(0, Unlimited, 0),
                     Object, Into<&I::Reading, &Rd::ReadingUncertainty>, "U",
                     "standard uncertainty of the reading, in its unit")),
      AsGiven(Number("emissivity-uncertainty", "Emissivity Uncertainty", U::None, Same(0, 1, 0),
                     Object, Into<&I::Reading, &Rd::EmissivityUncertainty>, "U",
                     "standard uncertainty of the emissivity")),
      AsGiven(
          Number("background-temperature-uncertainty", "Background Temperature Uncertainty",
                 U::TemperatureDifference, Same(0, 100000, 0), Object,
                 Into<&I::Reading, &Rd::BackgroundUncertainty>, "U",
                 "standard uncertainty of the background temperature, in degrees of the scale")),
      AsGiven(Number("path-transmittance-uncertainty", "Path Transmittance Uncertainty", U::None,
                     Same(0, 1, 0), Object, Into<&I::Reading, &Rd::PathTransmittanceUncertainty>,
                     "U", "standard uncertainty of the path transmittance")),
      AsGiven(Number("path-temperature-uncertainty", "Path Temperature Uncertainty",
                     U::TemperatureDifference, Same(0, 100000, 0), Object,
                     Into<&I::Reading, &Rd::PathTemperatureUncertainty>, "U",
                     "standard uncertainty of the path temperature, in degrees of the scale")),
  };
  // The sensor rows are appended in the order SensorRows lists them.
  const std::vector<TInputRow> sensor = SensorRows();
  rows.insert(rows.end(), sensor.begin(), sensor.end());
  AppendRatioRows(rows);
  return rows;
}

}  // namespace

const std::vector<TInputRow>& InputTable() {
  // Built on the first call and kept for the program's life, so the row pointers and texts handed
  // out never dangle.
  static const std::vector<TInputRow> rows = Rows();
  return rows;
}

// A linear search with an exact name match. Channel-2 rows have their own "-2" names. Returns null
// when no row has the name.
const TInputRow* FindInputRow(const std::string& name) {
  for (const TInputRow& row : InputTable())
    if (name == row.Name) return &row;
  return nullptr;
}

// The limits are indexed by the active scale's enumerator. TemperatureDifference and None rows
// fall to entry 0, which is the same as the others because Same fills all three alike.
const TLimits& LimitsOf(const TInputRow& row, const TInputScales& scales) {
  switch (row.Unit) {
    case TInputUnit::Temperature:
      return row.Limits[static_cast<int>(scales.Temperature)];
    case TInputUnit::Spectral:
      return row.Limits[static_cast<int>(scales.Spectral)];
    case TInputUnit::ReadingSignal:
      return row.Limits[static_cast<int>(scales.Basis)];
    default:
      return row.Limits[0];
  }
}

std::string LabelOf(const TInputRow& row, const TInputScales& scales) {
  // These are in the order of the spectral-scale choice's items, which that choice's enumerator
  // indexes.
  static const char* const variables[3] = {"Wavelength", "Wavenumber", "Frequency"};
  std::string label = row.Label;
  const std::size_t at = label.find("%v");
  // Only the first "%v" is replaced, so "Min. %v" reads "Min. Wavenumber" in wavenumber.
  if (at != std::string::npos) label.replace(at, 2, variables[static_cast<int>(scales.Spectral)]);
  return label;
}

std::string UnitTextOf(const TInputRow& row, const TInputScales& scales) {
  // Each text starts with a space so it can follow a number directly. A temperature difference is
  // shown in the scale's own unit.
  static const char* const temperatures[3] = {" K", " °C", " °F"};
  static const char* const spectral[3] = {" µm", " 1/cm", " THz"};
  switch (row.Unit) {
    case TInputUnit::Temperature:
    case TInputUnit::TemperatureDifference:
      return temperatures[static_cast<int>(scales.Temperature)];
    case TInputUnit::Spectral:
      return spectral[static_cast<int>(scales.Spectral)];
    case TInputUnit::Millimetre:
      return " mm";
    case TInputUnit::ReadingSignal:
      // The reading's unit follows the responsivity basis: photons per second with photon, watts
      // otherwise.
      return scales.Basis == TResponsivityBasis::Photon ? " photons/(s·m²·sr)" : " W/(m²·sr)";
    case TInputUnit::None:
      break;
  }
  return "";
}

// The value as an entry with `decimals` decimals would show it: ShownValue(0.12345, 2) goes
// through "0.12" and returns 0.12. A non-finite value gives text that ParseNumber rejects, so
// `shown` stays the value itself.
Real ShownValue(Real value, int decimals) {
  Real shown = value;
  ParseNumber(FormatDecimals(value, decimals, '.'), '.', shown);
  return shown;
}

std::string PlainNumber(Real value) {
  // Ten decimals are written, then trailing zeros and a bare '.' are cut: 2.5 becomes "2.5" and 3
  // becomes "3". Text without a '.' is returned unchanged.
  std::string text = FormatDecimals(value, 10, '.');
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string KeywordOf(const TInputRow& row) {
  std::string keyword = row.Name;
  // Dashes become underscores, so "sweep-from" gives "sweep_from".
  for (char& c : keyword)
    if (c == '-') c = '_';
  return keyword;
}

}  // namespace lumivar
