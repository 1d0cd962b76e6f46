#pragma once
// The nearest integer to an extended value in the current rounding mode (as llrint rounds: to
// nearest, ties to even, unless a caller changed the mode), by the x87 store of an integer. A
// library call, or a round trip through the value's bits, would cost as much as the short
// computations around it in the loops over many values.
#include <cmath>
#include <cstdint>

#include "model/Constants.h"

namespace lumivar {

inline std::int64_t NearestInteger(Real v) {
#if defined(__x86_64__) || defined(__i386__)
  std::int64_t n;
  asm("fistpll %0" : "=m"(n) : "t"(v) : "st");
  return n;
#else
  return std::llrint(v);
#endif
}

}  // namespace lumivar
