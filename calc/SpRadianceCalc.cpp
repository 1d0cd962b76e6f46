// Spectral radiance of the grey source with the reflected background over the spectral grid,
// its table, chart and summary.
#include "calc/CalcShared.h"
#include "calc/CalcState.h"
#include "calc/Calculate.h"
#include "calc/Format.h"
#include "calc/WindowLink.h"
#include "model/InBand.h"
#include "model/Planck.h"

namespace lumivar {

namespace {

std::string G6(Real value) { return FormatGeneral(value, 6, 2); }

void FillSpectralRadiancePoints(TMainForm& f, int n) {
  TCalcState& s = CalcState;
  const Real emissivity = s.Emissivity;
  const TSpectralScale scale = f.SpectralScale();
  const TResponsivity responsivity = SelectedResponsivity(f.ResponsivityKind());
  TChartSeries& radianceSeries = f.chSR.Series(0);
  TChartSeries& responsivitySeries = f.chSR.Series(1);
  radianceSeries.Reserve(n);
  responsivitySeries.Reserve(n);
  for (int k = 1; k <= n; ++k) {
    const Real x = ResultSet.SpectralPoints[k];
    const Real r = ResponsivityAt(responsivity, x);
    ResultSet.ResponsivityValues[k] = r;
    const Real sourceRadiance = SpectralRadiance(scale, x, s.TSourceK);
    const Real backgroundRadiance = SpectralRadiance(scale, x, s.TBackgroundK);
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
void AppendPeakLines(TMemo& memo, TSpectralScale scale) {
  TCalcState& s = CalcState;
  const bool withBackground = s.TBackgroundK > 0;

  const Real peakRadiance = PeakRadiance(scale, s.TSourceK, s.Emissivity);
  const Real peakPosition = PeakPosition(scale, s.TSourceK);
  memo.Add(std::string("Max. Spectral Radiance") + (withBackground ? " for Source = " : " = ") +
           G6(peakRadiance) + s.RadianceUnitText + G6(peakPosition) + s.SpectralUnitText);

  if (!withBackground) return;
  const Real backgroundPosition = PeakPosition(scale, s.TBackgroundK);
  const Real backgroundPeak =
      (1 - s.Emissivity) * SpectralRadiance(scale, backgroundPosition, s.TBackgroundK);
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
  const TResponsivity responsivity = SelectedResponsivity(f.ResponsivityKind());
  const TBand band = InBandLimits(responsivity);
  CalcState.BandFrom = band.From;
  CalcState.BandTo = band.To;
  if (CalcState.TSourceK == 0 || CalcState.Emissivity == 0) {
    memo.Add("In-band Radiance = 0 W/(m²·sr); In-band Radiant Exitance = 0 W/m²");
    return;
  }
  TWindowLinkProgress progress;
  const Real inBand =
      InBandRadiance(CalcState.TSourceK, CalcState.TBackgroundK, CalcState.Emissivity, responsivity,
                     band, f.SpectralScale(), &progress)
          .Value;
  memo.Add("In-band Radiance = " + G6(inBand) +
           " W/(m²·sr); In-band Radiant Exitance = " + G6(Pi * inBand) + " W/m²  (" +
           FormatFixed(HundredPi * inBand / MixExitance, 6, 2) + " %)");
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
  AppendPeakLines(memo, f.SpectralScale());
  memo.Add("Radiance = " + G6(MixExitance / Pi) +
           " W/(m²·sr); Radiant Exitance = " + G6(MixExitance) + " W/m²");
  memo.Add("");
  AppendResponsivityLines(f, memo);
  if (f.ResponsivityKind() != TResponsivityKind::Uniform) AppendInBandRadianceLine(f, memo);
}

}  // namespace lumivar
