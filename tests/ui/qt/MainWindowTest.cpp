// The main window driven through its widgets: start-up state, typed input, the choice groups,
// Calculate, the legend check boxes and the wait pane.
#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>

#include "WindowFixture.h"
#include "ui/qt/ChartParts.h"
#include "ui/qt/ChartView.h"
#include "ui/qt/GridView.h"

namespace lumivar::testing {
namespace {

int Rows(ResultView* v) { return v->table()->model()->rowCount(); }
int Points(ResultView* v, int series) {
  return static_cast<QCPGraph*>(v->chartView()->plottable(series))->dataCount();
}
bool Shown(ResultView* v, int series) { return v->chartView()->plottable(series)->visible(); }

TEST_F(WindowTest, OpensWithEveryDefault) {
  EXPECT_EQ(window_->windowTitle(), "Lumivar");
  EXPECT_EQ(window_->size(), QSize(1250, 800));
  EXPECT_EQ(window_->minimumSize(), QSize(1250, 800));
  EXPECT_FALSE(window_->windowIcon().isNull());

  struct Case {
    const char* entry;
    const char* text;
  };
  const Case defaults[] = {
      {"seTS", "2000.00000"},    {"seE", "0.95000"},         {"seTbg", "0.00000"},
      {"seMin", "0.50000"},      {"seMax", "10.00000"},      {"seNSpectralPoints", "200"},
      {"seRectMean", "4.75000"}, {"seRectWidth", "0.95000"}, {"seMean", "4.75000"},
      {"seFWHM", "0.95000"},     {"seRS", "1.00000"},        {"seRD", "1.00000"},
      {"seDist", "100.00000"},   {"seMaxX", "100.00000"},    {"seNP", "200"},
  };
  for (const Case& c : defaults) EXPECT_EQ(entryText(c.entry), c.text) << c.entry;

  for (const char* group : {"rgT", "rgScale", "rgDet", "rgCalc"})
    EXPECT_TRUE(widget<RadioGroupBox>(group)->button(0)->isChecked()) << group;
  EXPECT_EQ(widget<QStackedWidget>("pcMain")->currentIndex(), 0);
  EXPECT_EQ(widget<QStackedWidget>("pcSRRT")->currentIndex(), 0);
  EXPECT_EQ(widget<QStackedWidget>("pcDet")->currentIndex(), 0);
  EXPECT_FALSE(widget<QGroupBox>("gbGeometry")->isVisible());
  EXPECT_TRUE(widget<QGroupBox>("rgScale")->isVisible());
  EXPECT_EQ(widget<QGroupBox>("gbLimits")->title(), QString::fromUtf8("Wavelength (µm)"));
  EXPECT_EQ(widget<QLabel>("lblTS")->text(), " K");
  EXPECT_FALSE(widget<QCheckBox>("cbAutoLimits")->isChecked());
  EXPECT_FALSE(widget<QComboBox>("comboThreshold")->isVisible());
  EXPECT_FALSE(widget<QLabel>("lblThreshold")->isVisible());
  auto* background = widget<QLineEdit>("edBackgroundEmissivity");
  EXPECT_EQ(background->text(), "1.00000");
  EXPECT_FALSE(background->isEnabled());

  EXPECT_FALSE(window_->waitPane()->isVisible());
  EXPECT_EQ(window_->waitPane()->text(), "Please wait...");
  EXPECT_EQ(QApplication::focusWidget(), window_->calculateButton());
  for (int output = 0; output < 3; ++output) {
    ResultView* v = window_->resultView(output);
    EXPECT_EQ(Rows(v), 99) << "100 rows with the header";
    EXPECT_TRUE(v->summary()->toPlainText().isEmpty());
    EXPECT_TRUE(v->summary()->isReadOnly());
  }
  EXPECT_EQ(view(TOutputKind::IrradianceDistribution)->table()->gridModel()->headerText(3),
            QString::fromUtf8("Irradiance from Background (W/m²)"));
}

TEST_F(WindowTest, TypedInputIsClampedWhenTheEntryIsLeft) {
  struct Case {
    const char* entry;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"seNSpectralPoints", "20000", "10001"},
      {"seNP", "20000", "10000"},
      {"seE", "0.5", "0.50000"},
      {"seTS", "-5", "0.00000"},
  };
  for (const Case& c : cases) {
    typeInto(c.entry, c.typed);
    EXPECT_EQ(entryText(c.entry), c.typed) << "not reformatted while typing";
    leaveEntry();
    EXPECT_EQ(entryText(c.entry), c.shown) << c.entry;
  }
}

TEST_F(WindowTest, TypingRefusesWhatAnEntryCannotHold) {
  typeInto("seNSpectralPoints", "12.5x");
  EXPECT_EQ(entryText("seNSpectralPoints"), "125") << "integer entry: no separator, no letters";
  // A second decimal separator is kept as typed and marked: never read as another number.
  typeInto("seE", "0.2.5x");
  EXPECT_EQ(entryText("seE"), "0.2.5");
  SpinEdit* emissivity = entry("seE");
  EXPECT_FALSE(emissivity->toolTip().isEmpty());
  EXPECT_NE(emissivity->palette().color(QPalette::Base),
            entry("seTS")->palette().color(QPalette::Base));
  QTest::keyClick(emissivity, Qt::Key_Up);
  leaveEntry();
  EXPECT_EQ(entryText("seE"), "0.2.5");
  typeInto("seE", "0.25");
  EXPECT_TRUE(emissivity->toolTip().isEmpty());
  EXPECT_EQ(emissivity->palette().color(QPalette::Base),
            entry("seTS")->palette().color(QPalette::Base));
}

// Calculate with such text names the entry in a message box and keeps the results and the text.
TEST_F(WindowTest, GroupedNumberIsRefusedByNameOnCalculate) {
  calculate();
  const QString summary = view(TOutputKind::SpectralRadiance)->summary()->toPlainText();
  typeInto("seTS", "1.000,5");
  BoxSeen box;
  expectMessageBox(box);
  QTest::keyClick(entry("seTS"), Qt::Key_Return);
  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.title, "Lumivar");
  EXPECT_EQ(box.text, "Incorrect value for Source Temperature");
  EXPECT_EQ(entryText("seTS"), "1.000,5");
  EXPECT_TRUE(view(TOutputKind::SpectralRadiance)->summary()->toPlainText().endsWith(summary));
}

