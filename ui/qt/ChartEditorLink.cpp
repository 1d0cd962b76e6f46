// Placeholder until the chart editor dialog exists: the links are in place and do nothing yet.
// The editor's own source defines openChartEditor instead of this file.
#include "ui/qt/ChartEditorLink.h"

namespace lumivar {

void openChartEditor(ChartView&) {}

}  // namespace lumivar
