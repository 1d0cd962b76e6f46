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
#include "BlackBodyKernels.h"
#include "Calculate.h"
#include "Elements.h"
#include "LumivarVersion.h"
#include "Model.h"
#include "RatioPy.h"
#include "ResponsivityPy.h"
#include "ScenePy.h"
#include "SceneTotals.h"
#include "SensorPy.h"
#include "Ufuncs.h"
#include "model/Common.h"

namespace lumivar::python {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Tries up to three mappings in turn, each returning as soon as it accepts the inputs: MapSingle
// on the raw handles, then MapContiguous with the vectorised black-body loops (both only for a
// black body), then MapArrays element by element. An empty result means that mapping declined and
// the next one is tried.
py::tuple SpectralRadiancePy(py::handle xIn, py::handle tIn, const DoubleArray& emissivity,
                             const DoubleArray& background, const std::string& scale,
                             py::object out, py::object where, bool float32, bool raise,
                             const std::string& constants) {
  const TSpectralScale s = ScaleByName(scale);
  const RadiationConstants& physics = ConstantsOf(ConstantsByName(constants));
  const LoopConstants c = LoopConstantsOf(s, physics);
  const MapOptions options = Options(out, where, float32, raise);
  // A black body (emissivity 1 before a background at 0 K): the vectorised loops.
  const auto black = [](const DoubleArray& value, double only) {
    // True only for a one-element array holding exactly `only`. For example, emissivity [1.0] with
    // background [0.0] takes the black-body loops, while an emissivity array of several ones takes
    // the general path.
    return value.size() == 1 && *value.data() == only;
  };
  const bool blackBody = black(emissivity, 1) && black(background, 0);
  if (blackBody) {
    // The single-operand loop sees only x and T. Its element fallback supplies emissivity 1 and
    // background 0 itself, so both give the same model.
    const auto single = [&c](SingleOperand x, SingleOperand t, float* result, std::ptrdiff_t n) {
      return BlackBodyRadiancesSingle(c, x, t, result, n);
    };
    const auto element = [s, &physics](const std::array<double, 2>& v) {
      return SpectralRadianceOf(s, {v[0], v[1], 1, 0}, physics);
    };
    if (auto done = MapSingle({xIn, tIn}, options, single, element)) return *done;
  }
  // The handles are cast to double arrays only here, after MapSingle has declined, so the
  // single-operand path never pays for the cast.
  const auto x = py::cast<DoubleArray>(xIn), t = py::cast<DoubleArray>(tIn);
  const auto element = [s, &physics](const auto& v) { return SpectralRadianceOf(s, v, physics); };
  if (blackBody) {
    const auto vectorised = [&c](const auto& data, const auto& steps, double* result,
                                 std::ptrdiff_t n) {
      return BlackBodyRadiances(c, data[0], steps[0], data[1], steps[1], result, n);
    };
    // All four arrays are passed so that they broadcast together, though the loop reads only
    // data[0] and data[1]. Emissivity and background are the one-element arrays checked above.
    if (auto done = MapContiguous<4>({x, t, emissivity, background}, options, vectorised, element))
      return *done;
  }
  // Every element goes through SpectralRadianceOf with its own emissivity and background.
  return MapArrays<4>({x, t, emissivity, background}, options, element);
}

// Has only the element-wise path. `radiance` is handed straight to PeakOf with each temperature.
py::tuple PeakPy(const DoubleArray& t, const std::string& scale, bool radiance, py::object out,
                 py::object where, bool float32, bool raise, const std::string& constants) {
  const TSpectralScale s = ScaleByName(scale);
  const RadiationConstants& c = ConstantsOf(ConstantsByName(constants));
  return MapArrays<1>({t}, Options(out, where, float32, raise),
                      [&](const auto& v) { return PeakOf(s, radiance, v, c); });
}

// Uses the same three mappings in the same order as SpectralRadiancePy, but always. With no
// emissivity or background, every input is a black body.
py::tuple RadianceTemperaturePy(py::handle xIn, py::handle radianceIn, const std::string& scale,
                                py::object out, py::object where, bool float32, bool raise,
                                const std::string& constants) {
  const TSpectralScale s = ScaleByName(scale);
  const RadiationConstants& physics = ConstantsOf(ConstantsByName(constants));
  const LoopConstants c = LoopConstantsOf(s, physics);
  const auto element = [s, &physics](const auto& v) {
    return RadianceTemperatureOf(s, v, physics);
  };
  const MapOptions options = Options(out, where, float32, raise);
  const auto single = [&c](SingleOperand x, SingleOperand radiance, float* result,
                           std::ptrdiff_t n) {
    return BlackBodyTemperaturesSingle(c, x, radiance, result, n);
  };
  if (auto done = MapSingle({xIn, radianceIn}, options, single, element)) return *done;
  const auto x = py::cast<DoubleArray>(xIn), radiance = py::cast<DoubleArray>(radianceIn);
  const auto vectorised = [&c](const auto& data, const auto& steps, double* result,
                               std::ptrdiff_t n) {
    return BlackBodyTemperatures(c, data[0], steps[0], data[1], steps[1], result, n);
  };
  if (auto done = MapContiguous<2>({x, radiance}, options, vectorised, element)) return *done;
  return MapArrays<2>({x, radiance}, options, element);
}

py::tuple ResponsivityAtPy(const Responsivity& responsivity, const DoubleArray& x, py::object out,
                           py::object where, bool float32) {
  // Raising is fixed on here, whatever the caller asks.
  return MapArrays<1>({x}, Options(out, where, float32, true), [&](const auto& v) {
    // A NaN spectral value gives NaN without reaching ResponsivityAt.
    if (std::isnan(v[0])) return Value(NaN);
    return Value(ToDouble(ResponsivityAt(responsivity.Model, v[0])));
  });
}

py::tuple InBandRadiancePy(const DoubleArray& t, const DoubleArray& emissivity,
                           const DoubleArray& background, const Responsivity& responsivity,
                           py::object out, py::object where, bool float32, bool raise,
                           const std::string& constants) {
  // InBandScale raises ValueError for the uniform responsivity before any element is mapped. The
  // band and the constants are found once for all elements.
  const TSpectralScale s = InBandScale(responsivity, nullptr);
  const SpectralBand band = InBandLimits(responsivity.Model);
  const RadiationConstants& c = ConstantsOf(ConstantsByName(constants));
  return MapArrays<3>(
      {t, emissivity, background}, IntegralOptions(Options(out, where, float32, raise)),
      [&](const auto& v) {
        // Checked in order: any NaN gives NaN first, then temperature (input 0), emissivity (input
        // 1) and background (input 2), so the reported element names the first failing input.
        if (AnyNaN(v)) return Value(NaN);
        if (v[0] < 0) return Bad(0, BelowAbsoluteZero);
        // Written negated so that the emissivity must lie in 0…1 inclusive; 1.5 is refused as
        // input 1.
        if (!(v[1] >= 0 && v[1] <= 1)) return Bad(1, NotAFraction);
        if (v[2] < 0) return Bad(2, BelowAbsoluteZero);
        // An infinite temperature or background gives infinite radiance without integrating.
        if (std::isinf(v[0]) || std::isinf(v[2])) return Value(Infinity);
        return Value(ToDouble(
            InBandRadiance(v[0], v[2], v[1], responsivity.Model, band, s, nullptr, c).Value));
      });
}

py::tuple InBandTemperaturePy(const DoubleArray& radiance, const Responsivity& responsivity,
                              bool exact, py::object out, py::object where, bool float32,
                              bool raise, const std::string& constants) {
  // Called only for its refusal of the uniform responsivity; the scale it returns is not needed
  // here.
  InBandScale(responsivity, nullptr);
  const TConstants chosen = ConstantsByName(constants);
  std::shared_ptr<const InBandTemperatureTable> table;
  std::shared_ptr<const InBandTemperatureGrid> grid;
  std::shared_ptr<const ExactInBand> solver;
  {
    // The GIL is released while the tables are fetched or built on first use. TableOf and the
    // others allow several threads at once.
    py::gil_scoped_release release;
    table = TableOf(responsivity, {}, chosen);
    grid = GridOf(responsivity, {}, chosen);
    if (exact) solver = ExactOf(responsivity, chosen);
  }
  // A table too faint for doubles is empty: its radiances are all solved.
  const Real highest = table->Size() ? table->HighestRadiance() : InfiniteValue;
  // Value(0) means the radiance passes; any Bad result carries Input ≥ 0. With an empty table,
  // `highest` is infinite, so only negative radiances are refused.
  const auto check = [highest](double radiance) {
    if (radiance < 0) return Bad(0, Negative);
    if (radiance > highest) return Bad(0, AboveTheTop);
    return Value(0);
  };
  const MapOptions options = Options(out, where, float32, raise);
  // The fields the grid loops read, taken once from the grid so that every call shares them.
  const GridView view{
      grid->Coefficients().data(), grid->LowLog(),
      grid->InverseStep(),         static_cast<double>(InBandTemperatureGrid::Pieces) - 0.5,
      grid->LowestRadiance(),      grid->HighestRadiance()};
  // Without coefficients the grid is skipped and every element goes to the table.
  const bool gridded = !grid->Coefficients().empty();
  if (exact) {
    // One Halley step from the table's value, vectorised over the values (for one element
    // too, so that every layout gives the same bits); the table's own solve where it cannot.
    const GridView* first = gridded ? &view : nullptr;
    const auto element = [&](const auto& v) {
      double t = NaN;
      // The solver's answer is taken unless it is NaN. Then a NaN input stays NaN, a radiance out
      // of range is refused, and the rest go to the table's exact solve.
      solver->Temperatures(first, &v[0], 0, &t, 1);
      if (!std::isnan(t)) return Value(t);
      if (std::isnan(v[0])) return Value(NaN);
      const Element checked = check(v[0]);
      if (checked.Input >= 0) return checked;
      return Value(ToDouble(table->ExactTemperature(v[0]).Value));
    };
    const auto vectorised = [&](const auto& data, const auto& steps, double* result,
                                std::ptrdiff_t n) {
      return solver->Temperatures(first, data[0], steps[0], result, n);
    };
    // A copy is made so that only the exact path maps with ChunkSize 4096 and ParallelFrom 8192;
    // the grid path keeps the caller's options.
    MapOptions solving = options;
    solving.ChunkSize = 4096;
    solving.ParallelFrom = 8192;
    if (auto done = MapContiguous<1>({radiance}, solving, vectorised, element)) return *done;
    return MapArrays<1>({radiance}, solving, element);
  }
  // The grid, by the vectorised loop (for one element too, so that every layout gives the same
  // bits); the table itself outside it and in its pieces not certified.
  const auto element = [&](const auto& v) {
    double t = NaN;
    // With no grid, `t` stays NaN and the element falls through to the checks and the table.
    if (gridded) GridTemperatures(view, &v[0], 0, &t, 1);
    if (!std::isnan(t)) return Value(t);
    if (std::isnan(v[0])) return Value(NaN);
    const Element checked = check(v[0]);
    if (checked.Input >= 0) return checked;
    return Value(ToDouble(table->Temperature(v[0]).Value));
  };
  // The vectorised grid loop is offered only when the grid has coefficients; otherwise every
  // layout is mapped by `element`.
  if (gridded) {
    const auto vectorised = [&view](const auto& data, const auto& steps, double* result,
                                    std::ptrdiff_t n) {
      return GridTemperatures(view, data[0], steps[0], result, n);
    };
    if (auto done = MapContiguous<1>({radiance}, options, vectorised, element)) return *done;
  }
  return MapArrays<1>({radiance}, options, element);
}

// Each element's r1, r2 and h, broadcast together, go to DiscToDiscOf, which gives the value or
// the bad input.
py::tuple DiscToDiscPy(const DoubleArray& r1, const DoubleArray& r2, const DoubleArray& h,
                       py::object out, py::object where, bool float32, bool raise) {
  return MapArrays<3>({r1, r2, h}, Options(out, where, float32, raise),
                      [](const auto& v) { return DiscToDiscOf(v); });
}

// Each element's r, a and h go to PointToDiscOf in the same way.
py::tuple PointToDiscPy(const DoubleArray& r, const DoubleArray& a, const DoubleArray& h,
                        py::object out, py::object where, bool float32, bool raise) {
  return MapArrays<3>({r, a, h}, Options(out, where, float32, raise),
                      [](const auto& v) { return PointToDiscOf(v); });
}

}  // namespace

// The compiled part of the package: the element-wise kernels, each returning (result, first
// bad element or None), and the responsivity. The package's Python layer gives them numpy's
// conventions, their documentation and their messages.
PYBIND11_MODULE(_core, m) {
  // The Real constants are exported as Python floats. The in-band tolerances are the same ones
  // GreyRatioSolver uses to certify its pieces.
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
  // Thread controls shared by the parallel mappings; `fail_to_start` defaults to false.
  m.def("set_num_threads", &SetThreadCount);
  m.def("get_num_threads", &ThreadCount);
  m.def("restart_workers", &RestartWorkers, py::arg("fail_to_start") = false);
  m.def("worker_count", &WorkerCount);
  // The remaining functions and classes are registered into the same module `_core`.
  BindResponsivity(m);
  BindScene(m);
  BindRatio(m);
  BindSceneTotals(m);
  BindCalculate(m);
  BindSensor(m);
  BindUfuncs(m);
}

}  // namespace lumivar::python
