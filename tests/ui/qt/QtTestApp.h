#pragma once
// The one application object of the widget tests, created on first use (gtest_main owns main).
// It is the program's own Application, so errors escaping an event handler are reported the
// way the program reports them.
#include "ui/qt/Application.h"

namespace lumivar::testing {

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "ui_qt_tests";
  static char* argv[] = {name, nullptr};
  static auto* app = new Application(argc, argv);
  return *app;
}

}  // namespace lumivar::testing
