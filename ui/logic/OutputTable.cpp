#include "ui/logic/OutputTable.h"

#include <algorithm>
#include <initializer_list>

#include "calc/ComputeShared.h"

namespace lumivar {

namespace {

// The summary's line that starts with the first of `leads` that one starts with; "" for none.
std::string SummaryLine(const CalcResult& result, std::initializer_list<const char*> leads) {
  for (const char* lead : leads)
    for (const std::string& line : result.Summary)
      if (line.rfind(lead, 0) == 0) return line;
  return {};
}

// A band detector's in-band radiance, else the whole spectrum's (without the exitance beside
// it).
std::string SpectralRadianceAnswer(const CalcResult& result) {
  const std::string line = SummaryLine(result, {"In-band Radiance = ", "Radiance = "});
  return line.substr(0, line.find(';'));
}

std::string RadianceTemperatureAnswer(const CalcResult& result) {
  return SummaryLine(result, {"In-band Radiance Temperature = ", "Radiation Temperature = "});
}

std::string IrradianceAnswer(const CalcResult& result) {
  return SummaryLine(result, {"Total Radiant Flux falling onto Detector = "});
}

// The temperature of the line that starts with `lead` ± its standard uncertainty, and the note
// on its accuracy where it has one.
std::string TemperatureAnswer(const CalcResult& result, const char* lead) {
  std::string answer = SummaryLine(result, {lead});
  const std::string note = AccuracyNoteText;
  const bool noted = answer.size() >= note.size() &&
                     answer.compare(answer.size() - note.size(), note.size(), note) == 0;
  if (noted) answer.resize(answer.size() - note.size());
  const std::string uncertainty = SummaryLine(result, {"Standard Uncertainty = "});
  const std::size_t value = uncertainty.find(" = ");
  if (value != std::string::npos) answer += " ± " + uncertainty.substr(value + 3);
  return answer + (noted ? note : "");
}

// The signal, and how far it stands above the noise: its signal-to-noise ratio and NETD.
std::string SensorSignalAnswer(const CalcResult& result) {
  std::string answer = SummaryLine(result, {"Signal = "});
  for (const char* figure : {"Signal-to-Noise Ratio = ", "NETD = "}) {
    const std::string line = SummaryLine(result, {figure});
    if (!line.empty()) answer += ";  " + line;
  }
  return answer;
}

std::string ObjectTemperatureAnswer(const CalcResult& result) {
  return TemperatureAnswer(result, "Object Temperature = ");
}

std::string RatioTemperatureAnswer(const CalcResult& result) {
  return TemperatureAnswer(result, "Ratio Temperature = ");
}

}  // namespace

const std::vector<TOutputEntry>& OutputTable() {
  using F = TMainForm;
  static const std::vector<TOutputEntry> table = {
      {TOutputKind::SpectralRadiance, SpectralRadianceAnswer, &F::chSR, &F::sgSR, &F::mSR,
       &CalcResult::Cells, -1, 0, 0, &TFMain::btnSaveSRClick},
      {TOutputKind::RadianceTemperature, RadianceTemperatureAnswer, &F::chRT, &F::sgRT, &F::mRT,
       &CalcResult::Cells, -1, 0, 1, &TFMain::btnSaveRTClick},
      {TOutputKind::IrradianceDistribution, IrradianceAnswer, &F::chIR, &F::sgIR, &F::mIR,
       &CalcResult::Cells, 2, 1, -1, &TFMain::btnSaveIRClick},
      {TOutputKind::ObjectTemperature, ObjectTemperatureAnswer, &F::chOT, &F::sgOT, &F::mOT,
       &CalcResult::BudgetCells, -1, 2, -1, &TFMain::btnSaveOTClick},
      {TOutputKind::SensorSignal, SensorSignalAnswer, &F::chSS, &F::sgSS, &F::mSS,
       &CalcResult::Cells, -1, 3, -1, &TFMain::btnSaveSSClick},
      // On the object temperature's page, below the same reading (pcReadingViews).
      {TOutputKind::RatioTemperature, RatioTemperatureAnswer, &F::chRA, &F::sgRA, &F::mRA,
       &CalcResult::BudgetCells, -1, 2, -1, &TFMain::btnSaveRAClick},
  };
  return table;
}

const TOutputEntry& OutputEntryOf(TOutputKind output) {
  return OutputTable()[static_cast<std::size_t>(OutputItemOf(output))];
}

int OutputItemOf(TOutputKind output) {
  const std::vector<TOutputEntry>& table = OutputTable();
  const auto entry = std::find_if(table.begin(), table.end(),
                                  [output](const TOutputEntry& e) { return e.Kind == output; });
  return static_cast<int>(entry - table.begin());
}

TOutputKind TMainForm::OutputKind() const {
  return OutputTable()[static_cast<std::size_t>(rgCalc.ItemIndex())].Kind;
}

}  // namespace lumivar
