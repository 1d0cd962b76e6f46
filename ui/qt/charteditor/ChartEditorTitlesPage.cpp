#include "ui/qt/charteditor/ChartEditorTitlesPage.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/qt/ChartView.h"

namespace lumivar {

ChartEditorTitlesPage::ChartEditorTitlesPage(ChartView& view, QWidget* parent)
    : ChartEditorPage(view, parent) {
  auto* layout = new QVBoxLayout(this);
  QFormLayout* title = AddFormGroup(layout, QStringLiteral("Chart Title"));
  visible_ = new QCheckBox(QStringLiteral("&Visible"), this);
  visible_->setObjectName(QStringLiteral("titleVisible"));
  title->addRow(visible_);
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("titleText"));
  title->addRow(QStringLiteral("&Text:"), text_);

  QFormLayout* look = AddFormGroup(layout, QStringLiteral("Font"));
  family_ = new QFontComboBox(this);
  family_->setObjectName(QStringLiteral("titleFont"));
  look->addRow(QStringLiteral("&Font:"), family_);
  size_ = new QSpinBox(this);
  size_->setObjectName(QStringLiteral("titleSize"));
  size_->setRange(6, 72);
  size_->setSuffix(QStringLiteral(" pt"));
  look->addRow(QStringLiteral("&Size:"), size_);
  auto* styleRow = new QHBoxLayout;
  bold_ = new QCheckBox(QStringLiteral("&Bold"), this);
  bold_->setObjectName(QStringLiteral("titleBold"));
  italic_ = new QCheckBox(QStringLiteral("&Italic"), this);
  italic_->setObjectName(QStringLiteral("titleItalic"));
  styleRow->addWidget(bold_);
  styleRow->addWidget(italic_);
  styleRow->addStretch();
  look->addRow(QStringLiteral("Style:"), styleRow);
  color_ = new ColorButton(QStringLiteral("Title Colour"), this);
  color_->setObjectName(QStringLiteral("titleColor"));
  look->addRow(QStringLiteral("&Colour:"), color_);
  layout->addStretch();

  connect(visible_, &QCheckBox::toggled, this,
          [this](bool on) { change([on](ChartTitle& t) { t.visible = on; }); });
  connect(text_, &QLineEdit::textEdited, this,
          [this](const QString& text) { change([text](ChartTitle& t) { t.text = text; }); });
  connect(family_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
    change([family = font.family()](ChartTitle& t) { t.font.setFamily(family); });
  });
  connect(size_, &QSpinBox::valueChanged, this,
          [this](int pt) { change([pt](ChartTitle& t) { t.font.setPointSize(pt); }); });
  connect(bold_, &QCheckBox::toggled, this,
          [this](bool on) { change([on](ChartTitle& t) { t.font.setBold(on); }); });
  connect(italic_, &QCheckBox::toggled, this,
          [this](bool on) { change([on](ChartTitle& t) { t.font.setItalic(on); }); });
  connect(color_, &ColorButton::colorChosen, this,
          [this](const QColor& c) { change([c](ChartTitle& t) { t.color = c; }); });
  reload();
}

void ChartEditorTitlesPage::load() {
  const ChartTitle& t = view_.title();
  visible_->setChecked(t.visible);
  text_->setText(t.text);
  family_->setCurrentFont(t.font);
  size_->setValue(t.font.pointSize() > 0 ? t.font.pointSize() : 9);
  bold_->setChecked(t.font.bold());
  italic_->setChecked(t.font.italic());
  color_->setColor(t.color);
}

void ChartEditorTitlesPage::change(const std::function<void(ChartTitle&)>& edit) {
  if (loading()) return;
  ChartTitle title = view_.title();
  edit(title);
  view_.setTitle(title);
}

}  // namespace lumivar
