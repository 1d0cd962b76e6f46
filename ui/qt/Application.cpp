#include "ui/qt/Application.h"

#include <exception>

#include "ui/qt/AppInfo.h"
#include "ui/qt/QtHost.h"

namespace lumivar {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // Settings go under the program's own name (Lumivar/Lumivar.conf), whoever asks for them.
  setOrganizationName(AppTitleText());
  setApplicationName(AppTitleText());
  setWindowIcon(AppIcon());
  // Tahoma where it exists; elsewhere a condensed sans keeps the captions within their groups.
  QFont font(QStringLiteral("Tahoma"), 8);
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
  setFont(font);
}

void ReportUnhandledError(const QString& text) {
  // A command that failed inside the wait pane must not leave the hourglass behind.
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  ShowErrorBox(QApplication::activeWindow(), text + QLatin1Char('.'));
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ReportUnhandledError(QString::fromUtf8(error.what()));
  } catch (...) {
    ReportUnhandledError(QStringLiteral("Unknown error"));
  }
  return false;
}

}  // namespace lumivar
