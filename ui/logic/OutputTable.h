#pragma once
// The outputs as one table: for each, what Calculate reads besides the scene, the function
// that computes it, the views that show it, the page they are on, which series of its chart
// only a background shows, and the handler that saves it. The window logic runs every output
// through it, and so does lumivar-cli, which drives the window logic; the file each output
// writes is the export's table (export/Export.h).
#include <memory>
#include <string>
#include <vector>

#include "calc/CalcResult.h"
#include "ui/logic/FMain.h"

namespace lumivar {

// What an output reads besides the source, the background and the path.
enum class TOutputReads {
  SpectralRange,  // the responsivity and the spectral range with its point count
  Geometry,       // the discs, their distance and the offsets across the detector plane
  Reading,        // the responsivity, the instrument's reading and the uncertainties
};

// A result, or (without one) the message that refuses the inputs.
struct TOutputOutcome {
  std::shared_ptr<const CalcResult> Result;
  std::string Refusal;
};

struct TOutputEntry {
  TOutputKind Kind;
  TOutputReads Reads;
  TOutputOutcome (*Compute)(const WindowInputs& inputs, Progress* progress);
  // The result's main answer, in one line: shown above the views in large type, where it is
  // seen without scrolling however long the summary is.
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

// One entry per output, in the order of TOutputKind.
const std::vector<TOutputEntry>& OutputTable();
const TOutputEntry& OutputEntryOf(TOutputKind output);

}  // namespace lumivar
