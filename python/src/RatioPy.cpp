#include "RatioPy.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArrayMap.h"
#include "Model.h"
#include "SceneElement.h"
#include "TableForward.h"
#include "model/InBandTable.h"
#include "model/RatioTemperature.h"

namespace lumivar::python {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The reasons of a ratio temperature's element beyond Element.h's.
enum RatioReason : int {
  NoRatioTemperature = 12,  // no object temperature in 0…HighestObjectTemperature gives it
  SameRatioAtEveryTemperature = 13,
  SeveralRatioTemperatures = 14,
  SecondEmissivityAboveOne = 15,
};

// The inputs of an element: the two readings, k, then the scene's ε, Tb, τ, Tp.
constexpr std::size_t SceneFirst = 3;

struct RatioSetup {
  RatioMeasurement Base;
  SceneCurves Curves;
  TRatioReadingKind Kind = TRatioReadingKind::Temperatures;
  TConstants Constants = TConstants::Codata2006;
};

RatioSetup SetupOf(const Responsivity& first, const Responsivity& second, bool photon1,
                   bool photon2, int readingKind, const EmissivityCurve* emissivityCurve,
                   const TransmittanceCurve* transmittanceCurve, TConstants constants) {
  const auto channel = [](const Responsivity& r, bool photon) {
    return RatioChannel{r.Model, InBandLimits(r.Model),
                        photon ? TResponsivityBasis::Photon : TResponsivityBasis::Energy};
  };
  RatioSetup setup;
  setup.Base.Channels = {channel(first, photon1), channel(second, photon2)};
  setup.Base.Scale = InBandScale(first, nullptr);
  if (InBandScale(second, nullptr) != setup.Base.Scale)
    throw std::invalid_argument("responsivity2 is described in " +
                                std::string(ScaleName(InBandScale(second, nullptr))) + ", not in " +
                                ScaleName(setup.Base.Scale) +
                                " as responsivity1: describe both in one scale");
  setup.Curves = {emissivityCurve, transmittanceCurve};
  setup.Kind = static_cast<TRatioReadingKind>(readingKind);
  setup.Constants = constants;
  return setup;
}

template <typename Values>
RatioMeasurement MeasurementOf(const RatioSetup& setup, const Values& v) {
  RatioMeasurement m = setup.Base;
  m.Seen = SceneOf(0, v[3], v[4], v[5], v[6], setup.Curves, setup.Constants);
  m.EmissivityRatio = v[2];
  m.Shown = {setup.Kind, v[0], setup.Kind == TRatioReadingKind::Ratio ? 0 : v[1]};
  return m;
}

// The first input outside its domain, or none (Input −1).
template <typename Values>
Element Check(const RatioSetup& setup, const Values& v) {
  if (!(v[0] > 0) || std::isinf(v[0])) return Bad(0, NotPositive);
  if (setup.Kind != TRatioReadingKind::Ratio && (!(v[1] > 0) || std::isinf(v[1])))
    return Bad(1, NotPositive);
  if (!(v[2] > 0) || std::isinf(v[2])) return Bad(2, NotPositive);
  const Element scene = CheckScene(v, SceneFirst);
  if (scene.Input >= 0) return scene;
  if (!setup.Curves.Emissivity && v[3] / v[2] > 1) return Bad(2, SecondEmissivityAboveOne);
  return Value(0);
}

Element Unsolved(const RatioTemperatureResult& result) {
  switch (result.Status) {
    case TRatioTemperatureStatus::NoObjectSignal:
      return Bad(static_cast<int>(SceneFirst), NoObjectSignal);
    case TRatioTemperatureStatus::NoTemperatureChange:
      return Bad(0, SameRatioAtEveryTemperature);
    case TRatioTemperatureStatus::Ambiguous:
      return Bad(0, SeveralRatioTemperatures);
    default:
      return Bad(0, NoRatioTemperature);
  }
}

template <typename Values>
Element SolveExactly(const RatioSetup& setup, const Values& v) {
  const RatioTemperatureResult result = SolveRatioTemperature(MeasurementOf(setup, v));
  if (result.Status != TRatioTemperatureStatus::Solved) return Unsolved(result);
  return Value(static_cast<double>(result.Kelvin));
}

// The ratio temperature of one grey scene (the same ε, k, Tb, τ, Tp for every pixel) read by
// two channels given per watt, from their tables' fine grids. The scene's log ratio
// F(T) = ln S1(T) − ln S2(T), Si(T) = τ·εi·Bi(T) + τ·(1 − εi)·Bi(Tb) + (1 − τ)·Bi(Tp), is
// sampled with its slope on nodes uniform in w = ln T down from the highest object temperature,
// as far as it is finite and monotonic, and each piece between two nodes is a cubic Hermite
// checked at its middle against F there: a piece off by more than GridTolerance of the tables'
// tolerance (in temperature) is not used. A pixel's log ratio is found between two nodes and
// the piece inverted by Newton's method. So each result stands within (1 + GridTolerance) times
// the tables' tolerance of the root of F from the grids, whose radiances stand within as much
// of the exact ones. A pixel whose ratio the nodes do not bracket, that F below the nodes (down
// to 0 K) could give as well, or in a piece not certified, is solved exactly.
class GreyRatioSolver {
 public:
  static constexpr int Nodes = 16384;
  static constexpr double GridTolerance = 1e-3;

