#pragma once
// Widgets bound to the window logic's named controls. Each shows its control's state (refreshed
// on the control's notices) and forwards the user's events to it; none holds behaviour of its
// own. The controls must outlive the widgets bound to them.
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <functional>

#include "ui/logic/Controls.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QStackedWidget;

namespace lumivar {

// Runs `slot` on every notice of `notifier` for as long as `owner` lives.
void Subscribe(QObject* owner, TNotifier& notifier, std::function<void()> slot);

// Caption and visibility of a label, shown/hidden and enabled state of any widget.
void BindLabel(QLabel* label, TLabel& control);
void BindGroupBox(QGroupBox* box, TGroupBox& control);
void BindVisible(QWidget* widget, TControl& control);
void BindEnabled(QWidget* widget, TControl& control);
void BindPages(QStackedWidget* pages, TPageControl& control);
void BindCheckBox(QCheckBox* box, TCheckBox& control);
void BindComboBox(QComboBox* combo, TComboBox& control);

// A numeric spin entry over a TSpinEdit: typing writes the text (only what AcceptsTyping
// allows), the spin buttons and the Up/Down keys step, leaving the entry reformats. Text that
// is Unreadable shows on a red ground with a tooltip that says why.
class SpinEdit : public QAbstractSpinBox {
  Q_OBJECT
 public:
  SpinEdit(TSpinEdit& entry, QWidget* parent);
  TSpinEdit& entry() { return entry_; }
  void stepBy(int steps) override;

 signals:
  // Return or Enter: the typed value is taken as when the entry is left.
  void returnPressed();

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showEntry();
  TSpinEdit& entry_;
  QPalette normalPalette_;
  bool marked_ = false;
};

// A group box of radio buttons over a TRadioGroup. A click goes to TRadioGroup::Click; the
// buttons follow ItemIndex, so a click the logic refuses is reverted. The items fill
// `columns` columns from the top down, column after column.
class RadioGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroupBox(TRadioGroup& group, const QString& title, QWidget* parent, int columns = 1);
  QAbstractButton* button(int index) const;

 private:
  void showIndex();
  TRadioGroup& group_;
  QButtonGroup* buttons_;
};

}  // namespace lumivar
