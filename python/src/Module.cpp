// The Python module `lumivar`: the radiometric model over numpy arrays, and whole
// calculations as lumivar-cli runs them.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "ArrayMap.h"
#include "Calculate.h"
#include "LumivarVersion.h"
#include "Model.h"
#include "model/Common.h"
#include "model/PlanckForArrays.h"

namespace lumivar::python {

namespace {

// Elements per thread below which splitting an array costs more than it saves: a closed form
// takes some tens of nanoseconds, a table look-up about a hundred, an integral tens of
// microseconds.
constexpr std::ptrdiff_t ClosedFormPerThread = 8192;
constexpr std::ptrdiff_t IntegralPerThread = 1;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A model value in extended precision back in double; the model's marker of "no finite value"
// becomes infinity.
double ToDouble(Real value) {
  if (value == InfiniteValue) return std::numeric_limits<double>::infinity();
  return static_cast<double>(value);
}

bool AnyNaN(std::initializer_list<double> values) {
  for (double value : values)
    if (std::isnan(value)) return true;
  return false;
}

void CheckRadiance(double radiance) {
  if (radiance < 0) Refuse("Incorrect value for the radiance", "{} is negative", radiance);
}

void CheckLength(double length, const char* message) {
  if (length < 0) Refuse(message, "{} is negative", length);
}

py::object SpectralRadiancePy(const DoubleArray& x, const DoubleArray& t, const std::string& scale,
                              const DoubleArray& emissivity, const DoubleArray& background) {
  const TSpectralScale s = ScaleByName(scale);
  // A black source before a background at 0 K (the defaults): the radiance is the source's own,
  // and each element needs only x and T.
  const auto scalar = [](const DoubleArray& a, double value) {
    return a.ndim() == 0 && *a.data() == value;
  };
  if (scalar(emissivity, 1) && scalar(background, 0)) {
    return MapArrays<2>({x, t}, ClosedFormPerThread, [s](const auto& v) {
      if (std::isnan(v[0]) || std::isnan(v[1])) return NaN;
      CheckSourceTemperature(v[1]);
      return static_cast<double>(SpectralRadianceForArrays(s, v[0], v[1]));
    });
  }
  return MapArrays<4>({x, t, emissivity, background}, ClosedFormPerThread, [s](const auto& v) {
    if (AnyNaN({v[0], v[1], v[2], v[3]})) return NaN;
    CheckSourceTemperature(v[1]);
    CheckEmissivity(v[2]);
    CheckBackgroundTemperature(v[3]);
    const Real source = SpectralRadianceForArrays(s, v[0], v[1]);
    // A black source before a background at 0 K: the mix is the source's radiance itself.
    if (v[2] == 1 && v[3] == 0) return static_cast<double>(source);
    const Real e = v[2];
    const Real background = SpectralRadianceForArrays(s, v[0], v[3]);
    return static_cast<double>(e * source + (1 - e) * background);
  });
}

py::tuple PeakPy(const DoubleArray& t, const std::string& scale) {
  const TSpectralScale s = ScaleByName(scale);
  const auto checked = [](double kelvin) {
    CheckSourceTemperature(kelvin);
    return std::isnan(kelvin);
  };
  py::object position = MapArrays<1>({t}, ClosedFormPerThread, [&](const auto& v) {
    return checked(v[0]) ? NaN : ToDouble(PeakPosition(s, v[0]));
  });
  py::object radiance = MapArrays<1>({t}, ClosedFormPerThread, [&](const auto& v) {
    return checked(v[0]) ? NaN : ToDouble(PeakRadiance(s, v[0], 1));
  });
  return py::make_tuple(position, radiance);
}

py::object RadianceTemperaturePy(const DoubleArray& radiance, const DoubleArray& x,
                                 const std::string& scale) {
  const TSpectralScale s = ScaleByName(scale);
  return MapArrays<2>({radiance, x}, ClosedFormPerThread, [s](const auto& v) {
    if (AnyNaN({v[0], v[1]})) return NaN;
    CheckRadiance(v[0]);
    if (!(v[1] > 0)) Refuse("Incorrect value for the spectral point", "{} is not positive", v[1]);
    if (v[0] == 0) return 0.0;  // only a black body at 0 K sends nothing
    return ToDouble(BlackBodyTemperatureAt(s, v[1], v[0]));
  });
}

// Contiguous, whatever the caller passed (a slice with a step, say).
using Samples = py::array_t<double, py::array::c_style | py::array::forcecast>;

Responsivity TabulatedPy(const Samples& x, const Samples& values, const std::string& scale) {
  if (x.ndim() != 1 || values.ndim() != 1)
    throw std::invalid_argument("the samples must be two one-dimensional arrays, not of shapes " +
                                ShapeText(x) + " and " + ShapeText(values));
  return Responsivity::Tabulated(std::vector<double>(x.data(), x.data() + x.size()),
                                 std::vector<double>(values.data(), values.data() + values.size()),
                                 scale);
}

py::object ResponsivityAtPy(const Responsivity& responsivity, const DoubleArray& x) {
  return MapArrays<1>({x}, ClosedFormPerThread, [&](const auto& v) {
    return std::isnan(v[0]) ? NaN : ToDouble(ResponsivityAt(responsivity.Model, v[0]));
  });
}

py::object InBandRadiancePy(const DoubleArray& t, const Responsivity& responsivity,
                            std::optional<std::string> scale, const DoubleArray& emissivity,
                            const DoubleArray& background) {
  const TSpectralScale s = InBandScale(responsivity, scale ? &*scale : nullptr);
  const SpectralBand band = InBandLimits(responsivity.Model);
  return MapArrays<3>({t, emissivity, background}, IntegralPerThread, [&](const auto& v) {
    if (AnyNaN({v[0], v[1], v[2]})) return NaN;
    CheckSourceTemperature(v[0]);
    CheckEmissivity(v[1]);
    CheckBackgroundTemperature(v[2]);
    return ToDouble(InBandRadiance(v[0], v[2], v[1], responsivity.Model, band, s).Value);
  });
}

[[noreturn]] void RefuseAboveTheBracket(double radiance, Real highest) {
  throw std::invalid_argument(
      "Root must be bracketed: the in-band radiance " + std::to_string(radiance) +
      " W/(m²·sr) exceeds " + std::to_string(static_cast<double>(highest)) +
      " W/(m²·sr), that of a black body at 10000 K, the top of the temperatures solved for");
}

py::object InBandTemperaturePy(const DoubleArray& radiance, const Responsivity& responsivity,
                               std::optional<std::string> scale, bool exact) {
  const TSpectralScale s = InBandScale(responsivity, scale ? &*scale : nullptr);
  const SpectralBand band = InBandLimits(responsivity.Model);
  if (exact) {
    const Real highest = InBandRadiance(10000, 0, 1, responsivity.Model, band, s).Value;
    return MapArrays<1>({radiance}, IntegralPerThread, [&](const auto& v) {
      if (std::isnan(v[0])) return NaN;
      CheckRadiance(v[0]);
      if (v[0] > highest) RefuseAboveTheBracket(v[0], highest);
      return ToDouble(BlackBodyInBandTemperature(v[0], responsivity.Model, band, s).Value);
    });
  }
  std::shared_ptr<const InBandTemperatureTable> table;
  {
    py::gil_scoped_release release;
    table = TableOf(responsivity);
  }
  return MapArrays<1>({radiance}, ClosedFormPerThread, [&](const auto& v) {
    if (std::isnan(v[0])) return NaN;
    CheckRadiance(v[0]);
    if (v[0] > table->HighestRadiance()) RefuseAboveTheBracket(v[0], table->HighestRadiance());
    return ToDouble(table->Temperature(v[0]).Value);
  });
}

py::object DiscToDiscPy(const DoubleArray& r1, const DoubleArray& r2, const DoubleArray& h) {
  return MapArrays<3>({r1, r2, h}, ClosedFormPerThread, [](const auto& v) {
    if (AnyNaN({v[0], v[1], v[2]})) return NaN;
    CheckLength(v[0], "Incorrect value for the source radius");
    CheckLength(v[1], "Incorrect value for the detector radius");
    CheckLength(v[2], "Incorrect value for the distance");
    return ToDouble(DiscToDiscViewFactor(v[0], v[1], v[2]));
  });
}

py::object PointToDiscPy(const DoubleArray& r, const DoubleArray& a, const DoubleArray& h) {
  return MapArrays<3>({r, a, h}, ClosedFormPerThread, [](const auto& v) {
    if (AnyNaN({v[0], v[1], v[2]})) return NaN;
    CheckLength(v[0], "Incorrect value for the distance from the axis");
    CheckLength(v[1], "Incorrect value for the disc radius");
    CheckLength(v[2], "Incorrect value for the distance");
    return ToDouble(PointToDiscViewFactor(v[1], v[2], v[0]));
  });
}

// The units every docstring repeats.
#define LUMIVAR_SCALE_DOC                                                                     \
  "scale: the spectral variable of x, \"wavelength\" (µm), \"wavenumber\" (1/cm) or "        \
  "\"frequency\" (THz). Spectral radiance is then in W/(m³·sr) (per metre of wavelength), " \
  "W·cm/(m²·sr) (per 1/cm) or W/(Hz·m²·sr) (per hertz).\n"

}  // namespace

PYBIND11_MODULE(lumivar, m) {
  // Each docstring opens with its own signature, in the names and defaults users write.
  py::options options;
  options.disable_function_signatures();
  m.doc() =
      "Lumivar's thermal radiometry for numpy: Planck's law, radiance temperature, in-band "
      "radiance and its temperature, view factors, and whole calculations as lumivar-cli runs "
      "them.\n\n"
      "Every function takes numpy arrays or scalars and broadcasts them like a numpy ufunc; "
      "inputs and results are float64, computed in 80-bit extended precision. Temperatures are "
      "in kelvins. NaN in gives NaN out; an input the window would refuse raises ValueError. "
      "Large arrays are computed on all cores (see set_num_threads) without holding the GIL.";
  m.attr("__version__") = LumivarVersion;

  m.def("spectral_radiance", &SpectralRadiancePy, py::arg("x"), py::arg("T"),
        py::arg("scale") = "wavelength", py::arg("emissivity") = 1.0, py::arg("background") = 0.0,
        "spectral_radiance(x, T, scale=\"wavelength\", emissivity=1.0, background=0.0)\n\n"
        "Spectral radiance of a grey source at T (K) with the given emissivity (0..1), seen "
        "with the black background at `background` (K) that it reflects:\n"
        "emissivity·Lb(x, T) + (1 − emissivity)·Lb(x, background), as the window's table "
        "shows it. Lb is 0 for x <= 0 and at 0 K.\n" LUMIVAR_SCALE_DOC);

  m.def("peak", &PeakPy, py::arg("T"), py::arg("scale") = "wavelength",
        "peak(T, scale=\"wavelength\") -> (position, radiance)\n\n"
        "Position of the maximum of the black body's spectral radiance at T (K), in µm, 1/cm or "
        "THz, and the spectral radiance there. The wavenumber peak is that of the per-frequency "
        "curve, expressed as a wavenumber. At 0 K the wavelength position is "
        "inf.\n" LUMIVAR_SCALE_DOC);

  m.def("radiance_temperature", &RadianceTemperaturePy, py::arg("L"), py::arg("x"),
        py::arg("scale") = "wavelength",
        "radiance_temperature(L, x, scale=\"wavelength\")\n\n"
        "Temperature (K) of the black body whose spectral radiance at x is L (the inverse of "
        "Planck's law; 0 K for L = 0). x must be positive, L not negative.\n" LUMIVAR_SCALE_DOC);

  py::class_<Responsivity>(m, "Responsivity",
                           "A detector's relative spectral responsivity. Call it on x (in its "
                           "scale's unit) for the relative responsivity, 0..1.")
      .def_static("uniform", &Responsivity::Uniform,
                  "Responsivity.uniform(): 1 everywhere. It has no band, so in-band quantities "
                  "refuse it.")
      .def_static("rectangular", &Responsivity::Rectangular, py::arg("mean"), py::arg("width"),
                  py::arg("scale") = "wavelength",
                  "Responsivity.rectangular(mean, width, scale=\"wavelength\"): 1 on "
                  "[mean − width/2, mean + width/2] (both edges included), 0 elsewhere; mean and "
                  "width in µm, 1/cm or THz by `scale`.")
      .def_static("gaussian", &Responsivity::Gaussian, py::arg("mean"), py::arg("fwhm"),
                  py::arg("scale") = "wavelength",
                  "Responsivity.gaussian(mean, fwhm, scale=\"wavelength\"): "
                  "exp(−(x − mean)²/(2σ²)) with σ = fwhm/(2·√(2·ln 2)) for x >= 0, 0 below; "
                  "in-band integrals cover mean ± 5.2565·σ, where it has fallen to 1e-6. mean "
                  "and fwhm in µm, 1/cm or THz by `scale`.")
      .def_static("tabulated", &TabulatedPy, py::arg("x"), py::arg("values"),
                  py::arg("scale") = "wavelength",
                  "Responsivity.tabulated(x, values, scale=\"wavelength\"): a measured curve "
                  "from its samples, x in µm, 1/cm or THz by `scale` (positive, all different, "
                  "in any order) and the responsivity at each (0 or more, not all 0). "
                  "Normalised to a maximum of 1, as the window reads a curve file; linear "
                  "between samples, 0 outside them. The in-band integrals cover the samples.")
      .def_static("from_file", &Responsivity::FromFile, py::arg("path"),
                  py::arg("scale") = "wavelength", py::arg("unit") = py::none(),
                  "Responsivity.from_file(path, scale=\"wavelength\", unit=None): a curve file "
                  "as the window's \"From File\" choice reads it (two columns, an optional "
                  "header naming the unit), seen in the variable of `scale`. `unit` ('um', "
                  "'nm', 'cm-1' or 'THz') overrides the header; without either the values are "
                  "in µm. A file the window would refuse raises ValueError with its message.")
      .def("__call__", &ResponsivityAtPy, py::arg("x"),
           "responsivity(x): the relative responsivity (0..1) at x, in µm, 1/cm or THz by the "
           "responsivity's scale; broadcasts like the module's functions.")
      .def_property_readonly(
          "kind",
          [](const Responsivity& r) {
            static const char* const names[] = {"uniform", "rectangular", "gaussian", "tabulated"};
            return names[static_cast<int>(r.Kind())];
          })
      .def_property_readonly("scale",
                             [](const Responsivity& r) -> py::object {
                               if (r.Kind() == TResponsivityKind::Uniform) return py::none();
                               return py::str(ScaleName(r.Scale));
                             })
      .def_property_readonly(
          "band",
          [](const Responsivity& r) -> py::object {
            if (r.Kind() == TResponsivityKind::Uniform) return py::none();
            const SpectralBand band = InBandLimits(r.Model);
            return py::make_tuple(ToDouble(band.From), ToDouble(band.To));
          },
          "The interval (from, to) the in-band integrals cover, or None for the uniform one.")
      .def("__repr__", [](const Responsivity& r) -> std::string {
        // A file's path as Python writes a string, whatever quotes it holds.
        if (!r.File.empty())
          return "Responsivity.from_file(" + py::repr(py::str(r.File)).cast<std::string>() +
                 ", scale='" + ScaleName(r.Scale) + "')";
        return r.Repr();
      });

  m.def("inband_radiance", &InBandRadiancePy, py::arg("T"), py::arg("responsivity"),
        py::arg("scale") = py::none(), py::arg("emissivity") = 1.0, py::arg("background") = 0.0,
        "inband_radiance(T, responsivity, scale=None, emissivity=1.0, background=0.0)\n\n"
        "In-band radiance in W/(m²·sr): the integral over the responsivity's band of "
        "responsivity × (emissivity·Lb(x, T) + (1 − emissivity)·Lb(x, background)), T and "
        "background in K. Each value is an adaptive Gauss–Kronrod integral (tens of µs). "
        "`scale` is the responsivity's own and may be left out.");

  m.def("inband_temperature", &InBandTemperaturePy, py::arg("L"), py::arg("responsivity"),
        py::arg("scale") = py::none(), py::arg("exact") = false,
        "inband_temperature(L, responsivity, scale=None, exact=False)\n\n"
        "Temperature (K, 0..10000) of the black body whose in-band radiance is L "
        "(W/(m²·sr)). The black body's in-band radiance is tabulated once per responsivity "
        "(kept for later calls) and inverted by cubic Hermite interpolation of 1/T against "
        "ln L with exact slopes; the table is refined until it agrees with the exact solve to "
        "1e-7 K at every interval's middle, and radiances below it are solved exactly. "
        "exact=True solves every value with the root finder instead (about 0.1 to 0.6 ms "
        "each). L above that of a black body at 10000 K, or negative, raises ValueError. "
        "`scale` is the responsivity's own and may be left out.");

  m.def("view_factor_disc_to_disc", &DiscToDiscPy, py::arg("r1"), py::arg("r2"), py::arg("h"),
        "view_factor_disc_to_disc(r1, r2, h)\n\n"
        "View factor from a disc of radius r1 to a coaxial parallel disc of radius r2 at "
        "distance h, all in one unit of length. Radii are taken within [1e-9, 1e9].");

  m.def("view_factor_point_to_disc", &PointToDiscPy, py::arg("r"), py::arg("a"), py::arg("h"),
        "view_factor_point_to_disc(r, a, h)\n\n"
        "View factor from a small area parallel to a disc of radius a, at distance h from the "
        "disc's plane and r from its axis, all in one unit of length.");

  m.def("set_num_threads", &SetThreadCount, py::arg("n"),
        "Use at most n threads for a large array (default: the number of cores).");
  m.def("get_num_threads", &ThreadCount, "The most threads a large array is split between.");

  BindCalculate(m);
}

}  // namespace lumivar::python
