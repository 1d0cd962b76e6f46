#include "ScenePy.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ArrayMap.h"
#include "BlackBodyKernels.h"
#include "Model.h"
#include "SceneElement.h"
#include "model/ObjectTemperature.h"
#include "model/SceneInBand.h"

namespace lumivar::python {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

MapOptions SceneOptions(py::object out, py::object where, bool float32, bool raise,
                        bool integral = false) {
  const MapOptions options = Options(std::move(out), std::move(where), float32, raise);
  return integral ? IntegralOptions(options) : options;
}

// x, T, ε, Tb, τ, Tp → L(x) (or the photon radiance), the whole measurement equation.
py::tuple SceneSpectralRadiancePy(const DoubleArray& x, const DoubleArray& t,
                                  const DoubleArray& emissivity, const DoubleArray& background,
                                  const DoubleArray& transmittance, const DoubleArray& path,
                                  const std::string& scale, const EmissivityCurve* emissivityCurve,
                                  const TransmittanceCurve* transmittanceCurve, bool photon,
                                  py::object out, py::object where, bool float32, bool raise) {
  const TSpectralScale s = ScaleByName(scale);
  const SceneCurves curves{emissivityCurve, transmittanceCurve};
  const TQuantity quantity = photon ? TQuantity::Photon : TQuantity::Energy;
  return MapArrays<6>({x, t, emissivity, background, transmittance, path},
                      SceneOptions(out, where, float32, raise), [&](const auto& v) {
                        if (AnyNaN(v)) return Value(NaN);
                        if (v[1] < 0) return Bad(1, BelowAbsoluteZero);
                        if (std::isinf(v[1])) return Bad(1, NotFinite);
                        const Element checked = CheckScene(v, 2);
                        if (checked.Input >= 0) return checked;
                        if (!(v[0] > 0) || std::isinf(v[0]))
                          return Value(0.0);  // Planck's law vanishes there
                        const Scene scene = SceneOf(v[1], v[2], v[3], v[4], v[5], curves);
                        return Value(ToDouble(SceneSpectralQuantity(scene, s, quantity, v[0])));
                      });
}

// T, ε, Tb, τ, Tp → the in-band radiance (or photon radiance) of the scene.
py::tuple SceneInBandRadiancePy(const DoubleArray& t, const DoubleArray& emissivity,
                                const DoubleArray& background, const DoubleArray& transmittance,
                                const DoubleArray& path, const Responsivity& responsivity,
                                const EmissivityCurve* emissivityCurve,
                                const TransmittanceCurve* transmittanceCurve, bool photon,
                                py::object out, py::object where, bool float32, bool raise) {
  const TSpectralScale s = InBandScale(responsivity, nullptr);
  const SpectralBand band = InBandLimits(responsivity.Model);
  const SceneCurves curves{emissivityCurve, transmittanceCurve};
  const TQuantity quantity = photon ? TQuantity::Photon : TQuantity::Energy;
  return MapArrays<5>(
      {t, emissivity, background, transmittance, path},
      SceneOptions(out, where, float32, raise, true), [&](const auto& v) {
        if (AnyNaN(v)) return Value(NaN);
        if (v[0] < 0) return Bad(0, BelowAbsoluteZero);
        if (std::isinf(v[0])) return Bad(0, NotFinite);
        const Element checked = CheckScene(v, 1);
        if (checked.Input >= 0) return checked;
        const Scene scene = SceneOf(v[0], v[1], v[2], v[3], v[4], curves);
        return Value(
            ToDouble(SceneInBandRadiance(scene, responsivity.Model, band, s, quantity).Value));
      });
}

ObjectMeasurement MeasurementOf(const Responsivity& responsivity, bool photonBasis) {
  ObjectMeasurement measurement;
  measurement.Responsivity = responsivity.Model;
  measurement.Band = InBandLimits(responsivity.Model);
  measurement.Scale = InBandScale(responsivity, nullptr);
  measurement.Basis = photonBasis ? TResponsivityBasis::Photon : TResponsivityBasis::Energy;
  return measurement;
}

// The black body giving an in-band photon radiance, solved for each element.
py::tuple PhotonInBandTemperaturePy(const DoubleArray& radiance, const Responsivity& responsivity,
                                    py::object out, py::object where, bool float32, bool raise) {
  const ObjectMeasurement measurement = MeasurementOf(responsivity, true);
  return MapArrays<1>({radiance}, SceneOptions(out, where, float32, raise, true),
                      [&](const auto& v) {
                        if (std::isnan(v[0])) return Value(NaN);
                        if (v[0] < 0) return Bad(0, Negative);
                        const Real t = ApparentTemperature(measurement, v[0]);
                        if (t >= HighestObjectTemperature) return Bad(0, PhotonAboveTheTop);
                        return Value(static_cast<double>(t));
                      });
}

// The refusal of an object temperature that could not be solved, on the reading (input 0).
Element Unsolved(TObjectTemperatureStatus status) {
  switch (status) {
    case TObjectTemperatureStatus::NoObjectSignal:
      return Bad(1, NoObjectSignal);
    case TObjectTemperatureStatus::ReadingTooHigh:
      return Bad(0, ReadingTooHigh);
    default:
      return Bad(0, ReadingTooLow);
  }
}

// The object temperature of a grey scene with an energy basis from the table's grids: the
// object's signal is an affine map of the reading's, (S − τ·(1 − ε)·S(Tb) − (1 − τ)·S(Tp)) /
// (τ·ε), and its temperature the table's grid uniform in ln L (TableForward's inverse where
// that grid has no certified piece). Both directions stand within a thousandth of the table's
// tolerance for the table's inverse, so a black body read back gives its temperature to about
// 1e−13.
class GreyObjectSolver {
 public:
  GreyObjectSolver(std::shared_ptr<const TableForward> forward,
                   std::shared_ptr<const InBandTemperatureGrid> grid, bool readingIsRadiance)
      : forward_(std::move(forward)),
        grid_(std::move(grid)),
        view_{
            grid_->Coefficients().data(), grid_->LowLog(),
            grid_->InverseStep(),         static_cast<double>(InBandTemperatureGrid::Pieces) - 0.5,
            grid_->LowestRadiance(),      grid_->HighestRadiance()},
        readingIsRadiance_(readingIsRadiance) {}

