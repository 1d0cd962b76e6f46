#include "ArrayMap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace lumivar::python {

std::string ShapeText(const std::vector<py::ssize_t>& shape) {
  std::string text = "(";
  for (std::size_t d = 0; d < shape.size(); ++d)
    text += std::to_string(shape[d]) + (shape.size() == 1 || d + 1 < shape.size() ? "," : "");
  return text + ")";
}

namespace {

std::vector<py::ssize_t> ShapeOf(const py::array& array) {
  return std::vector<py::ssize_t>(array.shape(), array.shape() + array.ndim());
}

}  // namespace

Walk WalkOperands(const std::vector<py::array>& operands) {
  Walk w;
  py::ssize_t ndim = 0;
  for (const py::array& operand : operands) ndim = std::max(ndim, operand.ndim());
  w.Shape.assign(ndim, 1);
  for (const py::array& operand : operands) {
    const py::ssize_t offset = ndim - operand.ndim();
    for (py::ssize_t d = 0; d < operand.ndim(); ++d) {
      const py::ssize_t extent = operand.shape(d);
      py::ssize_t& shared = w.Shape[offset + d];
      if (extent == shared || extent == 1) continue;
      if (shared != 1) {
        std::string shapes;
        for (const py::array& each : operands) shapes += " " + ShapeText(ShapeOf(each));
        throw std::invalid_argument("operands could not be broadcast together with shapes" +
                                    shapes);
      }
      shared = extent;
    }
  }
  for (const py::array& operand : operands) {
    const py::ssize_t offset = ndim - operand.ndim();
    std::vector<py::ssize_t> strides(ndim, 0);
    for (py::ssize_t d = 0; d < operand.ndim(); ++d)
      if (operand.shape(d) != 1) strides[offset + d] = operand.strides(d);
    w.Strides.push_back(std::move(strides));
  }
  w.ResultShape = w.Shape;
  for (py::ssize_t extent : w.Shape) w.Size *= extent;
  // Merge axis d − 1 into axis d where every operand steps over d − 1 as over a run of d. A
  // new result is C-contiguous, so it merges wherever the operands do.
  for (py::ssize_t d = static_cast<py::ssize_t>(w.Shape.size()) - 1; d > 0; --d) {
    bool mergeable = true;
    for (const auto& strides : w.Strides)
      mergeable = mergeable && strides[d - 1] == strides[d] * w.Shape[d];
    if (!mergeable) continue;
    w.Shape[d] *= w.Shape[d - 1];
    w.Shape.erase(w.Shape.begin() + (d - 1));
    for (auto& strides : w.Strides) strides.erase(strides.begin() + (d - 1));
  }
  if (w.Shape.empty()) {  // every operand a scalar
    w.Shape.push_back(1);
    for (auto& strides : w.Strides) strides.push_back(0);
  }
  return w;
}

void PrepareForWriting(char* data, py::ssize_t bytes) {
#ifdef MADV_POPULATE_WRITE
  constexpr py::ssize_t Large = 1 << 20;
  if (bytes < Large) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // The whole pages inside the array: a page it shares with other data is left alone.
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)bytes;
#endif
}

bool SignalPending() {
  py::gil_scoped_acquire acquire;
  return PyErr_CheckSignals() != 0;
}

MapTarget PrepareResult(const std::vector<py::ssize_t>& shape, const MapOptions& options) {
  MapTarget target;
  if (!options.Out.is_none()) {
    if (!py::isinstance<py::array>(options.Out)) throw py::type_error("out must be a numpy array");
    auto out = py::reinterpret_borrow<py::array>(options.Out);
    const py::dtype type = out.dtype();
    if (type.kind() != 'f' || (type.itemsize() != 4 && type.itemsize() != 8) ||
        !type.attr("isnative").cast<bool>())
      throw py::type_error(
          "out must be an array of float32 or float64 in the machine's byte "
          "order, not " +
          py::str(py::handle(type)).cast<std::string>());
    if (!out.writeable()) throw std::invalid_argument("out is read-only");
    if (ShapeOf(out) != shape)
      throw std::invalid_argument("out has shape " + ShapeText(ShapeOf(out)) +
                                  " but the result has shape " + ShapeText(shape));
    target.Result = out;
    target.Float32 = type.itemsize() == 4;
    target.GivenOut = true;
    return target;
  }
  target.Float32 = options.Float32;
  if (target.Float32)
    target.Result = py::array_t<float>(shape);
  else
    target.Result = py::array_t<double>(shape);
  // Elements that `where` leaves out are NaN rather than whatever the memory held.
  if (!options.Where.is_none())
    target.Result.attr("fill")(std::numeric_limits<double>::quiet_NaN());
  return target;
}

py::tuple Finish(const MapTarget& target, py::ssize_t badIndex, int badInput, int badReason,
                 double badValue) {
  // A new 0-d result is returned as a numpy scalar, as numpy's ufuncs do.
  const py::object returned = !target.GivenOut && target.Result.ndim() == 0
                                  ? py::object(target.Result[py::tuple()])
                                  : py::object(target.Result);
  if (badIndex < 0) return py::make_tuple(returned, py::none());
  return py::make_tuple(returned, py::make_tuple(badIndex, badInput, badReason, badValue));
}

}  // namespace lumivar::python
