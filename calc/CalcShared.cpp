#include "calc/CalcShared.h"

#include <charconv>
#include <cmath>

#include "calc/CalcState.h"
#include "calc/CalcTypes.h"
#include "calc/Format.h"

namespace lumivar {

Real GaussSigmaFromFWHM(Real fwhm) { return fwhm / 2 / std::sqrt(2 * std::log(2.0L)); }

TResponsivity SelectedResponsivity(TResponsivityKind kind) {
  switch (kind) {
    case TResponsivityKind::Rectangular:
      return TRectangularResponsivity{CalcState.BandFrom, CalcState.BandTo};
    case TResponsivityKind::Gaussian:
      return TGaussianResponsivity(CalcState.GaussMean, CalcState.GaussFWHM);
    case TResponsivityKind::Uniform:
      break;
  }
  return TUniformResponsivity{};
}

int BuildSpectralGrid(const TMainForm& f, TStringGrid& grid) {
  const int s = static_cast<int>(f.SpectralScale());
  const int n = CalcParams.SpectralPointCount;
  const Real lowest = CalcParams.SpectralMin[s];
  const Real step = (CalcParams.SpectralMax[s] - lowest) / (n - 1);
  CalcParams.SpectralStep[s] = step;
  for (int k = 1; k <= n; ++k) ResultSet.SpectralPoints[k] = (k - 1) * step + lowest;
  grid.SetRowCount(n + 1);
  return n;
}

void AppendTemperatureLines(TMemo& memo) {
  const std::string& unit = CalcState.TemperatureUnitText;
  memo.Add("Source Temperature = " + FormatFixed(CalcParams.SourceTempEntered, 8, 3) + unit);
  memo.Add("Background Temperature = " + FormatFixed(CalcParams.BackgroundTempEntered, 8, 3) +
           unit);
}

Real ParseProgramNumber(const std::string& text) {
  Real value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

}  // namespace lumivar
