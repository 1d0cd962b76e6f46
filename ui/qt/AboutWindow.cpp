#include "ui/qt/AboutWindow.h"

#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "ui/qt/AppInfo.h"
#include "ui/qt/ResultView.h"

namespace lumivar {
namespace {
int live = 0;
const QColor Navy(0, 0, 128);

// The platform's own user interface font at a size in pixels: fonts of another system
// (Impact, Arial, Verdana) would only be replaced by whatever the font matcher finds.
QFont PixelFont(int pixels, bool bold) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Narrows `label`'s font, then shrinks it, until the label ends inside the window.
void FitWidth(QLabel* label, int right) {
  QFont font = label->font();
  for (int stretch : {int(QFont::SemiCondensed), int(QFont::Condensed)}) {
    if (label->x() + label->sizeHint().width() <= right) break;
    font.setStretch(stretch);
    label->setFont(font);
  }
  while (label->x() + label->sizeHint().width() > right && font.pixelSize() > 9) {
    font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
  }
  label->adjustSize();
}

// A label that lets clicks through to the window, which closes on them.
QLabel* Text(QWidget* parent, const QString& text, const QFont& font, const QColor& colour,
             QPoint at) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->adjustSize();
  label->move(at);
  return label;
}
}  // namespace

TFAbout::TFAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  ++live;
  setFixedSize(552, 246);
  setFont(PixelFont(13, false));
  FormCreate();

  auto* picture = new QLabel(this);
  picture->setPixmap(AboutPicture());
  picture->setGeometry(8, 8, 207, 225);
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);

  QFont titleFont = PixelFont(64, true);
  titleFont.setStretch(QFont::Condensed);  // a display face like the product's own lettering
  QLabel* title = Text(this, AppTitleText(), titleFont, Navy, {280, 2});
  FitWidth(title, width() - 6);
  auto* shadow = new QGraphicsDropShadowEffect(title);
  shadow->setOffset(3, 3);
  shadow->setBlurRadius(2);
  shadow->setColor(QColor(0, 0, 0, 110));
  title->setGraphicsEffect(shadow);

  const QFont text15 = PixelFont(15, true);
  QLabel* tagline = Text(this, Tagline(), text15, Navy, {287, 78});
  tagline->setAlignment(Qt::AlignHCenter);
  tagline->setFixedWidth(193);

  auto* icon = new QLabel(this);
  icon->setPixmap(IconPixmap());
  icon->setAlignment(Qt::AlignCenter);
  icon->setGeometry(369, 104, 32, 32);
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);

  Text(this, VersionText(), text15, Navy, {338, 143});
  QFont text16 = text15;
  text16.setPixelSize(16);
  FitWidth(Text(this, PublisherLine(), text16, QColor(0, 0, 255), {281, 180}), width() - 6);

  auto* link = new LinkLabel(GuideLinkText(), this);
  QFont linkFont = PixelFont(13, true);
  linkFont.setUnderline(true);
  link->setFont(linkFont);
  link->adjustSize();
  link->move(332, 207);
  connect(link, &LinkLabel::clicked, this, [this] { OpenGuide(this); });
  link_ = link;
}

TFAbout::~TFAbout() { --live; }

int TFAbout::liveCount() { return live; }

void TFAbout::FormCreate() {
  setWindowTitle(QStringLiteral("About ") + AppTitleText());
  setWindowIcon(AppIcon());
}

void TFAbout::showModal(QWidget* owner) {
  auto* about = new TFAbout(owner);
  // exec() deletes the window itself when its modal loop ends: exactly once.
  about->setAttribute(Qt::WA_DeleteOnClose);
  about->exec();
}

void TFAbout::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient gradient(0, 0, width(), height());
  gradient.setColorAt(0, QColor(255, 255, 255));
  gradient.setColorAt(1, QColor(176, 196, 222));
  p.fillRect(rect(), gradient);
}

void TFAbout::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) accept();
}

}  // namespace lumivar
