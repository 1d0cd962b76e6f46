// Number pictures for chart labels ("###0.###", #.####"·10"E-0##, ...).
#include "ui/qt/ChartFormat.h"

#include <QVector>
#include <algorithm>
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

QString Format(double value, const Picture& p, QChar separator, bool forAxis) {
  if (!std::isfinite(value)) return QString::number(value);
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
  return Format(value, ParsePicture(pattern), decimalSeparator, false);
}

QString FormatByPatternForAxis(double value, const QString& pattern, QChar decimalSeparator) {
  return Format(value, ParsePicture(pattern), decimalSeparator, true);
}

bool PatternHasExponent(const QString& pattern) { return ParsePicture(pattern).exponent; }

QVector<QString> AxisTickLabels(const QVector<double>& ticks, const QString& pattern,
                                QChar decimalSeparator) {
  const Picture p = ParsePicture(pattern);
  double largest = 0;
  for (double t : ticks) largest = std::max(largest, std::fabs(t));
  // A double holds 15 significant digits for sure; the tick generator's sums add noise below
  // them (0.30000000000000004, a "zero" of 1e-17 beside ticks of 1).
  QVector<double> values;
  for (double t : ticks) {
    double v = QString::number(t, 'g', 15).toDouble();
    if (std::fabs(v) < 1e-12 * largest) v = 0;
    values.push_back(v);
  }
  // A scientific picture writes numbers of everyday size plainly, when every tick of the axis
  // can be written so exactly: one style per axis.
  bool plain = p.exponent;
  for (double v : values) {
    const double magnitude = std::fabs(v);
    const bool everyday = v == 0 || (magnitude >= 1e-3 && magnitude < 1e5);
    const double written = QString::number(v, 'f', p.maxDecimals).toDouble();
    plain = plain && everyday && std::fabs(written - v) <= 1e-12 * std::max(1.0, magnitude);
  }
  // Fixed decimals stop at the 15th significant digit of the largest tick.
  Picture fixed = p;
  if (!plain || !p.exponent) {
    const int intDigits = largest >= 1 ? int(std::floor(std::log10(largest))) + 1 : 1;
    fixed.maxDecimals = std::clamp(15 - intDigits, 0, p.maxDecimals);
    fixed.minDecimals = std::min(fixed.minDecimals, fixed.maxDecimals);
  }
  if (plain) {
    fixed.exponent = false;
    fixed.minIntDigits = std::max(1, fixed.minIntDigits);  // "0.25", never ".25"
    fixed.middle.clear();
    fixed.suffix.clear();
  }
  QVector<QString> labels;
  for (double v : values)
    labels.push_back(Format(v, p.exponent && !plain ? p : fixed, decimalSeparator, true));
  return labels;
}

}  // namespace lumivar
