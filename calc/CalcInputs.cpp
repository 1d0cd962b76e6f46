#include "calc/CalcInputs.h"

namespace lumivar {

ResponsivityModel ResponsivityInputs::Model() const {
  switch (Kind) {
    case TResponsivityKind::Rectangular:
      return RectangularResponsivity{RectMean - RectWidth / 2, RectMean + RectWidth / 2};
    case TResponsivityKind::Gaussian:
      return GaussianResponsivity(GaussMean, GaussFWHM);
    case TResponsivityKind::Uniform:
      break;
  }
  return UniformResponsivity{};
}

Real MixExitance(const SourceInputs& source) {
  const Real emissivity = source.Emissivity;
  return StefanBoltzmann * (emissivity * FourthPower(source.SourceK()) +
                            (1 - emissivity) * FourthPower(source.BackgroundK()));
}

}  // namespace lumivar
