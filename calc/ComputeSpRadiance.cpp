// Spectral radiance of the grey source with the reflected background over the spectral grid,
// its table, chart and summary.
#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/Compute.h"
#include "calc/ComputeShared.h"
#include "calc/Format.h"
#include "model/InBand.h"
#include "model/Planck.h"
#include "model/SceneInBand.h"

namespace lumivar {

namespace {

// ln(ε·Lb(x, Ts) + (1 − ε)·Lb(x, Tbg)) from the logarithms of its parts, so that a radiance
// below the normal numbers keeps its digits.
Real LogMixRadiance(TSpectralScale scale, Real x, const SourceInputs& source) {
  Real logs[2];
  int count = 0;
  const Real emissivity = source.Emissivity;
  const RadiationConstants& constants = ConstantsOf(source.Constants);
  if (emissivity > 0 && source.SourceK() > 0)
    logs[count++] =
        std::log(emissivity) + LogSpectralRadiance(scale, x, source.SourceK(), constants);
  if (emissivity < 1 && source.BackgroundK() > 0)
    logs[count++] =
        std::log(1 - emissivity) + LogSpectralRadiance(scale, x, source.BackgroundK(), constants);
  if (count == 1) return logs[0];
  const Real larger = std::max(logs[0], logs[1]);
  return larger + std::log1p(std::exp(std::min(logs[0], logs[1]) - larger));
}

// A radiance below the normal numbers (but not 0) gets its digits from its decimal form, in the
// table now and in the file later.
void KeepDigitsBelowNormal(CalcResult& result, const SpectralInputs& inputs) {
  for (int k = 0; k < result.Count(); ++k) {
    const Real value = result.Value[k];
    if (value == 0 || !(value < std::numeric_limits<Real>::min())) continue;
    const TDecimalScaled exact =
        DecimalScaledFromLog(LogMixRadiance(inputs.SpectralScale, result.X[k], inputs.Source));
    result.BelowNormalValues.push_back({k, exact});
    if (!result.Cells.empty())
      result.Cells[static_cast<std::size_t>(k) * 3 + 1] =
          FormatGeneral(exact, 6, 2, result.DecimalSeparator);
  }
}

void FillSpectralRadiancePoints(CalcResult& result, const SpectralInputs& inputs,
                                const Scene& scene, const ResponsivityModel& responsivity) {
  const TSpectralScale scale = inputs.SpectralScale;
  const TQuantity quantity = inputs.Quantity;
  const auto radianceAt = [&](Real x) { return SceneSpectralQuantity(scene, scale, quantity, x); };
  FillSpectralPoints(result, responsivity, radianceAt, G6);
  KeepDigitsBelowNormal(result, inputs);
}

// The peak of a black body at t in the chosen quantity, times the share `factor(x)` of it that
// reaches the detector there.
struct SpectralPeak {
  Real Position = 0;
  Real Height = 0;
};
template <class Share>
SpectralPeak PeakOf(TSpectralScale scale, TQuantity quantity, Real t, Share share,
                    const RadiationConstants& constants) {
  if (quantity == TQuantity::Photon) {
    const Real position = PhotonPeakPosition(scale, t, constants);
    return {position, PhotonPeakRadiance(scale, t, share(position), constants)};
  }
  const Real position = PeakPosition(scale, t, constants);
  return {position, share(position) * SpectralRadiance(scale, position, t, constants)};
}

// The peaks of the source's Planck curve and, with a background above 0 K, of the
// background's share of the mix: (1 − ε) times its Planck maximum, at its own peak position;
// each as much of it as the path lets through, and the path's own emission.
void AppendPeakLines(CalcResult& result, const SpectralInputs& inputs, const Scene& scene) {
  const TSpectralScale scale = inputs.SpectralScale;
  const TQuantity quantity = inputs.Quantity;
  const bool path = inputs.Source.HasPath();
  const std::string radianceUnit = result.Texts.RadianceUnit;
  const std::string spectralUnit = result.Texts.SpectralUnit;
  const std::string title =
      quantity == TQuantity::Photon ? "Max. Spectral Photon Radiance" : "Max. Spectral Radiance";
  const bool withBackground = scene.BackgroundK > 0;
  const bool withPath = path && scene.PathK > 0;
  const auto transmitted = [&](Real x) { return path ? scene.PathTransmittance.At(x) : 1; };
  const auto line = [&](const std::string& lead, SpectralPeak peak) {
    const std::string name = title + lead.substr(0, lead.size() - 3);
    result.AddFigure(name, peak.Height);
    result.AddFigure(name + " at", peak.Position);
    result.Summary.push_back(title + lead + G6(peak.Height, result.DecimalSeparator) +
                             radianceUnit + G6(peak.Position, result.DecimalSeparator) +
                             spectralUnit);
  };

  const auto sourceShare = [&](Real x) {
    const Real emitted = scene.Emissivity.At(x);
    return path ? transmitted(x) * emitted : emitted;
  };
  line(withBackground || withPath ? " for Source = " : " = ",
       PeakOf(scale, quantity, scene.SourceK, sourceShare, scene.Physics()));
  if (withBackground) {
    const auto backgroundShare = [&](Real x) {
      const Real reflected = 1 - scene.Emissivity.At(x);
      return path ? transmitted(x) * reflected : reflected;
    };
    line(" for Background = ",
         PeakOf(scale, quantity, scene.BackgroundK, backgroundShare, scene.Physics()));
  }
  if (withPath)
    line(" for Path = ", PeakOf(
                             scale, quantity, scene.PathK,
                             [&](Real x) { return 1 - transmitted(x); }, scene.Physics()));
}

void AppendResponsivityLines(CalcResult& result, const ResponsivityInputs& responsivity) {
  const std::string unit = result.Texts.SpectralUnit;
  std::vector<std::string>& memo = result.Summary;
  switch (responsivity.Kind) {
    case TResponsivityKind::Uniform:
      break;
    case TResponsivityKind::Rectangular:
      memo.push_back("Rectangular spectral responsivity");
      memo.push_back("Mean = " + G6(responsivity.RectMean, result.DecimalSeparator) + unit);
      memo.push_back("Width = " + G6(responsivity.RectWidth, result.DecimalSeparator) + unit);
      break;
    case TResponsivityKind::Gaussian: {
      const Real fwhm = responsivity.GaussFWHM;
      memo.push_back("Gaussian spectral responsivity");
      memo.push_back(
          "Mean = " + FormatGeneral(responsivity.GaussMean, 15, 0, result.DecimalSeparator) + unit);
      memo.push_back(
          "FWHM = " + FormatGeneral(fwhm, 15, 0, result.DecimalSeparator) + unit +
          "; Standard Deviation = " + G6(GaussSigmaFromFWHM(fwhm), result.DecimalSeparator) + unit);
      break;
    }
    case TResponsivityKind::Tabulated:
      AppendCurveFileLines(result, responsivity, "Spectral responsivity");
      break;
  }
}

// "  (share %)": the in-band part of the whole; nothing where the whole leaves no share (a
// scene whose every radiance lies below the extended range).
std::string PercentText(Real percent, char separator) {
  if (!std::isfinite(percent)) return "";
  return "  (" + FormatFixed(percent, 6, 2, separator) + " %)";
}

// The radiance a band detector collects from the scene, and its share of the scene's
// exitance; in photons for the photon quantity.
void AppendInBandRadianceLine(CalcResult& result, const SpectralInputs& inputs, const Scene& scene,
                              const ResponsivityModel& responsivity, Progress* progress) {
  const bool photon = inputs.Quantity == TQuantity::Photon;
  // Only a scene that sends nothing gives 0 without integrating: a source at 0 K, or of
  // emissivity 0, still reflects a warm background to the detector.
  if (!scene.Radiates()) {
    result.Summary.push_back(
        photon ? "In-band Photon Radiance = 0 photons/(s·m²·sr); In-band Photon Exitance = 0 "
                 "photons/(s·m²)"
               : "In-band Radiance = 0 W/(m²·sr); In-band Radiant Exitance = 0 W/m²");
    return;
  }
  const Real inBand = SceneInBandRadiance(scene, responsivity, InBandLimits(responsivity),
                                          inputs.SpectralScale, inputs.Quantity, progress)
                          .Value;
  const char separator = result.DecimalSeparator;
  // The scene radiates here, so a 0 is an in-band radiance below the extended range.
  const char* note = inBand == 0 ? AccuracyNoteText : "";
  if (photon) {
    const Real share = 100 * inBand / ScenePhotonRadiance(scene, inputs.SpectralScale);
    result.AddFigure("In-band Photon Radiance", inBand);
    result.AddFigure("In-band Photon Exitance", Pi * inBand);
    if (std::isfinite(share)) result.AddFigure("In-band Photon Exitance %", share);
    result.Summary.push_back(
        "In-band Photon Radiance = " + G6(inBand, separator) +
        " photons/(s·m²·sr); In-band Photon Exitance = " + G6(Pi * inBand, separator) +
        " photons/(s·m²)" + PercentText(share, separator) + note);
    return;
  }
  const Real share = HundredPi * inBand / SceneExitance(scene, inputs.SpectralScale);
  result.AddFigure("In-band Radiance", inBand);
  result.AddFigure("In-band Radiant Exitance", Pi * inBand);
  if (std::isfinite(share)) result.AddFigure("In-band Radiant Exitance %", share);
  result.Summary.push_back("In-band Radiance = " + G6(inBand, separator) +
                           " W/(m²·sr); In-band Radiant Exitance = " + G6(Pi * inBand, separator) +
                           " W/m²" + PercentText(share, separator) + note);
}

// The scene's radiance over the whole spectrum, or its photon radiance.
void AppendRadianceLine(CalcResult& result, const SpectralInputs& inputs, const Scene& scene) {
  const char separator = result.DecimalSeparator;
  if (inputs.Quantity == TQuantity::Photon) {
    const Real photons = ScenePhotonRadiance(scene, inputs.SpectralScale);
    result.AddFigure("Photon Radiance", photons);
    result.AddFigure("Photon Exitance", Pi * photons);
    result.Summary.push_back(
        "Photon Radiance = " + G6(photons, separator) +
        " photons/(s·m²·sr); Photon Exitance = " + G6(Pi * photons, separator) + " photons/(s·m²)");
    return;
  }
  const Real exitance = SceneExitance(scene, inputs.SpectralScale);
  result.AddFigure("Radiance", exitance / Pi);
  result.AddFigure("Radiant Exitance", exitance);
  result.Summary.push_back("Radiance = " + G6(exitance / Pi, separator) +
                           " W/(m²·sr); Radiant Exitance = " + G6(exitance, separator) + " W/m²");
}

}  // namespace

CalcResult ComputeSpectralRadiance(const SpectralRadianceInputs& inputs, Progress* progress) {
  CalcResult result = StartSpectralResult(TOutputKind::SpectralRadiance, inputs, 3);
  const ResponsivityModel responsivity = inputs.Responsivity.Model();
  const Scene scene = inputs.Source.Scene(inputs.SpectralScale);
  FillSpectralRadiancePoints(result, inputs, scene, responsivity);
  FillSceneCurvePoints(result, scene);

  AppendTemperatureLines(result, inputs.Source);
  AppendSceneLines(result, inputs.Source, SpectralReach(inputs, responsivity), EmissivityText);
  AppendPeakLines(result, inputs, scene);
  AppendRadianceLine(result, inputs, scene);
  result.Summary.push_back("");
  AppendResponsivityLines(result, inputs.Responsivity);
  if (inputs.Responsivity.Kind != TResponsivityKind::Uniform)
    AppendInBandRadianceLine(result, inputs, scene, responsivity, progress);
  return result;
}

}  // namespace lumivar
