// Radiance temperature of the mix over the spectral grid, the radiation temperature and, for a
// band detector, the in-band radiance temperature.
#include <cmath>

#include "calc/Compute.h"
#include "calc/ComputeShared.h"
#include "calc/Format.h"
#include "model/SceneInBand.h"

namespace lumivar {

namespace {

std::string F8(Real value, char separator) { return FormatFixed(value, 8, 3, separator); }

void FillRadianceTemperaturePoints(CalcResult& result, const SpectralInputs& inputs,
                                   const Scene& scene, const ResponsivityModel& responsivity) {
  const TSpectralScale scale = inputs.SpectralScale;
  const TTemperatureScale temperatureScale = inputs.Source.TemperatureScale;
  const auto temperatureAt = [&](Real x) {
    const Real t = SceneRadianceTemperatureAt(scene, scale, x);
    return t == InfiniteValue ? t : KelvinToScale(t, temperatureScale);
  };
  FillSpectralPoints(result, responsivity, temperatureAt, F8);
}

// The temperature of the radiance the detector sees, whichever part of the scene it comes
// from: a source at 0 K still reflects the background. Absolute zero without integrating when
// nothing of the scene is above 0 K.
Real InBandTemperature(const SpectralInputs& inputs, const Scene& scene,
                       const ResponsivityModel& responsivity, SpectralBand band,
                       Progress* progress) {
  const SourceInputs& source = inputs.Source;
  const TResponsivityBasis basis = inputs.Responsivity.Basis;
  if (source.SourceK() == 0 && source.BackgroundK() == 0 &&
      (!source.HasPath() || source.PathK() == 0))
    return KelvinToScale(0, source.TemperatureScale);
  // InfiniteValue, when the in-band radiance lies below the extended range, stays as it is.
  const Real kelvin = SceneInBandRadianceTemperature(scene, responsivity, band,
                                                     inputs.SpectralScale, basis, progress)
                          .Value;
  if (kelvin == InfiniteValue) return InfiniteValue;
  return KelvinToScale(kelvin, source.TemperatureScale);
}

// The responsivity lines, and the in-band radiance temperature for a band detector. The
// rectangular band is integrated exactly as entered; the Gaussian's is placed and limited first.
void AppendResponsivityLines(CalcResult& result, const SpectralInputs& inputs, const Scene& scene,
                             const ResponsivityModel& responsivity, Progress* progress) {
  const std::string unit = result.Texts.SpectralUnit;
  const ResponsivityInputs& entered = inputs.Responsivity;
  std::vector<std::string>& memo = result.Summary;
  Real inBand = 0;
  switch (entered.Kind) {
    case TResponsivityKind::Uniform:
      memo.push_back("Uniform relative spectral responsivity");
      return;
    case TResponsivityKind::Rectangular:
      inBand = InBandTemperature(inputs, scene, responsivity,
                                 std::get<RectangularResponsivity>(responsivity).Band(), progress);
      memo.push_back("Rectangular relative spectral responsivity");
      memo.push_back("Mean = " + G6(entered.RectMean, result.DecimalSeparator) + unit);
      memo.push_back("Width = " + G6(entered.RectWidth, result.DecimalSeparator) + unit);
      break;
    case TResponsivityKind::Gaussian: {
      const Real fwhm = entered.GaussFWHM;
      memo.push_back("Gaussian relative spectral responsivity");
      memo.push_back("Mean = " + FormatGeneral(entered.GaussMean, 15, 0, result.DecimalSeparator) +
                     unit);
      memo.push_back(
          "FWHM = " + G6(fwhm, result.DecimalSeparator) + unit +
          "; Standard Deviation = " + G6(GaussSigmaFromFWHM(fwhm), result.DecimalSeparator) + unit);
      inBand = InBandTemperature(inputs, scene, responsivity, InBandLimits(responsivity), progress);
      break;
    }
    case TResponsivityKind::Tabulated:
      inBand = InBandTemperature(inputs, scene, responsivity, InBandLimits(responsivity), progress);
      AppendCurveFileLines(result, entered, "Relative spectral responsivity");
      break;
  }
  if (entered.Basis == TResponsivityBasis::Photon) memo.push_back(PhotonBasisText);
  // An in-band radiance below the extended range leaves no temperature to show.
  if (inBand != InfiniteValue) result.AddFigure("In-band Radiance Temperature", inBand);
  memo.push_back("In-band Radiance Temperature = " +
                 (inBand == InfiniteValue
                      ? std::string(CannotBeComputed)
                      : F8(inBand, result.DecimalSeparator) + result.Texts.TemperatureUnit +
                            (result.AllComputed ? "" : AccuracyNoteText)));
}

}  // namespace

CalcResult ComputeRadianceTemperature(const RadianceTemperatureInputs& inputs, Progress* progress) {
  CalcResult result = StartSpectralResult(TOutputKind::RadianceTemperature, inputs, 3);
  const ResponsivityModel responsivity = inputs.Responsivity.Model();
  const Scene scene = inputs.Source.Scene(inputs.SpectralScale);
  FillRadianceTemperaturePoints(result, inputs, scene, responsivity);
  FillSceneCurvePoints(result, scene);

  AppendTemperatureLines(result, inputs.Source);
  AppendSceneLines(result, inputs.Source, SpectralReach(inputs, responsivity), EmissivityText);
  const Real radiation = SceneRadiationTemperature(scene, inputs.SpectralScale);
  result.AddFigure("Radiation Temperature",
                   KelvinToScale(radiation, inputs.Source.TemperatureScale));
  result.Summary.push_back(
      "Radiation Temperature = " +
      F8(KelvinToScale(radiation, inputs.Source.TemperatureScale), result.DecimalSeparator) +
      result.Texts.TemperatureUnit);
  result.Summary.push_back("");
  AppendResponsivityLines(result, inputs, scene, responsivity, progress);
  return result;
}

}  // namespace lumivar
