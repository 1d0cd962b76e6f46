// A do-nothing openChartEditor for builds without the chart editor dialog. It is weak: the
// editor's own definition takes its place wherever that is linked in.
#include "ui/qt/ChartEditorLink.h"

namespace lumivar {

__attribute__((weak)) void openChartEditor(ChartView&) {}

}  // namespace lumivar
