#include "model/Constants.h"

namespace lumivar {

const RadiationConstants& ConstantsOf(TConstants choice) {
  return choice == TConstants::Si2019 ? Si2019 : Codata2006;
}

TConstants ChoiceOf(const RadiationConstants& constants) {
  return constants.PlanckH == Si2019.PlanckH ? TConstants::Si2019 : TConstants::Codata2006;
}

Real KelvinToScale(Real kelvin, TTemperatureScale scale) {
  switch (scale) {
    case TTemperatureScale::Celsius:
      return kelvin - 273.15L;
    case TTemperatureScale::Fahrenheit:
      return kelvin * 1.8L - 459.67L;
    case TTemperatureScale::Kelvin:
      break;
  }
  return kelvin;
}

Real ScaleToKelvin(Real value, TTemperatureScale scale) {
  switch (scale) {
    case TTemperatureScale::Celsius:
      return value + 273.15L;
    case TTemperatureScale::Fahrenheit:
      return (value + 459.67L) * 5 / 9;
    case TTemperatureScale::Kelvin:
      break;
  }
  return value;
}

}  // namespace lumivar
