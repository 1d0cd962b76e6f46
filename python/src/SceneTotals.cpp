#include "SceneTotals.h"

#include <cmath>
#include <limits>
#include <string>

#include "ArrayMap.h"
#include "Model.h"
#include "model/Scene.h"

namespace lumivar::python {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// What is asked of the scene's whole spectrum.
enum class Total : int { Radiance = 0, Exitance = 1, RadiationTemperature = 2 };

// The scene of one element: the source at v[0], then ε, Tb, τ, Tp; a curve given replaces its
// grey value.
template <typename Values>
Scene SceneOf(const Values& v, const FactorCurve* emissivity, const FactorCurve* transmittance,
              TConstants constants) {
  Scene scene;
  scene.Constants = constants;
  scene.SourceK = v[0];
  scene.Emissivity = emissivity ? emissivity->Factor() : SpectralFactor{v[1], nullptr};
  scene.BackgroundK = v[2];
  scene.PathTransmittance = transmittance ? transmittance->Factor() : SpectralFactor{v[3], nullptr};
  scene.PathK = v[4];
  return scene;
}

// The first of the five inputs outside its domain, or none (Input −1): every temperature
// finite and 0 K or more (an infinite one leaves 0·∞ where a factor is 0), the factors in 0…1.
template <typename Values>
Element CheckTemperaturesAndFactors(const Values& v) {
  for (const int temperature : {0, 2, 4}) {
    if (v[temperature] < 0) return Bad(temperature, BelowAbsoluteZero);
    if (std::isinf(v[temperature])) return Bad(temperature, NotFinite);
  }
  for (const int factor : {1, 3})
    if (!(v[factor] >= 0 && v[factor] <= 1)) return Bad(factor, NotAFraction);
  return Value(0);
}

Real TotalOf(const Scene& scene, TSpectralScale scale, Total total, bool photon) {
  switch (total) {
    case Total::Exitance:
      return photon ? Pi * ScenePhotonRadiance(scene, scale) : SceneExitance(scene, scale);
    case Total::RadiationTemperature:
      return SceneRadiationTemperature(scene, scale);
    case Total::Radiance:
      break;
  }
  return photon ? ScenePhotonRadiance(scene, scale) : SceneExitance(scene, scale) / Pi;
}

// T, ε, Tb, τ, Tp → the scene's total radiance, exitance or radiation temperature.
py::tuple SceneTotalPy(const DoubleArray& t, const DoubleArray& emissivity,
                       const DoubleArray& background, const DoubleArray& transmittance,
                       const DoubleArray& path, const std::string& scale,
                       const EmissivityCurve* emissivityCurve,
                       const TransmittanceCurve* transmittanceCurve, int total, bool photon,
                       py::object out, py::object where, bool float32, bool raise,
                       const std::string& constants) {
  const TSpectralScale s = ScaleByName(scale);
  const TConstants chosen = ConstantsByName(constants);
  MapOptions options = Options(std::move(out), std::move(where), float32, raise);
  // A curve makes each element an integral over the spectrum.
  if (emissivityCurve || transmittanceCurve) options = IntegralOptions(options);
  return MapArrays<5>({t, emissivity, background, transmittance, path}, options,
                      [&](const auto& v) {
                        if (AnyNaN(v)) return Value(NaN);
                        const Element checked = CheckTemperaturesAndFactors(v);
                        if (checked.Input >= 0) return checked;
                        const Scene scene = SceneOf(v, emissivityCurve, transmittanceCurve, chosen);
                        return Value(ToDouble(TotalOf(scene, s, Total(total), photon)));
                      });
}

// A measured factor of the scene at x: linear between its samples, its end values outside.
template <typename Curve>
py::tuple FactorAtPy(const Curve& curve, const DoubleArray& x, py::object out, py::object where,
                     bool float32) {
  return MapArrays<1>({x}, Options(std::move(out), std::move(where), float32, true),
                      [&curve](const auto& v) {
                        if (std::isnan(v[0])) return Value(NaN);
                        return Value(static_cast<double>(TabulatedAt(*curve.Curve, v[0])));
                      });
}

}  // namespace

void BindSceneTotals(py::module_& m) {
  m.def("scene_total", &SceneTotalPy);
  m.def("factor_at", &FactorAtPy<EmissivityCurve>);
  m.def("factor_at", &FactorAtPy<TransmittanceCurve>);
}

}  // namespace lumivar::python
