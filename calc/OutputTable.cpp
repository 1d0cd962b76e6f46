#include "calc/OutputTable.h"

#include <utility>

#include "calc/Calculation.h"
#include "calc/Compute.h"
#include "calc/ComputeObjectTemperature.h"

namespace lumivar {

namespace {

TOutputOutcome Kept(CalcResult result) {
  return {std::make_shared<const CalcResult>(std::move(result)), {}};
}

TOutputOutcome SpectralRadiance(const Inputs& inputs, Progress* progress) {
  return Kept(ComputeSpectralRadiance(inputs.Spectral, progress));
}

TOutputOutcome RadianceTemperature(const Inputs& inputs, Progress* progress) {
  return Kept(ComputeRadianceTemperature(inputs.Spectral, progress));
}

TOutputOutcome IrradianceDistribution(const Inputs& inputs, Progress* progress) {
  return Kept(ComputeIrradianceDistribution(inputs.Irradiance, progress));
}

TOutputOutcome ObjectTemperature(const Inputs& inputs, Progress* progress) {
  ObjectTemperatureOutcome outcome =
      ComputeObjectTemperature({inputs.Spectral, inputs.Reading}, progress);
  if (!outcome.Refusal.empty()) return {nullptr, std::move(outcome.Refusal)};
  return Kept(std::move(outcome.Result));
}

}  // namespace

const std::vector<TOutputRow>& OutputRows() {
  using K = TOutputKind;
  using R = TOutputReads;
  static const std::vector<TOutputRow> rows = {
      {K::SpectralRadiance, "spectral-radiance", R::SpectralRange, SpectralRadiance},
      {K::RadianceTemperature, "radiance-temperature", R::SpectralRange, RadianceTemperature},
      {K::IrradianceDistribution, "irradiance", R::Geometry, IrradianceDistribution},
      {K::ObjectTemperature, "object-temperature", R::Reading, ObjectTemperature},
  };
  return rows;
}

const TOutputRow& OutputRowOf(TOutputKind output) {
  return OutputRows()[static_cast<std::size_t>(output)];
}

TOutputOutcome Calculate(const Inputs& inputs, Progress* progress) {
  return OutputRowOf(inputs.Output).Compute(inputs, progress);
}

}  // namespace lumivar
