// The scene's inputs in the window: the emissivity's and the transmittance's choice between a
// value and a curve file, the path, the quantity and the responsivity basis.
#include <qcustomplot.h>

#include <QFile>
#include <QGroupBox>
#include <QStackedWidget>
#include <QStandardPaths>

#include "WindowFixture.h"
#include "calc/CalcResult.h"
#include "ui/qt/ChartParts.h"
#include "ui/qt/ChartView.h"
#include "ui/qt/charteditor/ChartEditorOutput.h"

namespace lumivar::testing {
namespace {

// The widgets of one factor of the scene that may come from a curve file.
struct CurveChoiceCase {
  const char* group;
  const char* entry;
  const char* button;
  const char* name;
  const char* info;
  const char* dialogTitle;
};

const CurveChoiceCase CurveChoices[] = {
    {"rgEmissivity", "seE", "btnEmisFile", "lblEmisFileName", "lblEmisFileInfo",
     "Lumivar: Open Emissivity File"},
    {"rgPathTau", "sePathTau", "btnTauFile", "lblTauFileName", "lblTauFileInfo",
     "Lumivar: Open Path Transmittance File"},
};

class SceneInputsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    QStandardPaths::setTestModeEnabled(true);  // the chosen folder is remembered in QSettings
    savedOpen_ = OpenDialog();
    OpenDialog() = [this](const OpenDialogRequest& request) {
      requests_.push_back(request);
      return answer_;
    };
  }
  void TearDown() override {
    OpenDialog() = savedOpen_;
    WindowTest::TearDown();
  }

  // The open dialog's next answer: a file of `content` in the test's folder.
  void answerWithFile(const char* name, const char* content) {
    answer_ = dir_.filePath(QString::fromLatin1(name));
    QFile file(answer_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  bool showsEntry(const CurveChoiceCase& c) const {
    return entry(c.entry)->isVisible() && !widget<QPushButton>(c.button)->isVisible() &&
           !widget<QLabel>(c.name)->isVisible();
  }
  bool showsFile(const CurveChoiceCase& c, const QString& name) const {
    return !entry(c.entry)->isVisible() && widget<QPushButton>(c.button)->isVisible() &&
           widget<QLabel>(c.name)->isVisible() && widget<QLabel>(c.name)->text() == name;
  }
  bool chosen(const CurveChoiceCase& c, int item) const {
    return widget<RadioGroupBox>(c.group)->button(item)->isChecked();
  }

  std::vector<OpenDialogRequest> requests_;
  QString answer_;

 private:
  OpenDialogFunction savedOpen_;
};

const char GoodCurve[] = "wavelength_um,value\n2,0.9\n3,0.8\n4,0.7\n";
const char OtherCurve[] = "wavelength_um,value\n8,0.5\n14,0.6\n";
// A value beyond 1: neither an emissivity nor a transmittance.
const char BadCurve[] = "wavelength_um,value\n2,0.5\n3,1.5\n";

// "From File" asks for a curve, shows its name and range in place of the entry, "Choose
// File..." reads another; the value's item shows the entry again and keeps the curve for later.
TEST_F(SceneInputsTest, EachCurveChoiceReadsAFileAndShowsIt) {
  for (const CurveChoiceCase& c : CurveChoices) {
    SCOPED_TRACE(c.group);
    requests_.clear();
    EXPECT_TRUE(showsEntry(c));
    answerWithFile("curve.csv", GoodCurve);
    clickRadio(c.group, 1);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].title, QString::fromLatin1(c.dialogTitle));
    EXPECT_TRUE(chosen(c, 1));
    EXPECT_TRUE(showsFile(c, QStringLiteral("curve.csv")));
    EXPECT_EQ(widget<QLabel>(c.info)->text(), QString::fromUtf8("3 points, 2 to 4 µm"));

    answerWithFile("other.csv", OtherCurve);
    QTest::mouseClick(widget<QPushButton>(c.button), Qt::LeftButton);
    ASSERT_EQ(requests_.size(), 2u);
    EXPECT_EQ(requests_[1].initialFolder, dir_.path());
    EXPECT_TRUE(showsFile(c, QStringLiteral("other.csv")));
    EXPECT_EQ(widget<QLabel>(c.info)->text(), QString::fromUtf8("2 points, 8 to 14 µm"));

    clickRadio(c.group, 0);
    EXPECT_TRUE(showsEntry(c));
    clickRadio(c.group, 1);  // the curve read before: no dialog
    EXPECT_EQ(requests_.size(), 2u);
    EXPECT_TRUE(showsFile(c, QStringLiteral("other.csv")));
    clickRadio(c.group, 0);
  }
  EXPECT_EQ(form_->rgEmissivity.ItemIndex(), 0);
  EXPECT_EQ(form_->rgPathTau.ItemIndex(), 0);
}

