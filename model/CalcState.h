#pragma once
// The module-level calculation state through which the window, the calculations and the model
// functions hand values to one another.
#include <string>

#include "model/Constants.h"

namespace lumivar {

// Every model function takes at most one real argument and reads the rest from CalcState, so
// that any of them can be stored in a reference and handed to the integrator.
using SpectralFunction = Real (*)(Real x);
using PeakFunction = Real (*)();

struct TCalcState {
  std::string AppTitle = "Lumivar";
  std::string DataDir;
  std::string RadianceUnitText;     // UTF-8, e.g. " W/(m³·sr) at "
  std::string SpectralUnitText;     // " µm", " 1/cm", " THz"
  std::string TemperatureUnitText;  // " K", " °C", " °F"
  Real TSourceK = 0;
  Real TBackgroundK = 0;
  Real Emissivity = 0;
  Real GaussMean = 0;
  Real GaussFWHM = 0;
  Real GaussSigma = 0;
  Real PlanckT = 0;       // temperature at which the Planck and peak functions evaluate, K
  Real TargetInBand = 0;  // W·m⁻²·sr⁻¹
  Real BandFrom = 0;
  Real BandTo = 0;
  Real AutoThreshold = 0;
  SpectralFunction PlanckFunc = nullptr;
  SpectralFunction RespFunc = nullptr;
  PeakFunction PeakPosFunc = nullptr;
  PeakFunction PeakRadFunc = nullptr;
};

extern TCalcState CalcState;

}  // namespace lumivar
