// The export page: pictures in five formats and the series' data in four, to files (through a
// replaced file dialog, into a temporary folder) and to the clipboard.
#include <unistd.h>

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QSpinBox>
#include <QXmlStreamReader>

#include "ChartEditorFixture.h"
#include "ui/qt/charteditor/ChartEditorOutput.h"
#include "ui/qt/charteditor/ChartEditorOutputPage.h"

namespace lumivar::testing {
namespace {

using Output = TOutputKind;

class ChartEditorOutputTest : public ChartEditorTest {
 protected:
  void SetUp() override {
    ChartEditorTest::SetUp();
    ASSERT_TRUE(out_.isValid());
    savedFileDialog_ = OutputFileDialog();
  }
  void TearDown() override {
    OutputFileDialog() = savedFileDialog_;
    ChartEditorTest::TearDown();
  }

  // Calculates the spectral radiance with a band responsivity (two series of 200 points) and
  // opens the export page on it.
  void openExport() {
    useRectangularResponsivity();
    calculate();
    openEditor(Output::SpectralRadiance);
    showPage<ChartEditorOutputPage>();
  }
  // The file dialog answers `name` in the temporary folder.
  QString answerFile(const QString& name) {
    const QString path = out_.filePath(name);
    OutputFileDialog() = [this, path](const OutputFileRequest& request) {
      requests_.push_back(request);
      return path;
    };
    return path;
  }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QString status() { return editor_->page<ChartEditorOutputPage>()->status(); }
  void setPictureSize(int width, int height) {
    control<QSpinBox>("pictureWidth")->setValue(width);
    control<QSpinBox>("pictureHeight")->setValue(height);
  }
  const TChartSeries& series(int i) const { return form_->chSR.Series(i); }

  QTemporaryDir out_;
  std::vector<OutputFileRequest> requests_;

 private:
  OutputFileFunction savedFileDialog_;
};

TEST_F(ChartEditorOutputTest, PictureFilesOfEveryFormatAtTheChosenSize) {
  struct Case {
    PictureFormat format;
    const char* magic;
    bool raster;
  };
  const Case cases[] = {{PictureFormat::Png, "\x89PNG", true},
                        {PictureFormat::Jpeg, "\xFF\xD8", true},
                        {PictureFormat::Bmp, "BM", true},
                        {PictureFormat::Pdf, "%PDF", false},
                        {PictureFormat::Svg, "<?xml", false}};
  RememberSaveFolder(out_.filePath("earlier.png"));  // the folder saved into last
  openExport();
  setPictureSize(640, 400);
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatName(c.format).toStdString());
    choose("pictureFormat", static_cast<int>(c.format));
    const QString path = answerFile("chart." + FileSuffix(c.format));
    click("pictureSave");
    const QByteArray bytes = Read(path);
    EXPECT_TRUE(bytes.startsWith(c.magic));
    EXPECT_EQ(status(), "Saved " + path);
    if (c.raster) {
      EXPECT_EQ(QImage(path).size(), QSize(640, 400));
    }
    ASSERT_FALSE(requests_.empty());
    EXPECT_EQ(requests_.back().suffix, FileSuffix(c.format));
    // Named after the chart's first series and the time, in the folder saved into last.
    const QRegularExpression proposed(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(out_.path() + '/') +
                                            "Spectral Radiance \\d{4}-\\d\\d-\\d\\d "
                                            "\\d\\d-\\d\\d-\\d\\d\\." +
                                            FileSuffix(c.format)));
    EXPECT_TRUE(proposed.match(requests_.back().proposedPath).hasMatch())
        << requests_.back().proposedPath.toStdString();
  }
  // A name taken by a file there is not offered again.
  const QString taken = requests_.back().proposedPath;
  QFile(taken).open(QIODevice::WriteOnly);
  answerFile("again.svg");
  click("pictureSave");
  EXPECT_NE(requests_.back().proposedPath, taken);
  EXPECT_FALSE(QFileInfo::exists(requests_.back().proposedPath));
  EXPECT_TRUE(Read(out_.filePath("chart.svg")).contains("<svg"));
  EXPECT_TRUE(Read(out_.filePath("chart.svg")).contains("viewBox=\"0 0 640 400\""));
  // The chart on the screen is laid out for its own size again.
  ChartView& view = chart(Output::SpectralRadiance);
  EXPECT_TRUE(
      QTest::qWaitFor([&view] { return view.plot()->viewport().size() == view.plot()->size(); }));
}

