#include "ui/qt/ChartEditorAxesPage.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>
#include <cmath>

#include "ui/qt/ChartView.h"

namespace lumivar {

bool IsValidAxisRange(double min, double max, bool logarithmic) {
  if (!std::isfinite(min) || !std::isfinite(max) || !(min < max)) return false;
  return !logarithmic || min > 0;
}

bool IsDrawableIncrement(double step, double rangeSize) {
  return step > 0 && std::isfinite(step) && std::abs(rangeSize) / step <= MaxTicksPerAxis;
}

double RoundOutward(double value, bool up) {
  if (value == 0 || !std::isfinite(value)) return value;
  const double scale = std::pow(10.0, 5 - std::floor(std::log10(std::abs(value))));
  return (up ? std::ceil(value * scale) : std::floor(value * scale)) / scale;
}

ChartEditorAxesPage::ChartEditorAxesPage(ChartView& view, QWidget* parent)
    : ChartEditorPage(view, parent) {
  auto* layout = new QHBoxLayout(this);
  axes_ = new QListWidget(this);
  axes_->setObjectName(QStringLiteral("axisList"));
  axes_->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Bottom")});
  axes_->setMaximumWidth(110);
  axes_->setCurrentRow(0);
  layout->addWidget(axes_);
  auto* controls = new QVBoxLayout;
  buildControls(controls);
  layout->addLayout(controls, 1);
  connectControls();
  reload();
}

void ChartEditorAxesPage::buildControls(QLayout* layout) {
  QFormLayout* general = AddFormGroup(layout, QStringLiteral("Axis"));
  visible_ = new QCheckBox(QStringLiteral("&Visible"), this);
  visible_->setObjectName(QStringLiteral("axisVisible"));
  general->addRow(visible_);
  title_ = new QLineEdit(this);
  title_->setObjectName(QStringLiteral("axisTitle"));
  general->addRow(QStringLiteral("&Title:"), title_);

  QFormLayout* scale = AddFormGroup(layout, QStringLiteral("Scale"));
  automatic_ = new QCheckBox(QStringLiteral("&Automatic range"), this);
  automatic_->setObjectName(QStringLiteral("axisAutomatic"));
  scale->addRow(automatic_);
  min_ = new NumberEdit(this);
  min_->setObjectName(QStringLiteral("axisMinimum"));
  scale->addRow(QStringLiteral("M&inimum:"), min_);
  max_ = new NumberEdit(this);
  max_->setObjectName(QStringLiteral("axisMaximum"));
  scale->addRow(QStringLiteral("Ma&ximum:"), max_);
  increment_ = new NumberEdit(this, true);
  increment_->setObjectName(QStringLiteral("axisIncrement"));
  increment_->setPlaceholderText(QStringLiteral("automatic"));
  scale->addRow(QStringLiteral("I&ncrement:"), increment_);
  logarithmic_ = new QCheckBox(QStringLiteral("&Logarithmic"), this);
  logarithmic_->setObjectName(QStringLiteral("axisLogarithmic"));
  scale->addRow(logarithmic_);

  QFormLayout* labels = AddFormGroup(layout, QStringLiteral("Labels and Grid"));
  format_ = MakeLabelFormatCombo(this);
  format_->setObjectName(QStringLiteral("axisLabelFormat"));
  labels->addRow(QStringLiteral("Label &format:"), format_);
  grid_ = new QCheckBox(QStringLiteral("&Grid visible"), this);
  grid_->setObjectName(QStringLiteral("axisGrid"));
  labels->addRow(grid_);
  static_cast<QBoxLayout*>(layout)->addStretch();
}

void ChartEditorAxesPage::connectControls() {
  connect(axes_, &QListWidget::currentRowChanged, this, [this] { reload(); });
  connect(visible_, &QCheckBox::toggled, this,
          [this](bool on) { change([on](AxisSettings& s) { s.visible = on; }); });
  connect(title_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!loading()) view_.setAxisTitle(currentAxis(), text);
  });
  connect(automatic_, &QCheckBox::toggled, this, &ChartEditorAxesPage::setAutomatic);
  connect(min_, &NumberEdit::valueEdited, this, &ChartEditorAxesPage::applyRange);
  connect(max_, &NumberEdit::valueEdited, this, &ChartEditorAxesPage::applyRange);
  connect(increment_, &NumberEdit::valueEdited, this, &ChartEditorAxesPage::applyIncrement);
  connect(logarithmic_, &QCheckBox::toggled, this, [this](bool on) {
    change([on](AxisSettings& s) { s.logarithmic = on; });
    if (!loading() && !automatic_->isChecked()) applyRange();
  });
  connect(format_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    change([text](AxisSettings& s) { s.labelFormat = text; });
  });
  connect(grid_, &QCheckBox::toggled, this,
          [this](bool on) { change([on](AxisSettings& s) { s.gridVisible = on; }); });
}

