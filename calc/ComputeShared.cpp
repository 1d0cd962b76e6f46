#include "calc/ComputeShared.h"

#include <cmath>

#include "calc/Compute.h"
#include "calc/Format.h"

namespace lumivar {

const char* const CannotBeComputed = "Cannot be computed";
const char* const AccuracyNoteText = " (Accuracy is not guaranteed)";

Real GaussSigmaFromFWHM(Real fwhm) { return fwhm / 2 / std::sqrt(2 * std::log(2.0L)); }

std::string G6(Real value, char separator) { return FormatGeneral(value, 6, 2, separator); }

void AppendCurveFileLines(CalcResult& result, const ResponsivityInputs& responsivity,
                          const std::string& title) {
  std::vector<std::string>& memo = result.Summary;
  const std::string unit = result.Texts.SpectralUnit;
  const SpectralBand band = responsivity.Curve.Band();
  const std::size_t points = responsivity.File ? responsivity.File->Spectral.size() : 0;
  memo.push_back(title + " from file " + (responsivity.File ? responsivity.File->Name() : ""));
  memo.push_back("Range = " + G6(band.From, result.DecimalSeparator) + unit + " to " +
                 G6(band.To, result.DecimalSeparator) + unit + "; " + std::to_string(points) +
                 " points");
  memo.push_back("Values normalised to a maximum of 1");
}

Real SpectralStep(const SpectralInputs& inputs) {
  return (inputs.Max - inputs.Min) / (inputs.Count - 1);
}

CalcResult StartSpectralResult(TOutputKind output, const SpectralInputs& inputs, int colCount) {
  CalcResult result;
  result.Output = output;
  result.SpectralScale = inputs.SpectralScale;
  result.TemperatureScale = inputs.Source.TemperatureScale;
  result.Texts = ScaleTextsOf(inputs.SpectralScale, inputs.Source.TemperatureScale);
  result.DecimalSeparator = inputs.DecimalSeparator;
  result.ResponsivityShown = inputs.Responsivity.Kind != TResponsivityKind::Uniform;
  const int n = inputs.Count;
  const Real lowest = inputs.Min;
  const Real step = SpectralStep(inputs);
  result.X.resize(n);
  for (int k = 1; k <= n; ++k) result.X[k - 1] = (k - 1) * step + lowest;
  result.Value.resize(n);
  result.Responsivity.resize(n);
  result.ColCount = colCount;
  result.Series.resize(2);
  if (!inputs.Views) return result;
  result.Cells.resize(static_cast<std::size_t>(n) * colCount);
  for (SeriesPoints& series : result.Series) {
    series.Xs.reserve(n);
    series.Ys.reserve(n);
  }
  return result;
}

void AppendTemperatureLines(CalcResult& result, const SourceInputs& source) {
  const std::string unit = result.Texts.TemperatureUnit;
  result.Summary.push_back("Source Temperature = " +
                           FormatFixed(source.SourceTemperature, 8, 3, result.DecimalSeparator) +
                           unit);
  result.Summary.push_back(
      "Background Temperature = " +
      FormatFixed(source.BackgroundTemperature, 8, 3, result.DecimalSeparator) + unit);
}

}  // namespace lumivar
