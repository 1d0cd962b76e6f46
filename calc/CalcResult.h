#pragma once
// What a calculation gives: every number, the table and chart it fills, the summary, and the
// scales and texts it was computed with. The window shows it and keeps it; the export file is
// written from it.
#include <string>
#include <vector>

#include "calc/FormatDigits.h"
#include "calc/ScaleTexts.h"
#include "model/Constants.h"
#include "model/Scene.h"

namespace lumivar {

struct SeriesPoints {
  std::vector<double> Xs;
  std::vector<double> Ys;
};

// The series of a spectral result's chart, by index: the result, the responsivity, and the
// scene's curves drawn beside them on the responsivity's axis.
enum TSpectralSeries { ValueSeries, ResponsivitySeries, EmissivitySeries, TransmittanceSeries };
constexpr int SpectralSeriesCount = 4;

struct CalcResult {
  TOutputKind Output = TOutputKind::SpectralRadiance;
  TSpectralScale SpectralScale = TSpectralScale::Wavelength;
  TTemperatureScale TemperatureScale = TTemperatureScale::Kelvin;
  TQuantity Quantity = TQuantity::Energy;  // of the spectral radiance
  ScaleTexts Texts;
  // The decimal separator of every text of the result, and of the numbers of its export file.
  char DecimalSeparator = '.';

  // One element per point. Spectral outputs: X the spectral points, Value the spectral
  // radiance or the radiance temperature in the temperature scale (InfiniteValue where it
  // cannot be computed), Responsivity. Irradiance: X the offsets from the axis, Value the
  // total, FromSource and FromBackground its two parts (W/m²).
  std::vector<Real> X;
  std::vector<Real> Value;
  std::vector<Real> Responsivity;
  std::vector<Real> FromSource;
  std::vector<Real> FromBackground;
  // Object temperature: X the assumed grey emissivities, Value the object temperature and
  // Uncertainty its standard uncertainty, both in the temperature scale.
  std::vector<Real> Uncertainty;
  // The points whose Value lies below the extended range's normal numbers, where it keeps only
  // a few significant bits: its decimal form, from which the table and the file take their
  // digits. In increasing order of the points.
  struct BelowNormalValue {
    int Point = 0;
    TDecimalScaled Value;
  };
  std::vector<BelowNormalValue> BelowNormalValues;

  // The table below its header row: Count() rows of ColCount cells, row after row.
  int ColCount = 0;
  std::vector<std::string> Cells;

  // Object temperature: the uncertainty budget as the window's table shows it, BudgetColCount
  // cells a row (input, value, standard uncertainty, sensitivity, contribution), one row per
  // input with an uncertainty and a last row with the combined standard uncertainty. The file
  // holds the budget in its summary and the emissivity table above.
  static constexpr int BudgetColCount = 5;
  std::vector<std::string> BudgetCells;

  // The chart's series in their order: spectral radiance or radiance temperature, the
  // responsivity, and the source's emissivity and the path's transmittance where they are
  // curves (empty for a value); or the total, the source's and the background's irradiance; or
  // the object temperature, its lower and upper edge (T − u, T + u) and the chosen emissivity.
  std::vector<SeriesPoints> Series;
  bool ResponsivityShown = false;  // the responsivity series and the legend
  bool BackgroundShown = false;    // the background's irradiance series

  std::vector<std::string> Summary;
  // The summary's numbers in full precision, by the name the summary gives each ("Radiance",
  // "Max. Spectral Radiance at" for its position, "In-band Radiant Exitance %" for its share),
  // in the summary's units.
  struct Figure {
    std::string Name;
    Real Value = 0;
  };
  std::vector<Figure> Figures;
  void AddFigure(std::string name, Real value) { Figures.push_back({std::move(name), value}); }
  bool AllComputed = true;  // every radiance temperature had a finite value

  int Count() const { return static_cast<int>(X.size()); }
  const std::string& Cell(int col, int row) const { return Cells[row * ColCount + col]; }
};

}  // namespace lumivar
