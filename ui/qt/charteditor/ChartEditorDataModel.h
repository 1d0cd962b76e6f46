#pragma once
// The points of one chart series as a read-only table model: X and Y by point, made into text
// only for the rows the view draws, so 10001 points show at once.
#include <QAbstractTableModel>

namespace lumivar {

class TChart;

class ChartEditorDataModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ChartEditorDataModel(const TChart& chart, QObject* parent = nullptr);
  // Shows `series` (-1: none); also re-reads the data of the series shown.
  void showSeries(int series);
  int series() const { return series_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const TChart& chart_;
  int series_ = -1;
};

// A chart value as the table shows it: up to 15 significant digits with the user's decimal
// separator; a point that could not be computed (not finite) as "∞", "-∞" or "NaN".
QString ChartValueText(double value, char separator);

}  // namespace lumivar
