// The compiled part of the Python package `lumivar`: the radiometric model over numpy arrays,
// and whole calculations as lumivar-cli runs them.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "ArrayMap.h"
#include "BlackBodyTemperatures.h"
#include "Calculate.h"
#include "LumivarVersion.h"
#include "Model.h"
#include "ResponsivityPy.h"
#include "ScenePy.h"
#include "model/Common.h"
#include "model/PlanckForArrays.h"
#include "model/RadianceTemperature.h"
#include "model/ViewFactors.h"

namespace lumivar::python {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// A model value in extended precision back in double; the model's marker of "no finite value"
// becomes infinity.
double ToDouble(Real value) {
  if (value == InfiniteValue) return Infinity;
  return static_cast<double>(value);
}

template <std::size_t N>
bool AnyNaN(const std::array<double, N>& values) {
  for (double value : values)
    if (std::isnan(value)) return true;
  return false;
}

// Planck's law with its limits: nothing at an infinite spectral value or at 0 K, everything
// at an infinite temperature.
double BlackBodyRadiance(TSpectralScale s, double x, double t) {
  if (std::isinf(x)) return 0;
  if (std::isinf(t)) return x > 0 ? Infinity : 0;
  return static_cast<double>(SpectralRadianceForArrays(s, x, t));
}

py::tuple SpectralRadiancePy(const DoubleArray& x, const DoubleArray& t,
                             const DoubleArray& emissivity, const DoubleArray& background,
                             const std::string& scale, py::object out, py::object where,
                             bool float32, bool raise) {
  const TSpectralScale s = ScaleByName(scale);
  return MapArrays<4>({x, t, emissivity, background}, Options(out, where, float32, raise),
                      [s](const auto& v) {
                        if (AnyNaN(v)) return Value(NaN);
                        if (v[1] < 0) return Bad(1, BelowAbsoluteZero);
                        if (!(v[2] >= 0 && v[2] <= 1)) return Bad(2, NotAFraction);
                        if (v[3] < 0) return Bad(3, BelowAbsoluteZero);
                        if (std::isinf(v[0]) && (std::isinf(v[1]) || std::isinf(v[3])))
                          return Bad(0, Undefined);
                        const double source = BlackBodyRadiance(s, v[0], v[1]);
                        // A black source before a background at 0 K: the mix is the source's
                        // radiance itself.
                        if (v[2] == 1 && v[3] == 0) return Value(source);
                        const Real e = v[2];
                        const Real mix = e * source + (1 - e) * BlackBodyRadiance(s, v[0], v[3]);
                        return Value(static_cast<double>(mix));
                      });
}

py::tuple PeakPy(const DoubleArray& t, const std::string& scale, bool radiance, py::object out,
                 py::object where, bool float32, bool raise) {
  const TSpectralScale s = ScaleByName(scale);
  return MapArrays<1>({t}, Options(out, where, float32, raise), [&](const auto& v) {
    if (std::isnan(v[0])) return Value(NaN);
    if (v[0] < 0) return Bad(0, BelowAbsoluteZero);
    // An infinitely hot body peaks at infinite radiance, at 0 µm or infinite 1/cm and THz.
    if (std::isinf(v[0]))
      return Value(radiance || s != TSpectralScale::Wavelength ? Infinity : 0.0);
    return Value(radiance ? ToDouble(PeakRadiance(s, v[0], 1)) : ToDouble(PeakPosition(s, v[0])));
  });
}

// T = K(x) / ln(1 + A(x)/L) with the ratio in extended precision and its logarithm as the
// double log1p of its leading part plus the first-order term of the rest: within an ulp or so
// of the extended form, at a fraction of the cost of the extended logarithm. Ratios near the
// ends of the double range take the model's own form.
double QuickBlackBodyTemperature(TSpectralScale s, double x, double radiance) {
  // A/L and K in two divisions: C1/(x⁵·L) and C2/x (wavelength), C1·x³/L and C2·x (the others).
  const Real xe = x;
  const bool wavelength = s == TSpectralScale::Wavelength;
  const Real x2 = xe * xe;
  const Real ratio = wavelength
                         ? C1WL / (x2 * x2 * xe * radiance)
                         : (s == TSpectralScale::Wavenumber ? C1WN : C1FR) * x2 * xe / radiance;
  if (!(ratio > 1e-300L && ratio < 1e300L)) return ToDouble(BlackBodyTemperatureAt(s, x, radiance));
  const double head = static_cast<double>(ratio);
  const Real logarithm = std::log1p(head) + (ratio - head) / (1 + head);
  if (wavelength) return static_cast<double>(C2WL / (xe * logarithm));
  return static_cast<double>((s == TSpectralScale::Wavenumber ? C2WN : C2FR) * xe / logarithm);
}

// One element as the vectorised loop computes it (so that every layout of an array gives the
// same bits), and the extended form where that loop's arithmetic is not exact.
double BlackBodyTemperature(TSpectralScale s, double x, double radiance) {
  double t;
  BlackBodyTemperatures(s, &x, 0, &radiance, 0, &t, 1);
  return std::isnan(t) ? QuickBlackBodyTemperature(s, x, radiance) : t;
}

py::tuple RadianceTemperaturePy(const DoubleArray& x, const DoubleArray& radiance,
                                const std::string& scale, py::object out, py::object where,
                                bool float32, bool raise) {
  const TSpectralScale s = ScaleByName(scale);
  const auto element = [s](const auto& v) {
    if (AnyNaN(v)) return Value(NaN);
    if (!(v[0] > 0) || std::isinf(v[0])) return Bad(0, NotPositive);
    if (v[1] < 0) return Bad(1, Negative);
    if (v[1] == 0) return Value(0.0);  // only a black body at 0 K sends nothing
    if (std::isinf(v[1])) return Value(Infinity);
    return Value(BlackBodyTemperature(s, v[0], v[1]));
  };
  const MapOptions options = Options(out, where, float32, raise);
  const auto vectorised = [s](const auto& data, const auto& steps, double* result,
                              std::ptrdiff_t n) {
    BlackBodyTemperatures(s, data[0], steps[0], data[1], steps[1], result, n);
  };
  if (auto done = MapContiguous<2>({x, radiance}, options, vectorised, element)) return *done;
  return MapArrays<2>({x, radiance}, options, element);
}

py::tuple ResponsivityAtPy(const Responsivity& responsivity, const DoubleArray& x, py::object out,
                           py::object where, bool float32) {
  return MapArrays<1>({x}, Options(out, where, float32, true), [&](const auto& v) {
    if (std::isnan(v[0])) return Value(NaN);
    return Value(ToDouble(ResponsivityAt(responsivity.Model, v[0])));
  });
}

py::tuple InBandRadiancePy(const DoubleArray& t, const DoubleArray& emissivity,
                           const DoubleArray& background, const Responsivity& responsivity,
                           py::object out, py::object where, bool float32, bool raise) {
  const TSpectralScale s = InBandScale(responsivity, nullptr);
  const SpectralBand band = InBandLimits(responsivity.Model);
  return MapArrays<3>(
      {t, emissivity, background}, IntegralOptions(Options(out, where, float32, raise)),
      [&](const auto& v) {
        if (AnyNaN(v)) return Value(NaN);
        if (v[0] < 0) return Bad(0, BelowAbsoluteZero);
        if (!(v[1] >= 0 && v[1] <= 1)) return Bad(1, NotAFraction);
        if (v[2] < 0) return Bad(2, BelowAbsoluteZero);
        if (std::isinf(v[0]) || std::isinf(v[2])) return Value(Infinity);
        return Value(ToDouble(InBandRadiance(v[0], v[2], v[1], responsivity.Model, band, s).Value));
      });
}

py::tuple InBandTemperaturePy(const DoubleArray& radiance, const Responsivity& responsivity,
                              bool exact, py::object out, py::object where, bool float32,
                              bool raise) {
  InBandScale(responsivity, nullptr);
  std::shared_ptr<const InBandTemperatureTable> table;
  {
    py::gil_scoped_release release;
    table = TableOf(responsivity);
  }
  // A table too faint for doubles is empty: its radiances are all solved.
  const Real highest = table->Size() ? table->HighestRadiance() : InfiniteValue;
  const auto check = [highest](double radiance) {
    if (radiance < 0) return Bad(0, Negative);
    if (radiance > highest) return Bad(0, AboveTheTop);
    return Value(0);
  };
  const MapOptions options = Options(out, where, float32, raise);
  if (exact)
    return MapArrays<1>({radiance}, IntegralOptions(options), [&](const auto& v) {
      if (std::isnan(v[0])) return Value(NaN);
      const Element checked = check(v[0]);
      if (checked.Input >= 0) return checked;
      return Value(ToDouble(table->ExactTemperature(v[0]).Value));
    });
  return MapArrays<1>({radiance}, options, [&](const auto& v) {
    if (std::isnan(v[0])) return Value(NaN);
    const Element checked = check(v[0]);
    if (checked.Input >= 0) return checked;
    return Value(ToDouble(table->Temperature(v[0]).Value));
  });
}

// A view factor of three lengths, none negative.
template <typename Factor>
py::tuple ViewFactorPy(const std::array<DoubleArray, 3>& lengths, py::object out, py::object where,
                       bool float32, bool raise, Factor factor) {
  return MapArrays<3>(lengths, Options(out, where, float32, raise), [&](const auto& v) {
    if (AnyNaN(v)) return Value(NaN);
    for (int k = 0; k < 3; ++k)
      if (v[k] < 0) return Bad(k, Negative);
    return Value(ToDouble(factor(v[0], v[1], v[2])));
  });
}

py::tuple DiscToDiscPy(const DoubleArray& r1, const DoubleArray& r2, const DoubleArray& h,
                       py::object out, py::object where, bool float32, bool raise) {
  return ViewFactorPy({r1, r2, h}, out, where, float32, raise,
                      [](double a, double b, double c) { return DiscToDiscViewFactor(a, b, c); });
}

py::tuple PointToDiscPy(const DoubleArray& r, const DoubleArray& a, const DoubleArray& h,
                        py::object out, py::object where, bool float32, bool raise) {
  // The model takes the disc's radius, the distance and then the distance from the axis.
  return ViewFactorPy({r, a, h}, out, where, float32, raise,
                      [](double d, double b, double c) { return PointToDiscViewFactor(b, c, d); });
}

}  // namespace

