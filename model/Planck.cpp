#include "model/Planck.h"

#include <cmath>

#include "model/CalcState.h"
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

Real SpectralRadianceWL(Real x) {
  const Real t = CalcState.PlanckT;
  if (x <= 0 || t == 0) return 0;
  const Real x2 = x * x;
  const Real y = C2WL / (x * t);
  return BlackBody(C1WL / (x2 * x2 * x), y, [x] { return std::log(C1WL) - 5 * std::log(x); });
}

Real SpectralRadianceWN(Real x) {
  const Real t = CalcState.PlanckT;
  if (x <= 0 || t == 0) return 0;
  const Real y = C2WN * x / t;
  return BlackBody(C1WN * (x * x * x), y, [x] { return std::log(C1WN) + 3 * std::log(x); });
}

Real SpectralRadianceFR(Real x) {
  const Real t = CalcState.PlanckT;
  if (x <= 0 || t == 0) return 0;
  const Real y = C2FR * x / t;
  return BlackBody(C1FR * (x * x * x), y, [x] { return std::log(C1FR) + 3 * std::log(x); });
}

Real PeakPositionWL() {
  const Real t = CalcState.PlanckT;
  if (t == 0) return InfiniteValue;
  return WienWL / t;
}

// The per-frequency maximum, expressed as a wavenumber: x = 2.82143937212·k·T / (h·c), in 1/cm.
Real PeakPositionWN() { return CalcState.PlanckT * WienKX / 100 / PlanckH / LightC; }

Real PeakPositionFR() { return CalcState.PlanckT * WienFR; }

Real PeakRadianceWL() { return CalcState.Emissivity * SpectralRadianceWL(PeakPositionWL()); }
Real PeakRadianceWN() { return CalcState.Emissivity * SpectralRadianceWN(PeakPositionWN()); }
Real PeakRadianceFR() { return CalcState.Emissivity * SpectralRadianceFR(PeakPositionFR()); }

Real ResponsivityUniform(Real) { return 1; }

// The band test is made in double precision, so that edges typed by the user match exactly.
Real ResponsivityRect(Real x) {
  const double value = static_cast<double>(x);
  const double from = static_cast<double>(CalcState.BandFrom);
  const double to = static_cast<double>(CalcState.BandTo);
  return (from <= value && value <= to) ? 1 : 0;
}

Real ResponsivityGauss(Real x) {
  // FWHM = 2·√(2·ln 2)·σ.
  constexpr Real SqrtTwoLnTwo = 1.1774100225154746910115693264596996377L;
  const Real sigma = (CalcState.GaussFWHM / 2) / SqrtTwoLnTwo;
  CalcState.GaussSigma = sigma;
  if (x < 0) return 0;
  const Real offset = x - CalcState.GaussMean;
  const Real exponent = (offset * offset) / 2 / (sigma * sigma);
  // e^−z taken as 1 / (1 + (e^z − 1)): the same value to a unit or two of the last place, at
  // less than half the cost of the extended exp, and this runs at every integrator node.
  const Real value = 1 / (1 + std::expm1(exponent));
  // A zero width makes the exponent 0/0 or ∞: such a Gaussian is 0 everywhere.
  if (sigma == 0 || std::isnan(value)) return 0;
  return value;
}

}  // namespace lumivar
