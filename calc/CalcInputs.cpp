#include "calc/CalcInputs.h"

namespace lumivar {

TResponsivity TResponsivityInputs::Model() const {
  switch (Kind) {
    case TResponsivityKind::Rectangular:
      return TRectangularResponsivity{RectMean - RectWidth / 2, RectMean + RectWidth / 2};
    case TResponsivityKind::Gaussian:
      return TGaussianResponsivity(GaussMean, GaussFWHM);
    case TResponsivityKind::Uniform:
      break;
  }
  return TUniformResponsivity{};
}

Real MixExitance(const TSourceInputs& source) {
  const Real emissivity = source.Emissivity;
  return StefanBoltzmann * (emissivity * FourthPower(source.SourceK()) +
                            (1 - emissivity) * FourthPower(source.BackgroundK()));
}

}  // namespace lumivar