  GreyRatioSolver(std::array<std::shared_ptr<const TableForward>, 2> forward, double emissivity,
                  double ratio, double background, double transmittance, double path)
      : forward_(std::move(forward)) {
    const double eps[2] = {emissivity, emissivity / ratio};
    for (int i = 0; i < 2; ++i) {
      gain_[i] = transmittance * eps[i];
      surroundings_[i] = transmittance * (1 - eps[i]) * Radiance(i, background) +
                         (transmittance < 1 ? (1 - transmittance) * Radiance(i, path) : 0.0);
    }
    BuildNodes();
  }

  bool Usable() const { return usable_; }

  // The pixel's temperature, NaN where the exact solve must decide.
  template <typename Values>
  double operator()(const RatioSetup& setup, const Values& v) const {
    double rho = 0;
    if (setup.Kind == TRatioReadingKind::Ratio)
      rho = std::log(v[0]);
    else if (setup.Kind == TRatioReadingKind::Radiances)
      rho = std::log(v[0] / v[1]);
    else
      rho = std::log(Radiance(0, v[0]) / Radiance(1, v[1]));
    const double g = sign_ * rho;
    if (!(g > g_.front() && g < g_.back())) return NaN;
    if (g >= lowerMin_ && g <= lowerMax_) return NaN;  // F below the nodes may give it too
    const std::size_t j =
        static_cast<std::size_t>(std::upper_bound(g_.begin(), g_.end(), g) - g_.begin() - 1);
    if (!certified_[j]) return NaN;
    const double t = PieceInverse(j, g);
    const double kelvin = std::exp(lowW_ + step_ * (static_cast<double>(j) + t));
    return kelvin <= static_cast<double>(HighestObjectTemperature) ? kelvin : NaN;
  }

 private:
  double Radiance(int channel, double t) const {
    return t == 0 ? 0.0 : forward_[static_cast<std::size_t>(channel)]->Radiance(t);
  }
  double F(double w) const {
    const double t = std::exp(w);
    return std::log((gain_[0] * Radiance(0, t) + surroundings_[0]) /
                    (gain_[1] * Radiance(1, t) + surroundings_[1]));
  }
  // G = sign·F on piece j at s in [0, 1], and its derivative in s.
  double Piece(std::size_t j, double s, double& slope) const {
    const double g0 = g_[j], g1 = g_[j + 1], m0 = d_[j], m1 = d_[j + 1];
    const double c2 = 3 * (g1 - g0) - 2 * m0 - m1, c3 = 2 * (g0 - g1) + m0 + m1;
    slope = m0 + s * (2 * c2 + 3 * s * c3);
    return g0 + s * (m0 + s * (c2 + s * c3));
  }
  double PieceInverse(std::size_t j, double g) const {
    double s = (g - g_[j]) / (g_[j + 1] - g_[j]);
    for (int step = 0; step < 3; ++step) {
      double slope = 0;
      const double miss = Piece(j, s, slope) - g;
      s = std::clamp(s - miss / slope, 0.0, 1.0);
    }
    return s;
  }

