#include "ScenePy.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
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
                                  py::object out, py::object where, bool float32, bool raise,
                                  const std::string& constants) {
  const TSpectralScale s = ScaleByName(scale);
  const TConstants chosen = ConstantsByName(constants);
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
                        const Scene scene = SceneOf(v[1], v[2], v[3], v[4], v[5], curves, chosen);
                        return Value(ToDouble(SceneSpectralQuantity(scene, s, quantity, v[0])));
                      });
}

// T, ε, Tb, τ, Tp → the in-band radiance (or photon radiance) of the scene.
py::tuple SceneInBandRadiancePy(const DoubleArray& t, const DoubleArray& emissivity,
                                const DoubleArray& background, const DoubleArray& transmittance,
                                const DoubleArray& path, const Responsivity& responsivity,
                                const EmissivityCurve* emissivityCurve,
                                const TransmittanceCurve* transmittanceCurve, bool photon,
                                py::object out, py::object where, bool float32, bool raise,
                                const std::string& constants) {
  const TSpectralScale s = InBandScale(responsivity, nullptr);
  const TConstants chosen = ConstantsByName(constants);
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
        const Scene scene = SceneOf(v[0], v[1], v[2], v[3], v[4], curves, chosen);
        return Value(
            ToDouble(SceneInBandRadiance(scene, responsivity.Model, band, s, quantity).Value));
      });
}

ObjectMeasurement MeasurementOf(const Responsivity& responsivity, bool photonBasis,
                                TConstants constants) {
  ObjectMeasurement measurement;
  measurement.Seen.Constants = constants;
  measurement.Responsivity = responsivity.Model;
  measurement.Band = InBandLimits(responsivity.Model);
  measurement.Scale = InBandScale(responsivity, nullptr);
  measurement.Basis = photonBasis ? TResponsivityBasis::Photon : TResponsivityBasis::Energy;
  return measurement;
}

// The black body giving an in-band photon radiance, solved for each element.
py::tuple PhotonInBandTemperaturePy(const DoubleArray& radiance, const Responsivity& responsivity,
                                    py::object out, py::object where, bool float32, bool raise,
                                    const std::string& constants) {
  const ObjectMeasurement measurement =
      MeasurementOf(responsivity, true, ConstantsByName(constants));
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

// The object temperature of an image whose scene (ε, Tb, τ, Tp and the curves) is one for every
// pixel, with curves or a detector given per photon: then the object temperature is a function
// of the reading alone. The reading's signal comes from the black body's table in the detector's
// basis (a radiance reading is its signal), the object's signal is what it leaves after the
// surroundings', over the grey factors the curves leave, and its temperature the grid of the
// table whose weight carries the scene's curves and the basis: each within a thousandth of the
// tables' tolerance of their exact inverses, as the grey scene's. NaN where the pixel is for the
// element-wise path (outside a grid, refused).
class SceneObjectSolver {
 public:
  struct Surroundings {
    double Least = 0;      // the reading's signal with the object at 0 K
    double GreyShare = 1;  // τ·ε of the factors given as grey values
  };
  SceneObjectSolver(std::shared_ptr<const TableForward> reading,
                    std::shared_ptr<const InBandTemperatureTable> object,
                    std::shared_ptr<const InBandTemperatureGrid> grid, bool readingIsRadiance,
                    Surroundings surroundings)
      : reading_(std::move(reading)),
        object_(std::move(object)),
        grid_(std::move(grid)),
        view_{
            grid_->Coefficients().data(), grid_->LowLog(),
            grid_->InverseStep(),         static_cast<double>(InBandTemperatureGrid::Pieces) - 0.5,
            grid_->LowestRadiance(),      grid_->HighestRadiance()},
        readingIsRadiance_(readingIsRadiance),
        surroundings_(surroundings) {}

  bool Run(const double* reading, std::ptrdiff_t step, double* out, std::ptrdiff_t n) const {
    thread_local std::vector<double> object;
    object.resize(static_cast<std::size_t>(n));
    const double least = surroundings_.Least, share = surroundings_.GreyShare;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      const double r = reading[i * step];
      const double signal = readingIsRadiance_ ? r : reading_->Radiance(r);
      object[i] = (signal - least) / share;
    }
    if (grid_->Coefficients().empty())
      std::fill(out, out + n, NaN);
    else
      python::GridTemperatures(view_, object.data(), 1, out, n);
    const double highest = static_cast<double>(HighestObjectTemperature);
    const double lowest = static_cast<double>(object_->LowestRadiance());
    const double top = static_cast<double>(object_->HighestRadiance());
    bool left = false;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      // A piece of the grid not certified: the table's own interpolant.
      if (std::isnan(out[i]) && object[i] >= lowest && object[i] <= top)
        out[i] = static_cast<double>(object_->Temperature(object[i]).Value);
      if (!(out[i] <= highest)) out[i] = NaN;  // refused or beyond the grid: the element's path
      left = left || std::isnan(out[i]);
    }
    return left;
  }

 private:
  std::shared_ptr<const TableForward> reading_;
  std::shared_ptr<const InBandTemperatureTable> object_;
  std::shared_ptr<const InBandTemperatureGrid> grid_;
  GridView view_;
  bool readingIsRadiance_;
  Surroundings surroundings_;
};

