// The main window on screens with less room than its own 1250 x 800: it opens inside the
// available area, and every input stays within reach by scrolling; on a 1366 x 768 laptop
// every output shows all its inputs whole, without scrolling.
#include <QAbstractSpinBox>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include "WindowFixture.h"
#include "ui/logic/OutputTable.h"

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

// Whether `widget` shows whole: as large as it needs, and inside the visible part of `root`.
// Labels that give up their width on purpose (long file names) are left out.
bool ShowsWhole(QWidget* widget, QWidget* root) {
  const QRect rect(widget->mapTo(root, QPoint(0, 0)), widget->size());
  const QSize needed = widget->minimumSizeHint();
  return root->rect().contains(rect) && widget->width() >= needed.width() &&
         widget->height() >= needed.height();
}

void ExpectNothingCut(MainWindow& window) {
  for (const char* scroller : {"inputScroller", "windowScroller"}) {
    auto* area = window.findChild<QScrollArea*>(QString::fromLatin1(scroller));
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << scroller << " scrolls";
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << scroller << " scrolls";
  }
  QWidget* root = window.centralWidget();
  for (QWidget* w : root->findChildren<QWidget*>()) {
    const bool control =
        qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        (qobject_cast<QLabel*>(w) && w->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored);
    if (!control || !w->isVisible()) continue;
    EXPECT_TRUE(ShowsWhole(w, root))
        << (w->objectName().isEmpty() ? w->parentWidget()->objectName() : w->objectName())
               .toStdString()
        << " " << w->metaObject()->className() << " " << w->mapTo(root, QPoint(0, 0)).x() << ","
        << w->mapTo(root, QPoint(0, 0)).y() << " " << w->width() << "x" << w->height() << " needs "
        << w->minimumSizeHint().width() << "x" << w->minimumSizeHint().height() << " "
        << (qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text().toStdString() : "");
  }
}

// Every output, with the grey values and with both curve files, and the object temperature
// from a photon radiance (the longest unit), on a 1366 x 768 screen. (With
// a 28 px panel the object temperature with both curves scrolls its inputs.)
TEST_F(WindowTest, EveryOutputShowsAllItsInputsOnALaptopScreen) {
  window_->showInside(QRect(0, 0, 1366, 768));
  for (bool curves : {false, true}) {
    if (curves) {
      ASSERT_TRUE(chooseSceneCurves());
    }
    for (int output : {0, 1, 2, 3, 4, 5}) {
      SCOPED_TRACE((curves ? "curves, output " : "grey, output ") + std::to_string(output));
      clickRadio("rgCalc", output);
      settleLayout();
      ExpectNothingCut(*window_);
    }
  }
  SCOPED_TRACE("a photon radiance read");
  clickRadio("rgBasis", 1);
  clickRadio("rgReading", 1);
  settleLayout();
  ExpectNothingCut(*window_);
  SCOPED_TRACE("two photon radiances read, channel 2's curve");
  clickRadio("rgCalc", OutputItemOf(TOutputKind::RatioTemperature));
  widget<QTabBar>("tbChannels")->setCurrentIndex(1);
  settleLayout();
  clickRadio("rgDet2", static_cast<int>(TResponsivityKind::Gaussian));
  settleLayout();
  ExpectNothingCut(*window_);
}

// The sensor signal's instrument above its views, in each of its descriptions: a camera or a
// radiometer (the widest, with D*'s detector size), the gain or the integration, D* or the
// counted electrons, per watt or per photon.
TEST_F(WindowTest, TheSensorsInstrumentShowsWholeOnALaptopScreen) {
  window_->showInside(QRect(0, 0, 1366, 768));
  clickRadio("rgCalc", OutputItemOf(TOutputKind::SensorSignal));
  struct Case {
    int optics, readout, noise, basis;
  };
  const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1, 1}, {0, 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.optics) + std::to_string(c.readout) + std::to_string(c.noise) +
                 std::to_string(c.basis));
    clickRadio("rgOptics", c.optics);
    clickRadio("rgReadout", c.readout);
    clickRadio("rgNoise", c.noise);
    clickRadio("rgBasis", c.basis);
    settleLayout();
    ExpectNothingCut(*window_);
  }
}

}  // namespace
}  // namespace lumivar::testing
