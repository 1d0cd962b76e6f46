#pragma once
// The kernels of the whole measurement equation (emissivity and transmittance curves, a path
// that emits, photon quantities and bases) and of the object temperature read back from an
// instrument's reading, with its uncertainty budget.
#include <pybind11/pybind11.h>

namespace lumivar::python {

void BindScene(pybind11::module_& m);

}  // namespace lumivar::python
