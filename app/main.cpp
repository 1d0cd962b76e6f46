// Lumivar: start-up. The application object, the decimal separator of the user's locale, the
// window logic with its Qt host, the window, the creation handler, then the message loop until
// the main window closes.
#include <QCoreApplication>

#include "calc/Format.h"
#include "ui/logic/FMain.h"
#include "ui/qt/Application.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtHost.h"

int main(int argc, char** argv) {
  lumivar::Application app(argc, argv);
  // QApplication sets the process locale from the environment; read its separator now.
  lumivar::ReadDecimalSeparatorFromLocale();
  lumivar::QtHost host;
  lumivar::TFMain form(&host, QCoreApplication::applicationDirPath().toStdString());
  lumivar::MainWindow window(form, host);
  form.FormCreate();
  window.showCentred();
  return app.exec();
}
