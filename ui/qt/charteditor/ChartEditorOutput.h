#pragma once
// What the editor's export page writes: the chart as a picture (PNG, JPEG, BMP, PDF, SVG) at a
// chosen size, and the points of its series as text (tab-separated), CSV, HTML or XML. Files
// are written whole or not at all: a failed export leaves the file it would replace as it was.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <vector>

class QCustomPlot;
class QMimeData;

namespace lumivar {

class TChart;

enum class PictureFormat { Png, Jpeg, Bmp, Pdf, Svg };
enum class DataFormat { Text, Csv, Html, Xml };
constexpr PictureFormat PictureFormats[] = {PictureFormat::Png, PictureFormat::Jpeg,
                                            PictureFormat::Bmp, PictureFormat::Pdf,
                                            PictureFormat::Svg};
constexpr DataFormat DataFormats[] = {DataFormat::Text, DataFormat::Csv, DataFormat::Html,
                                      DataFormat::Xml};

QString FormatName(PictureFormat format);  // "PNG", ...
QString FormatName(DataFormat format);     // "Text (tab-separated)", ...
QString FileSuffix(PictureFormat format);  // "png", ...
QString FileSuffix(DataFormat format);     // "txt", ...

// The chart drawn at `size` pixels, in `format`, `scale` pixels to each unit of its layout: with
// the screen's device pixel ratio the picture is the chart as the screen shows it, pixel for
// pixel. Vector formats (PDF, SVG) are `size` points or user units large, with the text in the
// proportions of the screen.
QByteArray PictureBytes(QCustomPlot& plot, PictureFormat format, QSize size, double scale = 1);
// For the clipboard: an image for the raster formats, the document under its MIME type (and
// the image beside it, for programs that paste only images) for PDF and SVG.
QMimeData* PictureMimeData(QCustomPlot& plot, PictureFormat format, QSize size, double scale = 1);

// The points of the chart's series `series` (indices; empty: all that are listed or hold
// points, so a curve the inputs do not draw adds no column) as UTF-8 text. When the series share
// their X values (as the calculations make them) there is one X column and one column per series;
// otherwise each series has its own X and Y columns. Numbers have as many digits as give the
// double back exactly; a value that is not finite is an empty cell (XML: no attribute). Text,
// CSV and HTML follow the rule of the text files "Save As..." writes: the numbers carry the
// chart's decimal separator (the user's), and every line ends with CR LF; CSV separates its
// fields with ";" where the decimal separator is ",". XML keeps its own rule: '.' always.
QByteArray SeriesDataBytes(const TChart& chart, const std::vector<int>& series, DataFormat format);
QString DataMimeType(DataFormat format);

// Writes `bytes` to `path` as the text exports are written (WriteFileSafely: an ordinary file
// replaced through a temporary file, a device or linked file in place, a read-only file
// refused). False and `error` set to the reason when the file cannot be written.
bool WriteOutputFile(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace lumivar
