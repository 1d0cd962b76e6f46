/*
 * Binds the curve classes to Python: one template serves Emissivity and Transmittance, each fixed
 * to its own curve kind, and Responsivity gets its own class over the model's factories. Arrays
 * from Python are forced to contiguous doubles and copied into vectors for the factories, and
 * curve samples go back out as new numpy arrays. Pickling writes a state tuple and reads it back
 * by position, so StateOf must match FromState, and FactorStateOf must match FactorFromState, slot
 * for slot. Equality compares curve samples and hashing reads a few of them, so equal values
 * always share a hash.
 */
#include "ResponsivityPy.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ArrayMap.h"
#include "Model.h"

namespace lumivar::python {

namespace py = pybind11;

namespace {

// Contiguous, whatever the caller passed (a slice with a step, say).
using Samples = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Samples is C-contiguous, so data() holds size() values in order; an array of more than one
// dimension comes out flattened.
std::vector<double> SamplesOf(const Samples& values) {
  return std::vector<double>(values.data(), values.data() + values.size());
}

// Only the number of dimensions is checked here, not whether the two lengths agree; the error
// message carries both shapes.
void CheckOneDimensional(const Samples& x, const Samples& values) {
  if (x.ndim() != 1 || values.ndim() != 1)
    throw std::invalid_argument("the samples must be two one-dimensional arrays, not of shapes " +
                                ShapeText({x.shape(), x.shape() + x.ndim()}) + " and " +
                                ShapeText({values.shape(), values.shape() + values.ndim()}));
}

// Responsivity::Tabulated is given vectors only after the dimension check, so a 2-D array is
// refused here rather than silently flattened.
Responsivity TabulatedPy(const Samples& x, const Samples& values, const std::string& scale) {
  CheckOneDimensional(x, values);
  return Responsivity::Tabulated(SamplesOf(x), SamplesOf(values), scale);
}

const char* KindName(const Responsivity& r) {
  // The cast indexes this array, so the names must stay in the same order as the enumerators of
  // the responsivity kind.
  static const char* const names[] = {"uniform", "rectangular", "gaussian", "tabulated"};
  return names[static_cast<int>(r.Kind())];
}

py::array_t<double> ArrayOf(const std::vector<double>& values) {
  // No base object is given, so pybind11 copies the values and the array does not depend on the
  // vector's lifetime.
  return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
}

// Everything that makes the value: the kind, the scale, the parameters and a curve's samples
// (as seen in the scale, with their interpolation), and the file it came from.
py::tuple StateOf(const Responsivity& r) {
  // For kinds without a tabulated curve this is null: the x and values slots become None and the
  // interpolation slot becomes 0.
  const TabulatedCurve* curve = CurveOf(r);
  // Eight slots in fixed order: kind name, scale as int, mean, width, x, values, interpolation,
  // file.
  return py::make_tuple(KindName(r), static_cast<int>(r.Scale), r.Mean, r.Width,
                        curve ? py::object(ArrayOf(curve->X)) : py::none(),
                        curve ? py::object(ArrayOf(curve->R)) : py::none(),
                        curve ? static_cast<int>(curve->Interpolation) : 0, r.File);
}

Responsivity FromState(const py::tuple& state) {
  // Any other length is refused before any slot is indexed or cast.
  if (state.size() != 8) throw std::invalid_argument("not the state of a Responsivity");
  const std::string kind = state[0].cast<std::string>();
  const auto scale = static_cast<TSpectralScale>(state[1].cast<int>());
  // The rectangular and gaussian factories take the scale by name, so the stored integer goes back
  // through ScaleName; the tabulated branch passes the enum directly.
  const std::string scaleName = ScaleName(scale);
  const double mean = state[2].cast<double>(), width = state[3].cast<double>();
  Responsivity r;
  // An unrecognised kind name falls through to Uniform, which ignores mean, width and scale.
  if (kind == "rectangular")
    r = Responsivity::Rectangular(mean, width, scaleName);
  else if (kind == "gaussian")
    r = Responsivity::Gaussian(mean, width, scaleName);
  else if (kind == "tabulated")
    r = Responsivity::FromCurve(SamplesOf(state[4].cast<Samples>()),
                                SamplesOf(state[5].cast<Samples>()),
                                static_cast<CurveInterpolation>(state[6].cast<int>()), scale);
  else
    r = Responsivity::Uniform();
  // The file is restored after construction, so an unpickled curve still prints as from_file.
  r.File = state[7].cast<std::string>();
  return r;
}

py::tuple FactorStateOf(const FactorCurve& f) {
  return py::make_tuple(static_cast<int>(f.Kind), static_cast<int>(f.Scale), ArrayOf(f.Curve->X),
                        ArrayOf(f.Curve->R), static_cast<int>(f.Curve->Interpolation), f.File);
}

FactorCurve FactorFromState(CurveKind kind, const py::tuple& state) {
  // Slot 0 must equal this class's kind, so an Emissivity state cannot be unpickled as a
  // Transmittance.
  if (state.size() != 6 || state[0].cast<int>() != static_cast<int>(kind))
    throw std::invalid_argument(std::string("not the state of a ") + FactorClassName(kind));
  FactorCurve f = FactorCurve::FromCurve(kind, SamplesOf(state[2].cast<Samples>()),
                                         SamplesOf(state[3].cast<Samples>()),
                                         static_cast<CurveInterpolation>(state[4].cast<int>()),
                                         static_cast<TSpectralScale>(state[1].cast<int>()));
  f.File = state[5].cast<std::string>();
  return f;
}

bool SameFactor(const FactorCurve& a, const FactorCurve& b) {
  // Two values sharing one curve object are equal without comparing samples. File is not compared,
  // so a curve read from a file equals a tabulated curve with the same samples.
  return a.Kind == b.Kind && a.Scale == b.Scale &&
         (a.Curve == b.Curve || (a.Curve->X == b.Curve->X && a.Curve->R == b.Curve->R &&
                                 a.Curve->Interpolation == b.Curve->Interpolation));
}

std::size_t FactorHash(const FactorCurve& f) {
  // Kind and scale fold into one integer, kind·8 + scale: for example, kind 1 with scale 2 gives
  // 10.
  std::size_t hash = std::hash<int>()(static_cast<int>(f.Kind) * 8 + static_cast<int>(f.Scale));
  // Only the length and the end samples are hashed. Curves that differ only inside may collide,
  // but equal curves always hash alike.
  for (const double value : {static_cast<double>(f.Curve->X.size()), f.Curve->X.front(),
                             f.Curve->X.back(), f.Curve->R.front(), f.Curve->R.back()})
    hash = hash * 1000003u ^ std::hash<double>()(value);
  return hash;
}

// Emissivity or Transmittance: the same class but for the kind of curve its files hold.
template <typename Curve>
void BindFactorCurve(py::module_& m, CurveKind kind) {
  // The same name serves as the Python class name and in __repr__.
  const std::string name = FactorClassName(kind);
  py::class_<Curve>(m, name.c_str())
      .def_static(
          "tabulated",
          [kind](const Samples& x, const Samples& values, const std::string& scale) {
            CheckOneDimensional(x, values);
            // The captured kind makes each bound class build curves of its own kind.
            return Curve(FactorCurve::Tabulated(kind, SamplesOf(x), SamplesOf(values), scale));
          },
          py::arg("x"), py::arg("values"), py::arg("scale") = "wavelength")
      .def_static(
          "from_file",
          [kind](const std::string& path, const std::string& scale,
                 const std::optional<std::string>& unit) {
            return Curve(FactorCurve::FromFile(kind, path, scale, unit));
          },
          py::arg("path"), py::arg("scale") = "wavelength", py::arg("unit") = py::none())
      .def_property_readonly("scale", [](const Curve& f) { return ScaleName(f.Scale); })
      .def_property_readonly("x", [](const Curve& f) { return ArrayOf(f.Curve->X); })
      .def_property_readonly("values", [](const Curve& f) { return ArrayOf(f.Curve->R); })
      .def_property_readonly(
          "band",
          [](const Curve& f) { return py::make_tuple(f.Curve->X.front(), f.Curve->X.back()); })
      .def_property_readonly("file",
                             [](const Curve& f) -> py::object {
                               // An empty path marks a curve not read from a file.
                               if (f.File.empty()) return py::none();
                               return py::str(f.File);
                             })
      .def(
          "__call__",
          [](const Curve& f, const DoubleArray& x) {
            // Maps element-wise over the one input; a NaN abscissa yields NaN instead of being
            // looked up in the table.
            const py::tuple mapped = MapArrays<1>({x}, MapOptions{}, [&f](const auto& v) {
              if (std::isnan(v[0])) return Value(v[0]);
              return Value(static_cast<double>(TabulatedAt(*f.Curve, v[0])));
            });
            // MapArrays returns a tuple of outputs; its single entry is returned alone.
            return py::object(mapped[0]);
          },
          py::arg("x"))
      .def(
          "__eq__", [](const Curve& a, const Curve& b) { return SameFactor(a, b); },
          py::is_operator())
      .def("__hash__", [](const Curve& f) { return FactorHash(f); })
      .def("__repr__",
           [name](const Curve& f) -> std::string {
             // Python's repr of the path escapes any quotes, so the from_file form can be
             // evaluated again.
             const std::string scale = std::string("scale='") + ScaleName(f.Scale) + "'";
             if (!f.File.empty())
               return name + ".from_file(" + py::repr(py::str(f.File)).cast<std::string>() + ", " +
                      scale + ")";
             // A curve without a file gets a non-evaluable angle-bracket form showing its sample
             // count and x range.
             return "<" + name + ".tabulated: " + std::to_string(f.Curve->X.size()) +
                    " samples from " +
                    py::repr(py::float_(f.Curve->X.front())).cast<std::string>() + " to " +
                    py::repr(py::float_(f.Curve->X.back())).cast<std::string>() + ", " + scale +
                    ">";
           })
      .def("__copy__", [](const Curve& f) { return f; })
      .def("__deepcopy__", [](const Curve& f, py::dict) { return f; })
      .def(py::pickle(
          [](const Curve& f) { return FactorStateOf(f); },
          [kind](const py::tuple& state) { return Curve(FactorFromState(kind, state)); }));
}

}  // namespace

void BindResponsivity(py::module_& m) {
  BindFactorCurve<EmissivityCurve>(m, CurveKind::Emissivity);
  BindFactorCurve<TransmittanceCurve>(m, CurveKind::Transmittance);
  // Gaussian's second argument is exposed as fwhm, but it goes into the same width slot that
  // pickling stores.
  py::class_<Responsivity>(m, "Responsivity")
      .def_static("uniform", &Responsivity::Uniform)
      .def_static("rectangular", &Responsivity::Rectangular, py::arg("mean"), py::arg("width"),
                  py::arg("scale") = "wavelength")
      .def_static("gaussian", &Responsivity::Gaussian, py::arg("mean"), py::arg("fwhm"),
                  py::arg("scale") = "wavelength")
      .def_static("tabulated", &TabulatedPy, py::arg("x"), py::arg("values"),
                  py::arg("scale") = "wavelength")
      .def_static("from_file", &Responsivity::FromFile, py::arg("path"),
                  py::arg("scale") = "wavelength", py::arg("unit") = py::none())
      .def_property_readonly("kind", &KindName)
      .def_property_readonly("scale",
                             [](const Responsivity& r) -> py::object {
                               // A uniform responsivity has no scale or band, so both properties
                               // give None for it.
                               if (r.Kind() == TResponsivityKind::Uniform) return py::none();
                               return py::str(ScaleName(r.Scale));
                             })
      .def_property_readonly("band",
                             [](const Responsivity& r) -> py::object {
                               if (r.Kind() == TResponsivityKind::Uniform) return py::none();
                               // Here the band comes from the model's in-band limits, whereas a
                               // factor curve's band is its first and last sample.
                               const SpectralBand band = InBandLimits(r.Model);
                               return py::make_tuple(static_cast<double>(band.From),
                                                     static_cast<double>(band.To));
                             })
      .def_property_readonly("file",
                             [](const Responsivity& r) -> py::object {
                               if (r.File.empty()) return py::none();
                               return py::str(r.File);
                             })
      .def(
          "__eq__", [](const Responsivity& a, const Responsivity& b) { return SameCurve(a, b); },
          py::is_operator())
      .def("__hash__", &HashOf)
      .def("__repr__",
           [](const Responsivity& r) -> std::string {
             // A file's path as Python writes a string, whatever quotes it holds.
             if (!r.File.empty())
               return "Responsivity.from_file(" + py::repr(py::str(r.File)).cast<std::string>() +
                      ", scale='" + ScaleName(r.Scale) + "')";
             // Without a file, the model's own Repr describes the curve.
             return r.Repr();
           })
      .def("__copy__", [](const Responsivity& r) { return r; })
      .def("__deepcopy__", [](const Responsivity& r, py::dict) { return r; })
      .def(py::pickle(&StateOf, &FromState));
}

}  // namespace lumivar::python
