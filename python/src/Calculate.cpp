#include "python/src/Calculate.h"

namespace lumivar::python {

void BindCalculate(pybind11::module_&) {}

}  // namespace lumivar::python
