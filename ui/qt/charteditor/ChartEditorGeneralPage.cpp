#include "ui/qt/charteditor/ChartEditorGeneralPage.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "ui/qt/ChartView.h"

namespace lumivar {

ChartEditorGeneralPage::ChartEditorGeneralPage(ChartView& view, QWidget* parent)
    : ChartEditorPage(view, parent) {
  auto* layout = new QVBoxLayout(this);
  QFormLayout* form = AddFormGroup(layout, QStringLiteral("All Series"));
  antialiasing_ = new QCheckBox(QStringLiteral("&Antialiasing"), this);
  antialiasing_->setObjectName(QStringLiteral("antialiasing"));
  form->addRow(antialiasing_);
  width_ = new QDoubleSpinBox(this);
  width_->setObjectName(QStringLiteral("allSeriesWidth"));
  width_->setRange(0, 20);
  width_->setDecimals(1);
  width_->setSingleStep(0.5);
  width_->setSuffix(QStringLiteral(" px"));
  width_->setKeyboardTracking(false);
  form->addRow(QStringLiteral("&Line width of every series:"), width_);
  layout->addStretch();

  connect(antialiasing_, &QCheckBox::toggled, this, [this](bool on) {
    if (loading()) return;
    PanelSettings s = view_.panel();
    s.antialiasing = on;
    view_.setPanel(s);
  });
  connect(width_, &QDoubleSpinBox::valueChanged, this, &ChartEditorGeneralPage::setAllWidths);
  reload();
}

void ChartEditorGeneralPage::load() {
  antialiasing_->setChecked(view_.panel().antialiasing);
  // The first series' width stands for all until the user sets one for every series.
  width_->setValue(view_.seriesCount() > 0 ? view_.seriesStyle(0).width : 2);
  width_->setEnabled(view_.seriesCount() > 0);
}

void ChartEditorGeneralPage::setAllWidths(double width) {
  if (loading()) return;
  for (int i = 0; i < view_.seriesCount(); ++i) {
    SeriesStyle style = view_.seriesStyle(i);
    style.width = width;
    view_.setSeriesStyle(i, style);
  }
}

}  // namespace lumivar
