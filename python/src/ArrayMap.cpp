#include "ArrayMap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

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

void PrepareForWriting(double* data, py::ssize_t count) {
#ifdef MADV_POPULATE_WRITE
  constexpr py::ssize_t Large = 1 << 20;  // bytes
  const py::ssize_t bytes = count * static_cast<py::ssize_t>(sizeof(double));
  if (bytes < Large) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // The whole pages inside the array: a page it shares with other data is left alone.
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)count;
#endif
}

py::object ResultObject(py::array_t<double> result) {
  if (result.ndim() == 0) return result[py::tuple()];
  return std::move(result);
}

}  // namespace lumivar::python
