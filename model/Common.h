#pragma once
// The whole radiometric model.
#include "model/Constants.h"
#include "model/InBand.h"
#include "model/Numerics.h"
#include "model/Planck.h"
#include "model/Progress.h"
#include "model/RadianceTemperature.h"
#include "model/Responsivity.h"
#include "model/ViewFactors.h"
