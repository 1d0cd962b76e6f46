#include "ui/qt/charteditor/ChartEditorAxesPage.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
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

namespace {

// One end of the range: its entry with the "Automatic" box beside it. The label keeps its
// shortcut to the entry, which the form gives only to a field that is a single widget.
void AddRangeEndRow(QFormLayout* form, const QString& label, NumberEdit* entry,
                    QCheckBox* automatic) {
  auto* row = new QHBoxLayout;
  row->addWidget(entry, 1);
  row->addWidget(automatic);
  auto* caption = new QLabel(label, entry->parentWidget());
  caption->setBuddy(entry);
  form->addRow(caption, row);
}

}  // namespace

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
  const char separator = view().chart().DecimalSeparator();
  min_ = new NumberEdit(this, separator);
  min_->setObjectName(QStringLiteral("axisMinimum"));
  autoMin_ = new QCheckBox(QStringLiteral("&Automatic"), this);
  autoMin_->setObjectName(QStringLiteral("axisAutoMinimum"));
  autoMin_->setAccessibleName(QStringLiteral("Automatic minimum"));
  AddRangeEndRow(scale, QStringLiteral("M&inimum:"), min_, autoMin_);
  max_ = new NumberEdit(this, separator);
  max_->setObjectName(QStringLiteral("axisMaximum"));
  autoMax_ = new QCheckBox(QStringLiteral("A&utomatic"), this);
  autoMax_->setObjectName(QStringLiteral("axisAutoMaximum"));
  autoMax_->setAccessibleName(QStringLiteral("Automatic maximum"));
  AddRangeEndRow(scale, QStringLiteral("Ma&ximum:"), max_, autoMax_);
  increment_ = new NumberEdit(this, separator, true);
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
  connect(autoMin_, &QCheckBox::toggled, this, [this](bool on) { setAutomatic(min_, on); });
  connect(autoMax_, &QCheckBox::toggled, this, [this](bool on) { setAutomatic(max_, on); });
  connect(min_, &NumberEdit::valueEdited, this, &ChartEditorAxesPage::applyRange);
  connect(max_, &NumberEdit::valueEdited, this, &ChartEditorAxesPage::applyRange);
  connect(increment_, &NumberEdit::valueEdited, this, &ChartEditorAxesPage::applyIncrement);
  connect(logarithmic_, &QCheckBox::toggled, this, [this](bool on) {
    change([on](AxisSettings& s) { s.logarithmic = on; });
    if (loading()) return;
    showAutomaticEnds();  // the data seen on the new scale
    if (!autoMin_->isChecked() || !autoMax_->isChecked()) applyRange();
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
  autoMin_->setChecked(s.autoMin);
  autoMax_->setChecked(s.autoMax);
  min_->setValue(s.min);
  max_->setValue(s.max);
  showAutomaticEnds();
  min_->setEnabled(!s.autoMin);
  max_->setEnabled(!s.autoMax);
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

void ChartEditorAxesPage::setAutomatic(NumberEdit* end, bool automatic) {
  if (loading()) return;
  end->setEnabled(!automatic);
  if (automatic) {
    const bool lower = end == min_;
    change([lower](AxisSettings& s) { (lower ? s.autoMin : s.autoMax) = true; });
    reload();  // show the range the data now give
    return;
  }
  applyRange();  // fixed where it is shown now
}

// An automatic end shows where it is now, which is where a fixed end starts from.
void ChartEditorAxesPage::showAutomaticEnds() {
  const QCPRange shown = view_.axis(currentAxis())->range();
  if (autoMin_->isChecked()) min_->setValue(RoundOutward(shown.lower, false));
  if (autoMax_->isChecked()) max_->setValue(RoundOutward(shown.upper, true));
}

// Applies the ends as the check boxes and entries hold them. An automatic end takes part in the
// check as it is shown now: a fixed minimum above the maximum the data give is refused.
void ChartEditorAxesPage::applyRange() {
  if (loading()) return;
  const bool autoMin = autoMin_->isChecked();
  const bool autoMax = autoMax_->isChecked();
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
  change([=](AxisSettings& s) {
    s.autoMin = autoMin;
    s.autoMax = autoMax;
    if (!autoMin) s.min = min;
    if (!autoMax) s.max = max;
    if (!keepStep) s.tickStep = 0;
  });
  showAutomaticEnds();
}

void ChartEditorAxesPage::applyIncrement(std::optional<double> step) {
  if (loading()) return;
  const bool valid = !step || IsDrawableIncrement(*step, view_.axis(currentAxis())->range().size());
  increment_->setInvalid(!valid);
  if (!valid) return;
  change([step](AxisSettings& s) { s.tickStep = step.value_or(0); });
}

}  // namespace lumivar
