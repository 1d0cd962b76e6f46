#pragma once
// The sensor signal output: what an instrument gives for the scene (detector power, signal,
// noise, signal-to-noise ratio, NEP, NETD, irradiance) at the source's temperature, and the
// same figures over a sweep of the source's temperature for the table and the chart.
#include <string>
#include <vector>

#include "calc/CalcResult.h"
#include "calc/SensorInputs.h"
#include "model/Progress.h"

namespace lumivar {

// The chart's series, by index: the signal and the NETD (on the second axis) against the
// source's temperature, and the signal at the chosen temperature, marked.
enum TSensorSeries { SensorSignalSeries, SensorNetdSeries, SensorChosenSeries };
constexpr int SensorSeriesCount = 3;
// The table's columns: source temperature, detector power, signal, noise, signal-to-noise
// ratio, NETD.
constexpr int SensorColumnCount = 6;

// Inputs that SensorSignalRefusal refuses compute nothing: the result is empty (no summary, no
// points); the front ends show the refusal instead.
CalcResult ComputeSensorSignal(const SensorInputs& inputs, Progress* progress = nullptr);

// The figures at each source temperature (kelvins) from one quadrature of the scene, for
// arrays of temperatures; empty for refused inputs, shorter when cancelled.
std::vector<SensorFigures> SensorFiguresAt(const SensorInputs& inputs,
                                           const std::vector<Real>& sourceKelvins,
                                           Progress* progress = nullptr);

// The units of the figures, with a leading blank: the detector power (W or photons/s), the
// signal and the noise (A, V or electrons), the irradiance (W/m² or photons/(s·m²)).
const char* SensorPowerUnit(const SensorModel& sensor);
const char* SensorSignalUnit(const SensorModel& sensor);
const char* SensorIrradianceUnit(const SensorModel& sensor);

// The table's and the file's column heads, in the scale and the sensor's units.
std::string SensorHeaderLine(TTemperatureScale scale, const SensorModel& sensor);

}  // namespace lumivar
