#pragma once
// The one application object of the widget tests, created on first use (gtest_main owns main).
// It is the program's own Application, so errors escaping an event handler are reported the
// way the program reports them.
#include <QCoreApplication>
#include <QDir>
#include <cstdlib>

#include "ui/qt/Application.h"

namespace lumivar::testing {

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "ui_qt_tests";
  static char* argv[] = {name, nullptr};
  // Settings (the last save folder) go to a folder of this test process, not the user's, and
  // test programs running side by side do not share them. The folder goes when the process
  // ends.
  static const bool configured = [] {
    static const QByteArray folder = QDir::tempPath().toUtf8() + "/lumivar-tests-" +
                                     QByteArray::number(QCoreApplication::applicationPid());
    qputenv("XDG_CONFIG_HOME", folder);
    std::atexit([] { QDir(QString::fromLocal8Bit(folder)).removeRecursively(); });
    return true;
  }();
  (void)configured;
  static auto* app = new Application(argc, argv);
  return *app;
}

}  // namespace lumivar::testing
