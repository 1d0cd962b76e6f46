#pragma once
// The Calculate command, its three calculations, the relabelling of the views by scale, and
// the spectral range handlers. All work on the named controls of TMainForm; messages, the
// wait pane and processing of pending messages go through WindowLink().
#include <string>

#include "calc/CalcTypes.h"
#include "calc/MainForm.h"

namespace lumivar {

bool ValidateInputs(TMainForm& f, std::string& message);
// The Calculate command. True when the inputs passed validation and the calculation ran.
bool RunCalculation(TMainForm& f);
void ClearResults(TMainForm& f);
void ApplyScaleLabels(TMainForm& f);

void CalculateSpectralRadiance(TMainForm& f);
void CalculateRadianceTemperature(TMainForm& f);
void CalculateIrradianceDistribution(TMainForm& f);

// Spectral range handlers.
void cbAutoLimitsClick(TMainForm& f);
void comboThresholdSelect(TMainForm& f);
void seNSpectralPointsChange(TMainForm& f);

}  // namespace lumivar