TEST_F(WindowTest, SpinKeysStepAndClamp) {
  SpinEdit* ts = entry("seTS");
  ts->setFocus();
  QTest::keyClick(ts, Qt::Key_Up);
  EXPECT_EQ(ts->text(), "2000.10000");
  QTest::keyClick(ts, Qt::Key_Down);
  QTest::keyClick(ts, Qt::Key_Down);
  EXPECT_EQ(ts->text(), "1999.90000");
  SpinEdit* e = entry("seE");
  e->setFocus();
  for (int i = 0; i < 10; ++i) QTest::keyClick(e, Qt::Key_Up);
  EXPECT_EQ(e->text(), "1.00000") << "clamped at Max";
}

// Every switch resets what depends on the choice and empties all three views.
TEST_F(WindowTest, EachChoiceResetsAndClears) {
  struct Case {
    const char* group;
    int item;
    std::function<void(WindowTest&)> check;
  };
  const Case cases[] = {
      {"rgT", 1,
       [](WindowTest& t) {
         EXPECT_EQ(t.entryText("seTS"), "1726.85000");
         EXPECT_EQ(t.entryText("seTbg"), "-273.15000");
         EXPECT_EQ(t.widget<QLabel>("lblTS")->text(), QString::fromUtf8(" °C"));
       }},
      {"rgScale", 1,
       [](WindowTest& t) {
         EXPECT_EQ(t.entryText("seMin"), "1000.00000");
         EXPECT_EQ(t.entryText("seMax"), "20000.00000");
         EXPECT_EQ(t.entryText("seMean"), "9500.00000");
         EXPECT_EQ(t.widget<QGroupBox>("gbLimits")->title(), "Wavenumber (1/cm)");
         EXPECT_EQ(t.widget<QLabel>("lblGaussMean")->text(), " 1/cm");
       }},
      {"rgDet", 2,
       [](WindowTest& t) {
         EXPECT_EQ(t.widget<QStackedWidget>("pcDet")->currentIndex(), 2);
         EXPECT_TRUE(t.entry("seFWHM")->isVisible());
       }},
      {"rgCalc", 2,
       [](WindowTest& t) {
         EXPECT_TRUE(t.widget<QGroupBox>("gbGeometry")->isVisible());
         EXPECT_FALSE(t.widget<QGroupBox>("rgScale")->isVisible());
         EXPECT_FALSE(t.widget<QGroupBox>("gbResp")->isVisible());
         EXPECT_EQ(t.widget<QStackedWidget>("pcMain")->currentIndex(), 1);
       }},
      {"rgCalc", 1,
       [](WindowTest& t) { EXPECT_EQ(t.widget<QStackedWidget>("pcSRRT")->currentIndex(), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " item " + std::to_string(c.item));
    // Back to the start-up state: every choice on item 0 and the defaults.
    for (TRadioGroup* g : {&form_->rgT, &form_->rgScale, &form_->rgDet, &form_->rgCalc})
      g->SetItemIndex(0);
    form_->FormCreate();
    typeInto("seTS", "1500");
    leaveEntry();
    calculate();
    ResultView* sr = view(TOutputKind::SpectralRadiance);
    ASSERT_FALSE(sr->summary()->toPlainText().isEmpty());
    clickRadio(c.group, c.item);
    EXPECT_TRUE(widget<RadioGroupBox>(c.group)->button(c.item)->isChecked());
    for (int output = 0; output < 3; ++output) {
      ResultView* v = window_->resultView(output);
      EXPECT_TRUE(v->summary()->toPlainText().isEmpty());
      EXPECT_EQ(Points(v, 0), 0);
      EXPECT_EQ(v->table()->model()->index(0, 0).data().toString(), "");
    }
    c.check(*this);
  }
}

TEST_F(WindowTest, CalculateFillsTableChartAndSummary) {
  calculate();
  ResultView* sr = view(TOutputKind::SpectralRadiance);
  EXPECT_EQ(Rows(sr), 200);
  EXPECT_EQ(sr->table()->model()->index(0, 0).data().toString(), "0.5");
  EXPECT_EQ(Points(sr, 0), 200);
  EXPECT_TRUE(sr->summary()->toPlainText().startsWith("Source Temperature = 2000.000 K"));
  // The uniform responsivity shows neither the responsivity area, its axis nor the legend.
  EXPECT_FALSE(Shown(sr, 1));
  EXPECT_FALSE(sr->chartView()->plot()->yAxis2->visible());
  EXPECT_FALSE(sr->chartView()->plot()->legend->visible());
  EXPECT_TRUE(Shown(sr, 0));
}

TEST_F(WindowTest, BandResponsivityShowsItsAreaAndLegend) {
  clickRadio("rgDet", 1);
  calculate();
  ResultView* sr = view(TOutputKind::SpectralRadiance);
  EXPECT_TRUE(Shown(sr, 1));
  EXPECT_EQ(Points(sr, 1), 200);
  EXPECT_TRUE(sr->chartView()->plot()->yAxis2->visible());
  EXPECT_EQ(sr->chartView()->plot()->yAxis2->range(), QCPRange(0, 1));
  EXPECT_TRUE(sr->chartView()->plot()->legend->visible());
  EXPECT_TRUE(sr->summary()->toPlainText().contains("In-band Radiance = "));
}

// Unchecking a series in the legend hides it; Calculate refills it but leaves it hidden.
TEST_F(WindowTest, LegendCheckBoxHidesASeriesAcrossCalculate) {
  clickRadio("rgDet", 2);
  calculate();
  ChartView* chart = view(TOutputKind::SpectralRadiance)->chartView();
  chart->plot()->replot();
  auto* entry = qobject_cast<ChartLegendItem*>(chart->plot()->legend->item(0));
  ASSERT_NE(entry, nullptr);
  QTest::mouseClick(chart->plot(), Qt::LeftButton, {}, entry->outerRect().center());
  EXPECT_FALSE(Shown(view(TOutputKind::SpectralRadiance), 0));
  EXPECT_FALSE(form_->chSR.Series(0).Visible());
  calculate();
  EXPECT_EQ(Points(view(TOutputKind::SpectralRadiance), 0), 200);
  EXPECT_FALSE(Shown(view(TOutputKind::SpectralRadiance), 0));
  chart->plot()->replot();
  QTest::mouseClick(chart->plot(), Qt::LeftButton, {}, entry->outerRect().center());
  EXPECT_TRUE(Shown(view(TOutputKind::SpectralRadiance), 0));
}

// The total and the source's share; the background's only where there is a background.
TEST_F(WindowTest, IrradianceShowsTheTotalAndTheSourceCurveWithoutBackground) {
  clickRadio("rgCalc", 2);
  calculate();
  ResultView* ir = view(TOutputKind::IrradianceDistribution);
  EXPECT_EQ(Rows(ir), 200);
  EXPECT_EQ(ir->table()->verticalHeader()->defaultSectionSize(), 18);
  EXPECT_TRUE(Shown(ir, 0));
  EXPECT_TRUE(Shown(ir, 1));
  EXPECT_FALSE(Shown(ir, 2));
  EXPECT_TRUE(ir->summary()->toPlainText().contains("View Factor"));
}

// "From File" asks for a curve through the open dialog, shows the file on its page and draws
// the curve like the other models; a refused file shows its message and keeps the curve.
TEST_F(WindowTest, FromFileReadsACurveThroughTheOpenDialog) {
  QStandardPaths::setTestModeEnabled(true);  // the chosen folder is remembered in QSettings
  const OpenDialogFunction savedOpen = OpenDialog();
  std::vector<OpenDialogRequest> requests;
  QString answer = dir_.filePath(QStringLiteral("curve.csv"));
  QFile curve(answer);
  ASSERT_TRUE(curve.open(QIODevice::WriteOnly));
  curve.write("wavelength_um,r\n2,0\n3,1\n4,0.5\n");
  curve.close();
  OpenDialog() = [&](const OpenDialogRequest& request) {
    requests.push_back(request);
    return answer;
  };

  clickRadio("rgDet", 3);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].title, QStringLiteral("Lumivar: Open Detector Responsivity File"));
  EXPECT_EQ(widget<QStackedWidget>("pcDet")->currentIndex(), 3);
  EXPECT_EQ(widget<QLabel>("lblRespFileName")->text(), QStringLiteral("curve.csv"));
  EXPECT_EQ(widget<QLabel>("lblRespFileInfo")->text(), QString::fromUtf8("3 points, 2 to 4 µm"));
  calculate();
  ResultView* sr = view(TOutputKind::SpectralRadiance);
  EXPECT_TRUE(Shown(sr, 1));
  EXPECT_EQ(Points(sr, 1), 200);
  EXPECT_TRUE(sr->summary()->toPlainText().contains("Spectral responsivity from file curve.csv"));

  answer = dir_.filePath(QStringLiteral("empty.csv"));
  QFile(answer).open(QIODevice::WriteOnly);
  BoxSeen box;
  expectMessageBox(box);
  QTest::mouseClick(widget<QPushButton>("btnRespFile"), Qt::LeftButton);
  EXPECT_TRUE(box.seen);
  EXPECT_EQ(box.text, answer + QStringLiteral(": the file is empty"));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].initialFolder, dir_.path());
  EXPECT_EQ(widget<QLabel>("lblRespFileName")->text(), QStringLiteral("curve.csv"));
  EXPECT_EQ(Points(sr, 1), 200);
  OpenDialog() = savedOpen;
}

