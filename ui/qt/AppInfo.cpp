#include "ui/qt/AppInfo.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "LumivarVersion.h"
#include "ui/logic/FMain.h"

#ifndef LUMIVAR_GUIDE_URL
#define LUMIVAR_GUIDE_URL ""
#endif

// The images live in a static library, whose resource initialiser the linker would drop.
static void InitLumivarResources() { Q_INIT_RESOURCE(lumivar); }

namespace lumivar {
namespace {
void EnsureResources() {
  static const bool done = (InitLumivarResources(), true);
  (void)done;
}
}  // namespace

QString AppTitleText() { return QString::fromStdString(TFMain::AppTitle()); }
QString Tagline() { return QStringLiteral("Thermal Radiometry"); }
QString PublisherLine() { return QStringLiteral("Free software for radiometry"); }
QString VersionText() { return QStringLiteral("Version ") + QString::fromLatin1(LumivarVersion); }

QIcon AppIcon() {
  EnsureResources();
  QIcon icon;
  icon.addFile(QStringLiteral(":/lumivar/lumivar-32.png"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/lumivar/lumivar-256.png"), QSize(256, 256));
  return icon;
}

QPixmap IconPixmap() {
  EnsureResources();
  return QPixmap(QStringLiteral(":/lumivar/lumivar-32.png"));
}

QPixmap AboutPicture() {
  EnsureResources();
  return QPixmap(QStringLiteral(":/lumivar/about.jpg"));
}

QUrl GuideUrl() {
  const QString configured = QStringLiteral(LUMIVAR_GUIDE_URL);
  if (!configured.isEmpty()) return QUrl(configured);
  const QDir dir(QCoreApplication::applicationDirPath());
  const QString beside = dir.filePath(QStringLiteral("guide.html"));
  const QString installed = dir.filePath(QStringLiteral("../share/doc/lumivar/guide.html"));
  const QString path =
      QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside : installed;
  return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

QString GuideLinkText() {
  const QString configured = QStringLiteral(LUMIVAR_GUIDE_URL);
  return configured.isEmpty() ? QStringLiteral("Lumivar User Guide") : configured;
}

UrlOpener& OpenUrl() {
  static UrlOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  return opener;
}

}  // namespace lumivar
