#include "ui/qt/charteditor/ChartEditorDataPage.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/qt/ChartView.h"
#include "ui/qt/charteditor/ChartEditorDataModel.h"

namespace lumivar {

ChartEditorDataPage::ChartEditorDataPage(ChartView& view, SeriesSelection& selection,
                                         QWidget* parent)
    : ChartEditorPage(view, parent),
      selection_(selection),
      model_(new ChartEditorDataModel(view.chart(), this)) {
  auto* layout = new QVBoxLayout(this);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("dataTable"));
  table_->setModel(model_);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setAlternatingRowColors(true);
  // Fixed row heights: the view then never measures 10001 rows to lay them out.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  layout->addWidget(table_);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("dataCount"));
  layout->addWidget(count_);
  connect(&selection_, &SeriesSelection::changed, this, [this] { reload(); });
  reload();
}

void ChartEditorDataPage::load() {
  const int series = selection_.current();
  model_->showSeries(series);
  const int points = model_->rowCount();
  count_->setText(points == 1 ? QStringLiteral("1 point")
                              : QStringLiteral("%1 points").arg(points));
}

}  // namespace lumivar
