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

Real SpectralRadianceWL(Real x, Real t) {
  if (x <= 0 || t == 0) return 0;
  const Real x2 = x * x;
  const Real y = C2WL / (x * t);
  return BlackBody(C1WL / (x2 * x2 * x), y, [x] { return std::log(C1WL) - 5 * std::log(x); });
}

Real SpectralRadianceWN(Real x, Real t) {
  if (x <= 0 || t == 0) return 0;
  const Real y = C2WN * x / t;
  return BlackBody(C1WN * (x * x * x), y, [x] { return std::log(C1WN) + 3 * std::log(x); });
}

Real SpectralRadianceFR(Real x, Real t) {
  if (x <= 0 || t == 0) return 0;
  const Real y = C2FR * x / t;
  return BlackBody(C1FR * (x * x * x), y, [x] { return std::log(C1FR) + 3 * std::log(x); });
}

Real SpectralRadiance(TSpectralScale scale, Real x, Real t) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return SpectralRadianceWN(x, t);
    case TSpectralScale::Frequency:
      return SpectralRadianceFR(x, t);
    case TSpectralScale::Wavelength:
      break;
  }
  return SpectralRadianceWL(x, t);
}

// ln A − ln(e^y − 1), and ln A − y once e^y overflows (e^−y then lies far below the rounding).
Real LogSpectralRadiance(TSpectralScale scale, Real x, Real t) {
  if (x <= 0 || t == 0) return -std::numeric_limits<Real>::infinity();
  const Real y = ExponentCoefficient(scale, x) / t;
  const Real logPrefactor = std::log(Prefactor(scale, x));
  return ExponentFits(y) ? logPrefactor - std::log(std::expm1(y)) : logPrefactor - y;
}

// ∂Lb/∂T = Lb · y·e^y / ((e^y − 1)·T) with y = K(x)/T, written as Lb · y / (T·(1 − e^−y)) so
// that it stays finite where e^y overflows and keeps its digits where y is small.
Real SpectralRadianceSlope(TSpectralScale scale, Real x, Real t) {
  if (x <= 0 || t == 0) return 0;
  Real y;
  switch (scale) {
    case TSpectralScale::Wavenumber:
      y = C2WN * x / t;
      break;
    case TSpectralScale::Frequency:
      y = C2FR * x / t;
      break;
    case TSpectralScale::Wavelength:
    default:
      y = C2WL / (x * t);
      break;
  }
  return SpectralRadiance(scale, x, t) * y / (t * -std::expm1(-y));
}

Real PeakPositionWL(Real t) {
  if (t == 0) return InfiniteValue;
  return WienWL / t;
}

// The per-frequency maximum, expressed as a wavenumber: x = 2.82143937212·k·T / (h·c), in 1/cm.
Real PeakPositionWN(Real t) { return t * WienKX / 100 / PlanckH / LightC; }

Real PeakPositionFR(Real t) { return t * WienFR; }

Real PeakPosition(TSpectralScale scale, Real t) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return PeakPositionWN(t);
    case TSpectralScale::Frequency:
      return PeakPositionFR(t);
    case TSpectralScale::Wavelength:
      break;
  }
  return PeakPositionWL(t);
}

Real PeakRadianceWL(Real t, Real emissivity) {
  return emissivity * SpectralRadianceWL(PeakPositionWL(t), t);
}
Real PeakRadianceWN(Real t, Real emissivity) {
  return emissivity * SpectralRadianceWN(PeakPositionWN(t), t);
}
Real PeakRadianceFR(Real t, Real emissivity) {
  return emissivity * SpectralRadianceFR(PeakPositionFR(t), t);
}

Real PeakRadiance(TSpectralScale scale, Real t, Real emissivity) {
  return emissivity * SpectralRadiance(scale, PeakPosition(scale, t), t);
}

}  // namespace lumivar
