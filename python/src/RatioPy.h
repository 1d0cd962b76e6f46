#pragma once
// The two-colour (ratio) temperature over images of two channels' readings, and its
// uncertainty budget for one reading.
#include <pybind11/pybind11.h>

namespace lumivar::python {

void BindRatio(pybind11::module_& m);

}  // namespace lumivar::python
