#pragma once
// The product's fixed texts, its icon and its web link.
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QUrl>
#include <functional>

namespace lumivar {

QString AppTitleText();  // TFMain::AppTitle()
QString Tagline();       // one line, shown in the status bar and the about window
QString PublisherLine();
QString VersionText();  // "Version 2.1": the project's version

QIcon AppIcon();
QPixmap IconPixmap();    // 32 x 32
QPixmap AboutPicture();  // 207 x 225

// Where both web links point: the build setting LUMIVAR_GUIDE_URL, or by default the user
// guide shipped with the program (guide.html beside the executable, or in the installed
// documentation folder).
QUrl GuideUrl();
QString GuideLinkText();
// Opens `url` in the system's browser. Replaceable, so tests open nothing.
using UrlOpener = std::function<void(const QUrl&)>;
UrlOpener& OpenUrl();

}  // namespace lumivar
