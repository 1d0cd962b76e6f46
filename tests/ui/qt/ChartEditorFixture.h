#pragma once
// The chart editor on the real main window: an editor dialog bound to one result view's chart,
// shown without its own event loop so a test can drive its widgets, while Calculate and the
// switches go through the window. The window fixture's watchdog fails any modal dialog a test
// did not expect.
#include <qcustomplot.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "WindowFixture.h"
#include "ui/qt/ChartView.h"
#include "ui/qt/charteditor/ChartEditorDialog.h"
#include "ui/qt/charteditor/ChartEditorWidgets.h"

namespace lumivar::testing {

class ChartEditorTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    savedColorDialog_ = ColorDialog();
  }

  void TearDown() override {
    ColorDialog() = savedColorDialog_;
    editor_.reset();
    WindowTest::TearDown();
  }

  ChartView& chart(TOutputKind output) const { return *view(output)->chartView(); }

  ChartEditorDialog& openEditor(TOutputKind output) {
    editor_ = std::make_unique<ChartEditorDialog>(chart(output), window_.get());
    editor_->show();
    return *editor_;
  }

  // Brings the editor page of type Page to the front.
  template <class Page>
  Page* showPage() {
    auto* page = editor_->page<Page>();
    EXPECT_NE(page, nullptr);
    editor_->showPage(page);
    return page;
  }

  template <class W>
  W* control(const char* name) const {
    auto* w = editor_->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // Typing into a one-line entry: replaces its text, then Enter.
  void type(const char* name, const QString& text) {
    auto* edit = control<QLineEdit>(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  void choose(const char* combo, int index) { control<QComboBox>(combo)->setCurrentIndex(index); }

  void click(const char* button) {
    auto* b = control<QAbstractButton>(button);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
  }

  // The colour dialog answers `colour` once.
  void answerColour(const QColor& colour) {
    ColorDialog() = [colour](const QColor&, QWidget*, const QString&, bool) { return colour; };
  }

  // Switch to a band responsivity, so Calculate shows both series and the legend.
  void useRectangularResponsivity() { clickRadio("rgDet", 1); }

  std::unique_ptr<ChartEditorDialog> editor_;

 private:
  ColorDialogFunction savedColorDialog_;
};

inline int DataCount(ChartView& view, int series) {
  QCPAbstractPlottable* p = view.plottable(series);
  if (auto* graph = qobject_cast<QCPGraph*>(p)) return graph->dataCount();
  if (auto* bars = qobject_cast<QCPBars*>(p)) return bars->dataCount();
  return -1;
}

}  // namespace lumivar::testing
