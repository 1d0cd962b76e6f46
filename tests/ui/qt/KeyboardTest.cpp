// The window from the keyboard: Tab walks the controls in the order of the layout (the inputs
// from the top down, the spectral range, "Calculate", the result view, the button bar) and
// comes round again; Shift+Tab walks back; a table is left with one Tab; the links follow
// Return and Space.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTableView>

#include "WindowFixture.h"
#include "ui/logic/OutputTable.h"
#include "ui/qt/GridView.h"

namespace lumivar::testing {
namespace {

class KeyboardTest : public WindowTest {
 protected:
  // The named control a focused widget belongs to (an entry's line edit is its entry's).
  static QString ControlOf(QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
      if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
        return widget->objectName();
    return QStringLiteral("(none)");
  }
  static QWidget* Focused() { return QApplication::focusWidget(); }
  // The controls Tab (or Shift+Tab) reaches from the focused one until it comes back there.
  static QStringList Round(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* start = Focused();
    QStringList seen{ControlOf(start)};
    for (int presses = 0; presses < 60; ++presses) {
      QTest::keyClick(Focused(), Qt::Key_Tab, modifiers);
      if (Focused() == start) return seen;
      seen << ControlOf(Focused());
    }
    seen << QStringLiteral("(no way back to the start)");
    return seen;
  }
  void startAt(const char* name) {
    QWidget* first = window_->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(ControlOf(Focused()), QString::fromLatin1(name));
  }
};

TEST_F(KeyboardTest, TabFollowsTheLayoutThroughTheWholeWindow) {
  struct Case {
    int output;
    int responsivity;
    bool automaticRange;
    QStringList order;
  };
  const QStringList buttonBar = {"rgConstants", "lblURL", "btnAbout", "btnClose"};
  // The scene's inputs in reading order: a curve choice follows its value (and the value's
  // uncertainty, with the object temperature).
  const QStringList scene = {"seE", "rgEmissivity", "seTbg", "sePathTau", "rgPathTau", "sePathT"};
  const QStringList sceneWithUncertainties = {"seE",     "seEU",      "rgEmissivity", "seTbg",
                                              "seTbgU",  "sePathTau", "sePathTauU",   "rgPathTau",
                                              "sePathT", "sePathTU"};
  const Case cases[] = {
      {0, 0, false,
       QStringList{"rgT", "rgScale", "seTS"} + scene +
           QStringList{"rgDet", "rgBasis", "rgCalc", "rgQuantity", "seMin", "seMax",
                       "seNSpectralPoints", "cbAutoLimits", "btnCalculate", "lblURLSR", "mSR",
                       "btnSaveSR", "sgSR"} +
           buttonBar},
      // The band's entries beside the model's choice; the automatic range's threshold in place
      // of the disabled limits. The quantity, the spectral radiance's alone, is disabled: no
      // stop.
      {1, 1, true,
       QStringList{"rgT", "rgScale", "seTS"} + scene +
           QStringList{"rgDet", "seRectMean", "seRectWidth", "rgBasis", "rgCalc",
                       "seNSpectralPoints", "cbAutoLimits", "comboThreshold", "btnCalculate",
                       "lblURLRT", "mRT", "btnSaveRT", "sgRT"} +
           buttonBar},
      {0, 2, false,
       QStringList{"rgT", "rgScale", "seTS"} + scene +
           QStringList{"rgDet", "seMean", "seFWHM", "rgBasis", "rgCalc", "rgQuantity", "seMin",
                       "seMax", "seNSpectralPoints", "cbAutoLimits", "btnCalculate", "lblURLSR",
                       "mSR", "btnSaveSR", "sgSR"} +
           buttonBar},
      // The geometry above the output; no spectral range.
      {2, 0, false,
       QStringList{"rgT", "seTS"} + scene +
           QStringList{"seRS", "seRD", "seDist", "seMaxX", "seNP", "rgCalc", "btnCalculate",
                       "lblURLIR", "mIR", "btnSaveIR", "sgIR"} +
           buttonBar},
      // The source's temperature is the result; the uncertainties beside the values; the
      // reading above the view, like the spectral range, before "Calculate".
      {3, 2, false,
       QStringList{"rgT", "rgScale"} + sceneWithUncertainties +
           QStringList{"rgDet", "seMean", "seFWHM", "rgBasis", "rgCalc", "rgReading", "seReading",
                       "seReadingU", "btnCalculate", "lblURLOT", "mOT", "btnSaveOT", "sgOT"} +
           buttonBar},
      // The channels' tabs above channel 1's models; channel 2's reading and the emissivity
      // ratio below the reading, before "Calculate".
      {OutputItemOf(TOutputKind::RatioTemperature), 1, false,
       QStringList{"rgT", "rgScale"} + sceneWithUncertainties +
           QStringList{"tbChannels", "rgDet", "seRectMean", "seRectWidth", "rgBasis", "rgCalc",
                       "rgReading", "seReading", "seReadingU", "seReading2", "seReadingU2", "seK",
                       "seKU", "btnCalculate", "lblURLRA", "mRA", "btnSaveRA", "sgRA"} +
           buttonBar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("output " + std::to_string(c.output) + ", responsivity " +
                 std::to_string(c.responsivity));
    clickRadio("rgCalc", c.output);
    clickRadio("rgDet", c.responsivity);
    // The ratio temperature's channel 2 in a band of its own (its tab is left for channel 1's).
    if (c.output == OutputItemOf(TOutputKind::RatioTemperature)) {
      form_->rgDet2.Click(static_cast<int>(TResponsivityKind::Rectangular));
      form_->seRectMean2.SetValue(4);
    }
    if (widget<QCheckBox>("cbAutoLimits")->isChecked() != c.automaticRange)
      widget<QCheckBox>("cbAutoLimits")->click();
    calculate();  // a table full of rows is left with one Tab as well
    startAt("rgT");
    EXPECT_EQ(Round(), c.order);
    QStringList backwards = c.order;
    std::reverse(backwards.begin() + 1, backwards.end());
    EXPECT_EQ(Round(Qt::ShiftModifier), backwards);
  }
}

// The arrow keys move within a table; Tab, also after them, leaves it.
TEST_F(KeyboardTest, ArrowsMoveWithinATableAndTabLeavesIt) {
  calculate();
  auto* table = widget<GridView>("sgSR");
  table->setFocus(Qt::TabFocusReason);
  table->setCurrentIndex(table->model()->index(0, 0));
  QTest::keyClick(table, Qt::Key_Down);
  QTest::keyClick(table, Qt::Key_Right);
  EXPECT_EQ(table->currentIndex(), table->model()->index(1, 1));
  QTest::keyClick(table, Qt::Key_Tab);
  EXPECT_EQ(ControlOf(Focused()), "rgConstants");  // the first stop of the button bar
  QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), table);
  QTest::keyClick(table, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(ControlOf(Focused()), "btnSaveSR");
}

// A focused link follows Return, Enter and Space like a click.
TEST_F(KeyboardTest, LinksFollowTheKeys) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    widget<QWidget>("lblURL")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Focused(), key);
  }
  EXPECT_EQ(openedUrls_.size(), 2u);
  expectModal([](QWidget* editor) { editor->close(); });
  widget<QWidget>("lblURLSR")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Focused(), Qt::Key_Enter);
}

// Every stop shows that it has the focus: it looks otherwise than without it.
TEST_F(KeyboardTest, EveryStopShowsTheFocus) {
  clickRadio("rgDet", 1);
  calculate();
  startAt("rgT");
  const QStringList stops = Round();
  ASSERT_GT(stops.size(), 10);
  for (int i = 0; i < stops.size(); ++i) {
    QWidget* focused = Focused();
    SCOPED_TRACE(ControlOf(focused).toStdString());
    // The control as a whole: an entry with its frame, a radio button with its caption.
    QWidget* control = qobject_cast<QAbstractSpinBox*>(focused->parentWidget())
                           ? focused->parentWidget()
                           : focused;
    const QImage withFocus = control->grab().toImage();
    window_->calculateButton()->clearFocus();
    focused->clearFocus();
    QApplication::processEvents();
    const QImage withoutFocus = control->grab().toImage();
    EXPECT_NE(withFocus, withoutFocus);
    focused->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Focused(), Qt::Key_Tab);
  }
}

}  // namespace
}  // namespace lumivar::testing