  // What the background's reflection and the path's emission add to the reading's signal.
  double Surroundings(double eps, double background, double tau, double path) const {
    return tau * (1 - eps) * Signal(background) + (tau < 1 ? (1 - tau) * Signal(path) : 0.0);
  }
  // The object's own signal: NaN beyond the table (the caller solves it).
  double ObjectSignal(double reading, double surroundings, double tau, double eps) const {
    const double signal = readingIsRadiance_ ? reading : forward_->Radiance(reading);
    return (signal - surroundings) / (tau * eps);
  }
  // The grid's temperatures of n object signals; NaN where it has none.
  bool GridTemperatures(const double* object, double* out, std::ptrdiff_t n) const {
    if (grid_->Coefficients().empty()) {
      std::fill(out, out + n, NaN);
      return n > 0;
    }
    return python::GridTemperatures(view_, object, 1, out, n);
  }

  template <typename Values>
  Element operator()(const Values& v) const {
    const double tau = v[3], eps = v[1];
    if (!(tau * eps > 0)) return Bad(1, NoObjectSignal);
    const double object = ObjectSignal(v[0], Surroundings(eps, v[2], tau, v[4]), tau, eps);
    if (std::isnan(object)) return Value(NaN);  // beyond the table: the caller solves it
    if (!(object > 0)) return Bad(0, ReadingTooLow);
    const InBandTemperatureTable& table = forward_->Table();
    if (object > static_cast<double>(table.HighestRadiance())) return Bad(0, ReadingTooHigh);
    double t = NaN;
    GridTemperatures(&object, &t, 1);
    if (std::isnan(t)) t = forward_->Temperature(object);
    // The exact solve's range, which the table's exceeds.
    if (t > static_cast<double>(HighestObjectTemperature)) return Bad(0, ReadingTooHigh);
    return Value(t);
  }

 private:
  // The background and the path are mostly one temperature for a whole image: the last one of
  // each thread is kept.
  double Signal(double t) const {
    thread_local std::uint64_t lastTable = 0;
    thread_local double lastT[2] = {-1, -1}, lastSignal[2] = {0, 0};
    thread_local int next = 0;
    if (lastTable == forward_->Serial()) {
      for (int k = 0; k < 2; ++k)
        if (lastT[k] == t) return lastSignal[k];
    } else {
      lastTable = forward_->Serial();
      lastT[0] = lastT[1] = -1;
    }
    next = 1 - next;
    lastT[next] = t;
    lastSignal[next] = forward_->Radiance(t);
    return lastSignal[next];
  }

