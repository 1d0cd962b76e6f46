#pragma once
// The Python class Responsivity: its factories, its value semantics (equality, hashing,
// pickling and copying by value) and its properties.
#include <pybind11/pybind11.h>

namespace lumivar::python {

void BindResponsivity(pybind11::module_& m);

}  // namespace lumivar::python
