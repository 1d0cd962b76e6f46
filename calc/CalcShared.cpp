#include "calc/CalcShared.h"

#include <charconv>
#include <cmath>

#include "calc/CalcTypes.h"
#include "calc/Format.h"
#include "model/CalcState.h"
#include "model/Planck.h"

namespace lumivar {

const char* const CannotBeComputed = "Cannot be computed";
const char* const AccuracyNoteText = " (Accuracy is not guaranteed)";

Real GaussSigmaFromFWHM(Real fwhm) { return fwhm / 2 / std::sqrt(2 * std::log(2.0L)); }

void SelectSpectralFunctions(TSpectralScale scale, bool withPeakRadiance) {
  struct Functions {
    SpectralFunction planck;
    PeakFunction position;
    PeakFunction radiance;
  };
  static constexpr Functions byScale[3] = {
      {SpectralRadianceWL, PeakPositionWL, PeakRadianceWL},
      {SpectralRadianceWN, PeakPositionWN, PeakRadianceWN},
      {SpectralRadianceFR, PeakPositionFR, PeakRadianceFR},
  };
  const Functions& chosen = byScale[static_cast<int>(scale)];
  CalcState.PlanckFunc = chosen.planck;
  CalcState.PeakPosFunc = chosen.position;
  if (withPeakRadiance) CalcState.PeakRadFunc = chosen.radiance;
}

int BuildSpectralGrid(const TMainForm& f, TStringGrid& grid) {
  static constexpr SpectralFunction responsivity[3] = {ResponsivityUniform, ResponsivityRect,
                                                       ResponsivityGauss};
  CalcState.RespFunc = responsivity[static_cast<int>(f.ResponsivityKind())];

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