  // The nodes from the top down while F is finite and keeps its direction; the range of F
  // below them (the nodes left out and its value at 0 K) is what they cannot decide alone.
  void BuildNodes() {
    const double topW = std::log(static_cast<double>(HighestObjectTemperature));
    const double stride = topW / (Nodes - 1);  // from 1 K
    const double delta = 1e-5;
    std::vector<double> f(Nodes), d(Nodes);
    for (int j = 0; j < Nodes; ++j) {
      const double w = stride * j;
      f[j] = F(w);
      d[j] = (F(w + delta) - F(w - delta)) / (2 * delta) * stride;
    }
    int low = Nodes - 1;
    if (!std::isfinite(f[low]) || !std::isfinite(f[low - 1]) || f[low] == f[low - 1]) return;
    sign_ = f[low] > f[low - 1] ? 1 : -1;
    while (low > 0 && std::isfinite(f[low - 1]) && std::isfinite(d[low - 1]) &&
           sign_ * (f[low] - f[low - 1]) > 0 && sign_ * d[low - 1] > 0)
      --low;
    lowerMin_ = std::numeric_limits<double>::infinity();
    lowerMax_ = -lowerMin_;
    const auto lower = [&](double value) {
      if (!std::isfinite(value)) return;
      lowerMin_ = std::min(lowerMin_, sign_ * value);
      lowerMax_ = std::max(lowerMax_, sign_ * value);
    };
    for (int j = 0; j < low; ++j) lower(f[j]);
    if (surroundings_[0] > 0 && surroundings_[1] > 0)
      lower(std::log(surroundings_[0] / surroundings_[1]));
    // Below the lowest node F is not known, unless it keeps its direction down to 0 K.
    if (low > 0 || surroundings_[0] > 0 || surroundings_[1] > 0) lower(f[low]);
    lowW_ = stride * low;
    step_ = stride;
    for (int j = low; j < Nodes; ++j) {
      g_.push_back(sign_ * f[j]);
      d_.push_back(sign_ * d[j]);
    }
    usable_ = g_.size() >= 2;
    Certify();
  }

  // Each piece against F at its middle, within GridTolerance of the tables' tolerance there.
  void Certify() {
    certified_.assign(g_.size(), 0);
    for (std::size_t j = 0; j + 1 < g_.size(); ++j) {
      const double w = lowW_ + step_ * (static_cast<double>(j) + 0.5);
      double slope = 0;
      const double miss = std::abs(Piece(j, 0.5, slope) - sign_ * F(w));
      const double kelvin = std::exp(w);
      const double tolerance =
          static_cast<double>(InBandTableTolerance + InBandTableRelativeTolerance * kelvin);
      // A miss in G moves the temperature by miss / (dG/dT), dG/dT = slope / (step·T).
      certified_[j] = slope > 0 && miss * step_ * kelvin / slope <= GridTolerance * tolerance;
    }
  }

