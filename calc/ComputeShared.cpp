/*
 * Sets up the spectral results and their summaries. StartSpectralResult fixes the scales, the
 * texts, the evenly spaced grid and, with views, the empty table and series. FillSceneCurvePoints
 * and the Append functions then add series, figures and lines. Summary is a plain vector of lines,
 * so the order in which callers invoke the Append functions is the order the lines appear. G6 and
 * EmissivityText fix the number formats. AppendUncomputedSweepRow marks a sweep row that has no
 * solution.
 */
#include "calc/ComputeShared.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/Compute.h"
#include "calc/Format.h"

namespace lumivar {

const char* const CannotBeComputed = "Cannot be computed";
const char* const AccuracyNoteText = " (Accuracy is not guaranteed)";
const char* const PhotonBasisText = "Responsivity per photon (photon-counting detector)";

// √(2·ln 2) ≈ 1.17741, so an FWHM of 2 gives 2 / 2 / 1.17741 ≈ 0.84932.
Real GaussSigmaFromFWHM(Real fwhm) { return fwhm / 2 / std::sqrt(2 * std::log(2.0L)); }

std::string G6(Real value, char separator) { return FormatGeneral(value, 6, 2, separator); }

namespace {

// "<title> from file <name>" and "Range = … to …; N points" of a curve file.
void AppendFileLines(CalcResult& result, const ResponsivityFile* file, SpectralBand band,
                     const std::string& title) {
  // The unit follows both ends of the range line.
  const std::string unit = result.Texts.SpectralUnit;
  // A null file gives 0 points and an empty name instead of being dereferenced.
  const std::size_t points = file ? file->Spectral.size() : 0;
  result.Summary.push_back(title + " from file " + (file ? file->Name() : ""));
  result.Summary.push_back("Range = " + G6(band.From, result.DecimalSeparator) + unit + " to " +
                           G6(band.To, result.DecimalSeparator) + unit + "; " +
                           std::to_string(points) + " points");
}

}  // namespace

// The lines of a curve that holds its end values: it says so when `reach` goes beyond them.
void AppendHeldCurveLines(CalcResult& result, const ResponsivityFile& file, SpectralBand reach,
                          const std::string& title) {
  // The band is taken in the result's spectral scale so that it compares with `reach` in the same
  // variable.
  const SpectralBand band = CurveInScale(file, result.SpectralScale).Band();
  AppendFileLines(result, &file, band, title);
  // Either end is enough: a band of 2–12 with a reach of 1–10 still adds the note, while a reach
  // of 3–10 does not.
  if (reach.From < band.From || reach.To > band.To)
    result.Summary.push_back("End values held outside the range");
}

std::string EmissivityText(Real value, char separator) {
  return FormatFixed(value, 7, 5, separator);
}

SpectralBand SpectralReach(const SpectralInputs& inputs, const ResponsivityModel& responsivity) {
  SpectralBand reach{inputs.Min, inputs.Max};
  // A uniform responsivity has no band, so the reach is just the grid's range.
  if (ResponsivityKindOf(responsivity) == TResponsivityKind::Uniform) return reach;
  const SpectralBand band = InBandLimits(responsivity);
  // The union of range and band: a range of 1–5 and a band of 4–8 give 1–8.
  return {std::min(reach.From, band.From), std::max(reach.To, band.To)};
}

void AppendCurveFileLines(CalcResult& result, const ResponsivityInputs& responsivity,
                          const std::string& title) {
  // Uses the band stored with the curve as it is, with no conversion into the result's scale.
  AppendFileLines(result, responsivity.File.get(), responsivity.Curve.Band(), title);
  result.Summary.push_back("Values normalised to a maximum of 1");
}

void AppendSceneLines(CalcResult& result, const SourceInputs& source, SpectralBand reach,
                      std::string (*format)(Real value, char separator)) {
  if (source.EmissivityFile)
    AppendHeldCurveLines(result, *source.EmissivityFile, reach, "Source emissivity");
  else
    result.Summary.push_back("Source Emissivity = " +
                             format(source.Emissivity, result.DecimalSeparator));
  // Without a path, neither its transmittance nor its temperature is listed.
  if (source.HasPath()) {
    if (source.TransmittanceFile)
      AppendHeldCurveLines(result, *source.TransmittanceFile, reach, "Path transmittance");
    else
      result.Summary.push_back("Path Transmittance = " + FormatFixed(source.PathTransmittance, 7, 5,
                                                                     result.DecimalSeparator));
    result.Summary.push_back(
        "Path Temperature = " + FormatFixed(source.PathTemperature, 8, 3, result.DecimalSeparator) +
        result.Texts.TemperatureUnit);
  }
  // The default set goes unnamed, so that its results read as they always have.
  if (source.Constants == TConstants::Si2019)
    result.Summary.push_back("Physical Constants = SI 2019 (exact h, c, k)");
}

Real SpectralStep(const SpectralInputs& inputs) {
  // Count points span Min to Max inclusive, so there are Count − 1 steps: Min 1, Max 5, Count 5
  // gives a step of 1.
  return (inputs.Max - inputs.Min) / (inputs.Count - 1);
}

CalcResult StartSpectralResult(TOutputKind output, const SpectralInputs& inputs, int colCount) {
  CalcResult result;
  result.Output = output;
  result.SpectralScale = inputs.SpectralScale;
  result.TemperatureScale = inputs.Source.TemperatureScale;
  // Only the spectral radiance shows the chosen quantity.
  result.Quantity = output == TOutputKind::SpectralRadiance ? inputs.Quantity : TQuantity::Energy;
  result.Texts =
      ScaleTextsOf(inputs.SpectralScale, inputs.Source.TemperatureScale, result.Quantity);
  result.DecimalSeparator = inputs.DecimalSeparator;
  result.ResponsivityShown = inputs.Responsivity.Kind != TResponsivityKind::Uniform;
  const int n = inputs.Count;
  const Real lowest = inputs.Min;
  const Real step = SpectralStep(inputs);
  result.X.resize(n);
  // k runs from 1, so X[0] is Min and X[n−1] is Min + (n−1)·step, which is Max up to rounding;
  // with the example above the grid is 1, 2, 3, 4, 5.
  for (int k = 1; k <= n; ++k) result.X[k - 1] = (k - 1) * step + lowest;
  result.Value.resize(n);
  result.Responsivity.resize(n);
  result.ColCount = colCount;
  result.Series.resize(SpectralSeriesCount);
  // Without views, the cells stay empty and the series get no room; FillSpectralPoints and
  // FillSceneCurvePoints test Cells.empty() to skip their view work.
  if (!inputs.Views) return result;
  // Row-major, colCount cells per point; the cast widens before the multiply.
  result.Cells.resize(static_cast<std::size_t>(n) * colCount);
  for (SeriesPoints* series : {&result.Series[ValueSeries], &result.Series[ResponsivitySeries]}) {
    series->Xs.reserve(n);
    series->Ys.reserve(n);
  }
  return result;
}

void FillSceneCurvePoints(CalcResult& result, const Scene& scene) {
  // No views means no curve series either.
  if (result.Cells.empty()) return;
  const std::pair<int, const SpectralFactor*> curves[] = {
      {EmissivitySeries, &scene.Emissivity}, {TransmittanceSeries, &scene.PathTransmittance}};
  for (const auto& [index, factor] : curves) {
    // A grey factor is a single value and draws nothing.
    if (factor->IsGrey()) continue;
    SeriesPoints& series = result.Series[index];
    series.Xs.reserve(result.X.size());
    series.Ys.reserve(result.X.size());
    // The factors are sampled at the result's own grid, the same x values the values were computed
    // at.
    for (const Real x : result.X) {
      series.Xs.push_back(static_cast<double>(x));
      series.Ys.push_back(static_cast<double>(factor->At(x)));
    }
  }
}

void AppendTemperatureLines(CalcResult& result, const SourceInputs& source) {
  const std::string unit = result.Texts.TemperatureUnit;
  // The figure keeps the raw number, while the summary line keeps the text fixed at 8 wide with 3
  // decimals.
  result.AddFigure("Source Temperature", source.SourceTemperature);
  result.AddFigure("Background Temperature", source.BackgroundTemperature);
  result.Summary.push_back("Source Temperature = " +
                           FormatFixed(source.SourceTemperature, 8, 3, result.DecimalSeparator) +
                           unit);
  result.Summary.push_back(
      "Background Temperature = " +
      FormatFixed(source.BackgroundTemperature, 8, 3, result.DecimalSeparator) + unit);
}

void AppendResponsivityModelLines(CalcResult& result, const ResponsivityInputs& entered) {
  const std::string unit = result.Texts.SpectralUnit;
  const char separator = result.DecimalSeparator;
  std::vector<std::string>& memo = result.Summary;
  // The Tabulated case gets its lines from AppendCurveFileLines, which adds the normalisation line
  // after the file lines.
  switch (entered.Kind) {
    case TResponsivityKind::Rectangular:
      memo.push_back("Rectangular relative spectral responsivity");
      memo.push_back("Mean = " + G6(entered.RectMean, separator) + unit);
      memo.push_back("Width = " + G6(entered.RectWidth, separator) + unit);
      break;
    case TResponsivityKind::Gaussian:
      memo.push_back("Gaussian relative spectral responsivity");
      memo.push_back("Mean = " + G6(entered.GaussMean, separator) + unit);
      memo.push_back("FWHM = " + G6(entered.GaussFWHM, separator) + unit);
      break;
    case TResponsivityKind::Tabulated:
      AppendCurveFileLines(result, entered, "Relative spectral responsivity");
      break;
    case TResponsivityKind::Uniform:
      memo.push_back("Uniform relative spectral responsivity");
      break;
  }
  // The photon basis line follows any model.
  if (entered.Basis == TResponsivityBasis::Photon) memo.push_back(PhotonBasisText);
  // The blank line separates the detector's lines from those appended after them.
  memo.push_back("");
}

void AppendUncomputedSweepRow(CalcResult& result) {
  // InfiniteValue is the same marker FillSpectralPoints tests for a value that cannot be computed.
  result.Value.push_back(InfiniteValue);
  result.Uncertainty.push_back(InfiniteValue);
  // One text per value pushed above.
  result.Cells.push_back(CannotBeComputed);
  result.Cells.push_back(CannotBeComputed);
  // Once false it stays false here; nothing in this file sets it back.
  result.AllComputed = false;
}

}  // namespace lumivar
