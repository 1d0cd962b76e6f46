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

bool NonFinite(Real value, std::string& out) {
  if (std::isnan(value)) {
    out = "NAN";
    return true;
  }
  if (std::isinf(value)) {
    out = value < 0 ? "-INF" : "INF";
    return true;
  }
  return false;
}

// Plain notation: the integer digits (at least "0"), then the separator and the fraction
// padded with zeros to `minDecimals`; no separator when there is no fraction to show.
std::string Plain(bool negative, const TDecimalDigits& digits, int minDecimals, char separator) {
  const int e = digits.exponent;
  const int integerDigits = std::max(e, 1);
  const int leadingZeros = e < 0 ? -e : 0;
  const int fractionDigits = leadingZeros + std::max(digits.count - std::max(e, 0), 0);
  const int decimals = std::max(fractionDigits, minDecimals);
  std::string out(static_cast<std::size_t>(negative) + integerDigits + (decimals > 0) + decimals,
                  '0');
  char* p = out.data();
  if (negative) *p++ = '-';
  for (int i = 0; i < e && i < digits.count; ++i) p[i] = digits.d[i];
  p += integerDigits;
  if (decimals > 0) {
    *p++ = separator;
    p += leadingZeros;
    for (int i = std::max(e, 0); i < digits.count; ++i) *p++ = digits.d[i];
  }
  return out;
}

// d[.ddd]E[-]x with the exponent padded to `expDigits` digits.
std::string Scientific(bool negative, const TDecimalDigits& digits, int expDigits, char separator) {
  char buf[48];
  char* p = buf;
  if (negative) *p++ = '-';
  *p++ = digits.d[0];
  if (digits.count > 1) {
    *p++ = separator;
    std::memcpy(p, digits.d + 1, digits.count - 1);
    p += digits.count - 1;
  }
  *p++ = 'E';
  int exponent = digits.exponent - 1;
  if (exponent < 0) {
    *p++ = '-';
    exponent = -exponent;
  }
  char exp[16];
  const auto res = std::to_chars(exp, exp + sizeof exp, exponent);
  const int width = static_cast<int>(res.ptr - exp);
  for (int i = width; i < expDigits; ++i) *p++ = '0';
  std::memcpy(p, exp, width);
  p += width;
  return std::string(buf, p);
}

}  // namespace

std::optional<char> DecimalSeparatorOfLocale(const std::string& name) {
  const locale_t locale = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0));
  if (!locale) return std::nullopt;
  const char* point = nl_langinfo_l(RADIXCHAR, locale);
  const char separator = point && point[0] != '\0' && point[1] == '\0' ? point[0] : '.';
  freelocale(locale);
  return separator;
}

char DecimalSeparatorOfLocale() { return DecimalSeparatorOfLocale("").value_or('.'); }

std::string FormatGeneral(Real value, int precision, int expDigits, char separator) {
  std::string out;
  if (NonFinite(value, out)) return out;
  precision = std::clamp(precision, 2, 18);
  if (expDigits < 0 || expDigits > 4) expDigits = 0;
  const TDecimalDigits digits = RoundedDigits(value, precision, AnyDecimals);
  if (digits.count == 0) return "0";
  const bool negative = value < 0;
  if (digits.exponent >= -3 && digits.exponent <= precision)
    return Plain(negative, digits, 0, separator);
  return Scientific(negative, digits, expDigits, separator);
}

std::string FormatFixed(Real value, int precision, int decimals, char separator) {
  std::string out;
  if (NonFinite(value, out)) return out;
  const TDecimalDigits digits = RoundedDigits(value, precision, decimals);
  if (digits.count > 0 && digits.exponent > precision)
    return FormatGeneral(value, precision, decimals, separator);
  return Plain(digits.count > 0 && value < 0, digits, decimals, separator);
}

std::string FormatDecimals(Real value, int decimals, char separator) {
  std::string out;
  if (NonFinite(value, out)) return out;
  const TDecimalDigits digits = RoundedDigits(value, AnyDecimals, decimals);
  return Plain(digits.count > 0 && value < 0, digits, decimals, separator);
}

bool ParseNumber(const std::string& text, char separator, Real& value) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return false;
  const std::size_t end = text.find_last_not_of(' ');
  std::string s = text.substr(begin, end - begin + 1);
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.erase(0, 1);
  }
  // Digits and the given separator only, before an optional exponent: no "inf", "nan", hex
  // or the other separator.
  const std::size_t mantissaEnd = std::min(s.find_first_of("eE"), s.size());
  if (mantissaEnd == 0) return false;
  for (std::size_t i = 0; i < mantissaEnd; ++i) {
    char& c = s[i];
    if (c >= '0' && c <= '9') continue;
    if (c != separator) return false;
    c = '.';
  }
  Real parsed = 0;
  const auto res =
      std::from_chars(s.data(), s.data() + s.size(), parsed, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  value = negative ? -parsed : parsed;
  return true;
}

}  // namespace lumivar
