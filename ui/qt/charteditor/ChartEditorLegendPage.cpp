#include "ui/qt/charteditor/ChartEditorLegendPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "ui/qt/ChartView.h"

namespace lumivar {

QString LegendPositionName(LegendPosition position) {
  switch (position) {
    case LegendPosition::Below:
      return QStringLiteral("Below");
    case LegendPosition::Above:
      return QStringLiteral("Above");
    case LegendPosition::Left:
      return QStringLiteral("Left");
    case LegendPosition::Right:
      return QStringLiteral("Right");
    case LegendPosition::Inside:
      break;
  }
  return QStringLiteral("Inside");
}

ChartEditorLegendPage::ChartEditorLegendPage(ChartView& view, QWidget* parent)
    : ChartEditorPage(view, parent) {
  auto* layout = new QVBoxLayout(this);
  QFormLayout* form = AddFormGroup(layout, QStringLiteral("Legend"));
  visible_ = new QCheckBox(QStringLiteral("&Visible"), this);
  visible_->setObjectName(QStringLiteral("legendVisible"));
  form->addRow(visible_);
  position_ = new QComboBox(this);
  position_->setObjectName(QStringLiteral("legendPosition"));
  for (LegendPosition p : LegendPositions) position_->addItem(LegendPositionName(p));
  form->addRow(QStringLiteral("&Position:"), position_);
  frame_ = new QCheckBox(QStringLiteral("&Frame"), this);
  frame_->setObjectName(QStringLiteral("legendFrame"));
  form->addRow(frame_);
  layout->addStretch();

  connect(visible_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading()) view_.setLegendVisible(on);
  });
  connect(position_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (loading() || index < 0) return;
    LegendSettings s = view_.legendSettings();
    s.position = LegendPositions[index];
    view_.setLegendSettings(s);
  });
  connect(frame_, &QCheckBox::toggled, this, [this](bool on) {
    if (loading()) return;
    LegendSettings s = view_.legendSettings();
    s.frame = on;
    view_.setLegendSettings(s);
  });
  reload();
}

void ChartEditorLegendPage::load() {
  visible_->setChecked(view_.legendVisible());
  position_->setCurrentIndex(static_cast<int>(view_.legendSettings().position));
  frame_->setChecked(view_.legendSettings().frame);
}

}  // namespace lumivar
