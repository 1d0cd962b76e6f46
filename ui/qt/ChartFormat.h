#pragma once
// The number pictures of the charts' axis and data labels.
#include <QChar>
#include <QString>

namespace lumivar {

// Number patterns of axis and data labels, in the picture syntax the program's formats use:
//   "###0.###"          up to three decimals, trailing zeros dropped ('0' forces a digit);
//   "0.##########"      up to ten decimals;
//   #.####"·10"E-0##    scientific: mantissa with up to four decimals and the exponent, which
//                       ChartView draws as a raised power of ten ("1.5·10" and a raised 12).
// A quoted literal is copied as it stands, except the one before the exponent: the power of
// ten is drawn by the axis itself.
QString FormatByPattern(double value, const QString& pattern, QChar decimalSeparator);
// The same, but the exponent written as "e<n>" so the axis painter can raise it.
QString FormatByPatternForAxis(double value, const QString& pattern, QChar decimalSeparator);
bool PatternHasExponent(const QString& pattern);

}  // namespace lumivar
