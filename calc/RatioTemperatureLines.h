#pragma once
// Internal to the ratio temperature output: the lines of its summary and its budget table.
#include "calc/ComputeRatioTemperature.h"

namespace lumivar {

// Kelvins in one degree of the scale: a temperature difference converts by it alone.
Real KelvinsPerDegree(TTemperatureScale scale);

// The reading, the scene, the emissivity ratio (k entered, or that of the curve at `ratioK`)
// and both channels' responsivities.
void AppendRatioReadingLines(CalcResult& result, const RatioInputs& inputs,
                             const RatioMeasurement& measurement, Real ratioK);

// The error amplification and the budget as a text table, and as the window's cells.
void AppendRatioBudgetLines(CalcResult& result, const RatioInputs& inputs,
                            const RatioBudget& budget);

// Each channel's single-band object temperature from its own reading with the same emissivity
// (ε, and ε/k for channel 2): what the ratio buys.
void AppendChannelObjectTemperatures(CalcResult& result, const RatioInputs& inputs,
                                     const RatioMeasurement& measurement, Progress* progress);

}  // namespace lumivar
