// Radiance temperature of the mix over the spectral grid, the radiation temperature and, for a
// band detector, the in-band radiance temperature.
#include <cmath>

#include "calc/CalcShared.h"
#include "calc/Calculate.h"
#include "calc/Format.h"
#include "model/CalcState.h"
#include "model/InBand.h"
#include "model/RadianceTemperature.h"

namespace lumivar {

namespace {

std::string G6(Real value) { return FormatGeneral(value, 6, 2); }
std::string F8(Real value) { return FormatFixed(value, 8, 3); }

// Returns whether every point could be computed.
bool FillRadianceTemperaturePoints(TMainForm& f, int n) {
  TCalcState& s = CalcState;
  TChartSeries& temperatureSeries = f.chRT.Series(0);
  TChartSeries& responsivitySeries = f.chRT.Series(1);
  temperatureSeries.Reserve(n);
  responsivitySeries.Reserve(n);
  bool allComputed = true;
  for (int k = 1; k <= n; ++k) {
    const Real x = ResultSet.SpectralPoints[k];
    s.PlanckT = s.TSourceK;
    const Real r = s.RespFunc(x);
    ResultSet.ResponsivityValues[k] = r;
    const Real t = RadianceTemperatureAt(x, s.TSourceK, s.TBackgroundK);
    ResultSet.RadianceTempValues[k] = t;
    f.sgRT.Cell(2, k) = G6(r);
    f.sgRT.Cell(0, k) = G6(x);
    if (t == InfiniteValue) {
      // Neither series gets a point here, so the chart shows a gap in both curves.
      f.sgRT.Cell(1, k) = CannotBeComputed;
      allComputed = false;
      continue;
    }
    f.sgRT.Cell(1, k) = F8(t);
    temperatureSeries.AddXY(static_cast<double>(x), static_cast<double>(t));
    responsivitySeries.AddXY(static_cast<double>(x), static_cast<double>(r));
  }
  return allComputed;
}

// (ε·Ts⁴ + (1 − ε)·Tb⁴)^¼, the fourth root taken as two square roots, in the selected scale.
Real RadiationTemperature(TTemperatureScale scale) {
  const TCalcState& s = CalcState;
  const Real mix =
      s.Emissivity * FourthPower(s.TSourceK) + (1 - s.Emissivity) * FourthPower(s.TBackgroundK);
  return KelvinToScale(std::sqrt(std::sqrt(mix)), scale);
}

// Absolute zero without integrating when the source is at 0 K.
Real InBandTemperature(TTemperatureScale scale) {
  if (CalcState.TSourceK == 0) return KelvinToScale(0, scale);
  Real result = 0;
  InBandRadianceTemperature(result);
  return result;
}

// The responsivity lines, and the in-band radiance temperature for a band detector. The
// rectangular band is integrated exactly as entered; the Gaussian's is placed and limited first.
void AppendResponsivityLines(TMainForm& f, TMemo& memo, const std::string& accuracyNote) {
  const std::string& unit = CalcState.SpectralUnitText;
  const std::string& temperatureUnit = CalcState.TemperatureUnitText;
  const TTemperatureScale scale = f.TemperatureScale();
  Real inBand = 0;
  switch (f.ResponsivityKind()) {
    case TResponsivityKind::Uniform:
      memo.Add("Uniform relative spectral responsivity");
      return;
    case TResponsivityKind::Rectangular:
      inBand = InBandTemperature(scale);
      memo.Add("Rectangular relative spectral responsivity");
      memo.Add("Mean = " + G6(f.seRectMean.Value()) + unit);
      memo.Add("Width = " + G6(f.seRectWidth.Value()) + unit);
      break;
    case TResponsivityKind::Gaussian: {
      ApplyBandLimits(true);
      const Real fwhm = CalcState.GaussFWHM;
      memo.Add("Gaussian relative spectral responsivity");
      memo.Add("Mean = " + FormatGeneral(CalcState.GaussMean, 15, 0) + unit);
      memo.Add("FWHM = " + G6(fwhm) + unit +
               "; Standard Deviation = " + G6(GaussSigmaFromFWHM(fwhm)) + unit);
      inBand = InBandTemperature(scale);
      break;
    }
  }
  // An in-band radiance below the extended range leaves no temperature to show.
  memo.Add("In-band Radiance Temperature = " + (inBand == InfiniteValue
                                                    ? std::string(CannotBeComputed)
                                                    : F8(inBand) + temperatureUnit + accuracyNote));
}

}  // namespace

void CalculateRadianceTemperature(TMainForm& f) {
  const int n = BuildSpectralGrid(f, f.sgRT);
  const bool allComputed = FillRadianceTemperaturePoints(f, n);
  f.chRT.NotifyDataChanged();
  f.sgRT.NotifyDataChanged();

  TMemo& memo = f.mRT;
  const std::string& unit = CalcState.TemperatureUnitText;
  AppendTemperatureLines(memo);
  memo.Add("Source Emissivity = " + FormatFixed(CalcState.Emissivity, 7, 5));
  memo.Add("Radiation Temperature = " + F8(RadiationTemperature(f.TemperatureScale())) + unit);
  memo.Add("");
  CalcState.PlanckT = CalcState.TSourceK;
  AppendResponsivityLines(f, memo, allComputed ? std::string() : AccuracyNoteText);
}

}  // namespace lumivar
