// The sensor signal output: its figures against an independent computation, how they scale
// with the instrument, its summary and sweep, and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "calc/ComputeSensorSignal.h"

namespace lumivar {
namespace {

// A thermal camera with a D*-limited detector: 8–12 µm, grey optics, per watt.
SensorInputs DetectivityCamera() {
  // Only the fields set below are fixed; all others keep the SensorInputs defaults, so a refusal
  // case that sets one more field, such as Aperture Area or Read Noise, tests how that field
  // clashes with these.
  SensorInputs inputs;
  SourceInputs& source = inputs.Spectral.Source;
  source.SourceTemperature = 300;
  source.BackgroundTemperature = 293.15L;
  source.Emissivity = 0.95L;
  ResponsivityInputs& responsivity = inputs.Spectral.Responsivity;
  responsivity.Kind = TResponsivityKind::Rectangular;
  responsivity.RectMean = 10;
  responsivity.RectWidth = 4;
  // An F-number with no Aperture Area makes this a camera; the refusal list rejects giving both,
  // or neither.
  inputs.Optics.FNumber = 1.2L;
  inputs.Optics.DetectorSize = 17;
  inputs.Optics.Transmittance = 0.85L;
  inputs.Detector.PeakResponsivity = 1.5L;
  inputs.Detector.Gain = 1e7L;
  // Detectivity together with Bandwidth selects the detectivity noise, and Gain rather than
  // Integration Time gives a voltage read-out, as the summary's "V" units show.
  inputs.Detector.Detectivity = 2e9L;
  inputs.Detector.Bandwidth = 60;
  return inputs;
}

// The optics' transmittance curve of the counting camera, µm.
std::shared_ptr<const ResponsivityFile> OpticsCurve() {
  // The curve is parsed from inline text under the file name optics.csv, which the summary test
  // later finds in the line naming the optics transmittance file.
  const ResponsivityFileResult read =
      ParseResponsivityText("um,t\n3.0,0.6\n3.8,0.9\n4.6,0.75\n5.5,0.5\n", "optics.csv",
                            std::nullopt, CurveKind::Transmittance);
  // EXPECT_TRUE rather than ASSERT_TRUE, since gtest's fatal assertions can only be used in
  // functions returning void.
  EXPECT_TRUE(read.File) << read.Message;
  // The parsed curve is wrapped in a shared pointer to const, the type that the optics'
  // TransmittanceFile field takes.
  return std::make_shared<const ResponsivityFile>(*read.File);
}

// A camera counting electrons: per photon, a Gaussian 4 µm band, a path, an optics curve.
SensorInputs CountingCamera() {
  // A photon basis, Integration Time in place of Gain, and Read Noise with Dark Current in place
  // of Detectivity put this instrument on the electron-counting branch; it also carries a path at
  // 0.8 and 280 K.
  SensorInputs inputs;
  SourceInputs& source = inputs.Spectral.Source;
  source.SourceTemperature = 310;
  source.BackgroundTemperature = 290;
  source.Emissivity = 0.9L;
  source.PathTransmittance = 0.8L;
  source.PathTemperature = 280;
  ResponsivityInputs& responsivity = inputs.Spectral.Responsivity;
  responsivity.Kind = TResponsivityKind::Gaussian;
  responsivity.Basis = TResponsivityBasis::Photon;
  responsivity.GaussMean = 4;
  responsivity.GaussFWHM = 1;
  inputs.Optics.FNumber = 2;
  inputs.Optics.DetectorSize = 15;
  // With a curve present, the grey Transmittance value is not used, as the flat-curve test shows.
  inputs.Optics.TransmittanceFile = OpticsCurve();
  // Peak Quantum Efficiency goes with the photon basis; on a per-watt band the refusal list
  // rejects it.
  inputs.Detector.PeakQuantumEfficiency = 0.7L;
  inputs.Detector.IntegrationTime = 5;
  inputs.Detector.DarkCurrent = 1e6L;
  inputs.Detector.ReadNoise = 50;
  return inputs;
}

// A radiometer whose source fills 1% of its field, the rest the surround behind the path.
SensorInputs Radiometer() {
  // Aperture Area with Field of View and Fill Factor, instead of an F-number, makes a radiometer;
  // Detector Size is still needed because the noise comes from the Detectivity.
  SensorInputs inputs;
  SourceInputs& source = inputs.Spectral.Source;
  source.SourceTemperature = 1273.16L;
  source.BackgroundTemperature = 300;
  source.Emissivity = 0.5L;
  source.PathTransmittance = 0.7L;
  source.PathTemperature = 288;
  ResponsivityInputs& responsivity = inputs.Spectral.Responsivity;
  responsivity.Kind = TResponsivityKind::Rectangular;
  responsivity.RectMean = 4.15L;
  responsivity.RectWidth = 1.3L;
  inputs.Optics.ApertureArea = 78;
  inputs.Optics.FieldOfView = 1e-4L;
  // Because the surround behind the path fills the other 99% of the field, halving this does not
  // halve the signal, which is why the linearity test leaves the fill factor out.
  inputs.Optics.FillFactor = 0.01L;
  inputs.Optics.Transmittance = 0.9L;
  inputs.Optics.DetectorSize = 1000;
  inputs.Detector.PeakResponsivity = 2.5L;
  inputs.Detector.Gain = 1e4L;
  inputs.Detector.Detectivity = 1e10L;
  inputs.Detector.Bandwidth = 100;
  return inputs;
}

// Evaluates the figures at one temperature only, the source's own in kelvin from SourceK(); an
// empty vector means the inputs were refused, and the failure message then prints the refusal
// text.
SensorFigures FiguresAtSource(const SensorInputs& inputs) {
  const std::vector<SensorFigures> figures =
      SensorFiguresAt(inputs, {inputs.Spectral.Source.SourceK()});
  EXPECT_EQ(figures.size(), 1u) << SensorSignalRefusal(inputs);
  // On a refusal a default SensorFigures is returned, so the caller's comparisons fail instead of
  // calling front() on an empty vector.
  return figures.empty() ? SensorFigures{} : figures.front();
}

// Compares the ratio with 1, so the tolerance is relative: at 1e-9, a power of 4.3715e-9 must
// match to within about 4.4e-18.
void ExpectRelative(Real actual, Real expected, Real tolerance, const char* what) {
  EXPECT_NEAR(static_cast<double>(actual / expected), 1.0, static_cast<double>(tolerance))
      << what << ": " << static_cast<double>(actual) << " against "
      << static_cast<double>(expected);
}

// From tests/model/sensor_references.py (mpmath, Planck's law and its derivative by T under the
// integral). 0 marks a figure the case does not check.
TEST(ComputeSensorSignalTest, FiguresMatchAnIndependentComputation) {
  // One row per instrument, holding its reference figures; a 0 in noise or NEP skips that check,
  // and the loop tests only those two for 0.
  struct Case {
    const char* name;
    SensorInputs inputs;
    Real power, signal, noise, nep, netd, irradiance;
  };
  // The rectangle's edges as the mpmath script takes them.
  SensorInputs radiometer = Radiometer();
  // The counting camera's power and irradiance are photon rates, hence values near 7.4e8 and
  // 3.3e18 rather than watts.
  const Case cases[] = {
      {"D*-limited camera", DetectivityCamera(), 4.3715130577973969977e-9L,
       0.065572695866960954965L, 0.000098761075328289130572L, 6.5840716885526087048e-12L,
       0.096407841183944679469L, 15.126342760544626289L},
      {"electron-counting camera", CountingCamera(), 743804755.77843142079L, 2603316.6452245099728L,
       1615.8021677249074581L, 0, 0.019978439158996889477L, 3305798914570806314.6L},
      {"radiometer with surround", radiometer, 0.000022899595573371844728L, 0.5724898893342961182L,
       0, 0, 0.001937043028903977365L, 0.0029358455863297236831L},
  };
  constexpr Real Digits = 1e-9L;  // far inside the 6 digits asked for
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    const SensorFigures figures = FiguresAtSource(item.inputs);
    // Each case must also report its figures as accurate, besides matching the reference values.
    EXPECT_TRUE(figures.Accurate);
    ExpectRelative(figures.Power, item.power, Digits, "power");
    ExpectRelative(figures.Signal, item.signal, Digits, "signal");
    if (item.noise != 0) ExpectRelative(figures.Noise, item.noise, Digits, "noise");
    if (item.nep != 0) ExpectRelative(figures.Nep, item.nep, Digits, "NEP");
    ExpectRelative(figures.Netd, item.netd, Digits, "NETD");
    ExpectRelative(figures.Irradiance, item.irradiance, Digits, "irradiance");
    // The signal-to-noise figure must equal Signal divided by Noise to 1e-18 relative, i.e. within
    // the rounding of one long double division.
    ExpectRelative(figures.SignalToNoise, figures.Signal / figures.Noise, 1e-18L, "SNR");
  }
}

// The signal is proportional to each factor of the chain: doubling one doubles it (the fill
// factor without a surround, where the source fills the field).
TEST(ComputeSensorSignalTest, SignalIsLinearInEachFactorOfTheChain) {
  // Each case names a factor, the builder of an instrument that sets it, and a change that halves
  // it in place.
  struct Case {
    const char* factor;
    std::function<SensorInputs()> base;
    std::function<void(SensorInputs&)> halve;
  };
  // The optional fields are dereferenced before halving, so each case must start from an
  // instrument that gives that field a value.
  const Case cases[] = {
      {"optics transmittance", DetectivityCamera,
       [](SensorInputs& s) { s.Optics.Transmittance /= 2; }},
      {"aperture area", Radiometer, [](SensorInputs& s) { *s.Optics.ApertureArea /= 2; }},
      {"field of view", Radiometer, [](SensorInputs& s) { *s.Optics.FieldOfView /= 2; }},
      {"peak responsivity", DetectivityCamera,
       [](SensorInputs& s) { *s.Detector.PeakResponsivity /= 2; }},
      {"peak quantum efficiency", CountingCamera,
       [](SensorInputs& s) { *s.Detector.PeakQuantumEfficiency /= 2; }},
      {"gain", DetectivityCamera, [](SensorInputs& s) { *s.Detector.Gain /= 2; }},
      {"integration time", CountingCamera,
       [](SensorInputs& s) { *s.Detector.IntegrationTime /= 2; }},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.factor);
    SensorInputs halved = item.base();
    item.halve(halved);
    // The base instrument is built again, unchanged, as the reference; twice the halved signal
    // must match it to 1e-17 relative, which is proportionality up to rounding.
    const Real whole = FiguresAtSource(item.base()).Signal;
    ExpectRelative(2 * FiguresAtSource(halved).Signal, whole, 1e-17L, "signal");
  }
}