// The scene's single values ε, Tb, τ, Tp when each is given once for the whole image and lies in
// its domain.
std::optional<std::array<double, 5>> SingleScene(const DoubleArray& emissivity,
                                                 const DoubleArray& background,
                                                 const DoubleArray& transmittance,
                                                 const DoubleArray& path) {
  if (emissivity.size() != 1 || background.size() != 1 || transmittance.size() != 1 ||
      path.size() != 1)
    return std::nullopt;
  const std::array<double, 5> scene{0, *emissivity.data(), *background.data(),
                                    *transmittance.data(), *path.data()};
  if (AnyNaN(scene) || CheckScene(scene, 1).Input >= 0) return std::nullopt;
  return scene;
}

// The solver of SceneObjectSolver for a scene given once, or none where the scene's signals
// leave the object nothing to solve for (the element's path refuses those).
std::optional<SceneObjectSolver> SceneSolverOf(const ObjectMeasurement& base,
                                               const std::array<double, 5>& scene,
                                               const Responsivity& responsivity,
                                               const SceneCurves& curves, bool readingIsRadiance) {
  ObjectMeasurement measurement = base;
  const TConstants chosen = base.Seen.Constants;
  measurement.Seen = SceneOf(0, scene[1], scene[2], scene[3], scene[4], curves, chosen);
  InBandWeight weight;
  weight.Basis = base.Basis;
  if (curves.Emissivity) weight.Emissivity = curves.Emissivity->Curve;
  if (curves.Transmittance) weight.Transmittance = curves.Transmittance->Curve;
  SceneObjectSolver::Surroundings surroundings;
  surroundings.GreyShare =
      (curves.Emissivity ? 1.0 : scene[1]) * (curves.Transmittance ? 1.0 : scene[3]);
  const ObjectSignalBounds bounds = SignalBoundsOf(measurement);
  if (!(surroundings.GreyShare > 0) || !(bounds.Hottest > 0) || !bounds.Accurate)
    return std::nullopt;
  surroundings.Least = static_cast<double>(bounds.Least);
  InBandWeight black;
  black.Basis = base.Basis;
  const auto reading = ForwardOf(responsivity, black, chosen);
  const auto object = TableOf(responsivity, weight, chosen);
  // A table whose quadrature missed its check certifies nothing: each element is solved.
  if (!reading->Table().Accurate() || !object->Accurate()) return std::nullopt;
  return SceneObjectSolver(reading, object, GridOf(responsivity, weight, chosen), readingIsRadiance,
                           surroundings);
}