// A file the reader refuses shows the reader's message; the choice, the entry or the curve
// shown before stay, whether the file came through "From File" or "Choose File...". Cancel in
// the dialog keeps the choice too.
TEST_F(SceneInputsTest, RefusedFileKeepsThePreviousChoice) {
  for (const CurveChoiceCase& c : CurveChoices) {
    SCOPED_TRACE(c.group);
    answer_.clear();
    clickRadio(c.group, 1);
    EXPECT_TRUE(chosen(c, 0));
    EXPECT_TRUE(showsEntry(c));

    answerWithFile("bad.csv", BadCurve);
    BoxSeen box;
    expectMessageBox(box);
    clickRadio(c.group, 1);
    ASSERT_TRUE(box.seen);
    EXPECT_TRUE(box.text.startsWith(answer_)) << box.text.toStdString();
    EXPECT_TRUE(chosen(c, 0));
    EXPECT_TRUE(showsEntry(c));

    answerWithFile("curve.csv", GoodCurve);
    clickRadio(c.group, 1);
    answerWithFile("bad.csv", BadCurve);
    BoxSeen again;
    expectMessageBox(again);
    QTest::mouseClick(widget<QPushButton>(c.button), Qt::LeftButton);
    ASSERT_TRUE(again.seen);
    EXPECT_EQ(again.text, box.text);
    EXPECT_TRUE(chosen(c, 1));
    EXPECT_TRUE(showsFile(c, QStringLiteral("curve.csv")));
    EXPECT_EQ(widget<QLabel>(c.info)->text(), QString::fromUtf8("3 points, 2 to 4 µm"));
  }
}

// The path's entries, the quantity and the basis show the logic's state and hand the user's
// input to it.
TEST_F(SceneInputsTest, PathQuantityAndBasisFollowTheLogicBothWays) {
  EXPECT_EQ(entryText("sePathTau"), "1.00000");
  EXPECT_EQ(entryText("sePathT"), "293.15000");
  EXPECT_EQ(widget<QLabel>("lblPathT")->text(), " K");
  EXPECT_EQ(widget<QGroupBox>("gbPath")->title(), "Path");
  for (const char* group : {"rgEmissivity", "rgPathTau", "rgQuantity", "rgBasis"})
    EXPECT_TRUE(widget<RadioGroupBox>(group)->button(0)->isChecked()) << group;

  typeInto("sePathTau", "0.5");
  typeInto("sePathT", "300");
  leaveEntry();
  EXPECT_EQ(form_->sePathTau.Text(), "0.50000");
  EXPECT_EQ(form_->sePathT.Text(), "300.00000");
  clickRadio("rgQuantity", 1);
  clickRadio("rgBasis", 1);
  EXPECT_EQ(form_->Quantity(), TQuantity::Photon);
  EXPECT_EQ(form_->ResponsivityBasis(), TResponsivityBasis::Photon);

  form_->sePathT.SetValue(250);
  form_->rgQuantity.SetItemIndex(0);
  form_->rgBasis.SetItemIndex(0);
  EXPECT_EQ(entryText("sePathT"), "250.00000");
  EXPECT_TRUE(widget<RadioGroupBox>("rgQuantity")->button(0)->isChecked());
  EXPECT_TRUE(widget<RadioGroupBox>("rgBasis")->button(0)->isChecked());
  clickRadio("rgT", 1);
  EXPECT_EQ(widget<QLabel>("lblPathT")->text(), QString::fromUtf8(" °C"));
}

// The object temperature brings its reading above the view and the uncertainties beside the
// values (a curve choice then moves below its value); the other outputs hide them again.
TEST_F(SceneInputsTest, ObjectTemperatureShowsItsReadingAndUncertainties) {
  const char* uncertainties[] = {"seEU", "seTbgU", "sePathTauU", "sePathTU"};
  auto besideItsValue = [this] {
    return widget<QWidget>("rgEmissivity")->y() == widget<QWidget>("pcEmissivity")->y();
  };
  for (int output : {0, 3, 2}) {
    SCOPED_TRACE(output);
    clickRadio("rgCalc", output);
    settleLayout();
    const bool objectTemperature = output == 3;
    for (const char* name : uncertainties)
      EXPECT_EQ(entry(name)->isVisible(), objectTemperature) << name;
    EXPECT_EQ(widget<QGroupBox>("gbReading")->isVisible(), objectTemperature);
    EXPECT_EQ(besideItsValue(), !objectTemperature);
    EXPECT_EQ(entry("seTS")->isEnabled(), !objectTemperature);
  }
  clickRadio("rgCalc", 3);
  EXPECT_EQ(widget<QStackedWidget>("pcMain")->currentIndex(), 2);
  EXPECT_EQ(widget<QGroupBox>("gbReading")->title(), "Reading");
  EXPECT_EQ(widget<QLabel>("lblTbgU")->text(), " K");
  typeInto("seEU", "0.02");
  leaveEntry();
  EXPECT_EQ(form_->seEU.Text(), "0.02000");
  clickRadio("rgReading", 1);
  EXPECT_EQ(form_->rgReading.ItemIndex(), 1);
  EXPECT_EQ(widget<QLabel>("lblReading")->text(), form_->lblReading.Caption().c_str());
  clickRadio("rgReading", 0);
  EXPECT_EQ(widget<QLabel>("lblReading")->text(), " K");
}