// A flat optics curve gives the grey value's signal (the counting camera's curve, checked
// above, shows that a curve weighs the integrand point by point).
TEST(ComputeSensorSignalTest, FlatOpticsCurveGivesTheGreyValue) {
  // Setting the grey value to 0.3, unlike the curve's 0.85, means any use of it beside the curve
  // would shift the signal by a factor near 0.35.
  SensorInputs curve = DetectivityCamera();
  curve.Optics.Transmittance = 0.3L;  // not used beside a curve
  // Two points at 5 and 15 µm, both 0.85, match the camera's grey transmittance and span its 8–12
  // µm band, so the curve is flat wherever the band responds.
  const ResponsivityFileResult read =
      ParseResponsivityText("5 0.85\n15 0.85\n", "t.csv", std::nullopt, CurveKind::Transmittance);
  ASSERT_TRUE(read.File) << read.Message;
  curve.Optics.TransmittanceFile = std::make_shared<const ResponsivityFile>(*read.File);
  ExpectRelative(FiguresAtSource(curve).Signal, FiguresAtSource(DetectivityCamera()).Signal, 1e-12L,
                 "flat curve");
  // A flat detector takes the curve's held ends into the tails beyond the quadrature's pieces.
  SensorInputs flatDetector = DetectivityCamera();
  // Both instruments switch to a uniform responsivity while only `curve` keeps the file, so
  // agreement shows the file gives 0.85 outside 5–15 µm as well.
  flatDetector.Spectral.Responsivity.Kind = TResponsivityKind::Uniform;
  curve.Spectral.Responsivity.Kind = TResponsivityKind::Uniform;
  ExpectRelative(FiguresAtSource(curve).Signal, FiguresAtSource(flatDetector).Signal, 1e-12L,
                 "flat curve, flat detector");
}

