#include "calc/CalcInputs.h"

namespace lumivar {

TResponsivity TResponsivityInputs::Model() const {
  switch (Kind) {
    case TResponsivityKind::Rectangular:
      return TRectangularResponsivity{RectMean - RectWidth / 2, RectMean + RectWidth / 2};
    case TResponsivityKind::Gaussian:
      return TGaussianResponsivity(GaussMean, GaussFWHM);
    case TResponsivityKind::Tabulated:
      return Curve;
    case TResponsivityKind::Uniform:
      break;
  }
  return TUniformResponsivity{};
}

void TResponsivityInputs::UseFile(std::shared_ptr<const TResponsivityFile> file,
                                  TSpectralScale scale) {
  Kind = TResponsivityKind::Tabulated;
  Curve = CurveInScale(*file, scale);
  File = std::move(file);
}

Real MixExitance(const TSourceInputs& source) {
  const Real emissivity = source.Emissivity;
  return StefanBoltzmann * (emissivity * FourthPower(source.SourceK()) +
                            (1 - emissivity) * FourthPower(source.BackgroundK()));
}

}  // namespace lumivar