TEST_F(WindowTest, ValidationMessageKeepsThePreviousResults) {
  calculate();
  typeInto("seMin", "20");
  leaveEntry();
  BoxSeen box;
  expectMessageBox(box);
  calculate();
  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.title, "Lumivar");
  EXPECT_FALSE(box.text.isEmpty());
  EXPECT_EQ(box.icon, QMessageBox::NoIcon);
  EXPECT_EQ(Rows(view(TOutputKind::SpectralRadiance)), 200);
  EXPECT_FALSE(view(TOutputKind::SpectralRadiance)->summary()->toPlainText().isEmpty());
}

// The wait pane shows, with the busy cursor, exactly while the in-band work runs.
TEST_F(WindowTest, WaitPaneShowsOnlyDuringInBandWork) {
  calculate();
  EXPECT_TRUE(host_->busyCalls.empty()) << "the uniform responsivity has no in-band work";

  clickRadio("rgDet", 2);
  clickRadio("rgCalc", 1);
  calculate();
  ASSERT_EQ(host_->busyCalls.size(), 2u);
  EXPECT_TRUE(host_->busyCalls[0].busy);
  EXPECT_TRUE(host_->busyCalls[0].waitPaneVisible);
  EXPECT_FALSE(host_->busyCalls[1].busy);
  EXPECT_FALSE(host_->busyCalls[1].waitPaneVisible);
  EXPECT_FALSE(window_->waitPane()->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A click on a choice while the calculation lets events through is refused, and the radio
// button goes back to the choice in force.
TEST_F(WindowTest, ChoiceClickDuringCalculationIsReverted) {
  clickRadio("rgDet", 1);
  host_->onBusy = [this] { clickRadio("rgT", 2); };
  calculate();
  host_->onBusy = nullptr;
  EXPECT_TRUE(widget<RadioGroupBox>("rgT")->button(0)->isChecked());
  EXPECT_EQ(form_->rgT.ItemIndex(), 0);
  EXPECT_FALSE(view(TOutputKind::SpectralRadiance)->summary()->toPlainText().isEmpty());
}

// At the window's own size every output shows its table panel at full width (the irradiance
// chart's legend wraps instead of taking the panel's room), and hiding the spectral scale group
// leaves the temperature scale group where and as wide as it was.
TEST_F(WindowTest, EachOutputKeepsItsPanelWidthsAtTheMinimumSize) {
  const int scaleWidth = widget<QGroupBox>("rgT")->width();
  const int tableWidths[4] = {400, 400, 440, 500};
  for (int output : {0, 1, 2, 3, 0}) {
    clickRadio("rgCalc", output);
    QApplication::processEvents();
    SCOPED_TRACE(output);
    EXPECT_EQ(window_->resultView(output)->table()->width(), tableWidths[output]);
    EXPECT_EQ(widget<QGroupBox>("rgT")->width(), scaleWidth);
    QCustomPlot* plot = window_->resultView(output)->chartView()->plot();
    plot->replot();
    EXPECT_LE(plot->legend->outerRect().right(), plot->width());
  }
}

TEST_F(WindowTest, StatusBarShowsTaglineAndClock) {
  const auto panes = window_->statusBar()->findChildren<QLabel*>();
  bool tagline = false;
  for (QLabel* pane : panes) tagline = tagline || pane->text() == "Lumivar: " + Tagline();
  EXPECT_TRUE(tagline);
  auto* clock = widget<QLabel>("spClock");
  EXPECT_FALSE(clock->text().isEmpty());
  EXPECT_EQ(clock->width(), 150);
}

TEST_F(WindowTest, WebLinkOpensTheGuide) {
  QTest::mouseClick(widget<QLabel>("lblURL"), Qt::LeftButton);
  ASSERT_EQ(openedUrls_.size(), 1u);
  EXPECT_EQ(openedUrls_[0], GuideUrl());
  EXPECT_TRUE(GuideUrl().isLocalFile());
  EXPECT_TRUE(GuideUrl().path().endsWith("guide.html"));
}

// Return in an entry runs Calculate. A later change of an input marks the results with a line
// above the summary, which is never saved and goes with the next Calculate; saving the marked
// results asks first.
TEST_F(WindowTest, ReturnCalculatesAndAChangedInputMarksTheResults) {
  typeInto("seTS", "300");
  QTest::keyClick(entry("seTS"), Qt::Key_Return);
  QPlainTextEdit* summary = view(TOutputKind::SpectralRadiance)->summary();
  ASSERT_TRUE(summary->toPlainText().startsWith("Source Temperature = 300.000 K"))
      << summary->toPlainText().toStdString();
  const QString fresh = summary->toPlainText();

  typeInto("seE", "0.5");
  EXPECT_EQ(summary->toPlainText(),
            QString::fromLatin1(TResultFreshness::StaleLine) + '\n' + fresh);
  const QString path = dir_.filePath("stale.txt");
  SaveDialog() = [path](const SaveDialogRequest&) { return path; };
  expectModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), TFMain::StaleSaveText());
    box->button(QMessageBox::Save)->click();
  });
  QTest::mouseClick(view(TOutputKind::SpectralRadiance)->saveButton(), Qt::LeftButton);
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  EXPECT_TRUE(bytes.startsWith("Source Temperature = 300.000 K\r\n"));
  EXPECT_FALSE(bytes.contains("Calculate"));

  QTest::keyClick(entry("seE"), Qt::Key_Enter);
  EXPECT_FALSE(summary->toPlainText().contains(TResultFreshness::StaleLine));
  EXPECT_TRUE(summary->toPlainText().contains("Source Emissivity = 0.50"))
      << summary->toPlainText().toStdString();
}

