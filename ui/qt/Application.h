#pragma once
// The application object. An error a command does not handle (a std::exception thrown out of an
// event handler) ends that command and is reported like the platform's default error report:
// a modal box with an error icon, the application title and the error's text followed by ".".
#include <QApplication>

namespace lumivar {

class Application : public QApplication {
  Q_OBJECT
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The error report itself; Application::notify uses it.
void ReportUnhandledError(const QString& text);

}  // namespace lumivar
