#pragma once
// The main window on screen.
//
// How data flows: TFMain (ui/logic) holds every named control and the window's behaviour.
// This window builds one widget per control and binds it (Binding.h): the widget shows the
// control's state, refreshed on its notices, and forwards the user's events to it (typed text,
// spin steps, clicks, "Calculate", "Save As..."). The calculations write to the controls; the
// bound charts, tables and summaries repaint from them. Modal messages, the error report, the
// busy cursor and the save dialog reach Qt through QtHost. The window keeps no behaviour of its
// own beyond layout, the clock and opening the about window and the chart editor.
#include <QMainWindow>
#include <QMargins>
#include <QRect>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace lumivar {

class TFMain;

// Where the window goes inside `available` with a frame of `frame` around it: 1250 x 800 where
// that fits, else as much as fits; centred, its frame never beyond the area's top or left.
QRect FitWindow(const QRect& available, const QMargins& frame);
class QtHost;
class ResultView;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `form` must outlive the window. The window becomes the parent of the host's dialogs.
  MainWindow(TFMain& form, QtHost& host);

  ResultView* resultView(int output) const { return views_[output]; }
  QPushButton* calculateButton() const { return calculate_; }
  QLabel* waitPane() const { return wait_; }
  // Shows the window centred on its screen, with the focus on "Calculate".
  // On a screen with less room than 1250 x 800 the window takes the available area instead
  // and scrolls what does not fit.
  void showCentred();
  // The same inside `available`, the screen's area without its panels.
  void showInside(const QRect& available);
  void btnAboutClick();

 private:
  QWidget* buildResultPages();
  QWidget* buildButtonBar();
  void buildStatusBar();
  void showClock();

  void watchFreshness();
  void chainTabOrder();

  TFMain& form_;
  ResultView* views_[5] = {};
  QPushButton* calculate_ = nullptr;
  QLabel* wait_ = nullptr;
  QLabel* clock_ = nullptr;
};

}  // namespace lumivar
