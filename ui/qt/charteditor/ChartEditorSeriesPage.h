#pragma once
// The series list: each series with a check box that shows or hides it, its legend title and
// its kind. Nothing else is offered here: series are neither added, deleted, cloned nor
// reordered, and their data come only from the calculations.
#include "ui/qt/charteditor/ChartEditorWidgets.h"

class QListWidget;
class QListWidgetItem;

namespace lumivar {

class ChartEditorSeriesPage : public ChartEditorPage {
  Q_OBJECT
 public:
  ChartEditorSeriesPage(ChartView& view, SeriesSelection& selection, QWidget* parent);

 protected:
  void load() override;

 private:
  void loadSelected();
  void itemChanged(QListWidgetItem* item);
  void renameSelected(const QString& title);
  void changeKind(int index);

  SeriesSelection& selection_;
  QListWidget* list_;
  QLineEdit* title_;
  QComboBox* kind_;
};

}  // namespace lumivar
