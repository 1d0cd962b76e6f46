#include "ui/qt/charteditor/ChartEditorDataModel.h"

#include <cmath>

#include "calc/Format.h"
#include "ui/logic/Controls.h"

namespace lumivar {

QString ChartValueText(double value, char separator) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
  return QString::fromStdString(FormatGeneral(value, 15, 0, separator));
}

ChartEditorDataModel::ChartEditorDataModel(const TChart& chart, QObject* parent)
    : QAbstractTableModel(parent), chart_(chart) {}

void ChartEditorDataModel::showSeries(int series) {
  beginResetModel();
  series_ = series >= 0 && series < chart_.SeriesCount() ? series : -1;
  endResetModel();
}

int ChartEditorDataModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || series_ < 0) return 0;
  return chart_.Series(series_).Count();
}

int ChartEditorDataModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant ChartEditorDataModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || series_ < 0 || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const TChartSeries& s = chart_.Series(series_);
  return ChartValueText(index.column() == 0 ? s.Xs()[index.row()] : s.Ys()[index.row()],
                        chart_.DecimalSeparator());
}

QVariant ChartEditorDataModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section;  // point index, from 0 like the series
  if (section == 0) {
    const QString title = QString::fromStdString(chart_.BottomAxis.Title());
    return title.isEmpty() ? QStringLiteral("X") : title;
  }
  if (series_ < 0) return QStringLiteral("Y");
  const QString title = QString::fromStdString(chart_.Series(series_).Title()).trimmed();
  return title.isEmpty() ? QStringLiteral("Y") : title;
}

Qt::ItemFlags ChartEditorDataModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace lumivar
