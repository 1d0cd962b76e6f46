// Spectral radiance of the grey source with the reflected background over the spectral grid,
// its table, chart and summary.
#include "calc/CalcShared.h"
#include "calc/Calculate.h"
#include "calc/Format.h"
#include "model/CalcState.h"
#include "model/InBand.h"

namespace lumivar {

namespace {

std::string G6(Real value) { return FormatGeneral(value, 6, 2); }

void FillSpectralRadiancePoints(TMainForm& f, int n) {
  TCalcState& s = CalcState;
  const Real emissivity = s.Emissivity;
  TChartSeries& radianceSeries = f.chSR.Series(0);
  TChartSeries& responsivitySeries = f.chSR.Series(1);
  radianceSeries.Reserve(n);
  responsivitySeries.Reserve(n);
  for (int k = 1; k <= n; ++k) {
    const Real x = ResultSet.SpectralPoints[k];
    const Real r = s.RespFunc(x);
    ResultSet.ResponsivityValues[k] = r;
    s.PlanckT = s.TSourceK;
    const Real sourceRadiance = s.PlanckFunc(x);
    s.PlanckT = s.TBackgroundK;
    const Real backgroundRadiance = s.PlanckFunc(x);
    const Real radiance = emissivity * sourceRadiance + (1 - emissivity) * backgroundRadiance;
    ResultSet.SpectralRadianceValues[k] = radiance;

    radianceSeries.AddXY(static_cast<double>(x), static_cast<double>(radiance));
    responsivitySeries.AddXY(static_cast<double>(x), static_cast<double>(r));
    f.sgSR.Cell(0, k) = G6(x);
    f.sgSR.Cell(1, k) = G6(radiance);
    f.sgSR.Cell(2, k) = G6(r);
  }
}

// The peaks of the source's Planck curve and, with a background above 0 K, of the
// background's share of the mix: (1 − ε) times its Planck maximum, at its own peak position.
void AppendPeakLines(TMemo& memo) {
  TCalcState& s = CalcState;
  const bool withBackground = s.TBackgroundK > 0;

  s.PlanckT = s.TSourceK;
  const Real peakRadiance = s.PeakRadFunc();
  const Real peakPosition = s.PeakPosFunc();
  memo.Add(std::string("Max. Spectral Radiance") + (withBackground ? " for Source = " : " = ") +
           G6(peakRadiance) + s.RadianceUnitText + G6(peakPosition) + s.SpectralUnitText);

  s.PlanckT = s.TBackgroundK;
  if (!withBackground) return;
  const Real backgroundPosition = s.PeakPosFunc();
  const Real backgroundPeak = (1 - s.Emissivity) * s.PlanckFunc(backgroundPosition);
  memo.Add("Max. Spectral Radiance for Background = " + G6(backgroundPeak) + s.RadianceUnitText +
           G6(backgroundPosition) + s.SpectralUnitText);
}

void AppendResponsivityLines(TMainForm& f, TMemo& memo) {
  const std::string& unit = CalcState.SpectralUnitText;
  switch (f.ResponsivityKind()) {
    case TResponsivityKind::Uniform:
      break;
    case TResponsivityKind::Rectangular:
      memo.Add("Rectangular spectral responsivity");
      memo.Add("Mean = " + G6(f.seRectMean.Value()) + unit);
      memo.Add("Width = " + G6(f.seRectWidth.Value()) + unit);
      break;
    case TResponsivityKind::Gaussian: {
      const Real fwhm = CalcState.GaussFWHM;
      memo.Add("Gaussian spectral responsivity");
      memo.Add("Mean = " + FormatGeneral(CalcState.GaussMean, 15, 0) + unit);
      memo.Add("FWHM = " + FormatGeneral(fwhm, 15, 0) + unit +
               "; Standard Deviation = " + G6(GaussSigmaFromFWHM(fwhm)) + unit);
      break;
    }
  }
}

// The radiance a band detector collects from the mix, and its share of the mix's exitance.
void AppendInBandRadianceLine(TMainForm& f, TMemo& memo) {
  ApplyBandLimits(f.ResponsivityKind() == TResponsivityKind::Gaussian);
  if (CalcState.TSourceK == 0 || CalcState.Emissivity == 0) {
    memo.Add("In-band Radiance = 0 W/(m²·sr); In-band Radiant Exitance = 0 W/m²");
    return;
  }
  const Real inBand = InBandRadiance();
  // The source radiates here, so a 0 is an in-band radiance below the extended range.
  memo.Add("In-band Radiance = " + G6(inBand) + " W/(m²·sr); In-band Radiant Exitance = " +
           G6(Pi * inBand) + " W/m²  (" + FormatFixed(HundredPi * inBand / MixExitance, 6, 2) +
           " %)" + (inBand == 0 ? AccuracyNoteText : ""));
}

}  // namespace

void CalculateSpectralRadiance(TMainForm& f) {
  const int n = BuildSpectralGrid(f, f.sgSR);
  FillSpectralRadiancePoints(f, n);
  f.chSR.NotifyDataChanged();
  f.sgSR.NotifyDataChanged();

  TMemo& memo = f.mSR;
  AppendTemperatureLines(memo);
  memo.Add("Source Emissivity = " + FormatFixed(CalcState.Emissivity, 7, 5));
  AppendPeakLines(memo);
  memo.Add("Radiance = " + G6(MixExitance / Pi) +
           " W/(m²·sr); Radiant Exitance = " + G6(MixExitance) + " W/m²");
  memo.Add("");
  CalcState.PlanckT = CalcState.TSourceK;
  AppendResponsivityLines(f, memo);
  if (f.ResponsivityKind() != TResponsivityKind::Uniform) AppendInBandRadianceLine(f, memo);
}

}  // namespace lumivar
