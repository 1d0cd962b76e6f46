// The print page: orientation and margins reach the printer, the chart is drawn on the page,
// and the print preview opens and closes without leaving a modal dialog behind.
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

#include "ChartEditorFixture.h"
#include "ui/qt/charteditor/ChartEditorPrintPage.h"

namespace lumivar::testing {
namespace {

using Output = TOutputKind;

class ChartEditorPrintTest : public ChartEditorTest {
 protected:
  ChartEditorPrintPage* openPrint() {
    useRectangularResponsivity();
    calculate();
    openEditor(Output::SpectralRadiance);
    return showPage<ChartEditorPrintPage>();
  }
};

TEST_F(ChartEditorPrintTest, OrientationAndMarginsReachThePrinter) {
  ChartEditorPrintPage* page = openPrint();
  EXPECT_TRUE(control<QRadioButton>("printLandscape")->isChecked());  // charts are wide
  control<QRadioButton>("printPortrait")->click();
  control<QDoubleSpinBox>("printMarginLeft")->setValue(30);
  control<QDoubleSpinBox>("printMarginBottom")->setValue(5);
  const QPageLayout layout = page->printer().pageLayout();
  EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
  const QMarginsF mm = layout.margins(QPageLayout::Millimeter);
  EXPECT_NEAR(mm.left(), 30, 0.1);
  EXPECT_NEAR(mm.top(), 15, 0.1);
  EXPECT_NEAR(mm.bottom(), 5, 0.1);
}

TEST_F(ChartEditorPrintTest, ChartIsDrawnOnThePrintedPage) {
  ChartEditorPrintPage* page = openPrint();
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  QPrinter& printer = page->printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out.filePath("chart.pdf"));
  PrintChart(*chart(Output::SpectralRadiance).plot(), printer);
  QFile file(out.filePath("chart.pdf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pdf = file.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_GT(pdf.size(), 5000);  // the curve, the axes and the legend, not an empty page
}

TEST_F(ChartEditorPrintTest, PreviewOpensWithTheChartAndCloses) {
  ChartEditorPrintPage* page = openPrint();
  int pagesPainted = 0;
  QObject::connect(page, &ChartEditorPrintPage::previewOpened, page,
                   [&pagesPainted](QPrintPreviewDialog* preview) {
                     QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                                      [&pagesPainted] { ++pagesPainted; });
                   });
  QString title;
  expectModal([&title](QWidget* modal) {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
    ASSERT_NE(preview, nullptr) << "expected the print preview";
    title = preview->windowTitle();
    preview->reject();
  });
  click("printPreview");
  EXPECT_EQ(title, "Print Preview");
  EXPECT_GE(pagesPainted, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Rows from `top` down that hold dark pixels (text, lines) between columns left and right: the
// height of the first run of such rows, in pixels.
int FirstInkRun(const QImage& image, int top, int left, int right) {
  auto rowHasInk = [&](int y) {
    for (int x = left; x < right; ++x)
      if (qGray(image.pixel(x, y)) < 110) return true;
    return false;
  };
  int y = top;
  while (y < image.height() && !rowHasInk(y)) ++y;
  const int start = y;
  while (y < image.height() && rowHasInk(y)) ++y;
  return y - start;
}

// The page as a printer at 300 dpi draws it, shrunk back to the chart's screen size: the tick
// labels must have the height they have on the screen.
TEST_F(ChartEditorPrintTest, PrintedTextKeepsTheProportionsOfTheScreen) {
  openPrint();
  QCustomPlot& plot = *chart(Output::SpectralRadiance).plot();
  plot.replot();
  const QImage screen = plot.toPixmap(plot.width(), plot.height(), 1.0).toImage();
  const QRect rect = plot.axisRect()->rect();
  const int screenLabels = FirstInkRun(screen, rect.bottom() + 6, rect.left(), rect.right());
  ASSERT_GT(screenLabels, 4);
  struct Case {
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
  };
  const Case cases[] = {{QPageSize::A4, QPageLayout::Landscape},
                        {QPageSize::A4, QPageLayout::Portrait},
                        {QPageSize::Letter, QPageLayout::Landscape},
                        {QPageSize::Letter, QPageLayout::Portrait}};
  constexpr int Dpi = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(QPageSize(c.paper).name().toStdString() + (c.orientation ? " landscape" : ""));
    const QPageLayout layout(QPageSize(c.paper), c.orientation, QMarginsF(15, 15, 15, 15),
                             QPageLayout::Millimeter);
    const QRect paper = layout.fullRectPixels(Dpi);
    const QRect printable = layout.paintRectPixels(Dpi);
    QImage page(paper.size(), QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(Dpi / 0.0254));
    page.setDotsPerMeterY(qRound(Dpi / 0.0254));
    page.fill(Qt::white);
    QCPPainter painter(&page);
    PaintChartOnPage(plot, painter, QRectF(printable));
    painter.end();
    const double scale = std::min(double(printable.width()) / plot.width(),
                                  double(printable.height()) / plot.height());
    const QRect where(qRound(printable.left() + (printable.width() - scale * plot.width()) / 2),
                      printable.top(), qRound(scale * plot.width()), qRound(scale * plot.height()));
    const QImage printed =
        page.copy(where).scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int printedLabels = FirstInkRun(printed, rect.bottom() + 6, rect.left(), rect.right());
    EXPECT_NEAR(printedLabels, screenLabels, std::max(2.0, 0.15 * screenLabels));
  }
}

}  // namespace
}  // namespace lumivar::testing
