#pragma once
// Element-wise functions over numpy arrays with numpy's broadcasting: float64 in, float64 out,
// the Python lock released while the elements are computed, and large arrays split between
// the processor's cores.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace lumivar::python {

namespace py = pybind11;

// Anything numpy can turn into float64: scalars, lists, arrays of any numeric type.
using DoubleArray = py::array_t<double, py::array::forcecast>;

// How many threads a large array is split between (the cores, unless the user chose).
int ThreadCount();
void SetThreadCount(int count);

// Runs work(begin, end) over [0, count) in one chunk per thread; a chunk holds at least
// `minimumPerThread` elements. The first exception of any chunk is rethrown after all have
// ended; `stop` tells the others to give up early.
template <typename Work>
void ParallelFor(std::ptrdiff_t count, std::ptrdiff_t minimumPerThread, Work work) {
  const std::ptrdiff_t byCount = count / std::max<std::ptrdiff_t>(minimumPerThread, 1);
  const int threads = static_cast<int>(std::clamp<std::ptrdiff_t>(byCount, 1, ThreadCount()));
  std::atomic<bool> stop{false};
  std::vector<std::exception_ptr> errors(threads);
  const auto chunk = [&](int k) {
    try {
      work(count * k / threads, count * (k + 1) / threads, stop);
    } catch (...) {
      errors[k] = std::current_exception();
      stop = true;
    }
  };
  std::vector<std::thread> others;
  for (int k = 1; k < threads; ++k) others.emplace_back(chunk, k);
  chunk(0);
  for (std::thread& other : others) other.join();
  for (const std::exception_ptr& error : errors)
    if (error) std::rethrow_exception(error);
}

// The shape that numpy's broadcasting gives the inputs, and each input's strides over it in
// elements (0 along the axes it is repeated on). Adjacent axes that every input walks
// contiguously are merged, so that the inner loop runs as long as it can.
template <std::size_t N>
struct Broadcast {
  std::vector<py::ssize_t> shape;
  std::array<std::vector<py::ssize_t>, N> strides;
  std::vector<py::ssize_t> resultShape;  // before merging: the shape of the result
  py::ssize_t size = 1;
};

std::string ShapeText(const py::array& array);

template <std::size_t N>
Broadcast<N> BroadcastInputs(const std::array<DoubleArray, N>& inputs) {
  Broadcast<N> b;
  py::ssize_t ndim = 0;
  for (const DoubleArray& input : inputs) ndim = std::max(ndim, input.ndim());
  b.shape.assign(ndim, 1);
  for (const DoubleArray& input : inputs) {
    const py::ssize_t offset = ndim - input.ndim();
    for (py::ssize_t d = 0; d < input.ndim(); ++d) {
      const py::ssize_t extent = input.shape(d);
      py::ssize_t& shared = b.shape[offset + d];
      if (extent == shared || extent == 1) continue;
      if (shared != 1) {
        std::string shapes;
        for (const DoubleArray& each : inputs) shapes += " " + ShapeText(each);
        throw std::invalid_argument("operands could not be broadcast together with shapes" +
                                    shapes);
      }
      shared = extent;
    }
  }
  for (std::size_t k = 0; k < N; ++k) {
    const DoubleArray& input = inputs[k];
    const py::ssize_t offset = ndim - input.ndim();
    b.strides[k].assign(ndim, 0);
    for (py::ssize_t d = 0; d < input.ndim(); ++d)
      if (input.shape(d) != 1)
        b.strides[k][offset + d] = input.strides(d) / static_cast<py::ssize_t>(sizeof(double));
  }
  b.resultShape = b.shape;
  for (py::ssize_t extent : b.shape) b.size *= extent;
  // Merge axis d − 1 into axis d where every input steps over d − 1 as over a run of d.
  for (py::ssize_t d = static_cast<py::ssize_t>(b.shape.size()) - 1; d > 0; --d) {
    bool mergeable = true;
    for (std::size_t k = 0; k < N; ++k)
      mergeable = mergeable && b.strides[k][d - 1] == b.strides[k][d] * b.shape[d];
    if (!mergeable) continue;
    b.shape[d] *= b.shape[d - 1];
    b.shape.erase(b.shape.begin() + (d - 1));
    for (std::size_t k = 0; k < N; ++k) b.strides[k].erase(b.strides[k].begin() + (d - 1));
  }
  if (b.shape.empty()) {  // every input a scalar
    b.shape.push_back(1);
    for (std::size_t k = 0; k < N; ++k) b.strides[k].push_back(0);
  }
  return b;
}

