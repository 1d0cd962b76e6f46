// Irradiance across the detector plane from the source disc and the background, the view
// factor between the discs and the radiant fluxes.
#include "calc/Compute.h"
#include "calc/ComputeShared.h"
#include "calc/Format.h"
#include "model/ViewFactors.h"

namespace lumivar {

namespace {

std::string G8(Real value, char separator) { return FormatGeneral(value, 8, 2, separator); }

Real Square(Real value) { return value * value; }

void FillIrradiancePoints(CalcResult& result, const IrradianceInputs& inputs, Real exitance,
                          Real backgroundIrradiance) {
  const int np = inputs.Count;
  const Real step = inputs.MaxOffset / (np - 1);
  result.X.resize(np);
  result.Value.resize(np);
  result.FromSource.resize(np);
  result.FromBackground.resize(np);
  result.ColCount = 4;
  result.Series.resize(3);
  if (inputs.Views) {
    result.Cells.resize(static_cast<std::size_t>(np) * 4);
    for (SeriesPoints& series : result.Series) {
      series.Xs.reserve(np);
      series.Ys.reserve(np);
    }
  }
  for (int i = 0; i < np; ++i) {
    const Real x = i * step;
    const Real viewFactor = PointToDiscViewFactor(inputs.SourceRadius, inputs.Distance, x);
    const Real source = exitance * viewFactor;
    const Real sum = source + backgroundIrradiance;
    result.X[i] = x;
    result.FromSource[i] = source;
    result.FromBackground[i] = backgroundIrradiance;
    result.Value[i] = sum;
    if (!inputs.Views) continue;

    const double xd = static_cast<double>(x);
    const double ys[3] = {static_cast<double>(sum), static_cast<double>(source),
                          static_cast<double>(backgroundIrradiance)};
    for (int s = 0; s < 3; ++s) {
      result.Series[s].Xs.push_back(xd);
      result.Series[s].Ys.push_back(ys[s]);
    }
    std::string* row = &result.Cells[static_cast<std::size_t>(i) * 4];
    row[0] = G8(x, result.DecimalSeparator);
    row[1] = G8(sum, result.DecimalSeparator);
    row[2] = G8(source, result.DecimalSeparator);
    row[3] = G8(backgroundIrradiance, result.DecimalSeparator);
  }
}

// Areas in m² from radii in mm; the summary shows the areas themselves in mm².
void AppendIrradianceSummary(CalcResult& result, const IrradianceInputs& inputs, Real exitance,
                             Real backgroundIrradiance) {
  const Real rs = inputs.SourceRadius;
  const Real rd = inputs.DetectorRadius;
  const Real distance = inputs.Distance;
  const Real sourceArea = Pi * Square(0.001L * rs);
  const Real detectorArea = Pi * Square(0.001L * rd);
  const Real viewFactor = DiscToDiscViewFactor(rs, rd, distance);
  const Real emitted = sourceArea * exitance;
  const Real fromSource = emitted * viewFactor;
  const Real fromBackground = detectorArea * backgroundIrradiance;

  AppendTemperatureLines(result, inputs.Source);
  const std::pair<const char*, Real> figures[] = {
      {"Radiance", exitance / Pi},
      {"Radiant Exitance", exitance},
      {"Source Radius", rs},
      {"Source Area", Pi * Square(rs)},
      {"Detector Radius", rd},
      {"Detector Area", Pi * Square(rd)},
      {"Source-to-Detector Distance", distance},
      {"Source-to-Detector View Factor", viewFactor},
      {"Radiant Flux emerged from Source", emitted},
      {"Radiant Flux falling from Source onto Detector", fromSource},
      {"Radiant Flux falling from Background onto Detector", fromBackground},
      {"Total Radiant Flux falling onto Detector", fromSource + fromBackground},
  };
  for (const auto& [name, value] : figures) result.AddFigure(name, value);
  std::vector<std::string>& memo = result.Summary;
  // The source's radiance covers the whole spectrum.
  AppendSceneLines(result, inputs.Source, {0, InfiniteValue}, [](Real value, char separator) {
    return FormatGeneral(value, 15, 0, separator);
  });
  memo.push_back("Radiance = " + G6(exitance / Pi, result.DecimalSeparator) +
                 " W/(m²·sr); Radiant Exitance = " + G6(exitance, result.DecimalSeparator) +
                 " W/m²");
  memo.push_back("");
  memo.push_back("Source Radius = " + G6(rs, result.DecimalSeparator) +
                 " mm; Source Area = " + G6(Pi * Square(rs), result.DecimalSeparator) + " mm²");
  memo.push_back("Detector Radius = " + G6(rd, result.DecimalSeparator) +
                 " mm; Detector Area = " + G6(Pi * Square(rd), result.DecimalSeparator) + " mm²");
  memo.push_back("Source-to-Detector Distance = " + G6(distance, result.DecimalSeparator) + " mm");
  memo.push_back("Source-to-Detector View Factor = " + G6(viewFactor, result.DecimalSeparator));
  memo.push_back("");
  memo.push_back("Radiant Flux emerged from Source = " + G6(emitted, result.DecimalSeparator) +
                 " W");
  memo.push_back("Radiant Flux falling from Source onto Detector = " +
                 G6(fromSource, result.DecimalSeparator) + " W");
  memo.push_back("Radiant Flux falling from Background onto Detector = " +
                 G6(fromBackground, result.DecimalSeparator) + " W");
  memo.push_back("Total Radiant Flux falling onto Detector = " +
                 G6(fromSource + fromBackground, result.DecimalSeparator) + " W");
}

}  // namespace

CalcResult ComputeIrradianceDistribution(const IrradianceInputs& inputs, Progress*) {
  CalcResult result;
  result.Output = TOutputKind::IrradianceDistribution;
  result.TemperatureScale = inputs.Source.TemperatureScale;
  result.Texts = ScaleTextsOf(result.SpectralScale, result.TemperatureScale);
  result.DecimalSeparator = inputs.DecimalSeparator;
  const Real exitance = MixExitance(inputs.Source);
  // The black background irradiates the plane evenly, whatever the view of the source.
  const Real backgroundIrradiance = ConstantsOf(inputs.Source.Constants).StefanBoltzmann *
                                    FourthPower(inputs.Source.BackgroundK());
  FillIrradiancePoints(result, inputs, exitance, backgroundIrradiance);
  result.BackgroundShown = inputs.Source.BackgroundK() > 0;
  AppendIrradianceSummary(result, inputs, exitance, backgroundIrradiance);
  return result;
}

}  // namespace lumivar
