#pragma once
// The calculation state through which the window and the calculations hand values to one
// another.
#include <string>

#include "model/Constants.h"

namespace lumivar {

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
  Real BandFrom = 0;
  Real BandTo = 0;
  Real AutoThreshold = 0;
};

extern TCalcState CalcState;

}  // namespace lumivar
