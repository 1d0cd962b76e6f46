#pragma once
#include "model/Constants.h"

namespace lumivar {

// Coaxial parallel discs; lengths in one common unit.
Real DiscToDiscViewFactor(Real r1, Real r2, Real h);
Real PointToDiscViewFactor(Real a, Real h, Real r);

}  // namespace lumivar
