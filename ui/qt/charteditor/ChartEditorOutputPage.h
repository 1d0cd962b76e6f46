#pragma once
// Export: the chart as a picture at a chosen size, or the data of its series as text, each to
// a file or to the clipboard. The outcome shows in a line under the buttons.
#include <functional>

#include "ui/qt/charteditor/ChartEditorOutput.h"
#include "ui/qt/charteditor/ChartEditorWidgets.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace lumivar {

struct OutputFileRequest {
  QWidget* parent = nullptr;
  QString title;
  QString filter;        // e.g. "PNG Pictures (*.png)"
  QString suffix;        // default suffix, without the dot
  QString proposedPath;  // folder and name offered
};
// Asks for the file to write; "" means Cancel. Replaceable, so tests can answer without a
// dialog.
using OutputFileFunction = std::function<QString(const OutputFileRequest&)>;
OutputFileFunction& OutputFileDialog();
QString ShowPlatformOutputDialog(const OutputFileRequest& request);

class ChartEditorOutputPage : public ChartEditorPage {
  Q_OBJECT
 public:
  ChartEditorOutputPage(ChartView& view, QWidget* parent);
  QString status() const;

 protected:
  void load() override;

 private:
  void buildPictureGroup(QLayout* layout);
  void buildDataGroup(QLayout* layout);
  PictureFormat pictureFormat() const;
  DataFormat dataFormat() const;
  QSize pictureSize() const;  // in pixels of the picture
  // Pixels of the picture to a unit of the chart's layout: the screen's, so that the picture
  // shows the chart as the screen does.
  double pictureScale() const;
  std::vector<int> chosenSeries() const;
  QString proposedPath(const QString& suffix) const;
  void savePicture();
  void copyPicture();
  void saveData();
  void copyData();
  void writeFile(const QString& what, const QString& filter, const QString& suffix,
                 const std::function<QByteArray()>& bytes);

  QComboBox* pictureFormat_;
  QSpinBox* width_;
  QSpinBox* height_;
  QComboBox* dataSeries_;
  QComboBox* dataFormat_;
  QLabel* status_;
};

}  // namespace lumivar
