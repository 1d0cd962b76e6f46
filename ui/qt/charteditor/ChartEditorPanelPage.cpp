#include "ui/qt/charteditor/ChartEditorPanelPage.h"

#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/qt/ChartView.h"

namespace lumivar {

ChartEditorPanelPage::ChartEditorPanelPage(ChartView& view, QWidget* parent)
    : ChartEditorPage(view, parent) {
  auto* layout = new QVBoxLayout(this);
  QFormLayout* form = AddFormGroup(layout, QStringLiteral("Panel"));
  background_ = new ColorButton(QStringLiteral("Background Colour"), this);
  background_->setObjectName(QStringLiteral("panelBackground"));
  form->addRow(QStringLiteral("&Background:"), background_);
  border_ = new QSpinBox(this);
  border_->setObjectName(QStringLiteral("panelBorder"));
  border_->setRange(0, 100);
  border_->setSuffix(QStringLiteral(" px"));
  form->addRow(QStringLiteral("B&order width:"), border_);
  layout->addStretch();

  connect(background_, &ColorButton::colorChosen, this, [this](const QColor& color) {
    PanelSettings s = view_.panel();
    s.background = color;
    view_.setPanel(s);
  });
  connect(border_, &QSpinBox::valueChanged, this, [this](int px) {
    if (loading()) return;
    PanelSettings s = view_.panel();
    s.border = px;
    view_.setPanel(s);
  });
  reload();
}

void ChartEditorPanelPage::load() {
  background_->setColor(view_.panel().background);
  border_->setValue(view_.panel().border);
}

}  // namespace lumivar
