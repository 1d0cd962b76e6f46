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

namespace {

// The grey value, or the file's curve seen in the variable of `scale`.
SpectralFactor FactorOf(Real grey, const std::shared_ptr<const ResponsivityFile>& file,
                        TSpectralScale scale) {
  if (!file) return {grey, nullptr};
  return {0, CurveInScale(*file, scale).Curve};
}

}  // namespace

Scene SourceInputs::Scene(TSpectralScale scale) const {
  lumivar::Scene scene;
  scene.SourceK = SourceK();
  scene.BackgroundK = BackgroundK();
  scene.Emissivity = FactorOf(Emissivity, EmissivityFile, scale);
  scene.PathTransmittance = FactorOf(PathTransmittance, TransmittanceFile, scale);
  scene.PathK = PathK();
  scene.Constants = Constants;
  return scene;
}

Real MixExitance(const SourceInputs& source) {
  // Over the whole spectrum the variable makes no difference.
  return SceneExitance(source.Scene(TSpectralScale::Wavelength), TSpectralScale::Wavelength);
}

}  // namespace lumivar
