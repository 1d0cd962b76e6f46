// Number pictures for chart labels ("###0.###", #.####"·10"E-0##, ...).
#include "ui/qt/ChartFormat.h"

#include <cmath>
#include <cstdlib>

namespace lumivar {
namespace {

struct Picture {
  int minIntDigits = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool exponent = false;
  bool exponentAlwaysSigned = false;  // E+ writes '+', E- only '-'
  int minExponentDigits = 1;
  QString prefix;  // literals before the digits
  QString middle;  // literals between the digits and the exponent (or after the digits)
  QString suffix;  // literals after the exponent
};

Picture ParsePicture(const QString& pattern) {
  Picture p;
  bool inDecimals = false;
  bool seenDigit = false;
  QString* literal = &p.prefix;
  for (int i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == '"' || c == '\'') {
      const int end = pattern.indexOf(c, i + 1);
      const int stop = end < 0 ? pattern.size() : end;
      *literal += pattern.mid(i + 1, stop - i - 1);
      i = stop;
    } else if ((c == 'E' || c == 'e') && i + 1 < pattern.size() &&
               (pattern.at(i + 1) == '+' || pattern.at(i + 1) == '-')) {
      p.exponent = true;
      p.exponentAlwaysSigned = pattern.at(i + 1) == '+';
      int zeros = 0;
      for (i += 2; i < pattern.size() && (pattern.at(i) == '0' || pattern.at(i) == '#'); ++i)
        zeros += pattern.at(i) == '0';
      p.minExponentDigits = std::max(1, zeros);
      --i;
      literal = &p.suffix;
    } else if (c == '0' || c == '#') {
      seenDigit = true;
      literal = &p.middle;
      if (inDecimals) {
        ++p.maxDecimals;
        p.minDecimals += c == '0';
      } else {
        p.minIntDigits += c == '0';
      }
    } else if (c == '.') {
      inDecimals = true;
    } else if (c != ',') {
      *(seenDigit ? literal : &p.prefix) += c;
    }
  }
  return p;
}

// Digits of |value| with between minDecimals and maxDecimals decimals, '.' as separator.
QString FixedDigits(double magnitude, const Picture& p) {
  QString s = QString::number(magnitude, 'f', p.maxDecimals);
  int point = s.indexOf('.');
  if (point >= 0) {
    int keep = s.size();
    while (keep - point - 1 > p.minDecimals && s.at(keep - 1) == '0') --keep;
    if (keep - point - 1 == 0) keep = point;
    s.truncate(keep);
  }
  point = s.indexOf('.');
  int intDigits = point < 0 ? s.size() : point;
  if (intDigits == 1 && s.at(0) == '0' && p.minIntDigits == 0 && point >= 0) {
    s.remove(0, 1);  // "#.##" writes .5
    intDigits = 0;
  }
  while (intDigits < p.minIntDigits) {
    s.prepend('0');
    ++intDigits;
  }
  return s.isEmpty() ? QStringLiteral("0") : s;
}

bool AllZeros(const QString& digits) {
  for (QChar c : digits)
    if (c.isDigit() && c != '0') return false;
  return true;
}

QString Format(double value, const QString& pattern, QChar separator, bool forAxis) {
  if (!std::isfinite(value)) return QString::number(value);
  const Picture p = ParsePicture(pattern);
  QString body;
  if (p.exponent && value != 0) {
    // QString::number writes '.' whatever LC_NUMERIC says; printf would write the user's
    // separator, which toDouble cannot read back.
    const QString text = QString::number(std::fabs(value), 'e', p.maxDecimals);
    const int e = text.indexOf('e');
    const double mantissa = text.left(e).toDouble();
    const int exponent = text.mid(e + 1).toInt();
    Picture mantissaPicture = p;
    mantissaPicture.minIntDigits = 1;
    QString exponentText = QString::number(std::abs(exponent));
    while (exponentText.size() < p.minExponentDigits) exponentText.prepend('0');
    if (exponent < 0)
      exponentText.prepend('-');
    else if (p.exponentAlwaysSigned)
      exponentText.prepend('+');
    body = FixedDigits(mantissa, mantissaPicture);
    body += forAxis ? QStringLiteral("e") : p.middle + QStringLiteral("E");
    body += exponentText + p.suffix;
  } else {
    body = FixedDigits(std::fabs(value), p);
    if (!p.exponent) body += p.middle;
  }
  if (value < 0 && !AllZeros(body)) body.prepend('-');
  body.replace('.', separator);
  return p.prefix + body;
}

}  // namespace

QString FormatByPattern(double value, const QString& pattern, QChar decimalSeparator) {
  return Format(value, pattern, decimalSeparator, false);
}

QString FormatByPatternForAxis(double value, const QString& pattern, QChar decimalSeparator) {
  return Format(value, pattern, decimalSeparator, true);
}

bool PatternHasExponent(const QString& pattern) { return ParsePicture(pattern).exponent; }

}  // namespace lumivar
