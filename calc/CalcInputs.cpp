#include "calc/CalcInputs.h"

namespace lumivar {

ResponsivityModel ResponsivityInputs::Model() const {
  switch (Kind) {
    case TResponsivityKind::Rectangular:
      return RectangularResponsivity{RectMean - RectWidth / 2, RectMean + RectWidth / 2};
    case TResponsivityKind::Gaussian:
      return GaussianResponsivity(GaussMean, GaussFWHM);
    case TResponsivityKind::Tabulated:
      return Curve;
    case TResponsivityKind::Uniform:
      break;
  }
  return UniformResponsivity{};
}

void ResponsivityInputs::UseFile(std::shared_ptr<const ResponsivityFile> file,
                                 TSpectralScale scale) {
  Kind = TResponsivityKind::Tabulated;
  Curve = CurveInScale(*file, scale);
  File = std::move(file);
}

Real MixExitance(const SourceInputs& source) {
  const Real emissivity = source.Emissivity;
  return StefanBoltzmann * (emissivity * FourthPower(source.SourceK()) +
                            (1 - emissivity) * FourthPower(source.BackgroundK()));
}

}  // namespace lumivar
