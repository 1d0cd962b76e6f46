#include "ui/qt/QtHost.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/qt/AppInfo.h"

namespace lumivar {
namespace {
QString AppTitle() { return AppTitleText(); }
}  // namespace

SaveDialogFunction& SaveDialog() {
  static SaveDialogFunction function = ShowPlatformSaveDialog;
  return function;
}

QString ShowPlatformSaveDialog(const SaveDialogRequest& request) {
  // Created for this call and destroyed when it returns.
  QFileDialog dialog(request.parent, request.title, request.initialFolder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*.*)")});
  dialog.selectNameFilter(QStringLiteral("Text Files (*.txt)"));
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setSizeGripEnabled(true);
  dialog.selectFile(request.proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void ShowErrorBox(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, AppTitle(), text, QMessageBox::Ok);
}

void QtHost::ShowMessage(const std::string& text) {
  // The root finder separates its lines with "\r".
  QString message = QString::fromStdString(text);
  message.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
  QMessageBox box(QMessageBox::NoIcon, AppTitle(), message, QMessageBox::Ok, window_);
  box.exec();
}

void QtHost::ShowError(const std::string& text) {
  ShowErrorBox(window_, QString::fromStdString(text));
}

void QtHost::ProcessMessages() { QCoreApplication::processEvents(); }

void QtHost::SetBusyCursor(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++busyDepth_;
  } else if (busyDepth_ > 0) {
    QApplication::restoreOverrideCursor();
    --busyDepth_;
  }
}

std::string QtHost::SaveTextDialog(const std::string& subject, const std::string& initialFolder,
                                   const std::string& defaultName) {
  SaveDialogRequest request;
  request.parent = window_;
  request.title = AppTitle() + QStringLiteral(": Save ") + QString::fromStdString(subject) +
                  QStringLiteral(" in Text File");
  request.initialFolder = QString::fromStdString(initialFolder);
  request.proposedName = QString::fromStdString(defaultName);
  return SaveDialog()(request).toStdString();
}

}  // namespace lumivar
