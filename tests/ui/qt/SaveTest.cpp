// "Save As..." through the replaceable save dialog: the real file, Cancel, and the error report.
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "WindowFixture.h"

namespace lumivar::testing {
namespace {

class SaveTest : public WindowTest {
 protected:
  // Answers the save dialog with `answer` and keeps what it was asked.
  void answerDialog(const QString& answer) {
    SaveDialog() = [this, answer](const SaveDialogRequest& request) {
      requests_.push_back(request);
      return answer;
    };
  }
  void clickSave(TOutputKind output) {
    QTest::mouseClick(view(output)->saveButton(), Qt::LeftButton);
  }
  QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  std::vector<SaveDialogRequest> requests_;
};

TEST_F(SaveTest, SaveAsWritesTheFileTheDialogChose) {
  calculate();
  const QString path = dir_.filePath("spectrum.txt");
  answerDialog(path);
  clickSave(TOutputKind::SpectralRadiance);

  ASSERT_EQ(requests_.size(), 1u);
  const SaveDialogRequest& asked = requests_[0];
  EXPECT_EQ(asked.title, "Lumivar: Save Spectral Radiance in Text File");
  EXPECT_EQ(asked.initialFolder, dir_.path()) << "where the fixture saved last";
  EXPECT_TRUE(asked.proposedName.startsWith("SR_"));
  EXPECT_FALSE(asked.proposedName.contains('.'));
  EXPECT_EQ(asked.parent, window_.get());

  const QByteArray bytes = read(path);
  EXPECT_TRUE(bytes.startsWith("Source Temperature = 2000.000 K\r\n"));
  // The header in Windows-1252: µ is the single byte B5.
  EXPECT_TRUE(
      bytes.contains(QByteArray("\r\n\r\nWL (\xB5m)    SR (W/(m\xB3\xB7sr)     Rel. Resp.\r\n")));
  const auto summaryLines = static_cast<qsizetype>(form_->mSR.Lines().size());
  EXPECT_EQ(bytes.count("\r\n"), summaryLines + 1 + 1 + 200);
}

// The dialog starts in the folder saved into last, remembered between runs; with none, or one
// that has gone, in the documents folder (or home): never the program's own folder.
TEST_F(SaveTest, DialogStartsWhereTheUserSavedLast) {
  calculate();
  RememberSaveFolder(dir_.filePath("gone/file.txt"));
  answerDialog(dir_.filePath("first.txt"));
  clickSave(TOutputKind::SpectralRadiance);
  ASSERT_EQ(requests_.size(), 1u);
  const QString start = requests_[0].initialFolder;
  EXPECT_TRUE(start == QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) ||
              start == QStandardPaths::writableLocation(QStandardPaths::HomeLocation))
      << start.toStdString();
  EXPECT_TRUE(QFileInfo(start).isDir() && QFileInfo(start).isWritable());

  QDir(dir_.path()).mkdir("results");
  answerDialog(dir_.filePath("results/second.txt"));
  clickSave(TOutputKind::SpectralRadiance);
  answerDialog(QString());
  clickSave(TOutputKind::SpectralRadiance);
  ASSERT_EQ(requests_.size(), 3u);
  EXPECT_EQ(requests_[1].initialFolder, dir_.path());
  EXPECT_EQ(requests_[2].initialFolder, dir_.filePath("results"));
}

TEST_F(SaveTest, EachPageSavesItsOwnSubject) {
  struct Case {
    TOutputKind output;
    const char* title;
    const char* prefix;
  };
  const Case cases[] = {
      {TOutputKind::RadianceTemperature, "Lumivar: Save Radiance Temperature in Text File", "RT_"},
      {TOutputKind::IrradianceDistribution, "Lumivar: Save Irradiance Distribution in Text File",
       "IR_"},
  };
  for (const Case& c : cases) {
    clickRadio("rgCalc", static_cast<int>(c.output));
    calculate();
    requests_.clear();
    answerDialog(QString());
    clickSave(c.output);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].title, c.title);
    EXPECT_TRUE(requests_[0].proposedName.startsWith(c.prefix));
  }
}

TEST_F(SaveTest, CancelWritesNothingAndSaysNothing) {
  calculate();
  answerDialog(QString());
  clickSave(TOutputKind::SpectralRadiance);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SaveTest, UnwritableFolderIsReportedAsAnError) {
  calculate();
  answerDialog(dir_.filePath("no-such-folder/spectrum.txt"));
  BoxSeen box;
  expectMessageBox(box);
  clickSave(TOutputKind::SpectralRadiance);
  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.title, "Lumivar");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.text, "Invalid filename.");
}

TEST_F(SaveTest, SaveAsBeforeAnyCalculationSaysThereIsNothingToSave) {
  clickRadio("rgCalc", 2);
  answerDialog(dir_.filePath("ir.txt"));
  BoxSeen box;
  expectMessageBox(box);
  clickSave(TOutputKind::IrradianceDistribution);
  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.title, "Lumivar");
  EXPECT_EQ(box.text.toStdString(), TFMain::NothingToSaveText());
  EXPECT_TRUE(requests_.empty());
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

// An error that escapes an event handler ends that command with the program's error report.
TEST_F(WindowTest, UnhandledErrorIsReportedNotFatal) {
  QPushButton button;
  QObject::connect(&button, &QPushButton::clicked,
                   [] { throw std::runtime_error("Disk on fire"); });
  BoxSeen box;
  expectMessageBox(box);
  {
#ifdef __SANITIZE_ADDRESS__
    // Qt's widget code is built without cleanup on unwinding: the frames the exception skips
    // leave the mouse event's data behind. Not Lumivar's memory, so not reported.
    __lsan::ScopedDisabler qtFramesSkipped;
#endif
    QTest::mouseClick(&button, Qt::LeftButton);
  }
  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.text, "Disk on fire.");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.title, "Lumivar");
}

}  // namespace
}  // namespace lumivar::testing