AxisId ChartEditorAxesPage::currentAxis() const {
  return static_cast<AxisId>(std::max(0, axes_->currentRow()));
}

void ChartEditorAxesPage::load() {
  const AxisId id = currentAxis();
  const AxisSettings& s = view_.axisSettings(id);
  visible_->setChecked(s.visible);
  title_->setText(view_.axisTitle(id));
  automatic_->setChecked(s.automatic);
  // An automatic axis shows the range it has now, which is where a fixed range starts from.
  const QCPRange shown = view_.axis(id)->range();
  min_->setValue(s.automatic ? RoundOutward(shown.lower, false) : s.min);
  max_->setValue(s.automatic ? RoundOutward(shown.upper, true) : s.max);
  min_->setEnabled(!s.automatic);
  max_->setEnabled(!s.automatic);
  increment_->setValue(s.tickStep > 0 ? std::optional<double>(s.tickStep) : std::nullopt);
  logarithmic_->setChecked(s.logarithmic);
  format_->setCurrentText(s.labelFormat);
  grid_->setChecked(s.gridVisible);
}

void ChartEditorAxesPage::change(const std::function<void(AxisSettings&)>& edit) {
  if (loading()) return;
  AxisSettings settings = view_.axisSettings(currentAxis());
  edit(settings);
  view_.setAxisSettings(currentAxis(), settings);
}

void ChartEditorAxesPage::setAutomatic(bool automatic) {
  if (loading()) return;
  min_->setEnabled(!automatic);
  max_->setEnabled(!automatic);
  if (automatic) {
    change([](AxisSettings& s) { s.automatic = true; });
    reload();  // show the range the data now give
    return;
  }
  applyRange();
}

void ChartEditorAxesPage::applyRange() {
  if (loading()) return;
  const double min = min_->value().value_or(0);
  const double max = max_->value().value_or(0);
  const bool valid = IsValidAxisRange(min, max, logarithmic_->isChecked());
  min_->setInvalid(!valid);
  max_->setInvalid(!valid);
  if (!valid) return;  // shown in red until the user mends it; the axis keeps its range
  // An increment that was fine for the old range may ask for millions of ticks in the new
  // one; the ticks are then chosen by the axis again.
  const bool keepStep = IsDrawableIncrement(view_.axisSettings(currentAxis()).tickStep, max - min);
  if (!keepStep) increment_->setValue(std::nullopt);
  change([min, max, keepStep](AxisSettings& s) {
    s.automatic = false;
    s.min = min;
    s.max = max;
    if (!keepStep) s.tickStep = 0;
  });
}

void ChartEditorAxesPage::applyIncrement(std::optional<double> step) {
  if (loading()) return;
  const bool valid = !step || IsDrawableIncrement(*step, view_.axis(currentAxis())->range().size());
  increment_->setInvalid(!valid);
  if (!valid) return;
  change([step](AxisSettings& s) { s.tickStep = step.value_or(0); });
}

}  // namespace lumivar
