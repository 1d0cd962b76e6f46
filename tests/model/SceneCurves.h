#pragma once
// The made-up curves of the scene tests and their reference scripts (scene_references.py,
// object_temperature_references.py), in µm.
#include <memory>
#include <vector>

#include "model/Scene.h"

namespace lumivar {

inline std::shared_ptr<const TabulatedCurve> Samples(std::vector<double> x, std::vector<double> y) {
  return std::make_shared<const TabulatedCurve>(TabulatedCurve{
      std::move(x), std::move(y), CurveInterpolation::Linear, CurveOutside::HeldEnds});
}

inline SpectralFactor PaintEmissivity() {
  return {0, Samples({5, 8, 10, 12, 20}, {0.2, 0.95, 0.9, 0.85, 0.5})};
}
inline SpectralFactor AirTransmittance() {
  return {0, Samples({7, 9, 11, 13, 15}, {0.5, 0.8, 0.9, 0.7, 0.3})};
}

}  // namespace lumivar
