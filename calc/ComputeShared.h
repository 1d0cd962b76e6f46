#pragma once
// Internal to the calculations: what the spectral radiance and the radiance temperature share.
#include <string>

#include "calc/CalcInputs.h"
#include "calc/CalcResult.h"
#include "model/Responsivity.h"

namespace lumivar {

// The Gaussian's standard deviation as the summary shows it: FWHM / 2 / √(2·ln 2).
Real GaussSigmaFromFWHM(Real fwhm);

// A result for `output` with the scales, the texts and the spectral grid of `inputs`, room
// for every point, and an empty table of `colCount` columns and empty series.
CalcResult StartSpectralResult(TOutputKind output, const SpectralInputs& inputs, int colCount);

// "Source Temperature = …" and "Background Temperature = …", as entered, with the unit.
void AppendTemperatureLines(CalcResult& result, const SourceInputs& source);

// The line that says the responsivity is given per photon.
extern const char* const PhotonBasisText;

// The texts of a value that cannot be computed, and of a result that may have lost digits.
extern const char* const CannotBeComputed;
extern const char* const AccuracyNoteText;

// FormatGeneral(value, 6, 2): most numbers of the tables and summaries.
std::string G6(Real value, char separator);

// Fills the table row, the value and both series of every point of the spectral grid (only the
// values for a result without views, whose table has no cells).
// `valueAt(x)` gives the point's value (InfiniteValue where it cannot be computed: the row says
// so and neither series gets a point, so the chart shows a gap) and `valueText(value, separator)`
// its table text.
template <class ValueAt, class ValueText>
void FillSpectralPoints(CalcResult& result, const ResponsivityModel& responsivity, ValueAt valueAt,
                        ValueText valueText) {
  SeriesPoints& valueSeries = result.Series[ValueSeries];
  SeriesPoints& responsivitySeries = result.Series[ResponsivitySeries];
  const bool views = !result.Cells.empty();
  for (int k = 0; k < result.Count(); ++k) {
    const Real x = result.X[k];
    const Real r = ResponsivityAt(responsivity, x);
    const Real value = valueAt(x);
    result.Responsivity[k] = r;
    result.Value[k] = value;
    if (!views) {
      result.AllComputed = result.AllComputed && value != InfiniteValue;
      continue;
    }
    std::string* row = &result.Cells[static_cast<std::size_t>(k) * 3];
    row[0] = G6(x, result.DecimalSeparator);
    row[2] = G6(r, result.DecimalSeparator);
    if (value == InfiniteValue) {
      row[1] = CannotBeComputed;
      result.AllComputed = false;
      continue;
    }
    row[1] = valueText(value, result.DecimalSeparator);
    const double xd = static_cast<double>(x);
    valueSeries.Xs.push_back(xd);
    valueSeries.Ys.push_back(static_cast<double>(value));
    responsivitySeries.Xs.push_back(xd);
    responsivitySeries.Ys.push_back(static_cast<double>(r));
  }
}

// The emissivity's and the path transmittance's series at every spectral point, for the factors
// that are curves (a value draws nothing): the values the calculation used there, so the chart
// shows them exactly even where a curve read in another variable bends between its samples.
void FillSceneCurvePoints(CalcResult& result, const Scene& scene);

// The lines that name a measured curve where the other models list their parameters: the
// file, its range in the calculation's variable and its point count, and the normalisation.
// `title` opens them ("Spectral responsivity" or "Relative spectral responsivity").
void AppendCurveFileLines(CalcResult& result, const ResponsivityInputs& responsivity,
                          const std::string& title);

// The lines of a curve that holds its end values (an emissivity, a transmittance): the file, its
// range and point count, and that its end values hold where `reach` goes beyond them.
void AppendHeldCurveLines(CalcResult& result, const ResponsivityFile& file, SpectralBand reach,
                          const std::string& title);

// The spectral outputs' emissivity as their summaries write it: FormatFixed(value, 7, 5).
std::string EmissivityText(Real value, char separator);
// The span a spectral result covers: its range and, for a band detector, the band.
SpectralBand SpectralReach(const SpectralInputs& inputs, const ResponsivityModel& responsivity);

// The source's emissivity: "Source Emissivity = …" written by `format`, or the lines naming
// its curve file, with the path's lines after it. `reach` is the span the result covers (the
// range shown, the band), beyond which a curve holds its end values.
void AppendSceneLines(CalcResult& result, const SourceInputs& source, SpectralBand reach,
                      std::string (*format)(Real value, char separator));

// The responsivity model's name and parameters (or its curve file), the photon basis, and a
// blank line: the detector as the object temperature and the sensor signal list it.
void AppendResponsivityModelLines(CalcResult& result, const ResponsivityInputs& entered);

// A sweep row whose temperature has no solution: both values marked, both cells "Cannot be
// computed", and the result no longer wholly computed.
void AppendUncomputedSweepRow(CalcResult& result);

}  // namespace lumivar