  std::shared_ptr<const TableForward> forward_;
  std::shared_ptr<const InBandTemperatureGrid> grid_;
  GridView view_;
  bool readingIsRadiance_;
};

// A run of an image whose scene is one grey scene for every pixel (ε, Tb, τ, Tp single values):
// the surroundings once, the object's signals, then the grid's vectorised loop; NaN where the
// pixel is for the element-wise path (outside the table, refused, or a scene given per pixel).
template <typename Data, typename Steps>
bool GreyRun(const GreyObjectSolver& grey, const Data& data, const Steps& steps, double* out,
             std::ptrdiff_t n) {
  const std::array<double, 5> scene{0, *data[1], *data[2], *data[3], *data[4]};
  const bool single = steps[1] == 0 && steps[2] == 0 && steps[3] == 0 && steps[4] == 0;
  if (!single || AnyNaN(scene) || CheckScene(scene, 1).Input >= 0 || !(scene[3] * scene[1] > 0)) {
    std::fill(out, out + n, NaN);
    return n > 0;
  }
  const double eps = scene[1], tau = scene[3];
  const double surroundings = grey.Surroundings(eps, scene[2], tau, scene[4]);
  thread_local std::vector<double> object;
  object.resize(static_cast<std::size_t>(n));
  for (std::ptrdiff_t i = 0; i < n; ++i)
    object[i] = grey.ObjectSignal(data[0][i * steps[0]], surroundings, tau, eps);
  grey.GridTemperatures(object.data(), out, n);
  bool left = false;
  const double highest = static_cast<double>(HighestObjectTemperature);
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    if (!(out[i] <= highest)) out[i] = NaN;  // refused or beyond the grid: the element's path
    left = left || std::isnan(out[i]);
  }
  return left;
}

// reading, ε, Tb, τ, Tp → the object temperature.
py::tuple ObjectTemperaturePy(const DoubleArray& reading, const DoubleArray& emissivity,
                              const DoubleArray& background, const DoubleArray& transmittance,
                              const DoubleArray& path, const Responsivity& responsivity,
                              const EmissivityCurve* emissivityCurve,
                              const TransmittanceCurve* transmittanceCurve, bool photonBasis,
                              bool readingIsRadiance, bool exact, py::object out, py::object where,
                              bool float32, bool raise) {
  const ObjectMeasurement base = MeasurementOf(responsivity, photonBasis);
  const SceneCurves curves{emissivityCurve, transmittanceCurve};
  const auto solve = [&](const auto& v) {
    ObjectMeasurement measurement = base;
    measurement.Seen = SceneOf(0, v[1], v[2], v[3], v[4], curves);
    measurement.Shown = {readingIsRadiance ? TReadingKind::Radiance : TReadingKind::Temperature,
                         v[0]};
    const ObjectTemperatureResult result = SolveObjectTemperature(measurement);
    if (result.Status != TObjectTemperatureStatus::Solved) return Unsolved(result.Status);
    return Value(static_cast<double>(result.Kelvin));
  };
  const auto check = [&](const auto& v) {
    if (!(v[0] > 0) || std::isinf(v[0])) return Bad(0, NotPositive);
    return CheckScene(v, 1);
  };
  // The table serves a grey scene read by a detector given per watt.
  const bool solveEach = exact || photonBasis || emissivityCurve || transmittanceCurve;
  const MapOptions options = SceneOptions(out, where, float32, raise, solveEach);
  if (solveEach)
    return MapArrays<5>({reading, emissivity, background, transmittance, path}, options,
                        [&](const auto& v) {
                          if (AnyNaN(v)) return Value(NaN);
                          const Element checked = check(v);
                          if (checked.Input >= 0) return checked;
                          return solve(v);
                        });
  std::shared_ptr<const TableForward> forward;
  std::shared_ptr<const InBandTemperatureGrid> grid;
  {
    py::gil_scoped_release release;
    forward = ForwardOf(responsivity);
    grid = GridOf(responsivity);
  }
  const GreyObjectSolver grey(forward, grid, readingIsRadiance);
  const auto element = [&](const auto& v) {
    if (AnyNaN(v)) return Value(NaN);
    const Element checked = check(v);
    if (checked.Input >= 0) return checked;
    const Element quick = grey(v);
    // Outside the table (extreme temperatures): the exact solve.
    if (quick.Input < 0 && std::isnan(quick.Value)) return solve(v);
    return quick;
  };
  const std::array<DoubleArray, 5> inputs{reading, emissivity, background, transmittance, path};
  const auto run = [&grey](const auto& data, const auto& steps, double* out, std::ptrdiff_t n) {
    return GreyRun(grey, data, steps, out, n);
  };
  if (auto done = MapContiguous<5>(inputs, options, run, element)) return *done;
  return MapArrays<5>(inputs, options, element);
}

