#include "SensorPy.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ArrayMap.h"
#include "Calculate.h"
#include "Model.h"
#include "calc/ComputeSensorSignal.h"

namespace lumivar::python {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// A figure the sensor cannot give (the NETD of a signal that does not grow with the source's
// temperature, the signal-to-noise ratio without noise) is infinite.
double FigureValue(Real value) {
  return value == InfiniteValue ? Infinity : static_cast<double>(value);
}

// The figures by name, each an array of the temperatures' length.
enum TFigure { Power, Signal, Noise, SignalToNoise, Nep, Netd, Irradiance, FigureCount };
const char* const FigureNames[FigureCount] = {
    "detector_power", "signal", "noise", "signal_to_noise", "nep", "netd", "irradiance"};

// The instrument and the scene through calculate()'s validation, so that every refusal is the
// front door's; the curves Python passes as objects replace their grey values afterwards.
SensorInputs SensorInputsOf(const py::dict& options) {
  const Inputs inputs = ValidInputs("sensor-signal", options);
  SensorInputs sensor = inputs.Sensor;
  sensor.Spectral = inputs.Spectral;
  const std::string refusal = SensorSignalRefusal(sensor);
  if (!refusal.empty()) throw std::invalid_argument(refusal);
  return sensor;
}

Scene SceneOf(const SourceInputs& source, const EmissivityCurve* emissivity,
              const TransmittanceCurve* transmittance) {
  Scene scene;
  scene.Constants = source.Constants;
  scene.BackgroundK = source.BackgroundK();
  scene.PathK = source.PathK();
  scene.Emissivity = emissivity ? emissivity->Factor() : SpectralFactor{source.Emissivity, nullptr};
  scene.PathTransmittance =
      transmittance ? transmittance->Factor() : SpectralFactor{source.PathTransmittance, nullptr};
  return scene;
}

const char* Trimmed(const char* unit) { return *unit == ' ' ? unit + 1 : unit; }

py::dict Units(const SensorModel& sensor) {
  py::dict units;
  const char* signal = Trimmed(SensorSignalUnit(sensor));
  const char* power = Trimmed(SensorPowerUnit(sensor));
  const char* texts[FigureCount] = {
      power, signal, signal, "1", "W", "K", Trimmed(SensorIrradianceUnit(sensor))};
  for (int f = 0; f < FigureCount; ++f) units[FigureNames[f]] = texts[f];
  return units;
}

// T (K, any shape) → (the figures by name as arrays of T's shape, their units, whether every
// integral converged). The scene and the instrument come as calculate()'s keywords.
py::tuple SensorSignalPy(const py::array_t<double, py::array::c_style | py::array::forcecast>& t,
                         const Responsivity& responsivity, const EmissivityCurve* emissivity,
                         const TransmittanceCurve* transmittance, const TransmittanceCurve* optics,
                         const py::dict& options) {
  const SensorInputs inputs = SensorInputsOf(options);
  const SensorModel sensor = SensorModelOf(inputs);
  const TSpectralScale scale = responsivity.Scale;
  const Scene scene = SceneOf(inputs.Spectral.Source, emissivity, transmittance);
  const std::shared_ptr<const TabulatedCurve> opticsCurve = optics ? optics->Curve : nullptr;
  const SpectralBand band = SensorBand(responsivity.Model, scale);
  const bool surround = sensor.Optics == TSensorOptics::Radiometer && sensor.FillFactor < 1;

  const py::ssize_t size = t.size();
  const double* kelvins = t.data();
  for (py::ssize_t k = 0; k < size; ++k)
    if (kelvins[k] < 0 || std::isinf(kelvins[k]))
      throw std::invalid_argument("T = " + std::to_string(kelvins[k]) +
                                  " is not a temperature of 0 K or more");
  std::vector<py::array_t<double>> figures;
  std::vector<double*> out;
  const std::vector<py::ssize_t> shape(t.shape(), t.shape() + t.ndim());
  for (int f = 0; f < FigureCount; ++f) {
    figures.emplace_back(shape);
    out.push_back(figures.back().mutable_data());
  }
  std::atomic<bool> accurate{true};
  std::atomic<bool> stop{false};
  // One quadrature per chunk: it keeps the scene's fixed shares between the temperatures, so
  // a chunk holds a few tens of them.
  MapOptions chunks;
  chunks.ChunkSize = 64;
  chunks.ParallelFrom = 128;
  RunWithoutLock(size, chunks, stop, [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
    SensorQuadrature quadrature(scene, responsivity.Model, band, scale,
                                inputs.Spectral.Responsivity.Basis, opticsCurve);
    for (std::ptrdiff_t k = begin; k < end; ++k) {
      if (std::isnan(kelvins[k])) {
        for (double* figure : out) figure[k] = NaN;
        continue;
      }
      const SensorFigures f = SensorFiguresOf(sensor, quadrature.At(kelvins[k], surround));
      if (!f.Accurate) accurate = false;
      out[Power][k] = FigureValue(f.Power);
      out[Signal][k] = FigureValue(f.Signal);
      out[Noise][k] = FigureValue(f.Noise);
      out[SignalToNoise][k] = FigureValue(f.SignalToNoise);
      out[Nep][k] = sensor.Noise == TSensorNoise::Detectivity ? FigureValue(f.Nep) : NaN;
      out[Netd][k] = FigureValue(f.Netd);
      out[Irradiance][k] = FigureValue(f.Irradiance);
    }
  });
  py::dict values;
  for (int f = 0; f < FigureCount; ++f) values[FigureNames[f]] = figures[f];
  return py::make_tuple(values, Units(sensor), accurate.load());
}

}  // namespace

void BindSensor(py::module_& m) {
  m.def("sensor_signal", &SensorSignalPy, py::arg("T"), py::arg("responsivity"),
        py::arg("emissivity_curve").none(true), py::arg("transmittance_curve").none(true),
        py::arg("optics_curve").none(true), py::arg("options"));
}

}  // namespace lumivar::python
