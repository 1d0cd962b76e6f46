#pragma once
// The decimal digits behind the number-to-text rules: a magnitude rounded half up to a count
// of significant digits that may depend on its decade. Kept apart from the text layout because
// a calculation formats tens of thousands of numbers and this is where the time goes.
#include "model/Constants.h"

namespace lumivar {

// |value| = 0.d[0]d[1]...d[count-1] × 10^exponent with d[0] != '0' and no trailing zeros;
// count 0 stands for zero.
struct TDecimalDigits {
  char d[32];
  int count = 0;
  int exponent = 0;
};

// A positive value as Mantissa·10^Decade with Mantissa in [1, 10): the digits of a value below
// the extended range's normal numbers, which the type itself holds with a few significant bits
// only (5.5825998e-4944 where the value is 5.5825995104…e-4944).
struct TDecimalScaled {
  Real Mantissa = 0;
  int Decade = 0;
};
// From the value's natural logarithm, within a few units of 1e-15 relative for any value the
// program computes (|ln v| below about 1.2e4).
TDecimalScaled DecimalScaledFromLog(Real naturalLog);

// A `decimals` this large never limits the digit count.
constexpr int AnyDecimals = 1 << 20;

// Rounds |value| (finite) to keep = min(maxDigits, e + decimals) significant digits, e being
// the exponent of the unrounded value; keep <= 0 leaves zero or a single 1 one place higher.
// The rounding works on the shortest decimal text that reads back as `value`, with a
// following digit of 5 or more raising the magnitude, so a value entered as 0.15 rounds as
// the decimal 0.15 does and not as its binary neighbour 0.1499999…
TDecimalDigits RoundedDigits(Real value, int maxDigits, int decimals);

// The same result, always taken the slow way through the shortest text. RoundedDigits takes
// a quicker exact route whenever it can prove that the answer is the same.
TDecimalDigits RoundedDigitsFromShortest(Real value, int maxDigits, int decimals);

}  // namespace lumivar
