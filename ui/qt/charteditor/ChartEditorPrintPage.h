#pragma once
// Printing: the page's orientation and margins, and the print preview of the chart, from which
// the user prints.
#include <memory>

#include "ui/qt/charteditor/ChartEditorWidgets.h"

class QDoubleSpinBox;
class QPrinter;
class QPrintPreviewDialog;
class QRadioButton;

namespace lumivar {

class ChartEditorPrintPage : public ChartEditorPage {
  Q_OBJECT
 public:
  ChartEditorPrintPage(ChartView& view, QWidget* parent);
  ~ChartEditorPrintPage() override;
  QPrinter& printer() { return *printer_; }
  // Opens the print preview modally; returns when the user closes it.
  void showPreview();

 signals:
  // The preview is open (not yet shown); lets tests and callers reach it.
  void previewOpened(QPrintPreviewDialog* preview);

 protected:
  void load() override;

 private:
  void applyToPrinter();

  std::unique_ptr<QPrinter> printer_;
  QRadioButton* portrait_;
  QRadioButton* landscape_;
  QDoubleSpinBox* margins_[4];  // left, top, right, bottom, mm
};

// Draws the chart on the printer's page: as large as the page's printable area allows, with
// the proportions it has on the screen.
void PrintChart(QCustomPlot& plot, QPrinter& printer);

}  // namespace lumivar
