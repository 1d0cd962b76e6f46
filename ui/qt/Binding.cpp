#include "ui/qt/Binding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

namespace lumivar {

void Subscribe(QObject* owner, TNotifier& notifier, std::function<void()> slot) {
  const int id = notifier.Connect(std::move(slot));
  QObject::connect(owner, &QObject::destroyed, [&notifier, id] { notifier.Disconnect(id); });
}

namespace {
QString Text(const std::string& s) { return QString::fromStdString(s); }

// Shows the control's state now and again on every notice.
void Follow(QObject* owner, TNotifier& notifier, const std::function<void()>& show) {
  Subscribe(owner, notifier, show);
  show();
}
}  // namespace

void BindLabel(QLabel* label, TLabel& control) {
  auto show = [label, &control] {
    label->setText(Text(control.Caption()));
    label->setVisible(control.Visible());
  };
  Follow(label, control.Changed, show);
}

void BindGroupBox(QGroupBox* box, TGroupBox& control) {
  auto show = [box, &control] {
    box->setTitle(Text(control.Caption()));
    box->setVisible(control.Visible());
  };
  Follow(box, control.Changed, show);
}

void BindVisible(QWidget* widget, TControl& control) {
  auto show = [widget, &control] { widget->setVisible(control.Visible()); };
  Follow(widget, control.Changed, show);
}

void BindEnabled(QWidget* widget, TControl& control) {
  auto show = [widget, &control] { widget->setEnabled(control.Enabled()); };
  Follow(widget, control.Changed, show);
}

void BindPages(QStackedWidget* pages, TPageControl& control) {
  auto show = [pages, &control] { pages->setCurrentIndex(control.PageIndex()); };
  Follow(pages, control.Changed, show);
}

void BindCheckBox(QCheckBox* box, TCheckBox& control) {
  box->setText(Text(control.Caption()));
  QObject::connect(box, &QCheckBox::clicked, box, [&control] { control.Click(); });
  auto show = [box, &control] {
    box->setChecked(control.Checked());
    box->setEnabled(control.Enabled());
  };
  Follow(box, control.Changed, show);
}

void BindComboBox(QComboBox* combo, TComboBox& control) {
  for (const std::string& item : control.Items()) combo->addItem(Text(item));
  QObject::connect(combo, &QComboBox::activated, combo,
                   [&control](int index) { control.Select(index); });
  auto show = [combo, &control] {
    combo->setCurrentIndex(control.ItemIndex());
    combo->setVisible(control.Visible());
    combo->setEnabled(control.Enabled());
  };
  Follow(combo, control.Changed, show);
}

// --- SpinEdit ------------------------------------------------------------------------------

SpinEdit::SpinEdit(TSpinEdit& entry, QWidget* parent)
    : QAbstractSpinBox(parent), entry_(entry), normalPalette_(palette()) {
  setAccelerated(false);
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  connect(lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { entry_.SetText(text.toStdString()); });
  Subscribe(this, entry_.Changed, [this] { showEntry(); });
  showEntry();
}

// Text that holds no number (several decimal marks, an unfinished exponent) is kept as typed,
// and marked until it is mended: Calculate refuses it.
void SpinEdit::showEntry() {
  const QString text = QString::fromStdString(entry_.Text());
  if (lineEdit()->text() != text) lineEdit()->setText(text);
  setEnabled(entry_.Enabled());
  const bool unreadable = entry_.Unreadable();
  setToolTip(QString::fromUtf8(entry_.ProblemText()));
  if (unreadable == marked_) return;
  marked_ = unreadable;
  QPalette shown = normalPalette_;
  if (marked_) shown.setColor(QPalette::Base, QColor(255, 205, 205));
  setPalette(shown);
  lineEdit()->setPalette(shown);
}

void SpinEdit::stepBy(int steps) {
  entry_.StepBy(steps);
  if (hasFocus()) lineEdit()->selectAll();
}

QValidator::State SpinEdit::validate(QString& input, int&) const {
  return entry_.AcceptsTyping(input.toStdString()) ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
  return isEnabled() && !entry_.Unreadable() ? (StepUpEnabled | StepDownEnabled) : StepNone;
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  entry_.FocusLost();
}

// Only the Up and Down keys step; Page Up/Down would take ten steps.
void SpinEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
    event->ignore();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    entry_.FocusLost();
    event->accept();
    emit returnPressed();
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

// --- RadioGroupBox ---------------------------------------------------------------------------

RadioGroupBox::RadioGroupBox(TRadioGroup& group, const QString& title, QWidget* parent, int columns)
    : QGroupBox(title, parent), group_(group), buttons_(new QButtonGroup(this)) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->setVerticalSpacing(2);
  layout->setHorizontalSpacing(8);
  const auto& items = group_.Items();
  const int count = static_cast<int>(items.size());
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    auto* radio = new QRadioButton(QString::fromStdString(items[i]), this);
    buttons_->addButton(radio, i);
    layout->addWidget(radio, i % rows, i / rows);
  }
  layout->setColumnStretch(columns, 1);
  // Like a platform radio button, clicking the item already chosen is no click.
  connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
    if (id != group_.ItemIndex()) group_.Click(id);
  });
  Subscribe(this, group_.Changed, [this] { showIndex(); });
  showIndex();
}

QAbstractButton* RadioGroupBox::button(int index) const { return buttons_->button(index); }

void RadioGroupBox::showIndex() {
  if (QAbstractButton* b = buttons_->button(group_.ItemIndex())) b->setChecked(true);
  setEnabled(group_.Enabled());
}

}  // namespace lumivar
