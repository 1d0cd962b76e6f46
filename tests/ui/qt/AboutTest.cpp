// The about window: built for each click on "About", modal, closed by a click anywhere but the
// web link, and destroyed exactly once.
#include <QFontDatabase>

#include "WindowFixture.h"
#include "ui/qt/AboutWindow.h"

namespace lumivar::testing {
namespace {

class AboutTest : public WindowTest {
 protected:
  void clickAbout() { QTest::mouseClick(widget<QPushButton>("btnAbout"), Qt::LeftButton); }
};

TEST_F(AboutTest, ClickAnywhereClosesAndDestroysIt) {
  for (int round = 0; round < 2; ++round) {
    int destroyed = 0;
    bool checked = false;
    expectModal([&](QWidget* modal) {
      auto* about = qobject_cast<TFAbout*>(modal);
      ASSERT_NE(about, nullptr);
      EXPECT_EQ(TFAbout::liveCount(), 1);
      EXPECT_EQ(about->windowTitle(), "About Lumivar");
      EXPECT_EQ(about->size(), QSize(552, 246));
      EXPECT_EQ(about->minimumSize(), about->maximumSize()) << "not resizable";
      EXPECT_EQ(about->parentWidget(), window_.get());
      EXPECT_FALSE(about->windowIcon().isNull());
      QObject::connect(about, &QObject::destroyed, [&destroyed] { ++destroyed; });
      checked = true;
      QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(100, 100));  // on the picture
    });
    clickAbout();
    ASSERT_TRUE(checked);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(TFAbout::liveCount(), 0);
  }
}

// Every text is in the platform's own font, at its designed pixel size where it fits, and ends
// inside the window.
TEST_F(AboutTest, TextsUseThePlatformsFontAndFit) {
  bool checked = false;
  expectModal([&](QWidget* modal) {
    auto* about = qobject_cast<TFAbout*>(modal);
    ASSERT_NE(about, nullptr);
    const QString platform = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (QLabel* label : about->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;  // the pictures
      SCOPED_TRACE(label->text().toStdString());
      EXPECT_EQ(label->font().family(), platform);
      EXPECT_LE(label->geometry().right(), about->width() - 1);
      EXPECT_LE(label->x() + label->sizeHint().width(), about->width());
      if (label->text() == VersionText()) {
        EXPECT_EQ(label->font().pixelSize(), 15);
      }
    }
    checked = true;
    about->close();
  });
  clickAbout();
  EXPECT_TRUE(checked);
}

TEST_F(AboutTest, WebLinkOpensTheGuideAndKeepsTheWindow) {
  bool stayedOpen = false;
  expectModal([&](QWidget* modal) {
    auto* about = qobject_cast<TFAbout*>(modal);
    ASSERT_NE(about, nullptr);
    QTest::mouseClick(about->webLink(), Qt::LeftButton);
    stayedOpen = about->isVisible();
    about->close();  // the close box
  });
  clickAbout();
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(openedUrls_.size(), 1u);
  EXPECT_EQ(openedUrls_[0], GuideUrl());
  EXPECT_EQ(TFAbout::liveCount(), 0);
}

}  // namespace
}  // namespace lumivar::testing
