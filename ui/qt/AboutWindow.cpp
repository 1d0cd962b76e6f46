#include "ui/qt/AboutWindow.h"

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

QFont PixelFont(const QStringList& families, int pixels, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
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
  setFont(PixelFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")}, 13, false));
  FormCreate();

  auto* picture = new QLabel(this);
  picture->setPixmap(AboutPicture());
  picture->setGeometry(8, 8, 207, 225);
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);

  QLabel* title =
      Text(this, AppTitleText(),
           PixelFont({QStringLiteral("Impact"), QStringLiteral("DejaVu Sans Condensed")}, 64, true),
           Navy, {280, 2});
  // Impact is narrow; where it is missing, the stand-in shrinks until the name fits.
  QFont titleFont = title->font();
  while (title->sizeHint().width() > width() - 280 - 6 && titleFont.pixelSize() > 24) {
    titleFont.setPixelSize(titleFont.pixelSize() - 2);
    title->setFont(titleFont);
  }
  title->adjustSize();
  auto* shadow = new QGraphicsDropShadowEffect(title);
  shadow->setOffset(3, 3);
  shadow->setBlurRadius(2);
  shadow->setColor(QColor(0, 0, 0, 110));
  title->setGraphicsEffect(shadow);

  const QFont arial15 = PixelFont(
      {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
      15, true);
  QLabel* tagline = Text(this, Tagline(), arial15, Navy, {287, 78});
  tagline->setAlignment(Qt::AlignHCenter);
  tagline->setFixedWidth(193);

  auto* icon = new QLabel(this);
  icon->setPixmap(IconPixmap());
  icon->setAlignment(Qt::AlignCenter);
  icon->setGeometry(369, 104, 32, 32);
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);

  Text(this, VersionText(), arial15, Navy, {338, 143});
  QFont arial16 = arial15;
  arial16.setPixelSize(16);
  Text(this, PublisherLine(), arial16, QColor(0, 0, 255), {281, 180});

  auto* link = new LinkLabel(GuideLinkText(), this);
  QFont verdana = PixelFont({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")}, 13, true);
  verdana.setUnderline(true);
  link->setFont(verdana);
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
