/*
 * Turns numbers into the text every table, entry and file shows, and parses such text back.
 * RoundedDigits supplies the rounded decimal digits. The helpers here lay them out either as plain
 * notation or as d.dddE±x, using the caller's separator. Plain notation's length is computed
 * before anything is written, so a string or buffer is sized once and filled in place. A
 * non-finite value becomes one fixed text instead of digits. Parsing accepts only the given
 * separator and rewrites it to '.' for std::from_chars.
 */
#include "calc/Format.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "calc/FormatDigits.h"

namespace lumivar {

namespace {

// A value that is no number, or an infinite one, is never a result to show: it reads as the
// text of a point that cannot be computed.
const char* NonFiniteText(Real) { return "Cannot be computed"; }

// Sets `out` to the fixed text and returns true for NaN or either infinity, so each Format
// function can return `out` at once without making digits.
bool NonFinite(Real value, std::string& out) {
  if (std::isfinite(value)) return false;
  out = NonFiniteText(value);
  return true;
}

// Plain notation: the integer digits (at least "0"), then the separator and the fraction
// padded with zeros to `minDecimals`; no separator when there is no fraction to show.
std::size_t PlainLength(bool negative, const TDecimalDigits& digits, int minDecimals) {
  // Example: 0.05 has digits "5" with exponent -1, so there is one leading fraction zero and two
  // fraction digits; the length is 1 + 1 + 2 = 4 for "0.05". 12.5 ("125", exponent 2) also gives
  // 4, for "12.5".
  const int e = digits.exponent;
  const int leadingZeros = e < 0 ? -e : 0;
  const int fractionDigits = leadingZeros + std::max(digits.count - std::max(e, 0), 0);
  const int decimals = std::max(fractionDigits, minDecimals);
  return static_cast<std::size_t>(negative) + std::max(e, 1) + (decimals > 0) + decimals;
}

// Writes PlainLength(…) characters at `out` and returns their end.
char* WritePlain(char* out, bool negative, const TDecimalDigits& digits, int minDecimals,
                 char separator) {
  char* const end = out + PlainLength(negative, digits, minDecimals);
  // Prefilling with '0' covers the integer zeros after the digits (digits "12" with exponent 4
  // give "1200"), the leading fraction zeros and the padding up to minDecimals, so only the real
  // digits are written below.
  std::memset(out, '0', static_cast<std::size_t>(end - out));
  const int e = digits.exponent;
  char* p = out;
  if (negative) *p++ = '-';
  for (int i = 0; i < e && i < digits.count; ++i) p[i] = digits.d[i];
  // For e <= 0 this steps over the single '0' the fill left as the integer part.
  p += std::max(e, 1);
  // There is room after the integer part only when PlainLength counted a fraction.
  if (p < end) {
    *p++ = separator;
    // Skips the zeros between the separator and the first digit, which the fill already wrote.
    p += e < 0 ? -e : 0;
    for (int i = std::max(e, 0); i < digits.count; ++i) *p++ = digits.d[i];
  }
  return end;
}

std::string Plain(bool negative, const TDecimalDigits& digits, int minDecimals, char separator) {
  std::string out(PlainLength(negative, digits, minDecimals), '0');
  WritePlain(out.data(), negative, digits, minDecimals, separator);
  return out;
}

// d[.ddd]E[-]x with the exponent padded to `expDigits` digits.
char* WriteScientific(char* p, bool negative, const TDecimalDigits& digits, int expDigits,
                      char separator) {
  if (negative) *p++ = '-';
  *p++ = digits.d[0];
  if (digits.count > 1) {
    *p++ = separator;
    std::memcpy(p, digits.d + 1, digits.count - 1);
    p += digits.count - 1;
  }
  *p++ = 'E';
  // TDecimalDigits holds 0.ddd×10^exponent and this layout is d.dd, one decade less: 12.5
  // (exponent 2) is written 1.25E1.
  int exponent = digits.exponent - 1;
  if (exponent < 0) {
    *p++ = '-';
    exponent = -exponent;
  }
  char exp[16];
  const auto res = std::to_chars(exp, exp + sizeof exp, exponent);
  const int width = static_cast<int>(res.ptr - exp);
  // Pads with zeros on the left, so with expDigits 2 the text is 1.25E01; a wider exponent is
  // never cut.
  for (int i = width; i < expDigits; ++i) *p++ = '0';
  std::memcpy(p, exp, width);
  return p + width;
}

char* WriteNonFinite(char* out, Real value) {
  const char* text = NonFiniteText(value);
  const std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return out + length;
}

}  // namespace

std::optional<char> DecimalSeparatorOfLocale(const std::string& name) {
  // An empty name makes newlocale take the locale from the environment. A null result means that
  // locale cannot be loaded.
  const locale_t locale = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0));
  if (!locale) return std::nullopt;
  const char* point = nl_langinfo_l(RADIXCHAR, locale);
  // A separator of more than one byte, or an empty one, is replaced by '.' because the writers
  // place exactly one char.
  const char separator = point && point[0] != '\0' && point[1] == '\0' ? point[0] : '.';
  freelocale(locale);
  return separator;
}

char DecimalSeparatorOfLocale() { return DecimalSeparatorOfLocale("").value_or('.'); }

