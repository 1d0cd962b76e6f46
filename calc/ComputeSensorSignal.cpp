// The sensor's figures at the source's temperature and over the sweep, from one quadrature of
// the scene through the detector and the optics.
#include "calc/ComputeSensorSignal.h"

#include <memory>
#include <utility>

#include "calc/ComputeShared.h"
#include "calc/Format.h"

namespace lumivar {

namespace {

// Formats the sweep's temperatures with FormatFixed(value, 8, 3), as the table's first column.
std::string F8(Real value, char separator) { return FormatFixed(value, 8, 3, separator); }

// "Name = value unit"; a figure that cannot be computed says so.
std::string FigureLine(const char* name, Real value, const char* unit, char separator) {
  // InfiniteValue marks a figure that cannot be computed; such a line shows CannotBeComputed and
  // no unit.
  if (value == InfiniteValue) return std::string(name) + " = " + CannotBeComputed;
  return std::string(name) + " = " + G6(value, separator) + unit;
}

// The scene, the detector, the optics' curve and the sensor, with the quadrature that keeps
// references to them: the figures at any source temperature.
class SensorEvaluation {
 public:
  // Members are built in declaration order, so scene_, responsivity_, opticsCurve_ and band_ exist
  // before quadrature_ takes references to them. Reordering the declarations would break this.
  // Because of those references, an instance is used where it is built and passed by reference.
  explicit SensorEvaluation(const SensorInputs& inputs)
      : sensor_(SensorModelOf(inputs)),
        scene_(inputs.Spectral.Source.Scene(inputs.Spectral.SpectralScale)),
        responsivity_(inputs.Spectral.Responsivity.Model()),
        opticsCurve_(
            inputs.Optics.TransmittanceFile
                ? CurveInScale(*inputs.Optics.TransmittanceFile, inputs.Spectral.SpectralScale)
                      .Curve
                : nullptr),
        band_(SensorBand(responsivity_, inputs.Spectral.SpectralScale)),
        quadrature_(scene_, responsivity_, band_, inputs.Spectral.SpectralScale,
                    inputs.Spectral.Responsivity.Basis, opticsCurve_),
        // The surround is seen only where the source leaves part of a radiometer's field to it.
        surround_(sensor_.Optics == TSensorOptics::Radiometer && sensor_.FillFactor < 1) {}

  // Each call evaluates the quadrature at the given source temperature in kelvins. The surround
  // flag is fixed at construction.
  SensorFigures At(Real sourceK) {
    return SensorFiguresOf(sensor_, quadrature_.At(sourceK, surround_));
  }
  const SensorModel& Sensor() const { return sensor_; }
  SpectralBand Band() const { return band_; }

