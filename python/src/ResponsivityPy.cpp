#include "ResponsivityPy.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "ArrayMap.h"
#include "Model.h"

namespace lumivar::python {

namespace py = pybind11;

namespace {

// Contiguous, whatever the caller passed (a slice with a step, say).
using Samples = py::array_t<double, py::array::c_style | py::array::forcecast>;

std::vector<double> SamplesOf(const Samples& values) {
  return std::vector<double>(values.data(), values.data() + values.size());
}

Responsivity TabulatedPy(const Samples& x, const Samples& values, const std::string& scale) {
  if (x.ndim() != 1 || values.ndim() != 1)
    throw std::invalid_argument("the samples must be two one-dimensional arrays, not of shapes " +
                                ShapeText({x.shape(), x.shape() + x.ndim()}) + " and " +
                                ShapeText({values.shape(), values.shape() + values.ndim()}));
  return Responsivity::Tabulated(SamplesOf(x), SamplesOf(values), scale);
}

const char* KindName(const Responsivity& r) {
  static const char* const names[] = {"uniform", "rectangular", "gaussian", "tabulated"};
  return names[static_cast<int>(r.Kind())];
}

py::array_t<double> ArrayOf(const std::vector<double>& values) {
  return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
}

// Everything that makes the value: the kind, the scale, the parameters and a curve's samples
// (as seen in the scale, with their interpolation), and the file it came from.
py::tuple StateOf(const Responsivity& r) {
  const TabulatedCurve* curve = CurveOf(r);
  return py::make_tuple(KindName(r), static_cast<int>(r.Scale), r.Mean, r.Width,
                        curve ? py::object(ArrayOf(curve->X)) : py::none(),
                        curve ? py::object(ArrayOf(curve->R)) : py::none(),
                        curve ? static_cast<int>(curve->Interpolation) : 0, r.File);
}

Responsivity FromState(const py::tuple& state) {
  if (state.size() != 8) throw std::invalid_argument("not the state of a Responsivity");
  const std::string kind = state[0].cast<std::string>();
  const auto scale = static_cast<TSpectralScale>(state[1].cast<int>());
  const std::string scaleName = ScaleName(scale);
  const double mean = state[2].cast<double>(), width = state[3].cast<double>();
  Responsivity r;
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
  r.File = state[7].cast<std::string>();
  return r;
}

}  // namespace

void BindResponsivity(py::module_& m) {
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
                               if (r.Kind() == TResponsivityKind::Uniform) return py::none();
                               return py::str(ScaleName(r.Scale));
                             })
      .def_property_readonly("band",
                             [](const Responsivity& r) -> py::object {
                               if (r.Kind() == TResponsivityKind::Uniform) return py::none();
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
             return r.Repr();
           })
      .def("__copy__", [](const Responsivity& r) { return r; })
      .def("__deepcopy__", [](const Responsivity& r, py::dict) { return r; })
      .def(py::pickle(&StateOf, &FromState));
}

}  // namespace lumivar::python
