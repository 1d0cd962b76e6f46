#pragma once
// calculate(): one whole calculation through calc/'s front door, as lumivar-cli runs it.
#include <pybind11/pybind11.h>

namespace lumivar::python {

void BindCalculate(pybind11::module_& m);

}  // namespace lumivar::python