// The picture starts at the chart's size in the screen's pixels, and on a scaled screen it is
// the chart as the screen shows it: laid out at the chart's size, drawn at the screen's pixels.
TEST_F(ChartEditorOutputTest, PictureIsTheChartInTheScreensPixels) {
  openExport();
  QCustomPlot& plot = *chart(Output::SpectralRadiance).plot();
  const double screenScale = plot.devicePixelRatioF();
  EXPECT_EQ(control<QSpinBox>("pictureWidth")->value(), qRound(plot.width() * screenScale));
  EXPECT_EQ(control<QSpinBox>("pictureHeight")->value(), qRound(plot.height() * screenScale));

  // As a screen at 150 % shows a chart laid out at 400 x 250: 600 x 375 pixels.
  const QSize layout(400, 250);
  const QSize pixels(600, 375);
  const QImage scaled = QImage::fromData(PictureBytes(plot, PictureFormat::Png, pixels, 1.5));
  const QImage unscaled = QImage::fromData(PictureBytes(plot, PictureFormat::Png, pixels, 1));
  const QImage reference = QImage::fromData(PictureBytes(plot, PictureFormat::Png, layout, 1));
  ASSERT_EQ(scaled.size(), pixels);
  // A scale that does not divide the pixels evenly still gives every pixel asked for.
  EXPECT_EQ(QImage::fromData(PictureBytes(plot, PictureFormat::Png, {601, 377}, 1.5)).size(),
            QSize(601, 377));
  // Shrunk to the layout's size, the scaled picture is the chart at that size; the picture
  // merely laid out at the larger size is not (smaller text, other ticks).
  auto distance = [&reference](const QImage& picture) {
    const QImage shrunk =
        picture.scaled(reference.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    const QImage ref = reference.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < ref.height(); ++y)
      for (int x = 0; x < ref.width(); ++x)
        sum += std::abs(qGray(shrunk.pixel(x, y)) - qGray(ref.pixel(x, y)));
    return sum / (ref.width() * ref.height());
  };
  EXPECT_LT(distance(scaled), distance(unscaled) / 2);
  EXPECT_TRUE(QString::fromUtf8(PictureBytes(plot, PictureFormat::Svg, pixels, 1.5))
                  .contains(QStringLiteral("viewBox=\"0 0 400 250\"")));
}

TEST_F(ChartEditorOutputTest, DataFilesHoldEveryPointOfEverySeries) {
  openExport();
  const QString header =
      QString::fromUtf8("Wavelength (µm)%1Spectral Radiance%1Spectral Responsivity");

  choose("dataFormat", static_cast<int>(DataFormat::Text));
  QString path = answerFile("data.txt");
  click("dataSave");
  QStringList lines = QString::fromUtf8(Read(path)).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 201);
  EXPECT_EQ(lines[0], header.arg('\t'));
  for (int row : {0, 99, 199}) {
    const QStringList cells = lines[row + 1].split('\t');
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0].toDouble(), series(0).Xs()[row]);  // digits enough to read back exactly
    EXPECT_EQ(cells[1].toDouble(), series(0).Ys()[row]);
    EXPECT_EQ(cells[2].toDouble(), series(1).Ys()[row]);
  }

  choose("dataFormat", static_cast<int>(DataFormat::Csv));
  path = answerFile("data.csv");
  click("dataSave");
  lines = QString::fromUtf8(Read(path)).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 201);
  EXPECT_EQ(lines[0], header.arg(','));
  EXPECT_EQ(lines[200].split(',')[1].toDouble(), series(0).Ys()[199]);

  choose("dataFormat", static_cast<int>(DataFormat::Html));
  path = answerFile("data.html");
  click("dataSave");
  const QString html = QString::fromUtf8(Read(path));
  EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
  EXPECT_EQ(html.count("<tr>"), 201);
  EXPECT_EQ(html.count("<td>"), 600);
  EXPECT_TRUE(html.contains(QString::fromUtf8("<th>Wavelength (µm)</th>")));
}

