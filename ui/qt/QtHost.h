#pragma once
// What the window logic asks of the display, done with Qt: message boxes, the error report,
// processing pending events, the busy cursor and the save dialog.
#include <QPointer>
#include <QSettings>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/logic/FMain.h"

namespace lumivar {

struct SaveDialogRequest {
  QWidget* parent = nullptr;
  QString title;          // AppTitle + ": Save " + subject + " in Text File"
  QString initialFolder;  // StartFolder()
  QString proposedName;   // without extension
};

// Shows the modal save dialog and returns the chosen path, or "" on Cancel. Replaceable, so
// tests can answer without a dialog.
using SaveDialogFunction = std::function<QString(const SaveDialogRequest&)>;
SaveDialogFunction& SaveDialog();
// The platform's save dialog: "Text Files (*.txt)" first, "All Files (*.*)", default suffix
// "txt", overwrite confirmation, resizable.
QString ShowPlatformSaveDialog(const SaveDialogRequest& request);

// What the program keeps between runs (the folders of the last save and of the last curve
// file, the physical constants chosen), stored under its own name:
// ~/.config/Lumivar/Lumivar.conf.
QSettings ProgramSettings();

// The window's choice of the physical constants: restored from the settings, and kept there
// at each change of it.
void KeepConstantsChoice(TRadioGroup& constants);

// The folder the save dialogs start in: the folder the user last saved into (kept between runs
// with QSettings), else the documents folder, else home; never one that cannot be written.
QString StartFolder();
// Remembers the folder of `savedFile` as the one the next save dialog starts in.
void RememberSaveFolder(const QString& savedFile);

struct OpenDialogRequest {
  QWidget* parent = nullptr;
  QString title;          // AppTitle + ": Open Detector Responsivity File" (or another curve)
  QString initialFolder;  // the folder of the file chosen last
};

// Shows the modal open dialog of a curve file and returns the chosen path, or "" on
// Cancel. Replaceable, like the save dialog.
using OpenDialogFunction = std::function<QString(const OpenDialogRequest&)>;
OpenDialogFunction& OpenDialog();
// The platform's open dialog: "Curve Files (*.csv *.txt *.dat)" first, "All Files (*)".
QString ShowPlatformOpenDialog(const OpenDialogRequest& request);

// The error report of the application: error icon, AppTitle caption, the text as given.
void ShowErrorBox(QWidget* parent, const QString& text);

class QtHost : public TFMainHost {
 public:
  void setWindow(QWidget* window) { window_ = window; }

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  // A warning with "Save" and "Cancel", Cancel the default.
  bool ConfirmSave(const std::string& text) override;
  void ProcessMessages() override;
  void SetBusyCursor(bool busy) override;
  std::string SaveTextDialog(const std::string& subject, const std::string& initialFolder,
                             const std::string& defaultName) override;
  // Starts in `initialFolder`, else in the folder of the file chosen in an earlier run (kept
  // with QSettings), else in the user's documents folder.
  std::string OpenResponsivityDialog(const std::string& initialFolder) override;
  // The same dialog for any curve, titled "<AppTitle>: Open <subject> File"; every curve
  // shares the folder kept between runs.
  std::string OpenCurveDialog(const std::string& subject,
                              const std::string& initialFolder) override;

 private:
  QPointer<QWidget> window_;
  int busyDepth_ = 0;
};

}  // namespace lumivar
