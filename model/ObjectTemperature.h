#pragma once
// The inverse of the in-band temperature: an instrument reads the scene, and the object's own
// temperature Ts is the one whose scene gives the detector the reading's signal
//   S(Ts) = ∫ R(x)·w(x)·L(x; Ts, ε, Tb, τ, Tp) dx,
// w = 1 for a detector given per watt, 1/(photon energy) per photon. Only the object's share
// τ·ε·Lb(Ts) depends on Ts, so the solve is a black-body solve over the weight R·w·τ·ε of what
// the reading leaves after the background's reflection and the path's emission.
//
// The uncertainty follows the first-order propagation of the GUM: each input x moves Ts by
// ∂Ts/∂x = −(∂S/∂x)/(∂S/∂Ts) (implicit differentiation of S(Ts, x) = reading), and the
// contributions add in quadrature.
#include <cmath>
#include <vector>

#include "model/Progress.h"
#include "model/Responsivity.h"
#include "model/Scene.h"

namespace lumivar {

// What the instrument shows: its apparent temperature (the black body giving the same signal,
// in the detector's basis: emissivity 1, no path correction) or the in-band signal itself.
enum class TReadingKind { Temperature = 0, Radiance = 1 };

struct Reading {
  TReadingKind Kind = TReadingKind::Temperature;
  // Kelvins, or W·m⁻²·sr⁻¹ (photons·s⁻¹·m⁻²·sr⁻¹ for a detector given per photon).
  Real Value = 0;
};

// The measurement: the scene seen (its SourceK is the unknown, not read), the detector and
// the reading it shows. A uniform detector reads the whole spectrum (its Band is not used): its
// apparent temperature is the radiation temperature, or in the photon basis the black body of
// the same photon radiance.
struct ObjectMeasurement {
  Scene Seen;
  ResponsivityModel Responsivity;
  SpectralBand Band;
  TSpectralScale Scale = TSpectralScale::Wavelength;
  TResponsivityBasis Basis = TResponsivityBasis::Energy;
  Reading Shown;
};

enum class TObjectTemperatureStatus {
  Solved,
  NoObjectSignal,  // τ·ε vanishes across the band: the object does not reach the detector
  ReadingTooLow,   // the background's reflection and the path's emission alone give more
  ReadingTooHigh,  // beyond an object at HighestObjectTemperature
};

// Kelvins: the upper end of the solve, as for the in-band radiance temperature.
extern const Real HighestObjectTemperature;

struct ObjectTemperatureResult {
  TObjectTemperatureStatus Status = TObjectTemperatureStatus::Solved;
  Real Kelvin = 0;
  bool Accurate = true;  // the integrals converged and the solve settled
  // The reading's signal, and the signal of the scene with the object at 0 K: every reading
  // must exceed it.
  Real ReadingSignal = 0;
  Real LeastSignal = 0;
};

ObjectTemperatureResult SolveObjectTemperature(const ObjectMeasurement& measurement,
                                               Progress* progress = nullptr);

// The signals every reading of the measurement's scene is weighed against, whatever it reads:
// the scene's with the object at 0 K (the background's reflection and the path's emission), which
// a reading's signal must exceed, and the object's own share at HighestObjectTemperature, which
// the reading's object signal must not. Through the scene's quadrature.
struct ObjectSignalBounds {
  Real Least = 0;
  Real Hottest = 0;
  bool Accurate = true;
};
ObjectSignalBounds SignalBoundsOf(const ObjectMeasurement& measurement);

// The apparent temperature (K) of an in-band signal in the measurement's band and basis: the
// black body giving it; HighestObjectTemperature when even that gives less.
Real ApparentTemperature(const ObjectMeasurement& measurement, Real signal);

// One number for each uncertain input of the measurement, in its own unit: the reading (K or
// its signal unit), the emissivity and the transmittance (a shift of the whole factor when it
// is a curve), the background's and the path's temperatures (K).
struct PerInput {
  Real Reading = 0;
  Real Emissivity = 0;
  Real BackgroundK = 0;
  Real PathTransmittance = 0;
  Real PathK = 0;
};
// Their standard uncertainties.
using InputUncertainties = PerInput;

enum class TUncertainInput {
  Reading,
  Emissivity,
  BackgroundTemperature,
  PathTransmittance,
  PathTemperature,
};

struct BudgetEntry {
  TUncertainInput Input = TUncertainInput::Reading;
  Real Uncertainty = 0;
  Real Sensitivity = 0;   // ∂Ts/∂x, K per the input's unit
  Real Contribution = 0;  // |∂Ts/∂x|·u(x), K
};

struct UncertaintyBudget {
  std::vector<BudgetEntry> Entries;  // the inputs whose uncertainty is above 0, in enum order
  Real Combined = 0;                 // K
  bool Accurate = true;
};

// First-order combination: each input with an uncertainty above 0 enters `budget` with its
// contribution |∂Ts/∂x|·u(x), and the combined uncertainty is their root sum of squares.
// `inputs` holds {input, uncertainty, sensitivity} in the budget's order.
template <class Budget, class Inputs>
void CombineFirstOrder(Budget& budget, const Inputs& inputs) {
  Real variance = 0;
  for (const auto& in : inputs) {
    if (!(in.uncertainty > 0)) continue;
    const Real contribution = std::fabs(in.sensitivity) * in.uncertainty;
    budget.Entries.push_back({in.input, in.uncertainty, in.sensitivity, contribution});
    variance += contribution * contribution;
  }
  budget.Combined = std::sqrt(variance);
}

// Every sensitivity ∂Ts/∂x at the object temperature `objectK`, K per the input's unit,
// whatever the uncertainties.
struct Sensitivities : PerInput {
  bool Accurate = true;
};
Sensitivities ObjectTemperatureSensitivities(const ObjectMeasurement& measurement, Real objectK);

UncertaintyBudget ObjectTemperatureBudget(const ObjectMeasurement& measurement, Real objectK,
                                          const InputUncertainties& uncertainties);

}  // namespace lumivar