  std::array<std::shared_ptr<const TableForward>, 2> forward_;
  double gain_[2] = {0, 0}, surroundings_[2] = {0, 0};
  double sign_ = 1, lowW_ = 0, step_ = 0;
  double lowerMin_ = 0, lowerMax_ = -1;  // empty
  std::vector<double> g_, d_;            // sign·F at the nodes, and its slope per node step
  std::vector<std::uint8_t> certified_;  // per piece [j, j + 1]
  bool usable_ = false;
};

// reading1, reading2, k, ε, Tb, τ, Tp → the ratio temperature.
py::tuple RatioTemperaturePy(
    const DoubleArray& reading1, const DoubleArray& reading2, const DoubleArray& emissivityRatio,
    const DoubleArray& emissivity, const DoubleArray& background, const DoubleArray& transmittance,
    const DoubleArray& path, const Responsivity& responsivity1, const Responsivity& responsivity2,
    const EmissivityCurve* emissivityCurve, const TransmittanceCurve* transmittanceCurve,
    bool photon1, bool photon2, int readingKind, bool exact, py::object out, py::object where,
    bool float32, bool raise, const std::string& constants) {
  const TConstants chosen = ConstantsByName(constants);
  const RatioSetup setup = SetupOf(responsivity1, responsivity2, photon1, photon2, readingKind,
                                   emissivityCurve, transmittanceCurve, chosen);
  const std::array<DoubleArray, 7> inputs{
      reading1, reading2, emissivityRatio, emissivity, background, transmittance, path};
  MapOptions options = Options(out, where, float32, raise);
  // The grids serve one grey scene for the whole image, read per watt.
  bool single = !exact && !photon1 && !photon2 && !emissivityCurve && !transmittanceCurve;
  for (std::size_t i = 2; i < inputs.size(); ++i) single = single && inputs[i].size() == 1;
  std::unique_ptr<GreyRatioSolver> grey;
  if (single) {
    const std::array<double, 7> scene{1,
                                      1,
                                      *emissivityRatio.data(),
                                      *emissivity.data(),
                                      *background.data(),
                                      *transmittance.data(),
                                      *path.data()};
    if (!AnyNaN(scene) && Check(setup, scene).Input < 0 && scene[3] * scene[5] > 0) {
      py::gil_scoped_release release;
      grey = std::make_unique<GreyRatioSolver>(
          std::array<std::shared_ptr<const TableForward>, 2>{ForwardOf(responsivity1, {}, chosen),
                                                             ForwardOf(responsivity2, {}, chosen)},
          scene[3], scene[2], scene[4], scene[5], scene[6]);
      if (!grey->Usable()) grey.reset();
    }
  }
  if (!grey) options = IntegralOptions(options);
  return MapArrays<7>(inputs, options, [&](const auto& v) {
    if (AnyNaN(v)) return Value(NaN);
    const Element checked = Check(setup, v);
    if (checked.Input >= 0) return checked;
    if (grey) {
      const double t = (*grey)(setup, v);
      if (!std::isnan(t)) return Value(t);
    }
    return SolveExactly(setup, v);
  });
}

const char* InputName(TRatioUncertainInput input) {
  switch (input) {
    case TRatioUncertainInput::FirstReading:
      return "reading1";
    case TRatioUncertainInput::SecondReading:
      return "reading2";
    case TRatioUncertainInput::EmissivityRatio:
      return "emissivity_ratio";
    case TRatioUncertainInput::Emissivity:
      return "emissivity";
    case TRatioUncertainInput::BackgroundTemperature:
      return "background";
    case TRatioUncertainInput::PathTransmittance:
      return "path_transmittance";
    case TRatioUncertainInput::PathTemperature:
      break;
  }
  return "path_temperature";
}

std::string RefusalOf(const RatioTemperatureResult& result) {
  switch (result.Status) {
    case TRatioTemperatureStatus::NoObjectSignal:
      return "the object does not reach channel " + std::to_string(result.SilentChannel + 1) +
             ": emissivity × path transmittance vanishes across its band";
    case TRatioTemperatureStatus::NoTemperatureChange:
      return "the two channels' ratio does not change with the temperature: their bands must "
             "differ";
    case TRatioTemperatureStatus::Ambiguous:
      return "several object temperatures give the reading's ratio (an object cooler than its "
             "background or path)";
    default:
      break;
  }
  return "no object temperature in 0 to " +
         std::to_string(static_cast<long>(HighestObjectTemperature)) +
         " K gives the reading's ratio " +
         py::repr(py::float_(static_cast<double>(result.ReadingRatio))).cast<std::string>();
}

// One reading's ratio temperature and its budget: (temperature, combined uncertainty,
// accurate, (K per K of T1, K per K of T2), [(input, uncertainty, sensitivity, contribution)…]).
py::tuple RatioTemperatureBudgetPy(const std::array<double, 7>& values,
                                   const Responsivity& responsivity1,
                                   const Responsivity& responsivity2,
                                   const EmissivityCurve* emissivityCurve,
                                   const TransmittanceCurve* transmittanceCurve, bool photon1,
                                   bool photon2, int readingKind, const std::array<double, 7>& u,
                                   const std::string& constants) {
  const RatioSetup setup = SetupOf(responsivity1, responsivity2, photon1, photon2, readingKind,
                                   emissivityCurve, transmittanceCurve, ConstantsByName(constants));
  const Element checked = Check(setup, values);
  if (checked.Input >= 0)
    throw std::invalid_argument(checked.Reason == SecondEmissivityAboveOne
                                    ? "emissivity / emissivity_ratio, channel 2's emissivity, "
                                      "exceeds 1"
                                    : "an input is outside its domain");
  const RatioMeasurement measurement = MeasurementOf(setup, values);
  RatioTemperatureResult solved;
  RatioBudget budget;
  {
    py::gil_scoped_release release;
    solved = SolveRatioTemperature(measurement);
    if (solved.Status == TRatioTemperatureStatus::Solved)
      budget =
          RatioTemperatureBudget(measurement, solved.Kelvin,
                                 {u[0], u[1], emissivityCurve ? 0 : u[2], u[3], u[4], u[5], u[6]});
  }
  if (solved.Status != TRatioTemperatureStatus::Solved)
    throw std::invalid_argument(RefusalOf(solved));
  py::list rows;
  for (const RatioBudgetEntry& entry : budget.Entries)
    rows.append(py::make_tuple(InputName(entry.Input), static_cast<double>(entry.Uncertainty),
                               static_cast<double>(entry.Sensitivity),
                               static_cast<double>(entry.Contribution)));
  const RatioSensitivities& s = budget.Sensitivity;
  return py::make_tuple(static_cast<double>(solved.Kelvin), static_cast<double>(budget.Combined),
                        solved.Accurate && budget.Accurate,
                        py::make_tuple(static_cast<double>(s.PerFirstApparentK),
                                       static_cast<double>(s.PerSecondApparentK)),
                        rows);
}

}  // namespace

void BindRatio(py::module_& m) {
  m.def("ratio_temperature", &RatioTemperaturePy);
  m.def("ratio_temperature_budget", &RatioTemperatureBudgetPy);
}

}  // namespace lumivar::python
