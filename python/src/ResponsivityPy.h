#pragma once
// The Python curve classes: Responsivity, and Emissivity and Transmittance (the scene's factors
// as measured curves): their factories, their value semantics (equality, hashing, pickling and
// copying by value) and their properties.
#include <pybind11/pybind11.h>

namespace lumivar::python {

void BindResponsivity(pybind11::module_& m);

}  // namespace lumivar::python
