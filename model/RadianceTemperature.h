#pragma once
#include "model/Constants.h"

namespace lumivar {

// Radiance temperature at x of a grey source (Ts, Emissivity) in front of a black background
// (Tbg), in the current temperature scale, or InfiniteValue.
Real RadianceTemperatureAt(Real x, Real ts, Real tbg);

}  // namespace lumivar
