#pragma once
// The whole radiometric model.
#include "model/CalcState.h"
#include "model/Constants.h"
#include "model/InBand.h"
#include "model/Numerics.h"
#include "model/Planck.h"
#include "model/RadianceTemperature.h"
#include "model/ViewFactors.h"
#include "model/WindowLink.h"
