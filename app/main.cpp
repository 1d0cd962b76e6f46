// Lumivar: start-up. The application object, the decimal separator of the user's locale, the
// window logic with its Qt host, the window, the creation handler, then the message loop until
// the main window closes.
#include <QCoreApplication>
#include <cstring>
#include <iostream>

#include "LumivarVersion.h"
#include "calc/Format.h"
#include "ui/logic/FMain.h"
#include "ui/qt/Application.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtHost.h"

namespace {

constexpr char Usage[] = R"(Usage: lumivar [--help | --version] [QT-OPTION]...
Opens the Lumivar window, a calculator for thermal radiometry. Other arguments go to Qt, which
takes its standard options such as -platform NAME and -style NAME (see lumivar(1)).

  --help      show this text
  --version   show the version
)";

// --help and --version are answered before Qt starts, so that they need no display.
bool AnsweredWithoutWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "lumivar " << lumivar::LumivarVersion << '\n';
      return true;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << Usage;
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredWithoutWindow(argc, argv)) return 0;
  lumivar::Application app(argc, argv);
  lumivar::QtHost host;
  lumivar::TFMain form(&host, QCoreApplication::applicationDirPath().toStdString(),
                       lumivar::DecimalSeparatorOfLocale());
  lumivar::MainWindow window(form, host);
  form.FormCreate();
  window.showCentred();
  form.FormShow();
  return app.exec();
}
