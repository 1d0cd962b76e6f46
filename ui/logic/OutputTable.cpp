#include "ui/logic/OutputTable.h"

#include <utility>

#include "calc/Compute.h"
#include "calc/ComputeObjectTemperature.h"

namespace lumivar {

namespace {

TOutputOutcome Kept(CalcResult result) {
  return {std::make_shared<const CalcResult>(std::move(result)), {}};
}

TOutputOutcome SpectralRadiance(const WindowInputs& inputs, Progress* progress) {
  return Kept(ComputeSpectralRadiance(inputs.Spectral, progress));
}

TOutputOutcome RadianceTemperature(const WindowInputs& inputs, Progress* progress) {
  return Kept(ComputeRadianceTemperature(inputs.Spectral, progress));
}

TOutputOutcome IrradianceDistribution(const WindowInputs& inputs, Progress* progress) {
  return Kept(ComputeIrradianceDistribution(inputs.Irradiance, progress));
}

TOutputOutcome ObjectTemperature(const WindowInputs& inputs, Progress* progress) {
  ObjectTemperatureOutcome outcome =
      ComputeObjectTemperature({inputs.Spectral, inputs.Reading}, progress);
  if (!outcome.Refusal.empty()) return {nullptr, std::move(outcome.Refusal)};
  return Kept(std::move(outcome.Result));
}

}  // namespace

const std::vector<TOutputEntry>& OutputTable() {
  using F = TMainForm;
  static const std::vector<TOutputEntry> table = {
      {TOutputKind::SpectralRadiance, TOutputReads::SpectralRange, SpectralRadiance, &F::chSR,
       &F::sgSR, &F::mSR, &CalcResult::Cells, -1, 0, 0, &TFMain::btnSaveSRClick},
      {TOutputKind::RadianceTemperature, TOutputReads::SpectralRange, RadianceTemperature, &F::chRT,
       &F::sgRT, &F::mRT, &CalcResult::Cells, -1, 0, 1, &TFMain::btnSaveRTClick},
      {TOutputKind::IrradianceDistribution, TOutputReads::Geometry, IrradianceDistribution,
       &F::chIR, &F::sgIR, &F::mIR, &CalcResult::Cells, 2, 1, -1, &TFMain::btnSaveIRClick},
      {TOutputKind::ObjectTemperature, TOutputReads::Reading, ObjectTemperature, &F::chOT, &F::sgOT,
       &F::mOT, &CalcResult::BudgetCells, -1, 2, -1, &TFMain::btnSaveOTClick},
  };
  return table;
}

const TOutputEntry& OutputEntryOf(TOutputKind output) {
  return OutputTable()[static_cast<std::size_t>(output)];
}

}  // namespace lumivar
