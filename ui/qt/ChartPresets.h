#pragma once
// The look each result chart starts with.
#include "model/Constants.h"

namespace lumivar {

class ChartView;

void ConfigureChart(ChartView& view, TOutputKind output);

}  // namespace lumivar
