/*
 * Bridges the window logic to Qt through QtHost, which turns its requests into modal message
 * boxes, the error box, event processing, a nested busy cursor and the open and save dialogs, each
 * parented to the window set with setWindow. The dialogs are reached through the replaceable
 * SaveDialog() and OpenDialog() functions, so that tests can answer in place of the platform
 * dialogs. Folders and the constants choice persist through ProgramSettings(), with StoredValue
 * falling back to the settings file of the old "Unknown Organization" name. The save flow is
 * StartFolder, then the dialog, then RememberSaveFolder, so each accepted save sets where the next
 * one starts.
 */
#include "ui/qt/QtHost.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

#include "ui/logic/SaveFolder.h"
#include "ui/qt/AppInfo.h"

namespace lumivar {
namespace {
QString AppTitle() { return AppTitleText(); }
const QString SaveFolderKey = QStringLiteral("saveFolder");
const QString ResponsivityFolderKey = QStringLiteral("responsivityFolder");
const QString ConstantsKey = QStringLiteral("constants");  // "codata2006" or "si2019"

// A stored value; one the settings lack is looked up where the responsivity folder went before
// the program named itself (the file of Qt's "Unknown Organization").
QVariant StoredValue(const QString& key) {
  QSettings settings = ProgramSettings();
  // The contains() check makes a key present in the current settings win even when its value is
  // empty; only a missing key falls back to the older file.
  if (settings.contains(key)) return settings.value(key);
  return QSettings(QStringLiteral("Unknown Organization"), AppTitle()).value(key);
}
}  // namespace

// Organization and application are both the title, so every call opens the same settings store.
QSettings ProgramSettings() { return QSettings(AppTitle(), AppTitle()); }

QString StartFolder() {
  // A missing key gives an empty string here, which is passed on as the empty last folder.
  const QString last = StoredValue(SaveFolderKey).toString();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  return QString::fromStdString(
      ProposedSaveFolder(last.toStdString(), documents.toStdString(), home.toStdString()));
}

void RememberSaveFolder(const QString& savedFile) {
  ProgramSettings().setValue(SaveFolderKey, QFileInfo(savedFile).absolutePath());
}

void KeepConstantsChoice(TRadioGroup& constants) {
  // By the names the command line gives them, so that a setting of another version still
  // reads; anything else is the default set.
  const QString stored = ProgramSettings().value(ConstantsKey).toString();
  constants.SetItemIndex(stored == QStringLiteral("si2019") ? 1 : 0);
  // Each click rewrites the setting from the current index: index 1 stores "si2019" and any other
  // index stores "codata2006", the two names read back above.
  constants.OnClick.Connect([&constants] {
    ProgramSettings().setValue(ConstantsKey, constants.ItemIndex() == 1
                                                 ? QStringLiteral("si2019")
                                                 : QStringLiteral("codata2006"));
  });
}

SaveDialogFunction& SaveDialog() {
  // Initialized once on the first call; since a reference is returned, assigning to it replaces
  // the dialog for every later save.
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
  // Passing false turns the overwrite confirmation on, so picking an existing file asks before it
  // is accepted.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setSizeGripEnabled(true);
  dialog.selectFile(request.proposedName);
  // Cancel or closing the box returns an empty string, which SaveTextDialog treats as no choice.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

OpenDialogFunction& OpenDialog() {
  static OpenDialogFunction function = ShowPlatformOpenDialog;
  return function;
}

QString ShowPlatformOpenDialog(const OpenDialogRequest& request) {
  return QFileDialog::getOpenFileName(
      request.parent, request.title, request.initialFolder,
      QStringLiteral("Curve Files (*.csv *.txt *.dat);;All Files (*)"));
}

void ShowErrorBox(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, AppTitle(), text, QMessageBox::Ok);
}

void QtHost::ShowMessage(const std::string& text) {
  // The root finder separates its lines with "\r".
  QString message = QString::fromStdString(text);
  // "\r\n" is replaced before the lone '\r', so that a CRLF pair becomes one line break and not
  // two.
  message.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
  QMessageBox box(QMessageBox::NoIcon, AppTitle(), message, QMessageBox::Ok, window_);
  box.exec();
}

bool QtHost::ConfirmSave(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, AppTitle(), QString::fromStdString(text),
                  QMessageBox::Save | QMessageBox::Cancel, window_);
  box.setDefaultButton(QMessageBox::Cancel);
  // Only the Save button gives true; Cancel, Escape or closing the box gives false.
  return box.exec() == QMessageBox::Save;
}

void QtHost::ShowError(const std::string& text) {
  ShowErrorBox(window_, QString::fromStdString(text));
}

void QtHost::ProcessMessages() { QCoreApplication::processEvents(); }

// Qt's override cursors stack, so busyDepth_ counts the sets: each release restores one of them,
// and a release with none left does nothing instead of popping a cursor it never set.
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
  // The window logic's own folder (beside the program) is no place an installed program may
  // write; the dialog starts where the user saved last.
  (void)initialFolder;
  request.initialFolder = StartFolder();
  request.proposedName = QString::fromStdString(defaultName);
  const QString chosen = SaveDialog()(request);
  // A cancelled dialog leaves the remembered folder as it was.
  if (!chosen.isEmpty()) RememberSaveFolder(chosen);
  return chosen.toStdString();
}

std::string QtHost::OpenResponsivityDialog(const std::string& initialFolder) {
  return OpenCurveDialog("Detector Responsivity", initialFolder);
}

std::string QtHost::OpenCurveDialog(const std::string& subject, const std::string& initialFolder) {
  OpenDialogRequest request;
  request.parent = window_;
  request.title = AppTitle() + QStringLiteral(": Open ") + QString::fromStdString(subject) +
                  QStringLiteral(" File");
  // The folder is chosen in order: the argument, then the stored curve folder, then documents,
  // then home. For example, a stored folder that was deleted fails the exists() check and
  // documents is used; if that folder was never created either, home is used.
  request.initialFolder = QString::fromStdString(initialFolder);
  if (request.initialFolder.isEmpty())
    request.initialFolder = StoredValue(ResponsivityFolderKey).toString();
  // A folder that is gone (or a documents folder never made) would be offered as a file name.
  if (request.initialFolder.isEmpty() || !QDir(request.initialFolder).exists())
    request.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QDir(request.initialFolder).exists()) request.initialFolder = QDir::homePath();
  const QString path = OpenDialog()(request);
  // Only an accepted file records its folder, and every curve subject shares this single key.
  if (!path.isEmpty())
    ProgramSettings().setValue(ResponsivityFolderKey, QFileInfo(path).absolutePath());
  return path.toStdString();
}

}  // namespace lumivar