// The band of ± one standard uncertainty is the area between its two edges, and the chosen
// emissivity a single dot.
TEST_F(SceneInputsTest, ObjectTemperatureChartFillsTheBandAndMarksTheChoice) {
  clickRadio("rgCalc", 3);
  clickRadio("rgDet", 2);
  typeInto("seEU", "0.02");
  calculate();
  ChartView* chart = view(TOutputKind::ObjectTemperature)->chartView();
  auto graph = [chart](int series) { return qobject_cast<QCPGraph*>(chart->plottable(series)); };
  EXPECT_EQ(graph(1)->channelFillGraph(), graph(2));
  EXPECT_NE(graph(1)->brush().style(), Qt::NoBrush);
  EXPECT_EQ(graph(0)->channelFillGraph(), nullptr);
  EXPECT_GT(graph(1)->dataCount(), 10);
  EXPECT_EQ(graph(3)->dataCount(), 1);
  EXPECT_EQ(graph(3)->lineStyle(), QCPGraph::lsNone);
  EXPECT_NE(graph(3)->scatterStyle().shape(), QCPScatterStyle::ssNone);
}

// The spectral charts list a curve of the scene in their legend, drawn on the responsivity's
// axis, only while it is chosen; a value lists nothing. "All series" of the data export are the
// listed ones.
TEST_F(SceneInputsTest, SceneCurvesJoinTheSpectralLegendOnlyWhileChosen) {
  ChartView* chart = view(TOutputKind::SpectralRadiance)->chartView();
  const auto legend = [chart] {
    QStringList titles;
    chart->plot()->replot();
    QCPLegend* l = chart->plot()->legend;
    if (!l->visible()) return titles;
    for (int i = 0; i < l->itemCount(); ++i)
      if (auto* item = qobject_cast<ChartLegendItem*>(l->item(i)))
        titles << chart->seriesTitle(item->series());
    // An entry taken out of the legend is drawn no more.
    int drawn = 0;
    for (const ChartLegendItem* item : chart->plot()->findChildren<ChartLegendItem*>())
      drawn += item->realVisibility() ? 1 : 0;
    EXPECT_EQ(drawn, titles.size());
    return titles;
  };
  const auto exportHeader = [this] {
    return QString::fromUtf8(SeriesDataBytes(form_->chSR, {}, DataFormat::Csv)).section('\r', 0, 0);
  };
  answerWithFile("curve.csv", GoodCurve);
  clickRadio("rgEmissivity", 1);
  calculate();
  EXPECT_EQ(legend(), QStringList({"Spectral Radiance", "Spectral Emissivity"}));
  EXPECT_TRUE(chart->plot()->yAxis2->visible());
  EXPECT_EQ(chart->plottable(EmissivitySeries)->valueAxis(), chart->plot()->yAxis2);
  EXPECT_EQ(exportHeader(), QString::fromUtf8("Wavelength (µm),Spectral Radiance,Spectral "
                                              "Responsivity,Spectral Emissivity"));

  clickRadio("rgPathTau", 1);
  clickRadio("rgDet", 1);
  calculate();
  EXPECT_EQ(legend(), QStringList({"Spectral Radiance", "Spectral Responsivity",
                                   "Spectral Emissivity", "Path Transmittance"}));
  // The legend's check box hides the curve; the next Calculate shows it again.
  auto* entry = qobject_cast<ChartLegendItem*>(chart->plot()->legend->item(2));
  ASSERT_NE(entry, nullptr);
  QTest::mouseClick(chart->plot(), Qt::LeftButton, {}, entry->outerRect().center());
  EXPECT_FALSE(chart->plottable(EmissivitySeries)->visible());
  calculate();
  EXPECT_TRUE(chart->plottable(EmissivitySeries)->visible());

  clickRadio("rgEmissivity", 0);
  clickRadio("rgPathTau", 0);
  calculate();
  EXPECT_EQ(legend(), QStringList({"Spectral Radiance", "Spectral Responsivity"}));
  EXPECT_EQ(exportHeader(), QString::fromUtf8("Wavelength (µm),Spectral Radiance,Spectral "
                                              "Responsivity"));
  clickRadio("rgDet", 0);
  calculate();
  EXPECT_EQ(legend(), QStringList());
  EXPECT_FALSE(chart->plot()->yAxis2->visible());
}

}  // namespace
}  // namespace lumivar::testing
