#pragma once
// What one element of an element-wise function comes to.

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

}  // namespace lumivar::python