namespace {

// The general layout of rounded digits: plain for 1e-4 <= |v| < 10^precision, else scientific.
char* WriteGeneralDigits(char* out, bool negative, const TDecimalDigits& digits, int precision,
                         int expDigits, char separator) {
  if (digits.count == 0) {
    *out = '0';
    return out + 1;
  }
  // An exponent of -3 is 0.d×10^-3, so 0.0001 is still plain while 0.00001 (exponent -4) becomes
  // 1E-5. An exponent of at most `precision` keeps |v| below 10^precision.
  if (digits.exponent >= -3 && digits.exponent <= precision)
    return WritePlain(out, negative, digits, 0, separator);
  return WriteScientific(out, negative, digits, expDigits, separator);
}

int GeneralPrecision(int precision) { return std::clamp(precision, 2, 18); }
// A negative width or one above 4 means no padding.
int GeneralExpDigits(int expDigits) { return expDigits < 0 || expDigits > 4 ? 0 : expDigits; }

}  // namespace

char* WriteGeneral(char* out, Real value, int precision, int expDigits, char separator) {
  if (!std::isfinite(value)) return WriteNonFinite(out, value);
  precision = GeneralPrecision(precision);
  const TDecimalDigits digits = RoundedDigits(value, precision, AnyDecimals);
  return WriteGeneralDigits(out, value < 0, digits, precision, GeneralExpDigits(expDigits),
                            separator);
}

char* WriteGeneral(char* out, const TDecimalScaled& value, int precision, int expDigits,
                   char separator) {
  precision = GeneralPrecision(precision);
  // The mantissa in [1, 10) is rounded like any value, and the decade is then added to its
  // exponent. With Mantissa 5.5825995104, Decade -4944 and precision 5, the digits "55826" have
  // exponent 1 - 4944, which is written 5.5826E-4944.
  TDecimalDigits digits = RoundedDigits(value.Mantissa, precision, AnyDecimals);
  digits.exponent += value.Decade;
  return WriteGeneralDigits(out, false, digits, precision, GeneralExpDigits(expDigits), separator);
}

std::string FormatGeneral(const TDecimalScaled& value, int precision, int expDigits,
                          char separator) {
  char text[GeneralTextMax];
  return std::string(text, WriteGeneral(text, value, precision, expDigits, separator));
}

// The plain text is written in place in its string, as a table cell is made tens of thousands
// of times.
std::string FormatGeneral(Real value, int precision, int expDigits, char separator) {
  std::string out;
  if (NonFinite(value, out)) return out;
  precision = GeneralPrecision(precision);
  const TDecimalDigits digits = RoundedDigits(value, precision, AnyDecimals);
  // This is the same test as in WriteGeneralDigits, and the two must stay in step. On this branch
  // the text is written straight into the returned string, without a buffer.
  if (digits.count > 0 && digits.exponent >= -3 && digits.exponent <= precision)
    return Plain(value < 0, digits, 0, separator);
  char text[GeneralTextMax];
  return std::string(text, WriteGeneralDigits(text, value < 0, digits, precision,
                                              GeneralExpDigits(expDigits), separator));
}

std::string FormatFixed(Real value, int precision, int decimals, char separator) {
  std::string out;
  if (NonFinite(value, out)) return out;
  const TDecimalDigits digits = RoundedDigits(value, precision, decimals);
  // An exponent above `precision` means the integer part alone has more digits than may be shown.
  if (digits.count > 0 && digits.exponent > precision)
    return FormatGeneral(value, precision, decimals, separator);
  // A value that rounds to zero is written without a minus, so -0.004 with 2 decimals gives
  // "0.00", while -0.005 gives "-0.01".
  return Plain(digits.count > 0 && value < 0, digits, decimals, separator);
}

std::string FormatDecimals(Real value, int decimals, char separator) {
  std::string out;
  if (NonFinite(value, out)) return out;
  // Here AnyDecimals is the digit limit, so only `decimals` limits the rounding.
  const TDecimalDigits digits = RoundedDigits(value, AnyDecimals, decimals);
  return Plain(digits.count > 0 && value < 0, digits, decimals, separator);
}

bool ParseNumber(const std::string& text, char separator, Real& value) {
  // Only spaces are trimmed; a tab makes the text fail below.
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return false;
  const std::size_t end = text.find_last_not_of(' ');
  std::string s = text.substr(begin, end - begin + 1);
  bool negative = false;
  // The sign is taken here because std::from_chars rejects a leading '+'.
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.erase(0, 1);
  }
  // Digits and the given separator only, before an optional exponent: no "inf", "nan", hex
  // or the other separator.
  const std::size_t mantissaEnd = std::min(s.find_first_of("eE"), s.size());
  // Fails for an empty mantissa, such as "+" alone or "e5".
  if (mantissaEnd == 0) return false;
  for (std::size_t i = 0; i < mantissaEnd; ++i) {
    char& c = s[i];
    if (c >= '0' && c <= '9') continue;
    if (c != separator) return false;
    // std::from_chars reads only '.', so the user's separator is rewritten to it. A '.' in the
    // text is rejected when the separator differs.
    c = '.';
  }
  Real parsed = 0;
  const auto res =
      std::from_chars(s.data(), s.data() + s.size(), parsed, std::chars_format::general);
  // The whole text must be consumed. A second separator, or an exponent with no digits, stops the
  // parse early and fails here, as does a value out of range.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  // On failure `value` is left as it was, which ShownValue relies on.
  value = negative ? -parsed : parsed;
  return true;
}

}  // namespace lumivar