 private:
  SensorModel sensor_;
  Scene scene_;
  ResponsivityModel responsivity_;
  // This curve is shared with the quadrature, which receives it in the constructor.
  std::shared_ptr<const TabulatedCurve> opticsCurve_;  // null for a grey optics
  SpectralBand band_;
  SensorQuadrature quadrature_;
  bool surround_;
};

// For a radiometer, ApertureArea and FieldOfView are dereferenced without a check. For a camera,
// FNumber and DetectorSize are. These must be set for the optics in use.
void AppendOpticsLines(CalcResult& result, const SensorInputs& inputs, SpectralBand band) {
  const SensorOpticsInputs& optics = inputs.Optics;
  const char separator = result.DecimalSeparator;
  std::vector<std::string>& memo = result.Summary;
  if (optics.IsRadiometer()) {
    memo.push_back("Radiometer optics");
    memo.push_back("Aperture Area = " + G6(*optics.ApertureArea, separator) + " cm²");
    memo.push_back("Field of View = " + G6(*optics.FieldOfView, separator) + " sr");
    memo.push_back("Fill Factor = " + G6(optics.FillFactor, separator));
    if (optics.DetectorSize)
      memo.push_back("Detector Size = " + G6(*optics.DetectorSize, separator) + " µm");
  } else {
    memo.push_back("Camera optics, the scene filling the detector's field of view");
    memo.push_back("F-number = " + G6(*optics.FNumber, separator));
    memo.push_back("Detector Size = " + G6(*optics.DetectorSize, separator) + " µm");
  }
  // A transmittance file replaces the grey transmittance line with the curve's lines over the
  // sensor band.
  if (optics.TransmittanceFile)
    AppendHeldCurveLines(result, *optics.TransmittanceFile, band, "Optics transmittance");
  else
    memo.push_back("Optics Transmittance = " + G6(optics.Transmittance, separator));
}

void AppendDetectorLines(CalcResult& result, const SensorDetectorInputs& detector) {
  const char separator = result.DecimalSeparator;
  std::vector<std::string>& memo = result.Summary;
  // Peak responsivity takes precedence. PeakQuantumEfficiency is dereferenced without a check when
  // PeakResponsivity is absent.
  if (detector.PeakResponsivity)
    memo.push_back("Peak Responsivity = " + G6(*detector.PeakResponsivity, separator) + " A/W");
  else
    memo.push_back("Peak Quantum Efficiency = " + G6(*detector.PeakQuantumEfficiency, separator));
  if (detector.Gain) memo.push_back("Gain = " + G6(*detector.Gain, separator) + " V/A");
  if (detector.IntegrationTime)
    memo.push_back("Integration Time = " + G6(*detector.IntegrationTime, separator) + " ms");
  // A detectivity noise model returns here, so read noise and dark current are shown only without
  // it. Bandwidth is dereferenced without a check.
  if (detector.Detectivity) {
    memo.push_back("Detectivity = " + G6(*detector.Detectivity, separator) + " cm·Hz½/W");
    memo.push_back("Bandwidth = " + G6(*detector.Bandwidth, separator) + " Hz");
    return;
  }
  // Unset read noise or dark current is shown as 0.
  memo.push_back("Read Noise = " + G6(detector.ReadNoise.value_or(0), separator) + " electrons");
  memo.push_back("Dark Current = " + G6(detector.DarkCurrent.value_or(0), separator) +
                 " electrons/s");
}

// The figures in full precision by the summary's names, in its units; a figure that cannot be
// computed is left out.
void AddFigures(CalcResult& result, const SensorModel& sensor, const SensorFigures& figures) {
  // NEP is forced to InfiniteValue unless the noise is by detectivity, so the loop drops it just
  // like an uncomputable figure.
  const std::pair<const char*, Real> named[] = {
      {"Detector Power", figures.Power},
      {"Signal", figures.Signal},
      {"Noise", figures.Noise},
      {"Signal-to-Noise Ratio", figures.SignalToNoise},
      {"NEP", sensor.Noise == TSensorNoise::Detectivity ? figures.Nep : InfiniteValue},
      {"NETD", figures.Netd},
      {"Irradiance", figures.Irradiance}};
  for (const auto& [name, value] : named)
    if (value != InfiniteValue) result.AddFigure(name, value);
}

void AppendFigureLines(CalcResult& result, const SensorModel& sensor,
                       const SensorFigures& figures) {
  const char separator = result.DecimalSeparator;
  const char* signal = SensorSignalUnit(sensor);
  // The accuracy note goes on the Signal line and on the NETD line only when NETD was computed.
  const std::string note = figures.Accurate ? "" : AccuracyNoteText;
  std::vector<std::string>& memo = result.Summary;
  memo.push_back(FigureLine("Detector Power", figures.Power, SensorPowerUnit(sensor), separator));
  memo.push_back(FigureLine("Signal", figures.Signal, signal, separator) + note);
  memo.push_back(FigureLine("Noise", figures.Noise, signal, separator));
  memo.push_back(FigureLine("Signal-to-Noise Ratio", figures.SignalToNoise, "", separator));
  if (sensor.Noise == TSensorNoise::Detectivity)
    memo.push_back(FigureLine("NEP", figures.Nep, " W", separator));
  memo.push_back(FigureLine("NETD", figures.Netd, " K", separator) +
                 (figures.Netd == InfiniteValue ? "" : note));
  memo.push_back(
      FigureLine("Irradiance", figures.Irradiance, SensorIrradianceUnit(sensor), separator));
}

// The sweep's temperatures in the scale, and the figures at each: the table's rows and the
// chart's series. A cancelled run keeps the points computed so far.
void FillSweep(CalcResult& result, const SensorInputs& inputs, SensorEvaluation& evaluation,
               Progress* progress) {
  // Each point is interpolated linearly in kelvins, and the last is set to To exactly. For
  // example, From 300, To 400 and Count 5 give 300, 325, 350, 375, 400. With Count 1, the single
  // point is To, so the division by count − 1 is never reached. With Count 0, there are no points.
  const SpectralBand kelvins = SensorSweepKelvins(inputs);
  const int count = inputs.Sweep.Count;
  const bool views = inputs.Spectral.Views;
  const char separator = result.DecimalSeparator;
  for (int k = 0; k < count; ++k) {
    // Cancellation is checked before each point, so the vectors hold only completed points, all of
    // equal length.
    if (progress && progress->Cancelled()) break;
    const Real kelvin =
        k == count - 1 ? kelvins.To : kelvins.From + (kelvins.To - kelvins.From) * k / (count - 1);
    const SensorFigures figures = evaluation.At(kelvin);
    const Real t = KelvinToScale(kelvin, result.TemperatureScale);
    // The numeric vectors are filled at every point. Cells and series are filled only when Views
    // is set.
    result.X.push_back(t);
    result.Power.push_back(figures.Power);
    result.Value.push_back(figures.Signal);
    result.Noise.push_back(figures.Noise);
    result.SignalToNoise.push_back(figures.SignalToNoise);
    result.Netd.push_back(figures.Netd);
    // AllComputed stays false once any point is inaccurate.
    result.AllComputed = result.AllComputed && figures.Accurate;
    if (!views) continue;
    const Real cells[] = {figures.Power, figures.Signal, figures.Noise, figures.SignalToNoise,
                          figures.Netd};
    result.Cells.push_back(F8(t, separator));
    for (const Real cell : cells)
      result.Cells.push_back(cell == InfiniteValue ? CannotBeComputed : G6(cell, separator));
    result.Series[SensorSignalSeries].Xs.push_back(static_cast<double>(t));
    result.Series[SensorSignalSeries].Ys.push_back(static_cast<double>(figures.Signal));
    // The signal series keeps every point, but the NETD series skips points whose NETD could not
    // be computed.
    if (figures.Netd == InfiniteValue) continue;
    result.Series[SensorNetdSeries].Xs.push_back(static_cast<double>(t));
    result.Series[SensorNetdSeries].Ys.push_back(static_cast<double>(figures.Netd));
  }
}

}  // namespace

// The unit texts start with a blank for the summary. SensorHeaderLine strips that blank.
const char* SensorPowerUnit(const SensorModel& sensor) {
  return sensor.Basis == TResponsivityBasis::Photon ? " photons/s" : " W";
}

// Current readout, and any readout not listed, gives amperes.
const char* SensorSignalUnit(const SensorModel& sensor) {
  switch (sensor.Readout) {
    case TSensorReadout::Gain:
      return " V";
    case TSensorReadout::Integration:
      return " electrons";
    case TSensorReadout::Current:
      break;
  }
  return " A";
}

const char* SensorIrradianceUnit(const SensorModel& sensor) {
  return sensor.Basis == TResponsivityBasis::Photon ? " photons/(s·m²)" : " W/m²";
}

std::string SensorHeaderLine(TTemperatureScale scale, const SensorModel& sensor) {
  const char* temperature = scale == TTemperatureScale::Celsius      ? "(°C)"
                            : scale == TTemperatureScale::Fahrenheit ? "(°F)"
                                                                     : "(K)";
  // unit + 1 skips the leading blank, so " W" becomes " (W)".
  const auto inParentheses = [](const char* unit) { return std::string(" (") + (unit + 1) + ")"; };
  return std::string("Ts ") + temperature + "      P" + inParentheses(SensorPowerUnit(sensor)) +
         "       Signal" + inParentheses(SensorSignalUnit(sensor)) + "       Noise" +
         inParentheses(SensorSignalUnit(sensor)) + "       SNR       NETD (K)";
}

// Returns an empty vector for refused inputs. One evaluation serves all temperatures. After a
// cancellation the vector is a prefix, shorter than sourceKelvins, and matches it by index.
std::vector<SensorFigures> SensorFiguresAt(const SensorInputs& inputs,
                                           const std::vector<Real>& sourceKelvins,
                                           Progress* progress) {
  std::vector<SensorFigures> figures;
  if (!SensorSignalRefusal(inputs).empty()) return figures;
  ProgressStep step(progress);
  SensorEvaluation evaluation(inputs);
  figures.reserve(sourceKelvins.size());
  for (const Real kelvin : sourceKelvins) {
    if (progress && progress->Cancelled()) break;
    figures.push_back(evaluation.At(kelvin));
  }
  return figures;
}

// Refused inputs return a result with only Output set; the refusal text is not carried in the
// result.
CalcResult ComputeSensorSignal(const SensorInputs& inputs, Progress* progress) {
  CalcResult result;
  result.Output = TOutputKind::SensorSignal;
  if (!SensorSignalRefusal(inputs).empty()) return result;
  ProgressStep step(progress);
  const SpectralInputs& spectral = inputs.Spectral;
  result.SpectralScale = spectral.SpectralScale;
  result.TemperatureScale = spectral.Source.TemperatureScale;
  result.Texts = ScaleTextsOf(spectral.SpectralScale, spectral.Source.TemperatureScale);
  result.DecimalSeparator = spectral.DecimalSeparator;
  result.ColCount = SensorColumnCount;
  result.Series.resize(SensorSeriesCount);

  SensorEvaluation evaluation(inputs);
  const SensorModel& sensor = evaluation.Sensor();
  const SpectralBand band = evaluation.Band();
  // These are the figures at the entered source temperature, which the summary and the chosen
  // series show.
  const SensorFigures chosen = evaluation.At(spectral.Source.SourceK());

  AppendTemperatureLines(result, spectral.Source);
  AppendSceneLines(result, spectral.Source, band, EmissivityText);
  result.Summary.push_back("");
  AppendResponsivityModelLines(result, spectral.Responsivity);
  AppendOpticsLines(result, inputs, band);
  AppendDetectorLines(result, inputs.Detector);
  result.Summary.push_back("");
  AppendFigureLines(result, sensor, chosen);
  AddFigures(result, sensor, chosen);
  result.ColumnHeads = SensorHeaderLine(result.TemperatureScale, sensor);

  FillSweep(result, inputs, evaluation, progress);
  // The chosen point's x is the source temperature as entered in the scale, matching the sweep's X
  // values.
  if (spectral.Views) {
    result.Series[SensorChosenSeries].Xs.push_back(
        static_cast<double>(spectral.Source.SourceTemperature));
    result.Series[SensorChosenSeries].Ys.push_back(static_cast<double>(chosen.Signal));
  }
  // AllComputed combines the sweep's accuracy with that of the chosen point.
  result.AllComputed = result.AllComputed && chosen.Accurate;
  return result;
}

}  // namespace lumivar
