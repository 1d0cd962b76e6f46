// The package test copies this program beside the unpacked lumivar and asks it where the
// window's links would open the user guide: the same GuideUrl() the window calls, resolved from
// the same folder, so the check needs no window and no click.
#include <QCoreApplication>
#include <iostream>

#include "ui/qt/AppInfo.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::cout << lumivar::GuideUrl().toString().toStdString() << '\n';
  return 0;
}
