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
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "WorkerPool.h"

namespace lumivar::python {

namespace py = pybind11;

// Anything numpy can turn into float64: scalars, lists, arrays of any numeric type, in any
// byte order (a foreign one is converted on the way in).
using DoubleArray = py::array_t<double, py::array::forcecast>;

// One element's outcome: its value, or which input made it impossible and why (the reason
// codes the Python layer words).
struct Element {
  double Value = 0;
  int Input = -1;  // the offending input, or -1
  int Reason = 0;
};
inline Element Value(double value) { return {value}; }
inline Element Bad(int input, int reason) { return {0, input, reason}; }

enum Reason : int {
  BelowAbsoluteZero = 1,
  NotAFraction = 2,
  Negative = 3,
  NotPositive = 4,
  AboveTheTop = 5,
  Undefined = 6,
  NotFinite = 7,
  PhotonAboveTheTop = 8,
  NoObjectSignal = 9,  // of the object temperature: the object does not reach the detector
  ReadingTooLow = 10,
  ReadingTooHigh = 11,
};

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
  // The first bad element: its index read by every chunk, the rest written under the guard.
  std::atomic<py::ssize_t> badIndex{walk.Size};
  std::mutex badGuard;
  int badInput = -1, badReason = 0;
  double badValue = 0;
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
      if (begin > badIndex) return;  // a bad element before this chunk ends the call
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
            {
              std::lock_guard<std::mutex> lock(badGuard);
              if (i + j < badIndex) {
                badIndex = i + j;
                badInput = e.Input;
                badReason = e.Reason;
                badValue = values[e.Input];
              }
            }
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
    const int threads = walk.Size >= options.ParallelFrom ? ThreadCount() : 1;
    bool interrupted = false;
    {
      py::gil_scoped_release release;
      RunChunks(walk.Size, options.ChunkSize, threads, chunk, stop, [&] {
        interrupted = SignalPending();
        return interrupted;
      });
    }
    if (interrupted) throw py::error_already_set();
  }
  return Finish(target, badIndex < walk.Size ? badIndex.load() : -1, badInput, badReason, badValue);
}

}  // namespace lumivar::python
