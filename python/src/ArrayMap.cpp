#include "ArrayMap.h"

#include <atomic>

namespace lumivar::python {

namespace {

int DefaultThreadCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

std::atomic<int> threadCount{DefaultThreadCount()};

}  // namespace

int ThreadCount() { return threadCount; }

void SetThreadCount(int count) {
  if (count < 1) throw std::invalid_argument("the number of threads must be at least 1");
  threadCount = count;
}

std::string ShapeText(const py::array& array) {
  std::string text = "(";
  for (py::ssize_t d = 0; d < array.ndim(); ++d)
    text += std::to_string(array.shape(d)) + (array.ndim() == 1 || d + 1 < array.ndim() ? "," : "");
  return text + ")";
}

py::object ResultObject(py::array_t<double> result) {
  if (result.ndim() == 0) return result[py::tuple()];
  return std::move(result);
}

}  // namespace lumivar::python