TEST_F(ChartEditorOutputTest, XmlDataReadsBackPointByPoint) {
  openExport();
  choose("dataFormat", static_cast<int>(DataFormat::Xml));
  const QString path = answerFile("data.xml");
  click("dataSave");
  const QByteArray bytes = Read(path);
  EXPECT_TRUE(bytes.startsWith("<?xml"));
  QXmlStreamReader xml(bytes);
  int seriesIndex = -1;
  int point = 0;
  int points = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("series")) {
      ++seriesIndex;
      point = 0;
      EXPECT_EQ(xml.attributes().value("title").toString().toStdString(),
                series(seriesIndex).Title());
    } else if (xml.name() == QLatin1String("point")) {
      EXPECT_EQ(xml.attributes().value("x").toDouble(), series(seriesIndex).Xs()[point]);
      EXPECT_EQ(xml.attributes().value("y").toDouble(), series(seriesIndex).Ys()[point]);
      ++point;
      ++points;
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(seriesIndex, 1);
  EXPECT_EQ(points, 400);
}

TEST_F(ChartEditorOutputTest, OneChosenSeriesAlone) {
  openExport();
  choose("dataSeries", 2);  // after "All series": the responsivity
  choose("dataFormat", static_cast<int>(DataFormat::Csv));
  const QString path = answerFile("responsivity.csv");
  click("dataSave");
  const QStringList lines = QString::fromUtf8(Read(path)).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 201);
  EXPECT_EQ(lines[0], QString::fromUtf8("Wavelength (µm),Spectral Responsivity"));
}

TEST_F(ChartEditorOutputTest, SeriesWithTheirOwnXValuesGetTheirOwnXColumns) {
  TChart chart({"a, quoted \"b\"", "c"});
  chart.BottomAxis.SetTitle("X (mm)");
  chart.Series(0).AddXY(1, 10);
  chart.Series(0).AddXY(2, std::numeric_limits<double>::infinity());
  chart.Series(1).AddXY(5, 0.1);
  const QString csv = QString::fromUtf8(SeriesDataBytes(chart, {}, DataFormat::Csv));
  EXPECT_EQ(csv,
            "\"a, quoted \"\"b\"\": X (mm)\",\"a, quoted \"\"b\"\"\",c: X (mm),c\r\n"
            "1,10,5,0.1\r\n"
            "2,,,\r\n");
}

// The data follow the rule of "Save As...": the chart's decimal separator (the user's) and CR LF;
// a CSV file with decimal commas separates its fields with ";". XML keeps '.'.
TEST_F(ChartEditorOutputTest, DataTakeTheUsersDecimalSeparatorAndLineEnds) {
  TChart chart({"T", "u; v"});
  chart.SetDecimalSeparator(',');
  chart.BottomAxis.SetTitle("X");
  chart.Series(0).AddXY(0.5, 1250.25);
  chart.Series(1).AddXY(0.5, 2);
  EXPECT_EQ(QString::fromUtf8(SeriesDataBytes(chart, {}, DataFormat::Text)),
            "X\tT\tu; v\r\n0,5\t1250,25\t2\r\n");
  EXPECT_EQ(QString::fromUtf8(SeriesDataBytes(chart, {}, DataFormat::Csv)),
            "X;T;\"u; v\"\r\n0,5;1250,25;2\r\n");
  EXPECT_TRUE(SeriesDataBytes(chart, {}, DataFormat::Html)
                  .contains("<td>0,5</td><td>1250,25</td><td>2</td></tr>\r\n"));
  EXPECT_TRUE(SeriesDataBytes(chart, {}, DataFormat::Xml).contains("y=\"1250.25\""));
}

