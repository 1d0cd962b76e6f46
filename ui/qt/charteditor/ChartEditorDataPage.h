#pragma once
// The points of the selected series, read-only.
#include "ui/qt/charteditor/ChartEditorWidgets.h"

class QLabel;
class QTableView;

namespace lumivar {

class ChartEditorDataModel;

class ChartEditorDataPage : public ChartEditorPage {
  Q_OBJECT
 public:
  ChartEditorDataPage(ChartView& view, SeriesSelection& selection, QWidget* parent);
  ChartEditorDataModel* model() const { return model_; }

 protected:
  void load() override;

 private:
  SeriesSelection& selection_;
  ChartEditorDataModel* model_;
  QTableView* table_;
  QLabel* count_;
};

}  // namespace lumivar
