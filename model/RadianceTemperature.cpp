#include "model/RadianceTemperature.h"

#include <cmath>

#include "model/Planck.h"
#include "model/PlanckTerms.h"

namespace lumivar {

namespace {

// Below this a single contributing temperature counts as absolute zero.
constexpr Real NegligibleTemperature = 1e-6L;

// ln(w) / K(x), the shift of 1/T that a weight w makes in Wien's limit.
Real WeightShift(TSpectralScale scale, Real x, Real w, const RadiationConstants& constants) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return std::log(w) / (constants.C2WN * x);
    case TSpectralScale::Frequency:
      return std::log(w) / (constants.C2FR * x);
    case TSpectralScale::Wavelength:
      break;
  }
  return std::log(w) * x / constants.C2WL;
}

// Temperature of the black body whose radiance at x equals w·Lb(x, t0), found without forming
// that radiance, so that it cannot underflow. When e^y or (e^y − 1)/w leaves the extended range
// the large-y limit 1/T = 1/t0 − ln(w)/K(x) is exact to far below the rounding.
Real SingleTemperature(TSpectralScale scale, Real x, Real w, Real t0,
                       const RadiationConstants& constants) {
  const Real k = ExponentCoefficient(scale, x, constants);
  const Real y = k / t0;
  if (ExponentFits(y)) {
    const Real ratio = std::expm1(y) / w;
    if (std::isfinite(ratio)) {
      if (scale == TSpectralScale::Wavelength) return constants.C2WL / (x * std::log1p(ratio));
      return k / std::log1p(ratio);
    }
  }
  return 1 / (1 / t0 - WeightShift(scale, x, w, constants));
}

// Inverse of Planck's law, T = K(x) / ln(A(x)/L + 1), for the mixture
// L = ε·Lb(x, Ts) + (1 − ε)·Lb(x, Tbg).
Real MixtureTemperature(TSpectralScale scale, Real x, Real ts, Real tbg, Real emissivity,
                        const RadiationConstants& constants) {
  const Real sourceRadiance = SpectralRadiance(scale, x, ts, constants);
  const Real backgroundRadiance = SpectralRadiance(scale, x, tbg, constants);
  const Real radiance = emissivity * sourceRadiance + (1 - emissivity) * backgroundRadiance;
  return BlackBodyTemperatureAt(scale, x, radiance, constants);
}

}  // namespace

// T = K(x) / ln(A(x)/L + 1). Where A/L leaves the extended range although L is representable
// (a radiance deep in the Wien tail), ln(A/L + 1) is taken as ln A − ln L, exact to far below
// the rounding there. A radiance of zero, or another overflow on the way, has no finite answer.
Real BlackBodyTemperatureAt(TSpectralScale scale, Real x, Real radiance,
                            const RadiationConstants& constants) {
  if (radiance == 0) return InfiniteValue;
  const Real prefactor = Prefactor(scale, x, constants);
  const Real ratio = prefactor / radiance;
  Real logarithm;
  if (std::isfinite(ratio)) {
    logarithm = std::log1p(ratio);
  } else if (std::isfinite(prefactor)) {
    logarithm = std::log(prefactor) - std::log(radiance);
  } else {
    return InfiniteValue;
  }
  const Real t = ExponentCoefficient(scale, x, constants) / logarithm;
  return std::isfinite(t) ? t : InfiniteValue;
}

Real RadianceTemperatureAt(TSpectralScale scale, Real x, Real ts, Real tbg, Real emissivity,
                           const RadiationConstants& constants) {
  Real kelvin;
  if (ts == 0 && tbg == 0) {
    kelvin = 0;  // nothing radiates
  } else if (tbg == 0) {
    const bool dark = emissivity == 0 || ts < NegligibleTemperature;
    kelvin = dark ? 0 : SingleTemperature(scale, x, emissivity, ts, constants);
  } else if (ts == 0) {
    const bool dark = emissivity == 1 || tbg < NegligibleTemperature;
    kelvin = dark ? 0 : SingleTemperature(scale, x, 1 - emissivity, tbg, constants);
  } else {
    kelvin = MixtureTemperature(scale, x, ts, tbg, emissivity, constants);
  }
  return kelvin;
}

}  // namespace lumivar
