#pragma once
// The validated inputs of a calculation that CalcState does not hold, and the stored results.
#include <array>

#include "model/Constants.h"

namespace lumivar {

constexpr int MaxSpectralPoints = 10001;
constexpr int MaxIrradiancePoints = 10000;

struct TCalcParams {
  Real SourceTempEntered = 0;  // in the selected temperature scale
  Real BackgroundTempEntered = 0;
  std::array<Real, 3> SpectralMin{};  // indexed by TSpectralScale
  std::array<Real, 3> SpectralMax{};
  std::array<Real, 3> SpectralStep{};
  int SpectralPointCount = 0;
  Real SourceRadius = 0;            // mm
  Real DetectorRadius = 0;          // mm
  Real SourceDetectorDistance = 0;  // mm
  Real MaxAxisOffset = 0;           // mm
  int IrradiancePointCount = 0;
  Real AxisOffsetStep = 0;  // mm
};

// Element k (1..count) belongs to point k; element 0 is unused.
struct TResultSet {
  std::array<Real, MaxSpectralPoints + 1> SpectralPoints{};
  std::array<Real, MaxSpectralPoints + 1> SpectralRadianceValues{};
  std::array<Real, MaxSpectralPoints + 1> RadianceTempValues{};
  std::array<Real, MaxSpectralPoints + 1> ResponsivityValues{};
  std::array<Real, MaxIrradiancePoints + 1> AxisOffsets{};
  std::array<Real, MaxIrradiancePoints + 1> IrradianceTotal{};
  std::array<Real, MaxIrradiancePoints + 1> IrradianceFromSource{};
  std::array<Real, MaxIrradiancePoints + 1> IrradianceFromBackground{};
};

extern TCalcParams CalcParams;
extern TResultSet ResultSet;
// σ·(ε·Ts⁴ + (1 − ε)·Tb⁴), computed once per Calculate.
extern Real MixExitance;

}  // namespace lumivar
