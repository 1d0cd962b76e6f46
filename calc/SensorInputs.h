#pragma once
// The sensor signal output's inputs as entered: the scene and the detector's relative
// responsivity as the other outputs take them, then the instrument. An input that selects a
// description (camera or radiometer optics, per-watt or per-photon detector, gain or integrating
// read-out, detectivity or counted noise) is one that is given: `std::optional` holds whether it
// is, as an option given on the command line or a choice made in the window.
#include <memory>
#include <optional>
#include <string>

#include "calc/CalcInputs.h"
#include "model/SensorSignal.h"

namespace lumivar {

struct SensorOpticsInputs {
  // Camera: the f-number and the square detector's side (µm).
  std::optional<Real> FNumber;
  std::optional<Real> DetectorSize;  // also the area of the detectivity's noise
  // Radiometer: the entrance aperture's area (cm²), the field of view (sr) and the share of it
  // the source fills.
  std::optional<Real> ApertureArea;
  std::optional<Real> FieldOfView;
  Real FillFactor = 1;
  // The optics' transmittance: a grey value, or a curve read as a transmittance (not
  // normalised, end values held) in its place.
  Real Transmittance = 1;
  std::shared_ptr<const ResponsivityFile> TransmittanceFile;

  bool IsRadiometer() const { return ApertureArea.has_value(); }
};

struct SensorDetectorInputs {
  std::optional<Real> PeakResponsivity;       // A/W, for a responsivity per watt
  std::optional<Real> PeakQuantumEfficiency;  // electrons per photon, for one per photon
  std::optional<Real> Gain;                   // V/A
  std::optional<Real> IntegrationTime;        // ms
  std::optional<Real> Detectivity;            // D*, cm·Hz^½/W at the responsivity's peak
  std::optional<Real> Bandwidth;              // Hz, the noise bandwidth
  std::optional<Real> ReadNoise;              // electrons (rms)
  std::optional<Real> DarkCurrent;            // electrons/s
};

// The chart's and the table's sweep over the source's temperature, in the temperature scale:
// Count points from From to To, or (Automatic) from half to twice the source's temperature in
// kelvins.
struct SensorSweepInputs {
  bool Automatic = true;
  Real From = 0;
  Real To = 0;
  int Count = 51;  // 2..MaxSensorSweepPoints
};
constexpr int MaxSensorSweepPoints = 10000;

struct SensorInputs {
  // The scene, the scales and the detector's relative responsivity and basis; its spectral grid
  // is not used.
  SpectralInputs Spectral;
  SensorOpticsInputs Optics;
  SensorDetectorInputs Detector;
  SensorSweepInputs Sweep;
};

// The message that refuses the inputs, naming the input (a value that must be positive, a share
// outside 0…1, an f-number below 0.5, a choice given twice or not at all, a value its choice
// needs but lacks); empty when they can be computed.
std::string SensorSignalRefusal(const SensorInputs& inputs);

// The sensor in SI units, for inputs SensorSignalRefusal accepts.
SensorModel SensorModelOf(const SensorInputs& inputs);

// The sweep's ends in kelvins.
SpectralBand SensorSweepKelvins(const SensorInputs& inputs);

}  // namespace lumivar
