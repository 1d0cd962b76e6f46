#pragma once
// What an "Edit Graph" link does: open the chart editor on one chart, modally. The edits act on
// the live ChartView (and its TChart) and stay after the dialog closes.
namespace lumivar {

class ChartView;

void openChartEditor(ChartView& view);

}  // namespace lumivar
