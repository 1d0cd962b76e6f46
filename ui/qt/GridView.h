#pragma once
// A string grid of the window logic shown in a QTableView. Row 0 of the TStringGrid is the
// header; rows 1.. are the data rows. The model reads the cells directly, so 10001 rows cost
// nothing until they are painted. Cells are read-only; cells and ranges can be selected, and
// Ctrl+C copies the selection as tab-separated text (with the header when whole columns are
// selected).
#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

#include "ui/logic/Controls.h"

namespace lumivar {

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  GridModel(TStringGrid& grid, QObject* parent);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  TStringGrid& grid() { return grid_; }
  // The header of a column as the grid holds it, in one line.
  QString headerText(int section) const;
  // The header as the view shows it (broken into lines); empty: as the grid holds it.
  void setShownHeader(int section, const QString& text);

 private:
  TStringGrid& grid_;
  std::vector<QString> shownHeaders_;
};

class GridView : public QTableView {
  Q_OBJECT
 public:
  // rowHeight 0 keeps the style's row height.
  GridView(TStringGrid& grid, int rowHeight, QWidget* parent);
  GridModel* gridModel() const { return model_; }
  // The selection as the clipboard gets it.
  QString selectionText() const;
  // Sum of the column widths plus the frame: the width that shows every column.
  int naturalWidth() const;
  // The width the table is given at most (its panel's): columns that would be wider together
  // break their headers into two lines.
  void setFitWidth(int width);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void applyColumnWidths();
  GridModel* model_;
  int fitWidth_ = 0;
};

}  // namespace lumivar
