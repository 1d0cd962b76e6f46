// The main window on screens with less room than its own 1250 x 800: it opens inside the
// available area, and every input stays within reach by scrolling.
#include <QScreen>
#include <QScrollArea>

#include "WindowFixture.h"

namespace lumivar::testing {
namespace {

// The window lies inside `available`, 1250 x 800 where that fits, and "Calculate" can be
// scrolled into view inside the window.
void ExpectFitsInside(MainWindow& window, const QRect& available) {
  EXPECT_TRUE(available.contains(window.frameGeometry()))
      << window.frameGeometry().width() << "x" << window.frameGeometry().height() << "+"
      << window.frameGeometry().x() << "+" << window.frameGeometry().y();
  const QSize frame = window.frameGeometry().size() - window.size();
  EXPECT_EQ(window.size(), QSize(1250, 800).boundedTo(available.size() - frame));
  EXPECT_LE(window.minimumWidth(), available.width());
  EXPECT_LE(window.minimumHeight(), available.height());
  QPushButton* calculate = window.calculateButton();
  window.findChild<QScrollArea*>(QStringLiteral("inputScroller"))->ensureWidgetVisible(calculate);
  window.findChild<QScrollArea*>(QStringLiteral("windowScroller"))->ensureWidgetVisible(calculate);
  QApplication::processEvents();
  const QRect button(calculate->mapTo(&window, QPoint(0, 0)), calculate->size());
  EXPECT_TRUE(window.rect().contains(button));
}

TEST_F(WindowTest, OpensInsideTheScreenItIsShownOn) {
  window_->showCentred();
  QApplication::processEvents();
  ExpectFitsInside(*window_, window_->screen()->availableGeometry());
}

// Logical sizes: a 1366 x 768 laptop, and 1920 x 1080 at 150 % and 200 %, each with a panel.
TEST_F(WindowTest, SmallAndScaledScreensShowTheWholeWindow) {
  struct Case {
    QRect available;
  };
  const Case cases[] = {{QRect(0, 0, 1366, 740)},
                        {QRect(0, 0, 1280, 692)},
                        {QRect(0, 28, 960, 512)},
                        {QRect(0, 0, 1920, 1040)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.available.width()) + "x" + std::to_string(c.available.height()));
    window_->showInside(c.available);
    QApplication::processEvents();
    ExpectFitsInside(*window_, c.available);
  }
}

}  // namespace
}  // namespace lumivar::testing