// reading, ε, Tb, τ, Tp → the object temperature.
py::tuple ObjectTemperaturePy(const DoubleArray& reading, const DoubleArray& emissivity,
                              const DoubleArray& background, const DoubleArray& transmittance,
                              const DoubleArray& path, const Responsivity& responsivity,
                              const EmissivityCurve* emissivityCurve,
                              const TransmittanceCurve* transmittanceCurve, bool photonBasis,
                              bool readingIsRadiance, bool exact, py::object out, py::object where,
                              bool float32, bool raise, const std::string& constants) {
  const TConstants chosen = ConstantsByName(constants);
  const ObjectMeasurement base = MeasurementOf(responsivity, photonBasis, chosen);
  const SceneCurves curves{emissivityCurve, transmittanceCurve};
  const auto solve = [&](const auto& v) {
    ObjectMeasurement measurement = base;
    measurement.Seen = SceneOf(0, v[1], v[2], v[3], v[4], curves, chosen);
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
  const auto element = [&](const auto& v) {
    if (AnyNaN(v)) return Value(NaN);
    const Element checked = check(v);
    if (checked.Input >= 0) return checked;
    return solve(v);
  };
  const std::array<DoubleArray, 5> inputs{reading, emissivity, background, transmittance, path};
  // A scene with curves, or a detector given per photon: one grid for the whole image where
  // the scene is given once, else each element solved.
  const bool greyEnergy = !photonBasis && !emissivityCurve && !transmittanceCurve;
  if (!greyEnergy) {
    std::optional<SceneObjectSolver> scene;
    const auto single =
        exact ? std::nullopt : SingleScene(emissivity, background, transmittance, path);
    if (single) {
      py::gil_scoped_release release;
      scene = SceneSolverOf(base, *single, responsivity, curves, readingIsRadiance);
    }
    if (!scene)
      return MapArrays<5>(inputs, SceneOptions(out, where, float32, raise, true), element);
    const MapOptions options = SceneOptions(out, where, float32, raise);
    const auto run = [&scene](const auto& data, const auto& steps, double* out, std::ptrdiff_t n) {
      return scene->Run(data[0], steps[0], out, n);
    };
    if (auto done = MapContiguous<5>(inputs, options, run, element)) return *done;
    return MapArrays<5>(inputs, SceneOptions(out, where, float32, raise, true), element);
  }
  if (exact) return MapArrays<5>(inputs, SceneOptions(out, where, float32, raise, true), element);
  const MapOptions options = SceneOptions(out, where, float32, raise);
  std::shared_ptr<const TableForward> forward;
  std::shared_ptr<const InBandTemperatureGrid> grid;
  {
    py::gil_scoped_release release;
    forward = ForwardOf(responsivity, {}, chosen);
    grid = GridOf(responsivity, {}, chosen);
  }
  const GreyObjectSolver grey(forward, grid, readingIsRadiance);
  const auto greyElement = [&](const auto& v) {
    if (AnyNaN(v)) return Value(NaN);
    const Element checked = check(v);
    if (checked.Input >= 0) return checked;
    const Element quick = grey(v);
    // Outside the table (extreme temperatures): the exact solve.
    if (quick.Input < 0 && std::isnan(quick.Value)) return solve(v);
    return quick;
  };
  const auto run = [&grey](const auto& data, const auto& steps, double* out, std::ptrdiff_t n) {
    return GreyRun(grey, data, steps, out, n);
  };
  if (auto done = MapContiguous<5>(inputs, options, run, greyElement)) return *done;
  return MapArrays<5>(inputs, options, greyElement);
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
                                    bool readingIsRadiance, const std::array<double, 5>& u,
                                    const std::string& constants) {
  const TConstants chosen = ConstantsByName(constants);
  ObjectMeasurement measurement = MeasurementOf(responsivity, photonBasis, chosen);
  measurement.Seen = SceneOf(0, emissivity, background, transmittance, path,
                             {emissivityCurve, transmittanceCurve}, chosen);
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
