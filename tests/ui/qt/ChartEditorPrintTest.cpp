// The print page: orientation and margins reach the printer, the chart is drawn on the page,
// and the print preview opens and closes without leaving a modal dialog behind.
#include <QDoubleSpinBox>
#include <QFile>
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

}  // namespace
}  // namespace lumivar::testing
