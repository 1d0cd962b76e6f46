#pragma once
// The two-colour (ratio) temperature: two band detectors look at the same scene, and the
// object's temperature Ts is the one at which the scene gives the two channels the ratio of
// signals they read,
//   S1(Ts) / S2(Ts) = r,   Si(T) = ∫ Ri(x)·wi(x)·L(x; T, εi, Tb, τ, Tp) dx,
// wi = 1 per watt or 1/(photon energy) per photon. A grey emissivity cancels from r when the
// background is cold and the path clear; otherwise the whole scene enters the ratio, and it is
// solved exactly, not through Wien's approximation.
//
// The source's emissivity is ε in channel 1 and ε/k in channel 2 (k = ε1/ε2, the emissivity
// ratio or "e-slope"; k = 1 for a grey body), or one emissivity curve seen by both channels.
//
// The uncertainty is propagated to first order: with G(Ts, x) = ln S1 − ln S2 − ln r = 0 each
// input x moves Ts by ∂Ts/∂x = −(∂G/∂x)/(∂G/∂Ts), and the contributions add in quadrature.
#include <array>
#include <vector>

#include "model/ObjectTemperature.h"
#include "model/Progress.h"
#include "model/Responsivity.h"
#include "model/Scene.h"

namespace lumivar {

// One channel of the pyrometer: its relative responsivity over its band, in its basis.
struct RatioChannel {
  ResponsivityModel Responsivity;
  SpectralBand Band;
  TResponsivityBasis Basis = TResponsivityBasis::Energy;
};

// What the pyrometer shows: its two apparent temperatures T1, T2 (each the black body giving
// its channel its signal, in the channel's basis), its two in-band signals, or their ratio
// S1/S2 alone (in First; Second is not used).
enum class TRatioReadingKind { Temperatures = 0, Radiances = 1, Ratio = 2 };

struct RatioReading {
  TRatioReadingKind Kind = TRatioReadingKind::Temperatures;
  Real First = 0;   // K, or channel 1's signal, or the ratio
  Real Second = 0;  // K, or channel 2's signal
};

// The measurement: the scene seen (its SourceK is the unknown; its emissivity is channel 1's),
// the emissivity ratio k (used with a grey emissivity only), both channels and the reading.
struct RatioMeasurement {
  Scene Seen;
  Real EmissivityRatio = 1;
  std::array<RatioChannel, 2> Channels;
  TSpectralScale Scale = TSpectralScale::Wavelength;
  RatioReading Shown;
};

// The scene as channel `index` (0 or 1) sees it: channel 2's grey emissivity is ε/k.
Scene ChannelScene(const RatioMeasurement& measurement, int index);
// Channel `index` as a single-band measurement of the same scene, reading `shown`.
ObjectMeasurement ChannelMeasurement(const RatioMeasurement& measurement, int index, Reading shown);

enum class TRatioTemperatureStatus {
  Solved,
  NoObjectSignal,       // a channel gets nothing from the object (SilentChannel says which)
  RatioBelowLeast,      // below every ratio the scene gives in 0…HighestObjectTemperature
  RatioAboveGreatest,   // above every one
  NoTemperatureChange,  // the two channels' ratio does not change with the temperature
  Ambiguous,            // several temperatures give the reading's ratio (Candidates)
};

struct RatioTemperatureResult {
  TRatioTemperatureStatus Status = TRatioTemperatureStatus::Solved;
  Real Kelvin = 0;
  bool Accurate = true;  // the integrals converged and the solve settled
  // The reading's signals (0 for a ratio reading) and ratio.
  Real FirstSignal = 0;
  Real SecondSignal = 0;
  Real ReadingRatio = 0;
  // The least and the greatest ratio of the scene over 0…HighestObjectTemperature, and the
  // object temperatures giving them (0 K: the background's reflection and the path alone).
  // A solved reading between the two ends leaves the end at 0 K NaN when the scene has no
  // surroundings there: the object's own ratio only tends to a limit.
  Real LeastRatio = 0;
  Real LeastRatioK = 0;
  Real GreatestRatio = 0;
  Real GreatestRatioK = 0;
  int SilentChannel = -1;
  std::vector<Real> Candidates;  // every temperature found, for an ambiguous reading
};

RatioTemperatureResult SolveRatioTemperature(const RatioMeasurement& measurement,
                                             Progress* progress = nullptr);

// Each channel's in-band signal of the scene with the object at `objectK`, in its basis.
std::array<Real, 2> RatioChannelSignals(const RatioMeasurement& measurement, Real objectK);

// The uncertain inputs of a ratio temperature, in their own units: the two readings (K, or
// their signal unit; a ratio reading has only the first, unitless), the emissivity ratio k,
// the emissivity (a shift of the whole curve when it is one; k held), the background's and the
// path's temperatures (K) and the path's transmittance.
struct RatioPerInput {
  Real FirstReading = 0;
  Real SecondReading = 0;
  Real EmissivityRatio = 0;
  Real Emissivity = 0;
  Real BackgroundK = 0;
  Real PathTransmittance = 0;
  Real PathK = 0;
};
using RatioInputUncertainties = RatioPerInput;

enum class TRatioUncertainInput {
  FirstReading,
  SecondReading,
  EmissivityRatio,
  Emissivity,
  BackgroundTemperature,
  PathTransmittance,
  PathTemperature,
};

// ∂Ts/∂x at the ratio temperature, K per the input's unit, and the error amplification: the
// kelvins of Ts per kelvin of each channel's apparent temperature (of the reading's signals;
// for a ratio reading, of the scene's signals at Ts).
struct RatioSensitivities : RatioPerInput {
  Real PerFirstApparentK = 0;
  Real PerSecondApparentK = 0;
  Real FirstApparentK = 0;
  Real SecondApparentK = 0;
  bool Accurate = true;
};
RatioSensitivities RatioTemperatureSensitivities(const RatioMeasurement& measurement, Real ratioK);

struct RatioBudgetEntry {
  TRatioUncertainInput Input = TRatioUncertainInput::FirstReading;
  Real Uncertainty = 0;
  Real Sensitivity = 0;   // ∂Ts/∂x, K per the input's unit
  Real Contribution = 0;  // |∂Ts/∂x|·u(x), K
};

struct RatioBudget {
  std::vector<RatioBudgetEntry> Entries;  // the inputs with an uncertainty above 0, in enum order
  Real Combined = 0;                      // K
  RatioSensitivities Sensitivity;
  bool Accurate = true;
};

RatioBudget RatioTemperatureBudget(const RatioMeasurement& measurement, Real ratioK,
                                   const RatioInputUncertainties& uncertainties);

}  // namespace lumivar
