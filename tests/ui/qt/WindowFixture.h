#pragma once
// A fixture that opens the real main window offscreen, drives it through its widgets and
// watches for modal dialogs: a test must say which modal it expects (expectModal) and how to
// answer it; any other modal fails the test and is closed so the run goes on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "QtTestApp.h"
#include "ui/logic/FMain.h"
#include "ui/qt/AppInfo.h"
#include "ui/qt/Binding.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtHost.h"
#include "ui/qt/ResultView.h"

namespace lumivar::testing {

// The Qt host, recording what the logic asks of it and whether the wait pane showed then.
class RecordingHost : public QtHost {
 public:
  struct BusyCall {
    bool busy;
    bool waitPaneVisible;
  };
  std::vector<BusyCall> busyCalls;
  std::function<bool()> waitPaneVisible;
  std::function<void()> onBusy;  // runs while the busy cursor is on, like a user's click

  void SetBusyCursor(bool busy) override {
    QtHost::SetBusyCursor(busy);
    busyCalls.push_back({busy, waitPaneVisible && waitPaneVisible()});
    if (busy && onBusy) onBusy();
  }
};

class WindowTest : public ::testing::Test {
 public:  // the helpers are used by table-driven checks too
  using ModalHandler = std::function<void(QWidget*)>;

  void SetUp() override {
    TestApp();
    ASSERT_TRUE(dir_.isValid());
    RememberSaveFolder(dir_.filePath("earlier.txt"));  // as if the user saved there last
    host_ = std::make_unique<RecordingHost>();
    form_ = std::make_unique<TFMain>(host_.get(), dir_.path().toStdString());
    window_ = std::make_unique<MainWindow>(*form_, *host_);
    host_->waitPaneVisible = [this] { return window_->waitPane()->isVisible(); };
    form_->FormCreate();
    // A desktop screen with room for the window's own size (the offscreen screen is smaller).
    window_->showInside(QRect(0, 0, 1920, 1040));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    QObject::connect(&watchdog_, &QTimer::timeout, [this] { checkModal(); });
    watchdog_.start(20);
    savedDialog_ = SaveDialog();
    savedOpener_ = OpenUrl();
    OpenUrl() = [this](const QUrl& url) {
      openedUrls_.push_back(url);
      return browserStarts_;
    };
  }

  void TearDown() override {
    watchdog_.stop();
    SaveDialog() = savedDialog_;
    OpenUrl() = savedOpener_;
    window_.reset();
    form_.reset();
    EXPECT_TRUE(expected_.empty()) << expected_.size() << " expected modal dialog(s) never opened";
  }

  // The next modal dialog is answered by `handler`, which must close it.
  void expectModal(ModalHandler handler) { expected_.push_back(std::move(handler)); }

  // Answers a message box: records its caption, text and icon, then presses its button.
  struct BoxSeen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool seen = false;
  };
  void expectMessageBox(BoxSeen& seen) {
    expectModal([&seen](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr) << "expected a message box";
      seen = {box->windowTitle(), box->text(), box->icon(), true};
      box->button(QMessageBox::Ok)->click();
    });
  }

  template <class W>
  W* widget(const char* name) const {
    auto* w = window_->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  SpinEdit* entry(const char* name) const { return widget<SpinEdit>(name); }
  QString entryText(const char* name) const { return entry(name)->text(); }

  void clickRadio(const char* group, int item) {
    QAbstractButton* button = widget<RadioGroupBox>(group)->button(item);
    // On the indicator: a radio button only takes clicks on its indicator and caption.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  }
  void calculate() { QTest::mouseClick(window_->calculateButton(), Qt::LeftButton); }
  void typeInto(const char* name, const QString& text) {
    SpinEdit* e = entry(name);
    e->setFocus();
    // Typed over the selection: clearing first would let the point count's change handler
    // refill the empty entry with its Min, as it does for a user.
    e->selectAll();
    QTest::keyClicks(e, text);
  }
  // Lets the layouts follow a change: posted layout requests, and the resizes and requests they
  // bring, are handled until the window's widgets keep their places and sizes over two rounds.
  void settleLayout() {
    auto places = [this] {
      std::vector<QRect> rects;
      for (const QWidget* w : window_->findChildren<QWidget*>())
        rects.emplace_back(w->isVisible() ? w->mapTo(window_.get(), QPoint(0, 0)) : QPoint(-1, -1),
                           w->size());
      return rects;
    };
    std::vector<QRect> before = places();
    int still = 0;
    for (int round = 0; round < 200 && still < 2; ++round) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      std::vector<QRect> after = places();
      still = after == before ? still + 1 : 0;
      before = std::move(after);
    }
    EXPECT_EQ(still, 2) << "the layout kept changing";
  }
  // Reads a measured curve with a long name as the source's emissivity and as the path's
  // transmittance: each adds a row to the input panel.
  bool chooseSceneCurves() {
    const QString path = dir_.filePath(QStringLiteral("long-named-measured-curve.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("wavelength_um,value\n2,0.9\n30,0.8\n");
    file.close();
    return form_->LoadEmissivityFile(path.toStdString()) &&
           form_->LoadPathTransmittanceFile(path.toStdString());
  }
  // Moves the focus elsewhere, as leaving an entry does.
  void leaveEntry() { window_->calculateButton()->setFocus(); }
  ResultView* view(TOutputKind output) const {
    return window_->resultView(static_cast<int>(output));
  }

  QTemporaryDir dir_;
  std::unique_ptr<RecordingHost> host_;
  std::unique_ptr<TFMain> form_;
  std::unique_ptr<MainWindow> window_;
  std::vector<QUrl> openedUrls_;
  bool browserStarts_ = true;  // what opening an address reports

 private:
  void checkModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == handling_) return;
    handling_ = modal;
    if (expected_.empty()) {
      ADD_FAILURE() << "unexpected modal dialog: " << modal->windowTitle().toStdString();
      if (auto* box = qobject_cast<QMessageBox*>(modal))
        ADD_FAILURE() << "its text: " << box->text().toStdString();
      modal->close();
    } else {
      ModalHandler handler = std::move(expected_.front());
      expected_.erase(expected_.begin());
      handler(modal);
    }
    handling_ = nullptr;
  }

  QTimer watchdog_;
  std::vector<ModalHandler> expected_;
  QPointer<QWidget> handling_;
  SaveDialogFunction savedDialog_;
  UrlOpener savedOpener_;
};

}  // namespace lumivar::testing
