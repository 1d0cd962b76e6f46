#include "ui/qt/charteditor/ChartEditorMarksPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/qt/ChartView.h"

namespace lumivar {

ChartEditorMarksPage::ChartEditorMarksPage(ChartView& view, SeriesSelection& selection,
                                           QWidget* parent)
    : ChartEditorPage(view, parent), selection_(selection) {
  auto* layout = new QVBoxLayout(this);
  QFormLayout* form = AddFormGroup(layout, QStringLiteral("Data Labels"));
  visible_ = new QCheckBox(QStringLiteral("&Show the values at the points"), this);
  visible_->setObjectName(QStringLiteral("marksVisible"));
  form->addRow(visible_);
  format_ = MakeLabelFormatCombo(this);
  format_->setObjectName(QStringLiteral("marksFormat"));
  form->addRow(QStringLiteral("&Format:"), format_);
  auto* hint = new QLabel(
      QStringLiteral("Labels that would overlap their neighbour are left out; zoom in to see "
                     "them all."),
      this);
  hint->setWordWrap(true);
  form->addRow(hint);
  layout->addStretch();

  connect(visible_, &QCheckBox::toggled, this,
          [this](bool on) { change([on](SeriesStyle& s) { s.dataLabels = on; }); });
  connect(format_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    change([text](SeriesStyle& s) { s.dataLabelFormat = text; });
  });
  connect(&selection_, &SeriesSelection::changed, this, [this] { reload(); });
  reload();
}

void ChartEditorMarksPage::load() {
  const int series = selection_.current();
  const bool any = series < view_.seriesCount();
  setEnabled(any);
  if (!any) return;
  visible_->setChecked(view_.seriesStyle(series).dataLabels);
  format_->setCurrentText(view_.seriesStyle(series).dataLabelFormat);
}

void ChartEditorMarksPage::change(const std::function<void(SeriesStyle&)>& edit) {
  editSeriesStyle(selection_.current(), edit);
}

}  // namespace lumivar