// One instrument gives one set of figures in every spectral variable: the band, the optics'
// curve (read in µm) and the photon weighting are the same functions of the spectrum. The
// wavelength's radiation constants are the rounded decimal pair (c₂ = 14387.752 µm·K against
// h·c/k = 14387.7516…), which moves a 4 µm signal at 310 K by some 3e-7; wavenumber and
// frequency share h, c and k and agree to the quadrature's digits.
TEST(ComputeSensorSignalTest, FiguresDoNotDependOnTheSpectralVariable) {
  // Each case holds a spectral scale, the same band expressed in it, and a relative tolerance
  // against the wavenumber result.
  struct Case {
    TSpectralScale scale;
    Real from, to;   // the band 3.5–4.5 µm in the scale's unit
    Real tolerance;  // against the wavenumber's figures
  };
  // Wavenumber edges are 10000/λ: 10000/4.5 ≈ 2222.2 and 10000/3.5 ≈ 2857.1, so the longer
  // wavelength gives the lower edge; frequency uses c = 299.792458 µm·THz in the same way. The
  // wavenumber case has tolerance 0, so its comparison with itself must be exact.
  const Case cases[] = {{TSpectralScale::Wavenumber, 10000 / 4.5L, 10000 / 3.5L, 0},
                        {TSpectralScale::Frequency, 299.792458L / 4.5L, 299.792458L / 3.5L, 1e-10L},
                        {TSpectralScale::Wavelength, 3.5L, 4.5L, 1e-6L}};
  // The band becomes a rectangle by mean and width; in wavenumber these are about 2539.7 and
  // 634.9, the same 3.5–4.5 µm band.
  const auto figuresIn = [](const Case& item) {
    SensorInputs inputs = CountingCamera();
    inputs.Spectral.SpectralScale = item.scale;
    inputs.Spectral.Responsivity.Kind = TResponsivityKind::Rectangular;
    inputs.Spectral.Responsivity.RectMean = (item.from + item.to) / 2;
    inputs.Spectral.Responsivity.RectWidth = item.to - item.from;
    return FiguresAtSource(inputs);
  };
  // Computed once, before the loop; the loop's first pass recomputes it with tolerance 0, so the
  // computation must give the same bits twice.
  const SensorFigures wavenumber = figuresIn(cases[0]);
  for (const Case& item : cases) {
    SCOPED_TRACE(static_cast<int>(item.scale));
    const SensorFigures figures = figuresIn(item);
    ExpectRelative(figures.Power, wavenumber.Power, item.tolerance, "power");
    ExpectRelative(figures.Netd, wavenumber.Netd, item.tolerance, "NETD");
  }
}