// Under a "," locale the fixed background emissivity is written like the entries beside it.
TEST_F(WindowTest, BackgroundEmissivityFollowsTheLocale) {
  TFMain form(host_.get(), dir_.path().toStdString(), ',');
  MainWindow window(form, *host_);
  form.FormCreate();
  EXPECT_EQ(window.findChild<QLineEdit*>("edBackgroundEmissivity")->text(), "1,00000");
  EXPECT_EQ(window.findChild<SpinEdit*>("seE")->text(), "0,95000");
  host_->setWindow(window_.get());
}

TEST_F(WindowTest, GuideWithoutABrowserIsReportedWithItsPath) {
  browserStarts_ = false;
  BoxSeen box;
  expectMessageBox(box);
  QTest::mouseClick(widget<QLabel>("lblURL"), Qt::LeftButton);
  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.title, "Lumivar");
  EXPECT_TRUE(box.text.contains("No web browser")) << box.text.toStdString();
  EXPECT_TRUE(box.text.contains(GuideUrl().toLocalFile())) << box.text.toStdString();
}

TEST_F(WindowTest, CloseButtonClosesTheWindow) {
  QTest::mouseClick(widget<QPushButton>("btnClose"), Qt::LeftButton);
  EXPECT_FALSE(window_->isVisible());
}

// "&Close": Alt+C presses the button, which releases (and closes the window) a moment later.
TEST_F(WindowTest, AltCClosesTheWindow) {
  QTest::keyClick(window_->calculateButton(), Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->isVisible(); }));
}

}  // namespace
}  // namespace lumivar::testing