// Has the system provide the memory of a large part of a result at once: left to the first
// writes, each of its pages costs a fault, which in a virtual machine takes about as long as
// computing the values on it. Each thread asks for its own part. Nothing happens where the
// system cannot do it.
void PrepareForWriting(double* data, py::ssize_t count);

// The array as the function's result: a numpy float64 scalar for 0-d.
py::object ResultObject(py::array_t<double> result);

// result[i] = f(values of the inputs at i) over the broadcast of `inputs`. f is called on
// several threads at once when the result has 2 × minimumPerThread elements or more, without
// the Python lock, so it must touch no Python object. Throwing std::invalid_argument from f
// raises ValueError.
template <std::size_t N, typename F>
py::object MapArrays(const std::array<DoubleArray, N>& inputs, std::ptrdiff_t minimumPerThread,
                     F f) {
  const Broadcast<N> b = BroadcastInputs(inputs);
  py::array_t<double> result(b.resultShape);
  if (b.size == 0) return ResultObject(std::move(result));
  double* out = result.mutable_data();
  std::array<const double*, N> data;
  for (std::size_t k = 0; k < N; ++k) data[k] = inputs[k].data();
  {
    py::gil_scoped_release release;
    const std::size_t axes = b.shape.size();
    ParallelFor(b.size, minimumPerThread,
                [&](std::ptrdiff_t begin, std::ptrdiff_t end, const std::atomic<bool>& stop) {
                  PrepareForWriting(out + begin, end - begin);
                  // The multi-index of `begin` and each input's offset there.
                  std::vector<py::ssize_t> index(axes);
                  std::array<py::ssize_t, N> offset{};
                  py::ssize_t rest = begin;
                  for (std::size_t d = axes; d-- > 0;) {
                    index[d] = rest % b.shape[d];
                    rest /= b.shape[d];
                    for (std::size_t k = 0; k < N; ++k) offset[k] += index[d] * b.strides[k][d];
                  }
                  const std::size_t inner = axes - 1;
                  std::ptrdiff_t i = begin;
                  while (i < end && !stop) {
                    const py::ssize_t run =
                        std::min<py::ssize_t>(b.shape[inner] - index[inner], end - i);
                    // Local copies, which the writes to `out` cannot alias.
                    std::array<const double*, N> at;
                    std::array<py::ssize_t, N> step;
                    for (std::size_t k = 0; k < N; ++k) {
                      at[k] = data[k] + offset[k];
                      step[k] = b.strides[k][inner];
                    }
                    double* const target = out + i;
                    std::array<double, N> values;
                    for (py::ssize_t j = 0; j < run; ++j) {
                      for (std::size_t k = 0; k < N; ++k) values[k] = at[k][j * step[k]];
                      target[j] = f(values);
                    }
                    i += run;
                    // Carry into the outer axes.
                    for (std::size_t k = 0; k < N; ++k) offset[k] += run * b.strides[k][inner];
                    index[inner] += run;
                    for (std::size_t d = inner; d > 0 && index[d] == b.shape[d]; --d) {
                      for (std::size_t k = 0; k < N; ++k) {
                        offset[k] -= b.shape[d] * b.strides[k][d];
                        offset[k] += b.strides[k][d - 1];
                      }
                      index[d] = 0;
                      ++index[d - 1];
                    }
                  }
                });
  }
  return ResultObject(std::move(result));
}

}  // namespace lumivar::python