// Only the F-number differs between the two instruments, so every other factor cancels in the
// ratio of powers, which must come to 5/17 ≈ 0.294.
TEST(ComputeSensorSignalTest, FNumberTwoGivesFiveSeventeenthsOfFNumberOne) {
  SensorInputs one = DetectivityCamera();
  one.Optics.FNumber = 1;
  SensorInputs two = one;
  two.Optics.FNumber = 2;
  // (1 + 4·1²) / (1 + 4·2²), to the last bits of the extended type.
  ExpectRelative(FiguresAtSource(two).Power / FiguresAtSource(one).Power, 5 / 17.0L, 1e-18L,
                 "power ratio");
}

// Returns the first summary line that starts with `start`, since rfind at position 0 is a prefix
// test, or an empty string when none does; the tests compare with "" to check that a line is
// absent.
std::string Line(const CalcResult& result, const std::string& start) {
  for (const std::string& line : result.Summary)
    if (line.rfind(start, 0) == 0) return line;
  return {};
}

// Every figure as "Name = value unit", in the units of the detector and the read-out; the NEP
// only with a detectivity.
TEST(ComputeSensorSignalTest, SummaryNamesEveryFigureWithItsUnit) {
  // Each case lists whole expected lines, and the name part of each becomes the prefix that is
  // searched for.
  struct Case {
    const char* name;
    SensorInputs inputs;
    std::vector<std::string> figures;
  };
  // Without Gain the read-out is a current: the signal 0.0655727 V divided by the gain 1e7 gives
  // the 6.55727E-09 A expected below, and the noise scales the same way.
  SensorInputs current = DetectivityCamera();
  current.Detector.Gain.reset();
  const Case cases[] = {
      {"D*-limited camera",
       DetectivityCamera(),
       {"Detector Power = 4.37151E-09 W", "Signal = 0.0655727 V", "Noise = 9.87611E-05 V",
        "Signal-to-Noise Ratio = 663.953", "NEP = 6.58407E-12 W", "NETD = 0.0964078 K",
        "Irradiance = 15.1263 W/m²"}},
      {"the same read out as a current",
       current,
       {"Signal = 6.55727E-09 A", "Noise = 9.87611E-12 A"}},
      {"electron-counting camera",
       CountingCamera(),
       {"Detector Power = 7.43805E08 photons/s", "Signal = 2.60332E06 electrons",
        "Noise = 1615.8 electrons", "NETD = 0.0199784 K", "Irradiance = 3.3058E18 photons/(s·m²)"}},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    const CalcResult result = ComputeSensorSignal(item.inputs);
    EXPECT_EQ(result.Output, TOutputKind::SensorSignal);
    for (const std::string& figure : item.figures) {
      // The name is kept together with its " = ", so "Signal = " cannot match the "Signal-to-Noise
      // Ratio = " line.
      const std::string name = figure.substr(0, figure.find(" = ") + 3);
      EXPECT_EQ(Line(result, name), figure);
    }
  }
  // The same figures in full precision, by the summary's names.
  const auto figure = [](const CalcResult& result, const std::string& name) {
    // Searches the full-precision Figures by name and returns InfiniteValue when none matches, so
    // the counting camera's NEP check passes whether that figure is absent or stored as
    // InfiniteValue.
    for (const CalcResult::Figure& item : result.Figures)
      if (item.Name == name) return item.Value;
    return InfiniteValue;
  };
  const CalcResult camera = ComputeSensorSignal(DetectivityCamera());
  const SensorFigures figures = FiguresAtSource(DetectivityCamera());
  // Exact equality, not a tolerance: the result's figures must be the very values that
  // SensorFiguresAt gives at the source temperature.
  EXPECT_EQ(figure(camera, "NETD"), figures.Netd);
  EXPECT_EQ(figure(camera, "NEP"), figures.Nep);
  EXPECT_EQ(figure(camera, "Signal-to-Noise Ratio"), figures.SignalToNoise);
  const CalcResult counting = ComputeSensorSignal(CountingCamera());
  EXPECT_EQ(figure(counting, "NEP"), InfiniteValue);
  // The counting camera has no Detectivity, so its summary has no NEP line.
  EXPECT_EQ(Line(counting, "NEP = "), "");
  EXPECT_NE(Line(counting, "Optics transmittance from file optics.csv"), "");
  EXPECT_NE(Line(ComputeSensorSignal(DetectivityCamera()), "Camera optics"), "");
}

