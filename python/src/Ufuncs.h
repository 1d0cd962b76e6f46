#pragma once
// The numpy ufuncs of the module (its submodule `ufuncs`).
#include <pybind11/pybind11.h>

namespace lumivar::python {

namespace py = pybind11;

void BindUfuncs(py::module_& m);

}  // namespace lumivar::python
