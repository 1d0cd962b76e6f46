#pragma once
// Element-wise functions over numpy arrays with numpy's broadcasting, the conventions of its
// ufuncs (out=, where=, float32 or float64 results), any memory layout numpy can make (any
// strides, unaligned views), the Python lock released while the elements are computed, and
// large arrays spread over the worker threads.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BlackBodyKernels.h"
#include "Element.h"
#include "WorkerPool.h"

namespace lumivar::python {

namespace py = pybind11;

// Anything numpy can turn into float64: scalars, lists, arrays of any numeric type, in any
// byte order (a foreign one is converted on the way in).
using DoubleArray = py::array_t<double, py::array::forcecast>;

// What the caller asked of the result, as numpy's ufuncs take it.
struct MapOptions {
  py::object Out = py::none();    // an array of the broadcast shape to write into
  py::object Where = py::none();  // booleans: where False, the element is left as it is
  bool Float32 = false;           // the result's type when `Out` is None
  bool StopAtBad = true;          // errors="raise": the first bad element ends the call
  // Elements per chunk: about a millisecond's work, so that the threads share it finely.
  std::ptrdiff_t ChunkSize = 16384;
  // Below this many elements one thread does it all: waking the others costs more.
  std::ptrdiff_t ParallelFrom = 32768;
};

// The options every array function takes, as the Python layer passes them on.
inline MapOptions Options(py::object out, py::object where, bool float32, bool raise) {
  MapOptions options;
  options.Out = std::move(out);
  options.Where = std::move(where);
  options.Float32 = float32;
  options.StopAtBad = raise;
  return options;
}

// An integral or a solve per element takes tens of microseconds: every element is worth a
// thread.
inline MapOptions IntegralOptions(MapOptions options) {
  options.ChunkSize = 1;
  options.ParallelFrom = 2;
  return options;
}

// The operands (inputs, then `where`, then the result) walked together: the broadcast shape
// and each operand's byte strides over it (0 along the axes it is repeated on). Adjacent axes
// that every operand walks as one run are merged, so that the inner loop runs as long as it can.
struct Walk {
  std::vector<py::ssize_t> Shape;                 // merged
  std::vector<std::vector<py::ssize_t>> Strides;  // per operand, merged
  std::vector<py::ssize_t> ResultShape;           // before merging
  py::ssize_t Size = 1;
};

std::string ShapeText(const std::vector<py::ssize_t>& shape);
Walk WalkOperands(const std::vector<py::array>& operands);

// Has the system provide the memory of a large part of a result at once: left to the first
// writes, each of its pages costs a fault, which in a virtual machine takes about as long as
// computing the values on it. Nothing happens where the system cannot do it.
void PrepareForWriting(char* data, py::ssize_t bytes);

// Whether a Ctrl+C is waiting (takes the Python lock for a moment to ask).
bool SignalPending();

// The result array (or `Out`) and the first bad element: None, or (flat index in the
// broadcast shape, input, reason, value).
struct MapTarget {
  py::array Result;
  bool GivenOut = false;
  bool Float32 = false;
};
MapTarget PrepareResult(const std::vector<py::ssize_t>& shape, const MapOptions& options);
py::tuple Finish(const MapTarget& target, py::ssize_t badIndex, int badInput, int badReason,
                 double badValue);

// The first bad element of a call whose chunks run on several threads: its flat index, read
// by every chunk, and what was wrong with it, written under the guard.
struct FirstBad {
  explicit FirstBad(py::ssize_t size) : Index(size), Size(size) {}
  std::atomic<py::ssize_t> Index;
  py::ssize_t Size;
  std::mutex Guard;
  int Input = -1, Reason = 0;
  double Value = 0;