// The sweep: signal rising and NETD falling with the source's temperature, the row at the
// source's own temperature equal to the summary's figures, the chosen temperature marked.
TEST(ComputeSensorSignalTest, SweepOverTheSourceTemperature) {
  // 26.85 °C is 300 K and 20 °C is 293.15 K, so this is the D*-limited camera restated in Celsius.
  // The sweep from −23.15 to 76.85 °C in 11 points steps by 10 degrees, which puts the source's
  // own temperature on row 5.
  SensorInputs inputs = DetectivityCamera();
  inputs.Spectral.Source.TemperatureScale = TTemperatureScale::Celsius;
  inputs.Spectral.Source.SourceTemperature = 26.85L;
  inputs.Spectral.Source.BackgroundTemperature = 20;
  inputs.Sweep.Automatic = false;
  inputs.Sweep.From = -23.15L;
  inputs.Sweep.To = 76.85L;
  inputs.Sweep.Count = 11;
  const CalcResult result = ComputeSensorSignal(inputs);
  // The checks below use Cell with the column first and the row second: column 0 holds the swept
  // temperature, column 2 the signal and column 5 the NETD.
  ASSERT_EQ(result.Count(), 11);
  ASSERT_EQ(result.Cells.size(), 11u * SensorColumnCount);
  EXPECT_EQ(result.Cell(0, 0), "-23.150");
  EXPECT_EQ(result.Cell(0, 10), "76.850");
  for (int k = 1; k < result.Count(); ++k) {
    EXPECT_GT(result.Value[k], result.Value[k - 1]);
    EXPECT_LT(result.Netd[k], result.Netd[k - 1]);
    EXPECT_EQ(result.Noise[k], result.Noise[0]);  // the detectivity's noise is the signal's own
  }
  const SensorFigures chosen = FiguresAtSource(inputs);
  // Value holds each row's signal; row 5 must match the fixed-temperature figure to 1e-15.
  ExpectRelative(result.Value[5], chosen.Signal, 1e-15L, "signal at 300 K");
  EXPECT_EQ(result.Cell(2, 5), "0.0655727");
  EXPECT_EQ(result.Cell(5, 5), "0.0964078");
  // The chosen-temperature series holds one point, and its X is in the chosen scale, 26.85 °C
  // rather than 300 K.
  ASSERT_EQ(result.Series.size(), static_cast<std::size_t>(SensorSeriesCount));
  EXPECT_EQ(result.Series[SensorSignalSeries].Xs.size(), 11u);
  EXPECT_EQ(result.Series[SensorNetdSeries].Ys.size(), 11u);
  ASSERT_EQ(result.Series[SensorChosenSeries].Xs.size(), 1u);
  EXPECT_DOUBLE_EQ(result.Series[SensorChosenSeries].Xs[0], 26.85);
  // The heads follow the Celsius scale and the voltage read-out's units.
  EXPECT_EQ(result.ColumnHeads,
            "Ts (°C)      P (W)       Signal (V)       Noise (V)       SNR       NETD (K)");
}

