#include "ui/qt/charteditor/ChartEditorWidgets.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "calc/Format.h"
#include "ui/qt/ChartView.h"

namespace lumivar {

// Pages.

ChartEditorPage::ChartEditorPage(ChartView& view, QWidget* parent) : QWidget(parent), view_(view) {}

void ChartEditorPage::reload() {
  loading_ = true;
  load();
  loading_ = false;
}

void ChartEditorPage::editSeriesStyle(int series, const std::function<void(SeriesStyle&)>& edit) {
  if (loading() || series < 0 || series >= view_.seriesCount()) return;
  SeriesStyle style = view_.seriesStyle(series);
  edit(style);
  view_.setSeriesStyle(series, style);
}

void SeriesSelection::setCurrent(int series) {
  if (series == current_ || series < 0) return;
  current_ = series;
  emit changed(series);
}

// Colour button.

ColorDialogFunction& ColorDialog() {
  static ColorDialogFunction function = [](const QColor& initial, QWidget* parent,
                                           const QString& title, bool withAlpha) {
    return QColorDialog::getColor(
        initial, parent, title,
        withAlpha ? QColorDialog::ShowAlphaChannel : QColorDialog::ColorDialogOptions());
  };
  return function;
}

ColorButton::ColorButton(const QString& dialogTitle, QWidget* parent, bool withAlpha)
    : QToolButton(parent), dialogTitle_(dialogTitle), withAlpha_(withAlpha) {
  setIconSize(QSize(40, 14));
  setToolTip(dialogTitle);
  connect(this, &QToolButton::clicked, this, &ColorButton::choose);
  setColor(Qt::black);
}

void ColorButton::setColor(const QColor& color) {
  color_ = color;
  QPixmap swatch(iconSize());
  swatch.fill(Qt::transparent);
  QPainter painter(&swatch);
  // A checker under the colour shows how transparent it is.
  painter.fillRect(swatch.rect(), QBrush(Qt::lightGray, Qt::Dense4Pattern));
  painter.fillRect(swatch.rect(), color);
  painter.setPen(Qt::darkGray);
  painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  painter.end();
  setIcon(QIcon(swatch));
}

void ColorButton::choose() {
  const QColor chosen = ColorDialog()(color_, this, dialogTitle_, withAlpha_);
  if (!chosen.isValid()) return;
  setColor(chosen);
  emit colorChosen(chosen);
}

// Number entry.

NumberEdit::NumberEdit(QWidget* parent, char separator, bool allowEmpty)
    : QLineEdit(parent), separator_(separator), allowEmpty_(allowEmpty) {
  connect(this, &QLineEdit::editingFinished, this, &NumberEdit::commit);
}

void NumberEdit::setValue(std::optional<double> value) {
  value_ = value;
  // Fifteen significant digits: every number the user typed comes back as typed.
  setText(value ? QString::fromStdString(FormatGeneral(*value, 15, 0, separator_)) : QString());
  setInvalid(false);
}

void NumberEdit::setInvalid(bool invalid) {
  setStyleSheet(invalid ? QStringLiteral("QLineEdit { background: #ffd8d8; }") : QString());
}

void NumberEdit::commit() {
  const std::string text = this->text().trimmed().toStdString();
  std::optional<double> parsed;
  Real number = 0;
  if (!text.empty() && ParseNumber(text, separator_, number) &&
      std::isfinite(static_cast<double>(number)))
    parsed = static_cast<double>(number);
  else if (!text.empty() || !allowEmpty_) {
    setValue(value_);  // not a number: the last value comes back
    return;
  }
  value_ = parsed;
  emit valueEdited(parsed);
}

// Lists.

void FillSeriesCombo(QComboBox* combo, ChartView& view) {
  const int keep = combo->currentIndex();
  combo->clear();
  for (int i = 0; i < view.seriesCount(); ++i) combo->addItem(view.seriesTitle(i).trimmed());
  if (keep >= 0 && keep < combo->count()) combo->setCurrentIndex(keep);
}

QComboBox* MakeLabelFormatCombo(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMinimumContentsLength(18);  // the scientific picture whole
  combo->addItems({QStringLiteral("###0.###"), QStringLiteral("###0.####"),
                   QStringLiteral("0.##########"), QStringLiteral("0.00"), QStringLiteral("0"),
                   QStringLiteral("#.####\"·10\"E-0##"), QStringLiteral("0.00E+00")});
  return combo;
}

QString SeriesKindName(SeriesKind kind) {
  switch (kind) {
    case SeriesKind::Line:
      return QStringLiteral("Line");
    case SeriesKind::Area:
      return QStringLiteral("Area");
    case SeriesKind::Points:
      return QStringLiteral("Points");
    case SeriesKind::Bars:
      break;
  }
  return QStringLiteral("Bars");
}

QFormLayout* AddFormGroup(QLayout* layout, const QString& title, QGroupBox** group) {
  auto* box = new QGroupBox(title);
  auto* form = new QFormLayout(box);
  form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  layout->addWidget(box);
  if (group) *group = box;
  return form;
}

}  // namespace lumivar
