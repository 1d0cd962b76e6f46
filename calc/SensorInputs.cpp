#include "calc/SensorInputs.h"

#include <cmath>

namespace lumivar {

namespace {

// Unit conversions of the entered values to SI.
constexpr Real MetresPerMicrometre = 1e-6L;
constexpr Real SquareMetresPerSquareCentimetre = 1e-4L;
constexpr Real SecondsPerMillisecond = 1e-3L;
constexpr Real MetresPerCentimetre = 1e-2L;

constexpr Real LeastFNumber = 0.5L;

std::string Named(const char* name, const char* text) { return std::string(name) + text; }

// The first refusal of a list of checks, each a message or empty.
template <class... Checks>
std::string FirstOf(const Checks&... checks) {
  for (const std::string& message : {std::string(checks)...})
    if (!message.empty()) return message;
  return {};
}

std::string Positive(const char* name, Real value) {
  if (!std::isfinite(value)) return Named("Incorrect value for ", name);
  return value > 0 ? std::string() : Named(name, " must be above 0");
}

std::string NotNegative(const char* name, Real value) {
  if (!std::isfinite(value)) return Named("Incorrect value for ", name);
  return value >= 0 ? std::string() : Named(name, " must not be negative");
}

std::string Share(const char* name, Real value) {
  if (std::isnan(value)) return Named("Incorrect value for ", name);
  return value >= 0 && value <= 1 ? std::string() : Named(name, " must lie between 0 and 1");
}

std::string Needed(const char* name, const std::optional<Real>& value, const char* forWhat) {
  return value ? Positive(name, *value) : Named(name, forWhat);
}

// Two inputs that choose between two descriptions: exactly one of them.
std::string OneOf(const char* first, bool hasFirst, const char* second, bool hasSecond,
                  const char* what) {
  if (hasFirst && hasSecond) return std::string("Give ") + first + " or " + second + ", not both";
  if (!hasFirst && !hasSecond) return std::string(what) + " needs " + first + " or " + second;
  return {};
}

std::string OpticsRefusal(const SensorOpticsInputs& optics) {
  const std::string choice =
      OneOf("F-number (a camera)", optics.FNumber.has_value(), "Aperture Area (a radiometer)",
            optics.ApertureArea.has_value(), "The optics");
  if (!choice.empty()) return choice;
  const std::string transmittance = optics.TransmittanceFile
                                        ? std::string()
                                        : Share("Optics Transmittance", optics.Transmittance);
  if (optics.IsRadiometer())
    return FirstOf(Positive("Aperture Area", *optics.ApertureArea),
                   Needed("Field of View", optics.FieldOfView, " is needed for a radiometer"),
                   Share("Fill Factor", optics.FillFactor),
                   optics.DetectorSize ? Positive("Detector Size", *optics.DetectorSize) : "",
                   transmittance);
  // A camera's scene fills its field: a fill factor or a field of view would not be used.
  if (optics.FieldOfView || optics.FillFactor != 1)
    return "Field of View and Fill Factor are for a radiometer (Aperture Area), not with F-number";
  const Real fNumber = *optics.FNumber;
  if (std::isnan(fNumber)) return "Incorrect value for F-number";
  if (!(fNumber >= LeastFNumber)) return "F-number must be at least 0.5";
  return FirstOf(Needed("Detector Size", optics.DetectorSize, " is needed for a camera"),
                 transmittance);
}

std::string DetectorRefusal(const SensorDetectorInputs& detector, TResponsivityBasis basis) {
  const bool perPhoton = basis == TResponsivityBasis::Photon;
  const std::string choice =
      OneOf("Peak Responsivity", detector.PeakResponsivity.has_value(), "Peak Quantum Efficiency",
            detector.PeakQuantumEfficiency.has_value(), "The detector");
  if (!choice.empty()) return choice;
  if (perPhoton && detector.PeakResponsivity)
    return "Peak Responsivity (A/W) is for a responsivity per watt; per photon give the Peak "
           "Quantum Efficiency";
  if (!perPhoton && detector.PeakQuantumEfficiency)
    return "Peak Quantum Efficiency is for a responsivity per photon; per watt give the Peak "
           "Responsivity (A/W)";
  return perPhoton ? Positive("Peak Quantum Efficiency", *detector.PeakQuantumEfficiency)
                   : Positive("Peak Responsivity", *detector.PeakResponsivity);
}

std::string ReadoutRefusal(const SensorDetectorInputs& detector) {
  if (detector.Gain && detector.IntegrationTime) return "Give Gain or Integration Time, not both";
  if (detector.Gain) return Positive("Gain", *detector.Gain);
  if (detector.IntegrationTime) return Positive("Integration Time", *detector.IntegrationTime);
  return {};
}

std::string DetectivityNoiseRefusal(const SensorInputs& inputs) {
  const SensorDetectorInputs& detector = inputs.Detector;
  if (detector.ReadNoise || detector.DarkCurrent)
    return "Read Noise and Dark Current are for the counted noise, not with Detectivity";
  if (!detector.PeakResponsivity)
    return "Detectivity needs the Peak Responsivity (A/W) of a responsivity per watt";
  return FirstOf(
      Positive("Detectivity", *detector.Detectivity),
      Needed("Bandwidth", detector.Bandwidth, " is needed for the noise from the Detectivity"),
      Needed("Detector Size", inputs.Optics.DetectorSize,
             " is needed for the noise from the Detectivity"));
}

std::string CountedNoiseRefusal(const SensorDetectorInputs& detector) {
  if (detector.Bandwidth) return "Bandwidth is for the noise from the Detectivity";
  if (!detector.IntegrationTime)
    return "The noise needs Detectivity and Bandwidth, or an Integration Time to count electrons";
  return FirstOf(detector.ReadNoise ? NotNegative("Read Noise", *detector.ReadNoise) : "",
                 detector.DarkCurrent ? NotNegative("Dark Current", *detector.DarkCurrent) : "");
}

std::string SweepRefusal(const SensorInputs& inputs) {
  const SensorSweepInputs& sweep = inputs.Sweep;
  if (sweep.Count < 2 || sweep.Count > MaxSensorSweepPoints)
    return "Sweep Points must lie between 2 and " + std::to_string(MaxSensorSweepPoints);
  if (sweep.Automatic) return {};
  if (!std::isfinite(sweep.From) || !std::isfinite(sweep.To))
    return "Incorrect value for the Sweep";
  const SpectralBand kelvins = SensorSweepKelvins(inputs);
  if (!(kelvins.From >= 0)) return "Sweep From must not be below absolute zero";
  if (!(kelvins.To > kelvins.From)) return "Sweep To must lie above Sweep From";
  return {};
}

}  // namespace

std::string SensorSignalRefusal(const SensorInputs& inputs) {
  const SensorDetectorInputs& detector = inputs.Detector;
  return FirstOf(
      OpticsRefusal(inputs.Optics), DetectorRefusal(detector, inputs.Spectral.Responsivity.Basis),
      ReadoutRefusal(detector),
      detector.Detectivity ? DetectivityNoiseRefusal(inputs) : CountedNoiseRefusal(detector),
      SweepRefusal(inputs));
}

SensorModel SensorModelOf(const SensorInputs& inputs) {
  const SensorOpticsInputs& optics = inputs.Optics;
  const SensorDetectorInputs& detector = inputs.Detector;
  SensorModel sensor;
  sensor.Optics = optics.IsRadiometer() ? TSensorOptics::Radiometer : TSensorOptics::Camera;
  sensor.FNumber = optics.FNumber.value_or(0);
  sensor.DetectorSide = optics.DetectorSize.value_or(0) * MetresPerMicrometre;
  sensor.ApertureArea = optics.ApertureArea.value_or(0) * SquareMetresPerSquareCentimetre;
  sensor.FieldOfView = optics.FieldOfView.value_or(0);
  sensor.FillFactor = optics.FillFactor;
  sensor.GreyTransmittance = optics.TransmittanceFile ? 1 : optics.Transmittance;
  sensor.Basis = inputs.Spectral.Responsivity.Basis;
  sensor.Charge = ConstantsOf(inputs.Spectral.Source.Constants).ElementaryCharge;
  sensor.ChargeRate = sensor.Basis == TResponsivityBasis::Photon
                          ? detector.PeakQuantumEfficiency.value_or(0)
                          : detector.PeakResponsivity.value_or(0) / sensor.Charge;
  sensor.Readout = detector.Gain              ? TSensorReadout::Gain
                   : detector.IntegrationTime ? TSensorReadout::Integration
                                              : TSensorReadout::Current;
  sensor.Gain = detector.Gain.value_or(0);
  sensor.IntegrationTime = detector.IntegrationTime.value_or(0) * SecondsPerMillisecond;
  sensor.Noise = detector.Detectivity ? TSensorNoise::Detectivity : TSensorNoise::Counting;
  sensor.Detectivity = detector.Detectivity.value_or(0) * MetresPerCentimetre;
  sensor.Bandwidth = detector.Bandwidth.value_or(0);
  sensor.DarkCurrent = detector.DarkCurrent.value_or(0);
  sensor.ReadNoise = detector.ReadNoise.value_or(0);
  return sensor;
}

SpectralBand SensorSweepKelvins(const SensorInputs& inputs) {
  const SourceInputs& source = inputs.Spectral.Source;
  if (!inputs.Sweep.Automatic)
    return {ScaleToKelvin(inputs.Sweep.From, source.TemperatureScale),
            ScaleToKelvin(inputs.Sweep.To, source.TemperatureScale)};
  // A source at absolute zero has no scale of its own: the range of room to hot bodies.
  constexpr Real FallbackTop = 1000;
  const Real sourceK = source.SourceK();
  if (!(sourceK > 0)) return {0, FallbackTop};
  return {sourceK / 2, 2 * sourceK};
}

}  // namespace lumivar
