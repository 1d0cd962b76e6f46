#pragma once
// The outputs' views in the window: for each output of calc/'s outputs' table (what it reads,
// how it is computed: calc/OutputTable.h), the views that show it, the page they are on, which
// series of its chart only a background shows, and the handler that saves it. The file each
// output writes is the export's table (export/Export.h).
#include <memory>
#include <string>
#include <vector>

#include "calc/CalcResult.h"
#include "calc/OutputTable.h"
#include "ui/logic/FMain.h"

namespace lumivar {

struct TOutputEntry {
  TOutputKind Kind;
  // The result's main answer, in one line: shown above the views in large type, where it is
  // seen without scrolling however long the summary is. A new output supplies its own.
  std::string (*Answer)(const CalcResult& result);
  TChart TMainForm::*Chart;
  TStringGrid TMainForm::*Grid;
  TMemo TMainForm::*Memo;
  // The cells of the result that the grid shows.
  const std::vector<std::string> CalcResult::*GridCells;
  // The series of the chart shown only when the result has a background to show; -1: none.
  int BackgroundSeries;
  // The page of pcMain that shows the views, and the page of pcSRRT within it (-1: none).
  int MainPage;
  int SRRTPage;
  void (TFMain::*Save)();
};

// One entry per output, in the order of the Output choice's items.
const std::vector<TOutputEntry>& OutputTable();
const TOutputEntry& OutputEntryOf(TOutputKind output);
// The item of the Output choice that chooses `output`.
int OutputItemOf(TOutputKind output);

}  // namespace lumivar
