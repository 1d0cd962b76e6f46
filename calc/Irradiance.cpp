// Irradiance across the detector plane from the source disc and the background, the view
// factor between the discs and the radiant fluxes.
#include "calc/CalcShared.h"
#include "calc/CalcState.h"
#include "calc/Calculate.h"
#include "calc/Format.h"
#include "model/ViewFactors.h"

namespace lumivar {

namespace {

std::string G6(Real value) { return FormatGeneral(value, 6, 2); }
std::string G8(Real value) { return FormatGeneral(value, 8, 2); }

Real Square(Real value) { return value * value; }

void FillIrradiancePoints(TMainForm& f, int np, Real backgroundIrradiance) {
  const TCalcParams& p = CalcParams;
  TChartSeries& total = f.chIR.Series(0);
  TChartSeries& fromSource = f.chIR.Series(1);
  TChartSeries& fromBackground = f.chIR.Series(2);
  for (TChartSeries* series : {&total, &fromSource, &fromBackground}) series->Reserve(np);
  for (int i = 1; i <= np; ++i) {
    const Real x = (i - 1) * p.AxisOffsetStep;
    ResultSet.AxisOffsets[i] = x;
    const Real viewFactor = PointToDiscViewFactor(p.SourceRadius, p.SourceDetectorDistance, x);
    const Real source = MixExitance * viewFactor;
    const Real sum = source + backgroundIrradiance;
    ResultSet.IrradianceFromSource[i] = source;
    ResultSet.IrradianceFromBackground[i] = backgroundIrradiance;
    ResultSet.IrradianceTotal[i] = sum;

    const double xd = static_cast<double>(x);
    fromSource.AddXY(xd, static_cast<double>(source));
    fromBackground.AddXY(xd, static_cast<double>(backgroundIrradiance));
    total.AddXY(xd, static_cast<double>(sum));
    f.sgIR.Cell(0, i) = G8(x);
    f.sgIR.Cell(1, i) = G8(sum);
    f.sgIR.Cell(2, i) = G8(source);
    f.sgIR.Cell(3, i) = G8(backgroundIrradiance);
  }
}

// Areas in m² from radii in mm; the summary shows the areas themselves in mm².
void AppendIrradianceSummary(TMemo& memo, Real backgroundIrradiance) {
  const TCalcParams& p = CalcParams;
  const Real rs = p.SourceRadius;
  const Real rd = p.DetectorRadius;
  const Real distance = p.SourceDetectorDistance;
  const Real sourceArea = Pi * Square(0.001L * rs);
  const Real detectorArea = Pi * Square(0.001L * rd);
  const Real viewFactor = DiscToDiscViewFactor(rs, rd, distance);
  const Real emitted = sourceArea * MixExitance;
  const Real fromSource = emitted * viewFactor;
  const Real fromBackground = detectorArea * backgroundIrradiance;

  AppendTemperatureLines(memo);
  memo.Add("Source Emissivity = " + FormatGeneral(CalcState.Emissivity, 15, 0));
  memo.Add("Radiance = " + G6(MixExitance / Pi) +
           " W/(m²·sr); Radiant Exitance = " + G6(MixExitance) + " W/m²");
  memo.Add("");
  memo.Add("Source Radius = " + G6(rs) + " mm; Source Area = " + G6(Pi * Square(rs)) + " mm²");
  memo.Add("Detector Radius = " + G6(rd) + " mm; Detector Area = " + G6(Pi * Square(rd)) + " mm²");
  memo.Add("Source-to-Detector Distance = " + G6(distance) + " mm");
  memo.Add("Source-to-Detector View Factor = " + G6(viewFactor));
  memo.Add("");
  memo.Add("Radiant Flux emerged from Source = " + G6(emitted) + " W");
  memo.Add("Radiant Flux falling from Source onto Detector = " + G6(fromSource) + " W");
  memo.Add("Radiant Flux falling from Background onto Detector = " + G6(fromBackground) + " W");
  memo.Add("Total Radiant Flux falling onto Detector = " + G6(fromSource + fromBackground) + " W");
}

}  // namespace

void CalculateIrradianceDistribution(TMainForm& f) {
  const int np = CalcParams.IrradiancePointCount;
  CalcParams.AxisOffsetStep = CalcParams.MaxAxisOffset / (np - 1);
  f.sgIR.SetRowCount(np + 1);
  // The black background irradiates the plane evenly, whatever the view of the source.
  const Real backgroundIrradiance = StefanBoltzmann * FourthPower(CalcState.TBackgroundK);

  FillIrradiancePoints(f, np, backgroundIrradiance);
  f.chIR.Series(2).SetVisible(CalcState.TBackgroundK > 0);
  f.chIR.NotifyDataChanged();
  f.sgIR.NotifyDataChanged();
  AppendIrradianceSummary(f.mIR, backgroundIrradiance);
}

}  // namespace lumivar
