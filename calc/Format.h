#pragma once
// The number-to-text rules of every table, summary, entry and export file. Digits are made
// locale-independently; only the decimal separator is the user's, and every caller passes it.
#include <optional>
#include <string>

#include "calc/FormatDigits.h"
#include "model/Constants.h"

namespace lumivar {

// The decimal separator of the locale `name` (its LC_NUMERIC part), or for "" of the locale the
// environment names (LC_ALL, LC_NUMERIC, LANG); one that is not a single byte counts as '.'.
// Nothing when that locale is not installed. The process locale is not touched.
std::optional<char> DecimalSeparatorOfLocale(const std::string& name);
// The environment's, '.' when it names no installed locale: what the program starts with.
char DecimalSeparatorOfLocale();

// Rounded to `precision` significant digits (2..18), a following digit of 5 or more raising
// the magnitude; plain notation for 1e-4 <= |v| < 10^precision, else d.dddE±x with the
// exponent padded to `expDigits` digits (0..4; above 4 counts as 0). Trailing zeros dropped.
std::string FormatGeneral(Real value, int precision, int expDigits, char separator);
// The same text written at `out`, which has room for GeneralTextMax characters; returns its end.
// For the tens of thousands of numbers of a table or a file, without a string for each.
constexpr int GeneralTextMax = 48;
char* WriteGeneral(char* out, Real value, int precision, int expDigits, char separator);
// The same rule for a positive value given by its decimal form, for one below the extended
// range's normal numbers: every digit shown is the value's own.
char* WriteGeneral(char* out, const TDecimalScaled& value, int precision, int expDigits,
                   char separator);
std::string FormatGeneral(const TDecimalScaled& value, int precision, int expDigits,
                          char separator);

// Rounded to at most `precision` significant digits and `decimals` decimals, written with
// exactly `decimals` decimals; FormatGeneral when the integer part has more digits than
// `precision`.
std::string FormatFixed(Real value, int precision, int decimals, char separator);

// Fixed-point text with exactly `decimals` decimals (none and no separator for 0), as a spin
// entry shows its value.
std::string FormatDecimals(Real value, int decimals, char separator);

// Parses a number written with the decimal separator `separator`: optional blanks, an optional
// sign, digits with at most one separator, an optional exponent. False when it is not one.
bool ParseNumber(const std::string& text, char separator, Real& value);

}  // namespace lumivar