// A source that gives no signal growth (emissivity 0) has no NETD; the rest still computes.
TEST(ComputeSensorSignalTest, NoNetdWhereTheSignalDoesNotGrowWithTheSource) {
  // NETD rests on how the signal grows with the source temperature; at emissivity 0 it does not
  // grow, so the NETD line reads "Cannot be computed" and its series stays empty while the signal
  // line remains.
  SensorInputs inputs = DetectivityCamera();
  inputs.Spectral.Source.Emissivity = 0;
  const CalcResult result = ComputeSensorSignal(inputs);
  EXPECT_EQ(Line(result, "NETD = "), "NETD = Cannot be computed");
  EXPECT_NE(Line(result, "Signal = "), "");
  EXPECT_TRUE(result.Series[SensorNetdSeries].Xs.empty());
}

// Each case holds a builder, one change, and the whole expected refusal text, which is compared
// exactly.
TEST(ComputeSensorSignalTest, RefusesInputsNamingThem) {
  struct Case {
    std::function<SensorInputs()> base;
    std::function<void(SensorInputs&)> change;
    const char* refusal;
  };
  using S = SensorInputs&;
  // Where one change breaks two rules, the expected text fixes which one is reported: removing
  // Detectivity from the camera reports the leftover Bandwidth, not the missing noise model.
  const Case cases[] = {
      {DetectivityCamera, [](S s) { s.Optics.ApertureArea = 1; },
       "Give F-number (a camera) or Aperture Area (a radiometer), not both"},
      {DetectivityCamera, [](S s) { s.Optics.FNumber.reset(); },
       "The optics needs F-number (a camera) or Aperture Area (a radiometer)"},
      {DetectivityCamera, [](S s) { s.Optics.FNumber = 0.49L; }, "F-number must be at least 0.5"},
      {DetectivityCamera, [](S s) { s.Optics.FillFactor = 0.5L; },
       "Field of View and Fill Factor are for a radiometer (Aperture Area), not with F-number"},
      {DetectivityCamera, [](S s) { s.Optics.FieldOfView = 1e-4L; },
       "Field of View and Fill Factor are for a radiometer (Aperture Area), not with F-number"},
      {DetectivityCamera, [](S s) { s.Optics.DetectorSize = 0; }, "Detector Size must be above 0"},
      {DetectivityCamera, [](S s) { s.Optics.DetectorSize.reset(); },
       "Detector Size is needed for a camera"},
      {DetectivityCamera, [](S s) { s.Optics.Transmittance = 1.01L; },
       "Optics Transmittance must lie between 0 and 1"},
      {DetectivityCamera, [](S s) { s.Optics.Transmittance = -0.1L; },
       "Optics Transmittance must lie between 0 and 1"},
      {Radiometer, [](S s) { s.Optics.ApertureArea = -78; }, "Aperture Area must be above 0"},
      {Radiometer, [](S s) { s.Optics.FieldOfView = 0; }, "Field of View must be above 0"},
      {Radiometer, [](S s) { s.Optics.FieldOfView.reset(); },
       "Field of View is needed for a radiometer"},
      {Radiometer, [](S s) { s.Optics.FillFactor = 1.5L; }, "Fill Factor must lie between 0 and 1"},
      {Radiometer, [](S s) { s.Optics.DetectorSize.reset(); },
       "Detector Size is needed for the noise from the Detectivity"},
      {DetectivityCamera, [](S s) { s.Detector.PeakResponsivity = 0; },
       "Peak Responsivity must be above 0"},
      {DetectivityCamera, [](S s) { s.Detector.PeakResponsivity.reset(); },
       "The detector needs Peak Responsivity or Peak Quantum Efficiency"},
      {DetectivityCamera, [](S s) { s.Detector.PeakQuantumEfficiency = 0.5L; },
       "Give Peak Responsivity or Peak Quantum Efficiency, not both"},
      {DetectivityCamera,
       [](S s) {
         // Responsivity is removed first so that the Quantum Efficiency meets the per-watt band
         // alone and gets the basis refusal rather than "not both".
         s.Detector.PeakResponsivity.reset();
         s.Detector.PeakQuantumEfficiency = 0.5L;
       },
       "Peak Quantum Efficiency is for a responsivity per photon; per watt give the Peak "
       "Responsivity (A/W)"},
      {CountingCamera, [](S s) { s.Detector.PeakQuantumEfficiency = -0.7L; },
       "Peak Quantum Efficiency must be above 0"},
      {DetectivityCamera, [](S s) { s.Detector.Gain = -1; }, "Gain must be above 0"},
      {DetectivityCamera, [](S s) { s.Detector.IntegrationTime = 10; },
       "Give Gain or Integration Time, not both"},
      {DetectivityCamera, [](S s) { s.Detector.Detectivity = 0; }, "Detectivity must be above 0"},
      {DetectivityCamera, [](S s) { s.Detector.Bandwidth.reset(); },
       "Bandwidth is needed for the noise from the Detectivity"},
      {DetectivityCamera, [](S s) { s.Detector.Bandwidth = 0; }, "Bandwidth must be above 0"},
      {DetectivityCamera, [](S s) { s.Detector.ReadNoise = 10; },
       "Read Noise and Dark Current are for the counted noise, not with Detectivity"},
      {DetectivityCamera, [](S s) { s.Detector.Detectivity.reset(); },
       "Bandwidth is for the noise from the Detectivity"},
      {CountingCamera, [](S s) { s.Detector.IntegrationTime.reset(); },
       "The noise needs Detectivity and Bandwidth, or an Integration Time to count electrons"},
      {CountingCamera, [](S s) { s.Detector.IntegrationTime = 0; },
       "Integration Time must be above 0"},
      {CountingCamera, [](S s) { s.Detector.ReadNoise = -1; }, "Read Noise must not be negative"},
      {CountingCamera, [](S s) { s.Detector.DarkCurrent = -1; },
       "Dark Current must not be negative"},
      {CountingCamera, [](S s) { s.Detector.Detectivity = 1e10L; },
       "Read Noise and Dark Current are for the counted noise, not with Detectivity"},
      {CountingCamera, [](S s) { s.Sweep.Count = 1; }, "Sweep Points must lie between 2 and 10000"},
      {CountingCamera,
       [](S s) {
         // Automatic is turned off so that From and To are used; From 400 lies above To 300.
         s.Sweep.Automatic = false;
         s.Sweep.From = 400;
         s.Sweep.To = 300;
       },
       "Sweep To must lie above Sweep From"},
      {DetectivityCamera, [](S s) { s.Optics.FNumber = std::nan(""); },
       "Incorrect value for F-number"},
  };
  // Each refusal must hold at all three entry points: the refusal text, an empty summary with no
  // rows from ComputeSensorSignal, and no figures from SensorFiguresAt, even at 300 K.
  for (const Case& item : cases) {
    SensorInputs inputs = item.base();
    item.change(inputs);
    EXPECT_EQ(SensorSignalRefusal(inputs), item.refusal);
    const CalcResult result = ComputeSensorSignal(inputs);
    EXPECT_TRUE(result.Summary.empty()) << item.refusal;
    EXPECT_EQ(result.Count(), 0) << item.refusal;
    EXPECT_TRUE(SensorFiguresAt(inputs, {300}).empty()) << item.refusal;
  }
  // The three builders must themselves be accepted, so each refusal above comes from its one
  // change alone.
  for (const auto& accepted : {DetectivityCamera(), CountingCamera(), Radiometer()})
    EXPECT_EQ(SensorSignalRefusal(accepted), "");
}

}  // namespace
}  // namespace lumivar
