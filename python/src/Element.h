#pragma once
// What one element of an element-wise function comes to, and what the functions share to say it.
#include <cmath>
#include <limits>

#include "model/Common.h"

namespace lumivar::python {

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

// A model value in extended precision back in double; the model's marker of "no finite value"
// becomes infinity.
inline double ToDouble(Real value) {
  if (value == InfiniteValue) return std::numeric_limits<double>::infinity();
  return static_cast<double>(value);
}

template <typename Values>
bool AnyNaN(const Values& values) {
  for (double value : values)
    if (std::isnan(value)) return true;
  return false;
}

}  // namespace lumivar::python
