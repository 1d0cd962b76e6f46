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

namespace lumivar {

namespace {

// ln(ε·Lb(x, Ts) + (1 − ε)·Lb(x, Tbg)) from the logarithms of its parts, so that a radiance
// below the normal numbers keeps its digits.
Real LogMixRadiance(TSpectralScale scale, Real x, const SourceInputs& source) {
  Real logs[2];
  int count = 0;
  const Real emissivity = source.Emissivity;
  if (emissivity > 0 && source.SourceK() > 0)
    logs[count++] = std::log(emissivity) + LogSpectralRadiance(scale, x, source.SourceK());
  if (emissivity < 1 && source.BackgroundK() > 0)
    logs[count++] = std::log(1 - emissivity) + LogSpectralRadiance(scale, x, source.BackgroundK());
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
                                const ResponsivityModel& responsivity) {
  const TSpectralScale scale = inputs.SpectralScale;
  const Real emissivity = inputs.Source.Emissivity;
  const Real sourceK = inputs.Source.SourceK();
  const Real backgroundK = inputs.Source.BackgroundK();
  const auto radianceAt = [&](Real x) {
    return emissivity * SpectralRadiance(scale, x, sourceK) +
           (1 - emissivity) * SpectralRadiance(scale, x, backgroundK);
  };
  FillSpectralPoints(result, responsivity, radianceAt, G6);
  KeepDigitsBelowNormal(result, inputs);
}

// The peaks of the source's Planck curve and, with a background above 0 K, of the
// background's share of the mix: (1 − ε) times its Planck maximum, at its own peak position.
void AppendPeakLines(CalcResult& result, const SpectralInputs& inputs) {
  const TSpectralScale scale = inputs.SpectralScale;
  const Real emissivity = inputs.Source.Emissivity;
  const Real sourceK = inputs.Source.SourceK();
  const Real backgroundK = inputs.Source.BackgroundK();
  const std::string radianceUnit = result.Texts.RadianceUnit;
  const std::string spectralUnit = result.Texts.SpectralUnit;
  const bool withBackground = backgroundK > 0;

  const Real peakRadiance = PeakRadiance(scale, sourceK, emissivity);
  const Real peakPosition = PeakPosition(scale, sourceK);
  result.Summary.push_back(std::string("Max. Spectral Radiance") +
                           (withBackground ? " for Source = " : " = ") +
                           G6(peakRadiance, result.DecimalSeparator) + radianceUnit +
                           G6(peakPosition, result.DecimalSeparator) + spectralUnit);
  if (!withBackground) return;
  const Real backgroundPosition = PeakPosition(scale, backgroundK);
  const Real backgroundPeak =
      (1 - emissivity) * SpectralRadiance(scale, backgroundPosition, backgroundK);
  result.Summary.push_back(
      "Max. Spectral Radiance for Background = " + G6(backgroundPeak, result.DecimalSeparator) +
      radianceUnit + G6(backgroundPosition, result.DecimalSeparator) + spectralUnit);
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

// The radiance a band detector collects from the mix, and its share of the mix's exitance.
void AppendInBandRadianceLine(CalcResult& result, const SpectralInputs& inputs,
                              const ResponsivityModel& responsivity, Progress* progress) {
  const SourceInputs& source = inputs.Source;
  if (source.SourceK() == 0 || source.Emissivity == 0) {
    result.Summary.push_back("In-band Radiance = 0 W/(m²·sr); In-band Radiant Exitance = 0 W/m²");
    return;
  }
  const Real inBand = InBandRadiance(source.SourceK(), source.BackgroundK(), source.Emissivity,
                                     responsivity, inputs.SpectralScale, progress)
                          .Value;
  // The source radiates here, so a 0 is an in-band radiance below the extended range.
  result.Summary.push_back(
      "In-band Radiance = " + G6(inBand, result.DecimalSeparator) +
      " W/(m²·sr); In-band Radiant Exitance = " + G6(Pi * inBand, result.DecimalSeparator) +
      " W/m²  (" +
      FormatFixed(HundredPi * inBand / MixExitance(source), 6, 2, result.DecimalSeparator) + " %)" +
      (inBand == 0 ? AccuracyNoteText : ""));
}

}  // namespace

CalcResult ComputeSpectralRadiance(const SpectralRadianceInputs& inputs, Progress* progress) {
  CalcResult result = StartSpectralResult(TOutputKind::SpectralRadiance, inputs, 3);
  const ResponsivityModel responsivity = inputs.Responsivity.Model();
  FillSpectralRadiancePoints(result, inputs, responsivity);

  const Real exitance = MixExitance(inputs.Source);
  AppendTemperatureLines(result, inputs.Source);
  result.Summary.push_back("Source Emissivity = " +
                           FormatFixed(inputs.Source.Emissivity, 7, 5, result.DecimalSeparator));
  AppendPeakLines(result, inputs);
  result.Summary.push_back(
      "Radiance = " + G6(exitance / Pi, result.DecimalSeparator) +
      " W/(m²·sr); Radiant Exitance = " + G6(exitance, result.DecimalSeparator) + " W/m²");
  result.Summary.push_back("");
  AppendResponsivityLines(result, inputs.Responsivity);
  if (inputs.Responsivity.Kind != TResponsivityKind::Uniform)
    AppendInBandRadianceLine(result, inputs, responsivity, progress);
  return result;
}

}  // namespace lumivar
