#include "ui/logic/OutputTable.h"

namespace lumivar {

const std::vector<TOutputEntry>& OutputTable() {
  using F = TMainForm;
  static const std::vector<TOutputEntry> table = {
      {TOutputKind::SpectralRadiance, &F::chSR, &F::sgSR, &F::mSR, &CalcResult::Cells, -1, 0, 0,
       &TFMain::btnSaveSRClick},
      {TOutputKind::RadianceTemperature, &F::chRT, &F::sgRT, &F::mRT, &CalcResult::Cells, -1, 0, 1,
       &TFMain::btnSaveRTClick},
      {TOutputKind::IrradianceDistribution, &F::chIR, &F::sgIR, &F::mIR, &CalcResult::Cells, 2, 1,
       -1, &TFMain::btnSaveIRClick},
      {TOutputKind::ObjectTemperature, &F::chOT, &F::sgOT, &F::mOT, &CalcResult::BudgetCells, -1, 2,
       -1, &TFMain::btnSaveOTClick},
  };
  return table;
}

const TOutputEntry& OutputEntryOf(TOutputKind output) {
  return OutputTable()[static_cast<std::size_t>(output)];
}

}  // namespace lumivar
