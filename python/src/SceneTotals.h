#pragma once
// What the scene gives over the whole spectrum, as the window's summary prints it: its radiance
// (or photon radiance), its exitance and its radiation temperature; and the scene's measured
// factors (emissivity, transmittance) read at points.
#include <pybind11/pybind11.h>

namespace lumivar::python {

void BindSceneTotals(pybind11::module_& m);

}  // namespace lumivar::python