TEST_F(ChartEditorOutputTest, ClipboardTakesPicturesAndData) {
  openExport();
  setPictureSize(300, 200);
  choose("pictureFormat", static_cast<int>(PictureFormat::Png));
  click("pictureCopy");
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(300, 200));

  choose("pictureFormat", static_cast<int>(PictureFormat::Svg));
  click("pictureCopy");
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_TRUE(mime->data("image/svg+xml").startsWith("<?xml"));
  EXPECT_TRUE(mime->hasImage());

  choose("pictureFormat", static_cast<int>(PictureFormat::Pdf));
  click("pictureCopy");
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->data("application/pdf").startsWith("%PDF"));

  choose("dataFormat", static_cast<int>(DataFormat::Text));
  click("dataCopy");
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), 201);
  EXPECT_EQ(status(), "Data copied to the clipboard");
}

TEST_F(ChartEditorOutputTest, FailedOrCancelledSaveWritesNothing) {
  openExport();
  const QString missingFolder = out_.filePath("no such folder/chart.png");
  OutputFileDialog() = [missingFolder](const OutputFileRequest&) { return missingFolder; };
  BoxSeen box;
  expectMessageBox(box);
  click("pictureSave");
  EXPECT_TRUE(status().startsWith("Could not save " + missingFolder)) << status().toStdString();
  ASSERT_TRUE(box.seen) << "reported like a failed Save As";
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_TRUE(box.text.startsWith("Could not save " + missingFolder)) << box.text.toStdString();
  EXPECT_FALSE(QFile::exists(missingFolder));

  OutputFileDialog() = [](const OutputFileRequest&) { return QString(); };  // Cancel
  click("dataSave");
  EXPECT_TRUE(QDir(out_.path()).entryList(QDir::Files).isEmpty());
}

// The editor's files are written as the text exports are: a protected file is refused, a file
// with a second hard link is written in place so both names see the new contents.
TEST_F(ChartEditorOutputTest, ExportsFollowTheTextFilesSavingRules) {
  openExport();
  choose("dataFormat", static_cast<int>(DataFormat::Csv));
  const QString locked = answerFile("locked.csv");
  {
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
  }
  ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup));
  BoxSeen box;
  expectMessageBox(box);
  click("dataSave");
  EXPECT_EQ(status(),
            "Could not save " + QDir::toNativeSeparators(locked) + ": File access denied");
  EXPECT_TRUE(box.seen);
  EXPECT_EQ(Read(locked), "kept");

  const QString linked = answerFile("linked.csv");
  const QString other = out_.filePath("other.csv");
  {
    QFile file(linked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  ASSERT_EQ(link(QFile::encodeName(linked).constData(), QFile::encodeName(other).constData()), 0);
  click("dataSave");
  EXPECT_EQ(status(), "Saved " + QDir::toNativeSeparators(linked));
  EXPECT_TRUE(Read(linked).startsWith("Wavelength"));
  EXPECT_EQ(Read(other), Read(linked));
}

TEST_F(ChartEditorOutputTest, EmptyChartExportsItsHeaderAndAPicture) {
  openEditor(Output::RadianceTemperature);
  showPage<ChartEditorOutputPage>();
  choose("dataFormat", static_cast<int>(DataFormat::Text));
  const QString data = answerFile("empty.txt");
  click("dataSave");
  EXPECT_EQ(QString::fromUtf8(Read(data)),
            QString::fromUtf8("Wavelength (µm)\tRadiance Temperature\tSpectral Responsivity\r\n"));
  const QString picture = answerFile("empty.png");
  click("pictureSave");
  EXPECT_TRUE(Read(picture).startsWith("\x89PNG"));
}

}  // namespace
}  // namespace lumivar::testing