  void Record(py::ssize_t index, const Element& e, double value) {
    std::lock_guard<std::mutex> lock(Guard);
    if (index < Index) {
      Index = index;
      Input = e.Input;
      Reason = e.Reason;
      Value = value;
    }
  }
  py::tuple Finish(const MapTarget& target) const {
    const py::ssize_t index = Index.load();
    return python::Finish(target, index < Size ? index : -1, Input, Reason, Value);
  }
};

// Runs chunk(begin, end) over [0, size) without the Python lock, on the worker threads when
// there are enough elements, and raises KeyboardInterrupt for a Ctrl+C meanwhile.
template <typename Chunk>
void RunWithoutLock(py::ssize_t size, const MapOptions& options, std::atomic<bool>& stop,
                    const Chunk& chunk) {
  const int threads = size >= options.ParallelFrom ? ThreadCount() : 1;
  bool interrupted = false;
  {
    py::gil_scoped_release release;
    RunChunks(size, options.ChunkSize, threads, chunk, stop, [&] {
      interrupted = SignalPending();
      return interrupted;
    });
  }
  if (interrupted) throw py::error_already_set();
}

// The elements of out[begin, end) a vectorised loop left NaN, by f of values(i); a bad one is
// NaN and recorded, and with StopAtBad ends the call.
template <typename T, typename Values, typename F>
void FillLeft(T* out, std::ptrdiff_t begin, std::ptrdiff_t end, const Values& values, const F& f,
              FirstBad& bad, const MapOptions& options, std::atomic<bool>& stop) {
  for (std::ptrdiff_t i = begin; i < end; ++i) {
    if (!std::isnan(out[i])) continue;
    const auto v = values(i);
    const Element e = f(v);
    out[i] = static_cast<T>(e.Input < 0 ? e.Value : __builtin_nan(""));
    if (e.Input < 0) continue;
    bad.Record(i, e, v[e.Input]);
    if (options.StopAtBad) {
      stop = true;
      return;
    }
  }
}

// The operands' shape when every input is a C-contiguous array of one shape or a single value,
// for a new float64 result without `where`: the case a vectorised loop serves. Empty otherwise.
template <std::size_t N>
std::optional<std::vector<py::ssize_t>> ContiguousShape(const std::array<DoubleArray, N>& inputs,
                                                        const MapOptions& options) {
  if (!options.Out.is_none() || !options.Where.is_none() || options.Float32) return std::nullopt;
  std::optional<std::vector<py::ssize_t>> shape;
  for (const DoubleArray& input : inputs) {
    if (input.size() == 1) continue;
    if (!(input.flags() & py::array::c_style)) return std::nullopt;
    std::vector<py::ssize_t> own(input.shape(), input.shape() + input.ndim());
    if (shape && *shape != own) return std::nullopt;
    shape = std::move(own);
  }
  if (!shape) return std::nullopt;
  for (const DoubleArray& input : inputs)
    if (input.size() == 1 && input.ndim() > static_cast<py::ssize_t>(shape->size()))
      return std::nullopt;
  return shape;
}

// As MapArrays, for inputs that ContiguousShape accepts: block(data, steps, out, n) fills a run
// of the result (each input's data and its step, 0 for a single value), leaving NaN where it
// cannot tell, and says whether it left any; those elements are then computed by f. Empty for
// other inputs.
template <std::size_t N, typename Block, typename F>
std::optional<py::tuple> MapContiguous(const std::array<DoubleArray, N>& inputs,
                                       const MapOptions& options, Block block, F f) {
  const auto shape = ContiguousShape(inputs, options);
  if (!shape) return std::nullopt;
  MapTarget target = PrepareResult(*shape, options);
  py::ssize_t size = 1;
  for (py::ssize_t extent : *shape) size *= extent;
  std::array<const double*, N> data;
  std::array<std::ptrdiff_t, N> steps;
  for (std::size_t k = 0; k < N; ++k) {
    data[k] = inputs[k].data();
    steps[k] = inputs[k].size() == 1 ? 0 : 1;
  }
  double* out = static_cast<double*>(target.Result.mutable_data());
  FirstBad bad(size);
  std::atomic<bool> stop{false};
  const auto chunk = [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
    if (options.StopAtBad && begin > bad.Index) return;  // a bad element before ended it
    PrepareForWriting(reinterpret_cast<char*>(out + begin), (end - begin) * 8);
    std::array<const double*, N> at;
    for (std::size_t k = 0; k < N; ++k) at[k] = data[k] + begin * steps[k];
    if (!block(at, steps, out + begin, end - begin)) return;
    const auto values = [&](std::ptrdiff_t i) {
      std::array<double, N> v;
      for (std::size_t k = 0; k < N; ++k) v[k] = data[k][i * steps[k]];
      return v;
    };
    FillLeft(out, begin, end, values, f, bad, options, stop);
  };
  if (size > 0) RunWithoutLock(size, options, stop, chunk);
  return bad.Finish(target);
}

// As MapContiguous for a float32 result of two inputs, each a C-contiguous float32 array (of
// one shape) or a single Python number or 0-d array: block(a, b, out, n) fills a run of the
// result (BlackBodyKernels.h's float32 loops), read without converting the arrays, and f
// computes in double what it leaves. Empty for other inputs.
template <typename Block, typename F>
std::optional<py::tuple> MapSingle(const std::array<py::handle, 2>& inputs,
                                   const MapOptions& options, Block block, F f) {
  if (!options.Out.is_none() || !options.Where.is_none() || !options.Float32) return std::nullopt;
  std::array<SingleOperand, 2> operands{};
  std::optional<std::vector<py::ssize_t>> shape;
  for (std::size_t k = 0; k < 2; ++k) {
    const py::handle input = inputs[k];
    if (PyFloat_Check(input.ptr()) || PyLong_Check(input.ptr())) {
      operands[k] = {nullptr, input.cast<double>()};
      continue;
    }
    if (!py::isinstance<py::array>(input)) return std::nullopt;
    const auto array = py::reinterpret_borrow<py::array>(input);
    if (array.ndim() == 0) {
      operands[k] = {nullptr, array.attr("item")().cast<double>()};
      continue;
    }
    if (!array.dtype().is(py::dtype::of<float>()) || !(array.flags() & py::array::c_style))
      return std::nullopt;
    std::vector<py::ssize_t> own(array.shape(), array.shape() + array.ndim());
    if (shape && *shape != own) return std::nullopt;
    shape = std::move(own);
    operands[k] = {static_cast<const float*>(array.data()), 0};
  }
  if (!shape) return std::nullopt;
  MapTarget target = PrepareResult(*shape, options);
  py::ssize_t size = 1;
  for (py::ssize_t extent : *shape) size *= extent;
  float* out = static_cast<float*>(target.Result.mutable_data());
  FirstBad bad(size);
  std::atomic<bool> stop{false};
  const auto value = [&](std::size_t k, std::ptrdiff_t i) {
    return operands[k].Data ? static_cast<double>(operands[k].Data[i]) : operands[k].Value;
  };
  const auto chunk = [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
    if (options.StopAtBad && begin > bad.Index) return;  // a bad element before ended it
    PrepareForWriting(reinterpret_cast<char*>(out + begin), (end - begin) * 4);
    std::array<SingleOperand, 2> at = operands;
    for (SingleOperand& operand : at)
      if (operand.Data) operand.Data += begin;
    if (!block(at[0], at[1], out + begin, end - begin)) return;
    const auto values = [&](std::ptrdiff_t i) {
      return std::array<double, 2>{value(0, i), value(1, i)};
    };
    FillLeft(out, begin, end, values, f, bad, options, stop);
  };
  if (size > 0) RunWithoutLock(size, options, stop, chunk);
  return bad.Finish(target);
}

// result[i] = f(values of the inputs at i) over the broadcast of `inputs` (and `where`). f is
// called on several threads at once, without the Python lock, so it must touch no Python
// object. A bad element becomes NaN; with StopAtBad the call ends at the first one.
template <std::size_t N, typename F>
py::tuple MapArrays(const std::array<DoubleArray, N>& inputs, const MapOptions& options, F f) {
  std::vector<py::array> operands(inputs.begin(), inputs.end());
  const bool masked = !options.Where.is_none();
  if (masked) operands.push_back(py::array_t<bool, py::array::forcecast>::ensure(options.Where));
  if (!options.Out.is_none()) operands.push_back(py::reinterpret_borrow<py::array>(options.Out));
  Walk walk = WalkOperands(operands);
  MapTarget target = PrepareResult(walk.ResultShape, options);
  if (options.Out.is_none()) {
    walk.Strides.push_back(std::vector<py::ssize_t>(walk.Shape.size()));
    // The new result is C-contiguous over the merged shape.
    py::ssize_t step = target.Float32 ? 4 : 8;
    for (std::size_t d = walk.Shape.size(); d-- > 0;) {
      walk.Strides.back()[d] = walk.Shape[d] == 1 ? 0 : step;
      step *= walk.Shape[d];
    }
  }
  FirstBad bad(walk.Size);
  if (walk.Size > 0) {
    std::array<const char*, N> data;
    for (std::size_t k = 0; k < N; ++k) data[k] = reinterpret_cast<const char*>(inputs[k].data());
    const char* whereData = masked ? static_cast<const char*>(operands[N].data()) : nullptr;
    char* out = static_cast<char*>(target.Result.mutable_data());
    const bool float32 = target.Float32;
    const std::size_t axes = walk.Shape.size();
    const std::size_t whereOperand = N;
    const std::size_t outOperand = operands.size() - (options.Out.is_none() ? 0 : 1);
    const std::size_t resultOperand = options.Out.is_none() ? walk.Strides.size() - 1 : outOperand;
    std::atomic<bool> stop{false};
    const auto chunk = [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
      if (options.StopAtBad && begin > bad.Index) return;  // a bad element before ended it
      if (options.Out.is_none() && !masked)
        PrepareForWriting(out + begin * (float32 ? 4 : 8), (end - begin) * (float32 ? 4 : 8));
      // The multi-index of `begin` and each operand's byte offset there.
      std::vector<py::ssize_t> index(axes);
      std::vector<py::ssize_t> offset(walk.Strides.size());
      py::ssize_t rest = begin;
      for (std::size_t d = axes; d-- > 0;) {
        index[d] = rest % walk.Shape[d];
        rest /= walk.Shape[d];
        for (std::size_t k = 0; k < offset.size(); ++k) offset[k] += index[d] * walk.Strides[k][d];
      }
      const std::size_t inner = axes - 1;
      std::ptrdiff_t i = begin;
      while (i < end) {
        const py::ssize_t run = std::min<py::ssize_t>(walk.Shape[inner] - index[inner], end - i);
        std::array<const char*, N> at;
        std::array<py::ssize_t, N> step;
        for (std::size_t k = 0; k < N; ++k) {
          at[k] = data[k] + offset[k];
          step[k] = walk.Strides[k][inner];
        }
        const char* whereAt = masked ? whereData + offset[whereOperand] : nullptr;
        const py::ssize_t whereStep = masked ? walk.Strides[whereOperand][inner] : 0;
        char* target = out + offset[resultOperand];
        const py::ssize_t targetStep = walk.Strides[resultOperand][inner];
        std::array<double, N> values;
        for (py::ssize_t j = 0; j < run; ++j) {
          if (masked && !whereAt[j * whereStep]) continue;
          // memcpy: an element of a view need not be aligned.
          for (std::size_t k = 0; k < N; ++k)
            std::memcpy(&values[k], at[k] + j * step[k], sizeof(double));
          Element e = f(values);
          if (e.Input >= 0) {
            e.Value = __builtin_nan("");
            bad.Record(i + j, e, values[e.Input]);
            if (options.StopAtBad) {
              stop = true;
              return;
            }
          }
          if (float32) {
            const float narrow = static_cast<float>(e.Value);
            std::memcpy(target + j * targetStep, &narrow, sizeof narrow);
          } else {
            std::memcpy(target + j * targetStep, &e.Value, sizeof e.Value);
          }
        }
        i += run;
        for (std::size_t k = 0; k < offset.size(); ++k) offset[k] += run * walk.Strides[k][inner];
        index[inner] += run;
        for (std::size_t d = inner; d > 0 && index[d] == walk.Shape[d]; --d) {
          for (std::size_t k = 0; k < offset.size(); ++k)
            offset[k] += walk.Strides[k][d - 1] - walk.Shape[d] * walk.Strides[k][d];
          index[d] = 0;
          ++index[d - 1];
        }
      }
    };
    RunWithoutLock(walk.Size, options, stop, chunk);
  }
  return bad.Finish(target);
}

}  // namespace lumivar::python
