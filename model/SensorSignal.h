#pragma once
// What a sensor delivers when it looks at the scene: the optics gather the scene's in-band
// radiance onto the detector, the detector turns that power into a current, the read-out into a
// voltage or a charge, and the noise sets the smallest change of the source's temperature the
// sensor tells apart.
//
// With R the detector's relative responsivity and τo the optics' transmittance, the in-band
// radiance is L = ∫ R(x)·τo(x)·L(x) dx, L(x) the scene's spectral radiance (per photon energy
// for a detector given per photon: L is then a photon radiance and every "power" below a photon
// rate). The power on the detector is
//   camera:      P = π·d²·L / (1 + 4N²)           (an extended scene that fills the pixel's view)
//   radiometer:  P = A·Ω·[f·L + (1 − f)·Lsur]     (Lsur: a black body at the background's
//                                                 temperature seen through the same path)
// the current I = ℜ·P (per watt) or q·η·P (per photon), the signal G·I volts, I·t/q electrons
// or I amperes, and the noise either G·ℜ·NEP with NEP = √(d²·Δf)/D*, or (counting electrons)
// √(N + i_d·t + r²). NETD = noise / (∂signal/∂Ts), the derivative taken under the integral.
#include <optional>

#include "model/BandQuadrature.h"
#include "model/SceneQuadrature.h"

namespace lumivar {

// The default set's elementary charge, C; a sensor counts by its scene's set (SensorModel).
constexpr Real ElementaryCharge = Codata2006.ElementaryCharge;

// The scene's in-band radiances through the detector and the optics at one source temperature.
struct SensorRadiances {
  Real Scene = 0;      // L = ∫ R·τo·L dx
  Real BySourceK = 0;  // ∂L/∂Ts, from ∂Lb/∂T under the integral
  Real Surround = 0;   // Lsur = ∫ R·τo·[τ·Lb(Tb) + (1 − τ)·Lb(Tp)] dx
  bool Accurate = true;
};

// The in-band integrals of one scene through one detector and one optics, kept for a sweep over
// the source's temperature: only the source's share changes with it, so each temperature costs
// one pass of the quadrature, which gives the source's integral and its derivative together.
// A grey source before a black background, without a path or an optics curve, seen through a
// rectangular or Gaussian band, takes the grey scene's quadrature: its wide panels cost a
// fraction of the scene's pieces, which must follow curves.
class SensorQuadrature {
 public:
  // `optics`: the optics' transmittance curve (held end values), or null for a grey one, which
  // the caller multiplies outside. Keeps references to the scene, the model and the curve.
  SensorQuadrature(const Scene& scene, const ResponsivityModel& responsivity, SpectralBand band,
                   TSpectralScale scale, TResponsivityBasis basis,
                   std::shared_ptr<const TabulatedCurve> optics = nullptr);

  // The radiances with the source at `sourceK` (kelvins); Surround only when `surround`.
  SensorRadiances At(Real sourceK, bool surround);

 private:
  SensorRadiances GreyAt(Real sourceK, bool surround);

  const Scene& scene_;
  std::optional<BandQuadrature> grey_;
  std::optional<SceneQuadrature> quadrature_;
  bool fixedDone_ = false;
  ShareIntegral background_;  // the background the source reflects, at its own temperature
  ShareIntegral path_;        // the path's own emission
  bool surroundDone_ = false;
  ShareIntegral surround_;  // the source's share of a black body at the background's temperature
};

// The band a sensor integrates over: the whole spectrum for the uniform responsivity, the
// rectangle exactly as entered, the other models' limits.
SpectralBand SensorBand(const ResponsivityModel& responsivity, TSpectralScale scale);

enum class TSensorOptics { Camera, Radiometer };
enum class TSensorReadout { Current, Gain, Integration };
// Noise from the detector's specific detectivity over a bandwidth, or counted in electrons: the
// shot noise of the signal's charge, the dark charge and the read noise.
enum class TSensorNoise { Detectivity, Counting };

// The sensor in SI units. Per photon the detector's response is its quantum efficiency and
// every power a photon rate; the detectivity's noise needs a response per watt.
struct SensorModel {
  TSensorOptics Optics = TSensorOptics::Camera;
  Real FNumber = 1;
  Real DetectorSide = 0;       // m
  Real ApertureArea = 0;       // m²
  Real FieldOfView = 0;        // sr
  Real FillFactor = 1;         // the share of the field the source fills
  Real GreyTransmittance = 1;  // of the optics; a curve's lies inside the radiances instead
  TResponsivityBasis Basis = TResponsivityBasis::Energy;
  // Electrons per second per unit of power at the responsivity's peak: ℜ/q per watt, η per
  // photon.
  Real ChargeRate = 0;
  Real Charge = ElementaryCharge;  // C, the elementary charge of the scene's constants
  TSensorReadout Readout = TSensorReadout::Current;
  Real Gain = 0;             // V/A
  Real IntegrationTime = 0;  // s
  TSensorNoise Noise = TSensorNoise::Detectivity;
  Real Detectivity = 0;  // m·Hz^½/W
  Real Bandwidth = 0;    // Hz
  Real DarkCurrent = 0;  // electrons/s
  Real ReadNoise = 0;    // electrons
};

// Each figure in its unit: power W (photons/s per photon); signal and noise A, V or electrons
// as the read-out gives them; NEP W (0 without the detectivity's noise); NETD K (InfiniteValue
// where the signal does not grow with the source's temperature); irradiance W/m² (photons/
// (s·m²)) on the aperture (radiometer) or the detector (camera).
struct SensorFigures {
  Real Power = 0;
  Real Signal = 0;
  Real Noise = 0;
  Real SignalToNoise = 0;  // InfiniteValue without noise
  Real Nep = 0;
  Real Netd = 0;
  Real Irradiance = 0;
  bool Accurate = true;
};

// P per unit of in-band radiance: π·d² / (1 + 4N²) for a camera, A·Ω for a radiometer
// (m²·sr), times the grey optics' transmittance.
Real SensorThroughput(const SensorModel& sensor);
SensorFigures SensorFiguresOf(const SensorModel& sensor, const SensorRadiances& radiances);

}  // namespace lumivar
