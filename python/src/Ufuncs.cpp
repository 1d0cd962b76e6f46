// lumivar's element-wise functions without an object argument as numpy ufuncs, one for each
// spectral scale: numpy itself then gives them out=, where=, dtype=, casting, masked arrays and
// the dispatch to other libraries' arrays. Loops for float32 (computed in double) and float64;
// numpy runs them without the Python lock. An element outside the domain is NaN and raises
// the floating-point "invalid" flag, which numpy reports as np.errstate asks (a RuntimeWarning
// by default), as its own ufuncs do.
#include "Ufuncs.h"

#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "BlackBodyKernels.h"
#include "Elements.h"
#include "Model.h"

namespace lumivar::python {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The floating-point flags of a loop: those its arithmetic raises on the way (an underflow in
// Wien's tail, a lane of the vectorised loop working on a value it leaves to the single one)
// say nothing about the result, so they are put back as they were, and "invalid" raised for
// the elements outside the domain alone.
class LoopFlags {
 public:
  LoopFlags() { std::feholdexcept(&saved_); }
  ~LoopFlags() {
    std::fesetenv(&saved_);
    if (invalid_) std::feraiseexcept(FE_INVALID);
  }
  void Invalid() { invalid_ = true; }

 private:
  std::fenv_t saved_;
  bool invalid_ = false;
};

template <typename T>
double Read(const char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return static_cast<double>(value);
}

template <typename T>
void Write(char* at, double value) {
  const T narrow = static_cast<T>(value);
  std::memcpy(at, &narrow, sizeof narrow);
}

// out[i] = f(the inputs at i) for NIn inputs and NOut outputs, f giving an Element per output.
template <typename T, std::size_t NIn, std::size_t NOut, typename F>
void Map(char** args, const npy_intp* dimensions, const npy_intp* steps, F f) {
  LoopFlags flags;
  std::array<double, NIn> v;
  for (npy_intp i = 0; i < dimensions[0]; ++i) {
    for (std::size_t k = 0; k < NIn; ++k) v[k] = Read<T>(args[k] + i * steps[k]);
    const std::array<Element, NOut> results = f(v);
    for (std::size_t k = 0; k < NOut; ++k) {
      const bool bad = results[k].Input >= 0;
      if (bad) flags.Invalid();
      Write<T>(args[NIn + k] + i * steps[NIn + k], bad ? NaN : results[k].Value);
    }
  }
}

const TSpectralScale& ScaleOf(void* data) { return *static_cast<const TSpectralScale*>(data); }

// A function of two inputs with vectorised loops (BlackBodyKernels.h): for contiguous operands
// or one repeated, the loop of the type (float32 has its own), then one by one what it leaves;
// every other layout by `element`.
template <typename T, typename Vectorised, typename Single, typename ElementOf>
void TwoInputLoop(char** args, const npy_intp* dimensions, const npy_intp* steps,
                  Vectorised vectorised, Single single, ElementOf elementOf) {
  const auto element = [&](const std::array<double, 2>& v) {
    return std::array<Element, 1>{elementOf(v)};
  };
  constexpr npy_intp size = sizeof(T);
  const bool packed = (steps[0] == 0 || steps[0] == size) && (steps[1] == 0 || steps[1] == size) &&
                      steps[2] == size;
  if (!packed) return Map<T, 2, 1>(args, dimensions, steps, element);
  const auto* a = reinterpret_cast<const T*>(args[0]);
  const auto* b = reinterpret_cast<const T*>(args[1]);
  auto* out = reinterpret_cast<T*>(args[2]);
  LoopFlags flags;
  const npy_intp aStep = steps[0] / size, bStep = steps[1] / size;
  bool left;
  if constexpr (std::is_same_v<T, double>) {
    left = vectorised(a, aStep, b, bStep, out, dimensions[0]);
  } else {
    const SingleOperand first{aStep ? a : nullptr, static_cast<double>(*a)};
    const SingleOperand second{bStep ? b : nullptr, static_cast<double>(*b)};
    left = single(first, second, out, dimensions[0]);
  }
  if (!left) return;
  for (npy_intp i = 0; i < dimensions[0]; ++i) {
    if (!std::isnan(out[i])) continue;
    const Element e =
        elementOf({static_cast<double>(a[i * aStep]), static_cast<double>(b[i * bStep])});
    if (e.Input >= 0) flags.Invalid();
    out[i] = static_cast<T>(e.Input >= 0 ? NaN : e.Value);
  }
}

template <typename T>
void SpectralRadianceLoop(char** args, const npy_intp* dimensions, const npy_intp* steps,
                          void* data) {
  const TSpectralScale s = ScaleOf(data);
  const RadiationConstants c = RadiationConstantsOf(s);
  TwoInputLoop<T>(
      args, dimensions, steps,
      [c](const double* x, npy_intp xStep, const double* t, npy_intp tStep, double* out,
          npy_intp n) { return BlackBodyRadiances(c, x, xStep, t, tStep, out, n); },
      [c](SingleOperand x, SingleOperand t, float* out, npy_intp n) {
        return BlackBodyRadiancesSingle(c, x, t, out, n);
      },
      [s](const std::array<double, 2>& v) {
        return SpectralRadianceOf(s, {v[0], v[1], 1, 0});
      });
}

template <typename T>
void PeakLoop(char** args, const npy_intp* dimensions, const npy_intp* steps, void* data) {
  const TSpectralScale s = ScaleOf(data);
  Map<T, 1, 2>(args, dimensions, steps, [s](const std::array<double, 1>& v) {
    return std::array<Element, 2>{PeakOf(s, false, v), PeakOf(s, true, v)};
  });
}

template <typename T>
void RadianceTemperatureLoop(char** args, const npy_intp* dimensions, const npy_intp* steps,
                             void* data) {
  const TSpectralScale s = ScaleOf(data);
  const RadiationConstants c = RadiationConstantsOf(s);
  TwoInputLoop<T>(
      args, dimensions, steps,
      [c](const double* x, npy_intp xStep, const double* radiance, npy_intp radianceStep,
          double* out, npy_intp n) {
        return BlackBodyTemperatures(c, x, xStep, radiance, radianceStep, out, n);
      },
      [c](SingleOperand x, SingleOperand radiance, float* out, npy_intp n) {
        return BlackBodyTemperaturesSingle(c, x, radiance, out, n);
      },
      [s](const std::array<double, 2>& v) { return RadianceTemperatureOf(s, v); });
}

template <typename T, Element (*F)(const std::array<double, 3>&)>
void ViewFactorLoop(char** args, const npy_intp* dimensions, const npy_intp* steps, void*) {
  Map<T, 3, 1>(args, dimensions, steps,
               [](const std::array<double, 3>& v) { return std::array<Element, 1>{F(v)}; });
}

// One ufunc's loops (float32, float64) and what numpy keeps of it: numpy holds on to these
// arrays and texts, so they live as long as the module.
struct UfuncDefinition {
  const char* Name;
  int Inputs, Outputs;
  PyUFuncGenericFunction Loops[2];
  const char* Doc;
};

constexpr TSpectralScale Scales[] = {TSpectralScale::Wavelength, TSpectralScale::Wavenumber,
                                     TSpectralScale::Frequency};

py::object MakeUfunc(const UfuncDefinition& definition, const TSpectralScale* scale,
                     const std::string& name) {
  static std::vector<std::unique_ptr<char[]>> kept;
  const auto keep = [](const std::string& text) {
    kept.push_back(std::make_unique<char[]>(text.size() + 1));
    std::memcpy(kept.back().get(), text.c_str(), text.size() + 1);
    return kept.back().get();
  };
  const int operands = definition.Inputs + definition.Outputs;
  char* types = keep(std::string(operands, static_cast<char>(NPY_FLOAT)) +
                     std::string(operands, static_cast<char>(NPY_DOUBLE)));
  auto* loops = new PyUFuncGenericFunction[2]{definition.Loops[0], definition.Loops[1]};
  auto* data =
      new void* [2] { const_cast<TSpectralScale*>(scale), const_cast<TSpectralScale*>(scale) };
  PyObject* ufunc =
      PyUFunc_FromFuncAndData(loops, data, types, 2, definition.Inputs, definition.Outputs,
                              PyUFunc_None, keep(name), keep(definition.Doc), 0);
  if (!ufunc) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(ufunc);
}

}  // namespace

void BindUfuncs(py::module_& module) {
  if (_import_array() < 0 || _import_umath() < 0) throw py::error_already_set();
  py::module_ m = module.def_submodule("ufuncs");
  const UfuncDefinition scaled[] = {
      {"spectral_radiance",
       2,
       1,
       {SpectralRadianceLoop<float>, SpectralRadianceLoop<double>},
       "spectral_radiance(x, T): a black body's spectral radiance (Planck's law)."},
      {"radiance_temperature",
       2,
       1,
       {RadianceTemperatureLoop<float>, RadianceTemperatureLoop<double>},
       "radiance_temperature(x, L): the black body's temperature, K."},
      {"peak",
       1,
       2,
       {PeakLoop<float>, PeakLoop<double>},
       "peak(T) -> (position, radiance): where a black body's spectral radiance peaks."},
  };
  for (const UfuncDefinition& definition : scaled)
    for (const TSpectralScale& scale : Scales) {
      // Named uniquely, so that pickle finds each by its name in this module.
      const std::string name = std::string(definition.Name) + "_" + ScaleName(scale);
      m.attr(name.c_str()) = MakeUfunc(definition, &scale, name);
    }
  const UfuncDefinition plain[] = {
      {"view_factor_disc_to_disc",
       3,
       1,
       {ViewFactorLoop<float, DiscToDiscOf>, ViewFactorLoop<double, DiscToDiscOf>},
       "view_factor_disc_to_disc(r1, r2, h): the view factor between coaxial discs."},
      {"view_factor_point_to_disc",
       3,
       1,
       {ViewFactorLoop<float, PointToDiscOf>, ViewFactorLoop<double, PointToDiscOf>},
       "view_factor_point_to_disc(r, a, h): the view factor from a small area to a disc."},
  };
  for (const UfuncDefinition& definition : plain)
    m.attr(definition.Name) = MakeUfunc(definition, nullptr, definition.Name);
}

}  // namespace lumivar::python