// The compiled part of the package: the element-wise kernels, each returning (result, first
// bad element or None), and the responsivity. The package's Python layer gives them numpy's
// conventions, their documentation and their messages.
PYBIND11_MODULE(_core, m) {
  m.attr("__version__") = LumivarVersion;
  m.attr("HIGHEST_TEMPERATURE") = static_cast<double>(HighestTabulatedTemperature);
  m.attr("TABLE_TOLERANCE") = static_cast<double>(InBandTableTolerance);
  m.attr("TABLE_RELATIVE_TOLERANCE") = static_cast<double>(InBandTableRelativeTolerance);
  m.def("spectral_radiance", &SpectralRadiancePy);
  m.def("peak", &PeakPy);
  m.def("radiance_temperature", &RadianceTemperaturePy);
  m.def("inband_radiance", &InBandRadiancePy);
  m.def("inband_temperature", &InBandTemperaturePy);
  m.def("view_factor_disc_to_disc", &DiscToDiscPy);
  m.def("view_factor_point_to_disc", &PointToDiscPy);
  m.def("responsivity_at", &ResponsivityAtPy);
  m.def("set_num_threads", &SetThreadCount);
  m.def("get_num_threads", &ThreadCount);
  m.def("restart_workers", &RestartWorkers, py::arg("fail_to_start") = false);
  m.def("worker_count", &WorkerCount);
  BindResponsivity(m);
  BindScene(m);
  BindCalculate(m);
}

}  // namespace lumivar::python
