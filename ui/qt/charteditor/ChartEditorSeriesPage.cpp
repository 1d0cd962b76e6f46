#include "ui/qt/charteditor/ChartEditorSeriesPage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/qt/ChartView.h"

namespace lumivar {

ChartEditorSeriesPage::ChartEditorSeriesPage(ChartView& view, SeriesSelection& selection,
                                             QWidget* parent)
    : ChartEditorPage(view, parent), selection_(selection) {
  auto* layout = new QHBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("seriesList"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(list_, 3);

  auto* side = new QVBoxLayout;
  QFormLayout* form = AddFormGroup(side, QStringLiteral("Selected Series"));
  title_ = new QLineEdit(this);
  title_->setObjectName(QStringLiteral("seriesTitle"));
  form->addRow(QStringLiteral("&Title:"), title_);
  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("seriesKind"));
  for (SeriesKind kind : SeriesKinds) kind_->addItem(SeriesKindName(kind));
  form->addRow(QStringLiteral("&Kind:"), kind_);
  auto* hint = new QLabel(QStringLiteral("The check box of a series shows or hides it."), this);
  hint->setWordWrap(true);
  side->addWidget(hint);
  side->addStretch();
  layout->addLayout(side, 2);

  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (loading() || row < 0) return;
    selection_.setCurrent(row);
    reload();
  });
  connect(list_, &QListWidget::itemChanged, this, &ChartEditorSeriesPage::itemChanged);
  connect(title_, &QLineEdit::textEdited, this, &ChartEditorSeriesPage::renameSelected);
  connect(kind_, &QComboBox::currentIndexChanged, this, &ChartEditorSeriesPage::changeKind);
  reload();
}

void ChartEditorSeriesPage::load() {
  list_->clear();
  for (int i = 0; i < view_.seriesCount(); ++i) {
    auto* item = new QListWidgetItem(view_.seriesTitle(i).trimmed(), list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(view_.seriesVisible(i) ? Qt::Checked : Qt::Unchecked);
  }
  list_->setCurrentRow(selection_.current());
  loadSelected();
}

void ChartEditorSeriesPage::loadSelected() {
  const int series = selection_.current();
  const bool any = series < view_.seriesCount();
  title_->setEnabled(any);
  kind_->setEnabled(any);
  if (!any) return;
  // The legend title as it stands, trailing blanks included: they are part of the title.
  if (title_->text() != view_.seriesTitle(series)) title_->setText(view_.seriesTitle(series));
  kind_->setCurrentIndex(static_cast<int>(view_.seriesStyle(series).kind));
}

void ChartEditorSeriesPage::itemChanged(QListWidgetItem* item) {
  if (loading()) return;
  view_.setSeriesVisible(list_->row(item), item->checkState() == Qt::Checked);
}

void ChartEditorSeriesPage::renameSelected(const QString& title) {
  const int series = selection_.current();
  if (loading() || series >= view_.seriesCount()) return;
  view_.setSeriesTitle(series, title);
  const QSignalBlocker quiet(list_);  // the text of the item, not its check box
  list_->item(series)->setText(title.trimmed());
}

void ChartEditorSeriesPage::changeKind(int index) {
  const int series = selection_.current();
  if (loading() || index < 0 || series >= view_.seriesCount()) return;
  SeriesStyle style = view_.seriesStyle(series);
  style.kind = SeriesKinds[index];
  const bool filled = style.kind == SeriesKind::Area || style.kind == SeriesKind::Bars;
  if (filled && style.fillColor.alpha() == 0) {
    // A line turned into an area or bars gets a fill: its own colour, half transparent.
    style.fillColor = style.color;
    style.fillColor.setAlpha(128);
    style.fillColorEnd = QColor();
  }
  view_.setSeriesStyle(series, style);
}

}  // namespace lumivar
