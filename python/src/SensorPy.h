#pragma once
// sensor_signal(): what an instrument delivers for the scene, over an array of source
// temperatures, its instrument checked by calc/'s front door.
#include <pybind11/pybind11.h>

namespace lumivar::python {

void BindSensor(pybind11::module_& m);

}  // namespace lumivar::python
