#include "ui/qt/charteditor/ChartEditorPrintPage.h"

#include <qcustomplot.h>

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/qt/ChartView.h"

namespace lumivar {

void PrintChart(QCustomPlot& plot, QPrinter& printer) {
  QCPPainter painter;
  if (!painter.begin(&printer)) return;
  painter.setMode(QCPPainter::pmVectorized);
  // The chart keeps its screen size in pixels and is scaled to fill the printable area.
  const QSize chart =
      plot.size().width() >= 100 && plot.size().height() >= 100 ? plot.size() : QSize(800, 500);
  // The painter's origin is the top left corner of the printable area.
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  const double scale = std::min(page.width() / chart.width(), page.height() / chart.height());
  painter.translate((page.width() - scale * chart.width()) / 2, 0);  // centred across
  painter.scale(scale, scale);
  plot.toPainter(&painter, chart.width(), chart.height());
  painter.end();
  plot.replot(QCustomPlot::rpQueuedReplot);
}

ChartEditorPrintPage::ChartEditorPrintPage(ChartView& view, QWidget* parent)
    : ChartEditorPage(view, parent),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  auto* layout = new QVBoxLayout(this);
  QFormLayout* page = AddFormGroup(layout, QStringLiteral("Page"));
  auto* orientation = new QHBoxLayout;
  portrait_ = new QRadioButton(QStringLiteral("&Portrait"), this);
  portrait_->setObjectName(QStringLiteral("printPortrait"));
  landscape_ = new QRadioButton(QStringLiteral("&Landscape"), this);
  landscape_->setObjectName(QStringLiteral("printLandscape"));
  orientation->addWidget(portrait_);
  orientation->addWidget(landscape_);
  orientation->addStretch();
  page->addRow(QStringLiteral("Orientation:"), orientation);
  const char* names[4] = {"printMarginLeft", "printMarginTop", "printMarginRight",
                          "printMarginBottom"};
  const QString labels[4] = {QStringLiteral("Left margin:"), QStringLiteral("Top margin:"),
                             QStringLiteral("Right margin:"), QStringLiteral("Bottom margin:")};
  for (int i = 0; i < 4; ++i) {
    margins_[i] = new QDoubleSpinBox(this);
    margins_[i]->setObjectName(QString::fromLatin1(names[i]));
    margins_[i]->setRange(0, 100);
    margins_[i]->setDecimals(1);
    margins_[i]->setSuffix(QStringLiteral(" mm"));
    page->addRow(labels[i], margins_[i]);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* preview = new QPushButton(QStringLiteral("Print Pre&view..."), this);
  preview->setObjectName(QStringLiteral("printPreview"));
  buttons->addWidget(preview);
  layout->addLayout(buttons);
  layout->addStretch();

  printer_->setPageOrientation(QPageLayout::Landscape);  // charts are wider than high
  printer_->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  connect(portrait_, &QRadioButton::toggled, this, [this] { applyToPrinter(); });
  for (QDoubleSpinBox* margin : margins_)
    connect(margin, &QDoubleSpinBox::valueChanged, this, [this] { applyToPrinter(); });
  connect(preview, &QPushButton::clicked, this, &ChartEditorPrintPage::showPreview);
  reload();
}

ChartEditorPrintPage::~ChartEditorPrintPage() = default;

void ChartEditorPrintPage::load() {
  const QPageLayout layout = printer_->pageLayout();
  portrait_->setChecked(layout.orientation() == QPageLayout::Portrait);
  landscape_->setChecked(layout.orientation() == QPageLayout::Landscape);
  const QMarginsF mm = layout.margins(QPageLayout::Millimeter);
  const double values[4] = {mm.left(), mm.top(), mm.right(), mm.bottom()};
  for (int i = 0; i < 4; ++i) margins_[i]->setValue(values[i]);
}

void ChartEditorPrintPage::applyToPrinter() {
  if (loading()) return;
  printer_->setPageOrientation(portrait_->isChecked() ? QPageLayout::Portrait
                                                      : QPageLayout::Landscape);
  // Margins the page cannot take (wider than the paper) leave the old ones in place.
  printer_->setPageMargins(QMarginsF(margins_[0]->value(), margins_[1]->value(),
                                     margins_[2]->value(), margins_[3]->value()),
                           QPageLayout::Millimeter);
}

void ChartEditorPrintPage::showPreview() {
  QPrintPreviewDialog preview(printer_.get(), this);
  preview.setWindowTitle(QStringLiteral("Print Preview"));
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* printer) { PrintChart(*view_.plot(), *printer); });
  emit previewOpened(&preview);
  preview.exec();
  reload();  // the preview's own page setup may have changed orientation or margins
}

}  // namespace lumivar
