#include "model/Planck.h"

#include <cmath>
#include <limits>

#include "model/PlanckTerms.h"

namespace lumivar {

namespace {

// Planck's law A / (e^y − 1). Once e^y overflows, Wien's form A·e^−y is taken instead,
// evaluated as e^(ln A − y) so that neither A nor e^y has to be representable.
template <typename LogPrefactor>
Real BlackBody(Real prefactor, Real y, LogPrefactor logPrefactor) {
  if (ExponentFits(y)) return prefactor / std::expm1(y);
  return std::exp(logPrefactor() - y);
}

}  // namespace

Real SpectralRadianceWL(Real x, Real t, const RadiationConstants& constants) {
  if (x <= 0 || t == 0) return 0;
  const Real x2 = x * x;
  const Real c1 = constants.C1WL;
  const Real y = constants.C2WL / (x * t);
  return BlackBody(c1 / (x2 * x2 * x), y, [x, c1] { return std::log(c1) - 5 * std::log(x); });
}

Real SpectralRadianceWN(Real x, Real t, const RadiationConstants& constants) {
  if (x <= 0 || t == 0) return 0;
  const Real c1 = constants.C1WN;
  const Real y = constants.C2WN * x / t;
  return BlackBody(c1 * (x * x * x), y, [x, c1] { return std::log(c1) + 3 * std::log(x); });
}

Real SpectralRadianceFR(Real x, Real t, const RadiationConstants& constants) {
  if (x <= 0 || t == 0) return 0;
  const Real c1 = constants.C1FR;
  const Real y = constants.C2FR * x / t;
  return BlackBody(c1 * (x * x * x), y, [x, c1] { return std::log(c1) + 3 * std::log(x); });
}

Real SpectralRadiance(TSpectralScale scale, Real x, Real t, const RadiationConstants& constants) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return SpectralRadianceWN(x, t, constants);
    case TSpectralScale::Frequency:
      return SpectralRadianceFR(x, t, constants);
    case TSpectralScale::Wavelength:
      break;
  }
  return SpectralRadianceWL(x, t, constants);
}

// ln A − ln(e^y − 1), and ln A − y once e^y overflows (e^−y then lies far below the rounding).
Real LogSpectralRadiance(TSpectralScale scale, Real x, Real t,
                         const RadiationConstants& constants) {
  if (x <= 0 || t == 0) return -std::numeric_limits<Real>::infinity();
  const Real y = ExponentCoefficient(scale, x, constants) / t;
  const Real logPrefactor = std::log(Prefactor(scale, x, constants));
  return ExponentFits(y) ? logPrefactor - std::log(std::expm1(y)) : logPrefactor - y;
}

// ∂Lb/∂T = Lb · y·e^y / ((e^y − 1)·T) with y = K(x)/T, written as Lb · y / (T·(1 − e^−y)) so
// that it stays finite where e^y overflows and keeps its digits where y is small.
Real SpectralRadianceSlope(TSpectralScale scale, Real x, Real t,
                           const RadiationConstants& constants) {
  if (x <= 0 || t == 0) return 0;
  Real y;
  switch (scale) {
    case TSpectralScale::Wavenumber:
      y = constants.C2WN * x / t;
      break;
    case TSpectralScale::Frequency:
      y = constants.C2FR * x / t;
      break;
    case TSpectralScale::Wavelength:
    default:
      y = constants.C2WL / (x * t);
      break;
  }
  return SpectralRadiance(scale, x, t, constants) * y / (t * -std::expm1(-y));
}

Real PeakPositionWL(Real t, const RadiationConstants& constants) {
  if (t == 0) return InfiniteValue;
  return constants.WienWL / t;
}

// The per-frequency maximum, expressed as a wavenumber: x = x₃·k·T / (h·c), in 1/cm.
Real PeakPositionWN(Real t, const RadiationConstants& constants) {
  return t * constants.WienKX / 100 / constants.PlanckH / constants.LightC;
}

Real PeakPositionFR(Real t, const RadiationConstants& constants) { return t * constants.WienFR; }

Real PeakPosition(TSpectralScale scale, Real t, const RadiationConstants& constants) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return PeakPositionWN(t, constants);
    case TSpectralScale::Frequency:
      return PeakPositionFR(t, constants);
    case TSpectralScale::Wavelength:
      break;
  }
  return PeakPositionWL(t, constants);
}

Real PeakRadianceWL(Real t, Real emissivity, const RadiationConstants& constants) {
  return emissivity * SpectralRadianceWL(PeakPositionWL(t, constants), t, constants);
}
Real PeakRadianceWN(Real t, Real emissivity, const RadiationConstants& constants) {
  return emissivity * SpectralRadianceWN(PeakPositionWN(t, constants), t, constants);
}
Real PeakRadianceFR(Real t, Real emissivity, const RadiationConstants& constants) {
  return emissivity * SpectralRadianceFR(PeakPositionFR(t, constants), t, constants);
}

Real PeakRadiance(TSpectralScale scale, Real t, Real emissivity,
                  const RadiationConstants& constants) {
  return emissivity * SpectralRadiance(scale, PeakPosition(scale, t, constants), t, constants);
}

}  // namespace lumivar
