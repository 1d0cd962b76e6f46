#pragma once
// The scene of one element of the scene's kernels (object temperature, ratio temperature, the
// measurement equation): its grey inputs per element, its curves once for all.
#include <cmath>

#include "Element.h"
#include "Model.h"
#include "model/Scene.h"

namespace lumivar::python {

// The scene's inputs as the kernels take them: the temperatures and grey factors per element,
// the curves (which replace their grey value) once for all.
struct SceneCurves {
  const FactorCurve* Emissivity = nullptr;
  const FactorCurve* Transmittance = nullptr;
};

// The scene of one element: v[first…first+3] are ε, Tb, τ, Tp (its source temperature `ts`).
inline Scene SceneOf(Real ts, double emissivity, double background, double transmittance,
                     double path, const SceneCurves& curves,
                     TConstants constants = TConstants::Codata2006) {
  Scene scene;
  scene.Constants = constants;
  scene.SourceK = ts;
  scene.BackgroundK = background;
  scene.Emissivity =
      curves.Emissivity ? curves.Emissivity->Factor() : SpectralFactor{emissivity, nullptr};
  scene.PathTransmittance = curves.Transmittance ? curves.Transmittance->Factor()
                                                 : SpectralFactor{transmittance, nullptr};
  scene.PathK = path;
  return scene;
}

// The first input of ε, Tb, τ, Tp (at `first`) outside its domain, or none (Input −1).
template <typename Values>
Element CheckScene(const Values& v, std::size_t first) {
  if (!(v[first] >= 0 && v[first] <= 1)) return Bad(first, NotAFraction);
  if (v[first + 1] < 0) return Bad(first + 1, BelowAbsoluteZero);
  if (std::isinf(v[first + 1])) return Bad(first + 1, NotFinite);
  if (!(v[first + 2] >= 0 && v[first + 2] <= 1)) return Bad(first + 2, NotAFraction);
  if (v[first + 3] < 0) return Bad(first + 3, BelowAbsoluteZero);
  if (std::isinf(v[first + 3])) return Bad(first + 3, NotFinite);
  return Value(0);
}

}  // namespace lumivar::python
