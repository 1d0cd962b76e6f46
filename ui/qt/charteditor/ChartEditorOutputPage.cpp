#include "ui/qt/charteditor/ChartEditorOutputPage.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/qt/AppInfo.h"
#include "ui/qt/ChartView.h"
#include "ui/qt/QtHost.h"

namespace lumivar {
namespace {

constexpr int MaxPictureSide = 10000;  // px; a bigger raster would need gigabytes

QPushButton* AddButton(QHBoxLayout* row, const QString& text, const QString& name) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  row->addWidget(button);
  return button;
}

}  // namespace

OutputFileFunction& OutputFileDialog() {
  static OutputFileFunction function = ShowPlatformOutputDialog;
  return function;
}

QString ShowPlatformOutputDialog(const OutputFileRequest& request) {
  QFileDialog dialog(request.parent, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({request.filter, QStringLiteral("All Files (*)")});
  dialog.setDefaultSuffix(request.suffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.selectFile(request.proposedPath);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

ChartEditorOutputPage::ChartEditorOutputPage(ChartView& view, QWidget* parent)
    : ChartEditorPage(view, parent) {
  auto* layout = new QVBoxLayout(this);
  buildPictureGroup(layout);
  buildDataGroup(layout);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("exportStatus"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(status_);
  layout->addStretch();
  reload();
}

void ChartEditorOutputPage::buildPictureGroup(QLayout* layout) {
  QFormLayout* form = AddFormGroup(layout, QStringLiteral("Picture"));
  pictureFormat_ = new QComboBox(this);
  pictureFormat_->setObjectName(QStringLiteral("pictureFormat"));
  for (PictureFormat f : PictureFormats) pictureFormat_->addItem(FormatName(f));
  form->addRow(QStringLiteral("&Format:"), pictureFormat_);
  auto* size = new QHBoxLayout;
  width_ = new QSpinBox(this);
  width_->setObjectName(QStringLiteral("pictureWidth"));
  height_ = new QSpinBox(this);
  height_->setObjectName(QStringLiteral("pictureHeight"));
  for (QSpinBox* side : {width_, height_}) {
    side->setRange(16, MaxPictureSide);
    side->setSuffix(QStringLiteral(" px"));
  }
  size->addWidget(width_);
  size->addWidget(new QLabel(QStringLiteral("×"), this));
  size->addWidget(height_);
  size->addStretch();
  form->addRow(QStringLiteral("Size:"), size);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  connect(AddButton(buttons, QStringLiteral("&Save As..."), QStringLiteral("pictureSave")),
          &QPushButton::clicked, this, &ChartEditorOutputPage::savePicture);
  connect(AddButton(buttons, QStringLiteral("&Copy"), QStringLiteral("pictureCopy")),
          &QPushButton::clicked, this, &ChartEditorOutputPage::copyPicture);
  form->addRow(buttons);
}

void ChartEditorOutputPage::buildDataGroup(QLayout* layout) {
  QFormLayout* form = AddFormGroup(layout, QStringLiteral("Data"));
  dataSeries_ = new QComboBox(this);
  dataSeries_->setObjectName(QStringLiteral("dataSeries"));
  form->addRow(QStringLiteral("S&eries:"), dataSeries_);
  dataFormat_ = new QComboBox(this);
  dataFormat_->setObjectName(QStringLiteral("dataFormat"));
  for (DataFormat f : DataFormats) dataFormat_->addItem(FormatName(f));
  form->addRow(QStringLiteral("F&ormat:"), dataFormat_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  connect(AddButton(buttons, QStringLiteral("Sa&ve As..."), QStringLiteral("dataSave")),
          &QPushButton::clicked, this, &ChartEditorOutputPage::saveData);
  connect(AddButton(buttons, QStringLiteral("Co&py"), QStringLiteral("dataCopy")),
          &QPushButton::clicked, this, &ChartEditorOutputPage::copyData);
  form->addRow(buttons);
}

void ChartEditorOutputPage::load() {
  // The picture starts at the size the chart has on the screen, in the screen's pixels.
  const QSize shown = view_.plot()->size() * view_.plot()->devicePixelRatioF();
  width_->setValue(shown.width() >= 100 ? shown.width() : 800);
  height_->setValue(shown.height() >= 100 ? shown.height() : 500);
  const int keep = dataSeries_->currentIndex();
  dataSeries_->clear();
  dataSeries_->addItem(QStringLiteral("All series"));
  for (int i = 0; i < view_.seriesCount(); ++i)
    dataSeries_->addItem(view_.seriesTitle(i).trimmed());
  dataSeries_->setCurrentIndex(std::max(0, keep));
}

QString ChartEditorOutputPage::status() const { return status_->text(); }

PictureFormat ChartEditorOutputPage::pictureFormat() const {
  return PictureFormats[pictureFormat_->currentIndex()];
}

DataFormat ChartEditorOutputPage::dataFormat() const {
  return DataFormats[dataFormat_->currentIndex()];
}

QSize ChartEditorOutputPage::pictureSize() const { return {width_->value(), height_->value()}; }

double ChartEditorOutputPage::pictureScale() const { return view_.plot()->devicePixelRatioF(); }

std::vector<int> ChartEditorOutputPage::chosenSeries() const {
  if (dataSeries_->currentIndex() <= 0) return {};  // all
  return {dataSeries_->currentIndex() - 1};
}

QString ChartEditorOutputPage::proposedPath(const QString& suffix) const {
  // Named after the first series and the time, in the folder the text exports are offered: a
  // second export is never offered the name of a file there, to be overwritten unawares.
  QString name = view_.seriesCount() > 0 ? view_.seriesTitle(0).trimmed() : QString();
  if (name.isEmpty()) name = QStringLiteral("Chart");
  name += QDateTime::currentDateTime().toString(QStringLiteral(" yyyy-MM-dd HH-mm-ss"));
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  const QString folder = StartFolder();
  auto path = [&folder, &suffix](const QString& stem) {
    return folder.isEmpty() ? stem + '.' + suffix : QDir(folder).filePath(stem + '.' + suffix);
  };
  QString proposed = path(name);
  for (int n = 2; QFileInfo::exists(proposed); ++n)
    proposed = path(name + QStringLiteral(" (%1)").arg(n));
  return proposed;
}

void ChartEditorOutputPage::writeFile(const QString& what, const QString& filter,
                                      const QString& suffix,
                                      const std::function<QByteArray()>& bytes) {
  OutputFileRequest request{this, AppTitleText() + ": " + what, filter, suffix,
                            proposedPath(suffix)};
  const QString path = OutputFileDialog()(request);
  if (path.isEmpty()) return;
  const QByteArray content = bytes();
  const QString shownPath = QDir::toNativeSeparators(path);
  QString error = QStringLiteral("the chart could not be drawn");
  if (!content.isEmpty() && WriteOutputFile(path, content, &error)) {
    status_->setText(QStringLiteral("Saved %1").arg(shownPath));
    RememberSaveFolder(path);
    return;
  }
  const QString failure = QStringLiteral("Could not save %1: %2").arg(shownPath, error);
  status_->setText(failure);
  // As plain as a failed "Save As...": the line below the buttons is easily missed.
  ShowErrorBox(this, failure + '.');
}

void ChartEditorOutputPage::savePicture() {
  const PictureFormat format = pictureFormat();
  const QString suffix = FileSuffix(format);
  writeFile(QStringLiteral("Export Picture"),
            QStringLiteral("%1 Files (*.%2)").arg(FormatName(format), suffix), suffix,
            [this, format] {
              return PictureBytes(*view_.plot(), format, pictureSize(), pictureScale());
            });
}

void ChartEditorOutputPage::copyPicture() {
  QApplication::clipboard()->setMimeData(
      PictureMimeData(*view_.plot(), pictureFormat(), pictureSize(), pictureScale()));
  status_->setText(QStringLiteral("Picture copied to the clipboard"));
}

void ChartEditorOutputPage::saveData() {
  const DataFormat format = dataFormat();
  const QString suffix = FileSuffix(format);
  writeFile(
      QStringLiteral("Export Data"),
      QStringLiteral("%1 Files (*.%2)")
          .arg(format == DataFormat::Text ? QStringLiteral("Text") : FormatName(format), suffix),
      suffix, [this, format] { return SeriesDataBytes(view_.chart(), chosenSeries(), format); });
}

void ChartEditorOutputPage::copyData() {
  const DataFormat format = dataFormat();
  const QByteArray bytes = SeriesDataBytes(view_.chart(), chosenSeries(), format);
  auto* mime = new QMimeData;
  mime->setText(QString::fromUtf8(bytes));
  if (format == DataFormat::Html) mime->setHtml(QString::fromUtf8(bytes));
  if (format == DataFormat::Csv || format == DataFormat::Xml)
    mime->setData(DataMimeType(format), bytes);
  QApplication::clipboard()->setMimeData(mime);
  status_->setText(QStringLiteral("Data copied to the clipboard"));
}

}  // namespace lumivar
