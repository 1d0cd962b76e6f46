#pragma once
// calculate(): one whole calculation through calc/'s front door, as lumivar-cli runs it.
#include <pybind11/pybind11.h>

#include <string>

#include "calc/Calculation.h"

namespace lumivar::python {

void BindCalculate(pybind11::module_& m);

// The inputs of `output` from lumivar-cli's options as keywords (underscores for dashes),
// validated as calculate() validates them; ValueError with the front door's refusal.
Inputs ValidInputs(const std::string& output, const pybind11::dict& options);

}  // namespace lumivar::python
