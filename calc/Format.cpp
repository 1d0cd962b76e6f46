#include "calc/Format.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>

namespace lumivar {

namespace {

char separator = '.';

// The decimal digits of |value| (no leading zeros) and the exponent e with
// |value| = 0.d1d2... × 10^e. Taken from the shortest text that reads back as the same
// extended value, so that a value entered as 0.15 rounds as the decimal 0.15 does.
struct Digits {
  char d[32];
  int count = 0;
  int exponent = 0;
};

Digits DecimalDigits(Real value) {
  Digits out;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  const char* p = buf;
  const char* end = res.ptr;
  int e10 = 0;
  for (; p < end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') out.d[out.count++] = *p;
  }
  if (p < end) std::from_chars(p + 1 + (p[1] == '+'), end, e10);
  out.exponent = e10 + 1;
  while (out.count > 1 && out.d[out.count - 1] == '0') --out.count;
  return out;
}

// Keeps `keep` leading digits, rounding half up; keep may be 0 or negative (everything is
// rounded away, possibly up to a single 1 one place higher). Count 0 means the value is zero.
void RoundDigits(Digits& digits, int keep) {
  if (keep >= digits.count) return;
  if (keep < 0) {
    digits.count = 0;
    return;
  }
  const bool up = digits.d[keep] >= '5';
  digits.count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && digits.d[i] == '9') --i;
    if (i < 0) {
      digits.d[0] = '1';
      digits.count = 1;
      ++digits.exponent;
    } else {
      ++digits.d[i];
      digits.count = i + 1;
    }
  }
  while (digits.count > 0 && digits.d[digits.count - 1] == '0') --digits.count;
}

void AppendPlain(std::string& out, const Digits& digits, int decimals, bool padDecimals) {
  const int e = digits.exponent;
  if (e <= 0) {
    out += '0';
  } else {
    for (int i = 0; i < e; ++i) out += i < digits.count ? digits.d[i] : '0';
  }
  std::string fraction;
  for (int pos = e; pos < digits.count; ++pos) {
    if (pos < 0) continue;
    fraction += digits.d[pos];
  }
  if (e < 0) fraction.insert(0, static_cast<std::size_t>(-e), '0');
  if (padDecimals && static_cast<int>(fraction.size()) < decimals)
    fraction.append(decimals - fraction.size(), '0');
  if (!fraction.empty()) {
    out += separator;
    out += fraction;
  }
}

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

}  // namespace

char DecimalSeparator() { return separator; }

void SetDecimalSeparator(char value) { separator = value; }

void ReadDecimalSeparatorFromLocale() {
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "");
  const lconv* conv = std::localeconv();
  separator = (conv && conv->decimal_point && std::strlen(conv->decimal_point) == 1)
                  ? conv->decimal_point[0]
                  : '.';
  // The digits never depend on the locale, but other libraries may: keep the C behaviour.
  std::setlocale(LC_NUMERIC, current ? current : "C");
}

std::string FormatGeneral(Real value, int precision, int expDigits) {
  std::string out;
  if (NonFinite(value, out)) return out;
  if (precision < 2) precision = 2;
  if (precision > 18) precision = 18;
  if (expDigits < 0 || expDigits > 4) expDigits = 0;
  if (value == 0) return "0";

  Digits digits = DecimalDigits(value);
  RoundDigits(digits, precision);
  if (value < 0) out += '-';
  const int e = digits.exponent;
  if (e >= -3 && e <= precision) {
    AppendPlain(out, digits, 0, false);
    return out;
  }
  out += digits.d[0];
  if (digits.count > 1) {
    out += separator;
    out.append(digits.d + 1, digits.count - 1);
  }
  out += 'E';
  int exponent = e - 1;
  if (exponent < 0) {
    out += '-';
    exponent = -exponent;
  }
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, exponent);
  const int width = static_cast<int>(res.ptr - buf);
  if (width < expDigits) out.append(expDigits - width, '0');
  out.append(buf, res.ptr);
  return out;
}

std::string FormatFixed(Real value, int precision, int decimals) {
  std::string out;
  if (NonFinite(value, out)) return out;
  if (value == 0) return FormatDecimals(0, decimals);
  Digits digits = DecimalDigits(value);
  const int keep = std::min(precision, digits.exponent + decimals);
  RoundDigits(digits, keep);
  if (digits.count > 0 && digits.exponent > precision) return FormatGeneral(value, precision, decimals);
  if (digits.count > 0 && value < 0) out += '-';
  if (digits.count == 0) digits.exponent = 0;
  AppendPlain(out, digits, decimals, true);
  if (decimals > 0 && out.find(separator) == std::string::npos) {
    out += separator;
    out.append(decimals, '0');
  }
  return out;
}

std::string FormatDecimals(Real value, int decimals) {
  std::string out;
  if (NonFinite(value, out)) return out;
  Digits digits;
  if (value != 0) {
    digits = DecimalDigits(value);
    RoundDigits(digits, digits.exponent + decimals);
  }
  if (digits.count > 0 && value < 0) out += '-';
  if (digits.count == 0) digits.exponent = 0;
  AppendPlain(out, digits, decimals, true);
  if (decimals > 0 && out.find(separator) == std::string::npos) {
    out += separator;
    out.append(decimals, '0');
  }
  return out;
}

bool ParseNumber(const std::string& text, Real& value) {
  std::size_t begin = text.find_first_not_of(' ');
  std::size_t end = text.find_last_not_of(' ');
  if (begin == std::string::npos) return false;
  std::string s = text.substr(begin, end - begin + 1);
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.erase(0, 1);
  }
  if (s.empty() || s[0] == '+' || s[0] == '-') return false;
  // Accept only the user's separator, then hand the C form to from_chars.
  if (separator != '.') {
    if (s.find('.') != std::string::npos) return false;
    for (char& c : s)
      if (c == separator) c = '.';
  }
  Real parsed = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), parsed, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  value = negative ? -parsed : parsed;
  return true;
}

}  // namespace lumivar