const char* InputName(TUncertainInput input) {
  switch (input) {
    case TUncertainInput::Emissivity:
      return "emissivity";
    case TUncertainInput::BackgroundTemperature:
      return "background";
    case TUncertainInput::PathTransmittance:
      return "path_transmittance";
    case TUncertainInput::PathTemperature:
      return "path_temperature";
    case TUncertainInput::Reading:
      break;
  }
  return "reading";
}

// One reading's object temperature and its budget: (temperature, combined uncertainty,
// accurate, [(input, uncertainty, sensitivity, contribution), …]).
py::tuple ObjectTemperatureBudgetPy(double reading, double emissivity, double background,
                                    double transmittance, double path,
                                    const Responsivity& responsivity,
                                    const EmissivityCurve* emissivityCurve,
                                    const TransmittanceCurve* transmittanceCurve, bool photonBasis,
                                    bool readingIsRadiance, const std::array<double, 5>& u) {
  ObjectMeasurement measurement = MeasurementOf(responsivity, photonBasis);
  measurement.Seen = SceneOf(0, emissivity, background, transmittance, path,
                             {emissivityCurve, transmittanceCurve});
  measurement.Shown = {readingIsRadiance ? TReadingKind::Radiance : TReadingKind::Temperature,
                       reading};
  ObjectTemperatureResult solved;
  UncertaintyBudget budget;
  {
    py::gil_scoped_release release;
    solved = SolveObjectTemperature(measurement);
    if (solved.Status == TObjectTemperatureStatus::Solved)
      budget = ObjectTemperatureBudget(measurement, solved.Kelvin, {u[0], u[1], u[2], u[3], u[4]});
  }
  if (solved.Status != TObjectTemperatureStatus::Solved) {
    const Element bad = Unsolved(solved.Status);
    if (bad.Reason == ReadingTooLow)
      throw std::invalid_argument(
          "the reading is below what the background's reflection and the path's emission "
          "alone give: the least in-band signal is " +
          py::repr(py::float_(static_cast<double>(solved.LeastSignal))).cast<std::string>());
    if (bad.Reason == NoObjectSignal)
      throw std::invalid_argument(
          "the object does not reach the detector: emissivity × path transmittance vanishes "
          "across the band");
    throw std::invalid_argument("the reading exceeds that of an object at " +
                                std::to_string(static_cast<long>(HighestObjectTemperature)) + " K");
  }
  py::list rows;
  for (const BudgetEntry& entry : budget.Entries)
    rows.append(py::make_tuple(InputName(entry.Input), static_cast<double>(entry.Uncertainty),
                               static_cast<double>(entry.Sensitivity),
                               static_cast<double>(entry.Contribution)));
  return py::make_tuple(static_cast<double>(solved.Kelvin), static_cast<double>(budget.Combined),
                        solved.Accurate && budget.Accurate, rows);
}

}  // namespace

void BindScene(py::module_& m) {
  m.def("scene_spectral_radiance", &SceneSpectralRadiancePy);
  m.def("scene_inband_radiance", &SceneInBandRadiancePy);
  m.def("photon_inband_temperature", &PhotonInBandTemperaturePy);
  m.def("object_temperature", &ObjectTemperaturePy);
  m.def("object_temperature_budget", &ObjectTemperatureBudgetPy);
  m.attr("HIGHEST_OBJECT_TEMPERATURE") = static_cast<double>(HighestObjectTemperature);
}

}  // namespace lumivar::python
