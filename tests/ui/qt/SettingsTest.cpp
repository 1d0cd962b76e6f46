// What the program keeps between runs (the folders of the last save and of the last curve
// file) is stored under its own name, and a folder an earlier version kept under Qt's
// "Unknown Organization" is still found.
#include <QFile>
#include <QSettings>

#include "WindowFixture.h"

namespace lumivar::testing {
namespace {

TEST_F(WindowTest, KeptFoldersLiveInTheProgramsOwnSettings) {
  const QString legacyFile =
      QSettings(QStringLiteral("Unknown Organization"), QStringLiteral("Lumivar")).fileName();
  QFile::remove(legacyFile);
  EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Lumivar"));
  EXPECT_EQ(QSettings().fileName(), ProgramSettings().fileName());
  EXPECT_TRUE(ProgramSettings().fileName().endsWith(QStringLiteral("/Lumivar/Lumivar.conf")))
      << ProgramSettings().fileName().toStdString();

  calculate();
  const SaveDialogFunction savedDialog = SaveDialog();
  SaveDialog() = [this](const SaveDialogRequest&) { return dir_.filePath("saved.txt"); };
  QTest::mouseClick(view(TOutputKind::SpectralRadiance)->saveButton(), Qt::LeftButton);
  SaveDialog() = savedDialog;
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("curves")));
  const QString curve = dir_.filePath(QStringLiteral("curves/curve.csv"));
  QFile file(curve);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("wavelength_um,r\n2,0\n3,1\n4,0.5\n");
  file.close();
  const OpenDialogFunction savedOpen = OpenDialog();
  std::vector<QString> startFolders;
  OpenDialog() = [&](const OpenDialogRequest& request) {
    startFolders.push_back(request.initialFolder);
    return curve;
  };
  clickRadio("rgDet", 3);

  QSettings settings = ProgramSettings();
  EXPECT_EQ(settings.value(QStringLiteral("saveFolder")).toString(), dir_.path());
  EXPECT_EQ(settings.value(QStringLiteral("responsivityFolder")).toString(),
            dir_.filePath(QStringLiteral("curves")));
  EXPECT_FALSE(QFile::exists(legacyFile));

  // A folder an earlier version kept under "Unknown Organization" is where the next run's open
  // dialog starts.
  settings.remove(QStringLiteral("responsivityFolder"));
  settings.sync();
  {
    QSettings legacy(QStringLiteral("Unknown Organization"), QStringLiteral("Lumivar"));
    legacy.setValue(QStringLiteral("responsivityFolder"), dir_.path());
  }
  host_->OpenResponsivityDialog({});
  ASSERT_EQ(startFolders.size(), 2u);
  EXPECT_EQ(startFolders[1], dir_.path());
  OpenDialog() = savedOpen;
  QFile::remove(legacyFile);
}

// The physical constants chosen are kept for the next run, by the command line's names.
TEST_F(WindowTest, TheConstantsChoiceIsKeptForTheNextRun) {
  const QString key = QStringLiteral("constants");
  EXPECT_EQ(form_->rgConstants.ItemIndex(), 0);
  clickRadio("rgConstants", 1);
  EXPECT_EQ(form_->Constants(), TConstants::Si2019);
  EXPECT_EQ(ProgramSettings().value(key).toString(), QStringLiteral("si2019"));
  {
    TFMain next(host_.get(), dir_.path().toStdString());
    MainWindow window(next, *host_);
    next.FormCreate();
    EXPECT_EQ(next.Constants(), TConstants::Si2019);
  }
  clickRadio("rgConstants", 0);
  EXPECT_EQ(ProgramSettings().value(key).toString(), QStringLiteral("codata2006"));
  ProgramSettings().remove(key);
}

}  // namespace
}  // namespace lumivar::testing
