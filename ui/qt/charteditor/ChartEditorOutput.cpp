#include "ui/qt/charteditor/ChartEditorOutput.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QXmlStreamWriter>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "export/Export.h"
#include "ui/logic/Controls.h"
#include "ui/qt/AppInfo.h"

namespace lumivar {
namespace {

QString AppTitle() { return AppTitleText(); }

// Shortest text that reads back as the same double, with `separator` as its decimal separator.
QString NumberText(double value, char separator = '.') {
  if (!std::isfinite(value)) return {};
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::replace(buffer, const_cast<char*>(result.ptr), '.', separator);
  return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// Every line of the data exports ends as those of the text files "Save As..." writes.
const QLatin1String LineEnd("\r\n");

// The size the chart is laid out at for a picture of `size` pixels drawn `scale` pixels to the
// unit: at least `size` once scaled, so that the picture is cut to `size` rather than short.
QSize LayoutSize(QSize size, double scale) {
  return {static_cast<int>(std::ceil(size.width() / scale - 1e-9)),
          static_cast<int>(std::ceil(size.height() / scale - 1e-9))};
}

QPixmap Raster(QCustomPlot& plot, QSize size, double scale) {
  const QSize layout = LayoutSize(size, scale);
  const QPixmap drawn = plot.toPixmap(layout.width(), layout.height(), scale);
  return drawn.size() == size ? drawn : drawn.copy(QRect(QPoint(0, 0), size));
}

QByteArray RasterBytes(QCustomPlot& plot, const char* format, QSize size, double scale) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Raster(plot, size, scale).save(&buffer, format);
  return bytes;
}

QByteArray PdfBytes(QCustomPlot& plot, QSize size, double scale) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setCreator(AppTitle());
  // The screen's resolution: fonts keep the proportions they have on the screen.
  writer.setResolution(plot.logicalDpiX());
  QPageLayout layout(QPageSize(QSizeF(size), QPageSize::Point, QString(), QPageSize::ExactMatch),
                     QPageLayout::Portrait, QMarginsF());
  layout.setMode(QPageLayout::FullPageMode);
  writer.setPageLayout(layout);
  const QSize layoutSize = LayoutSize(size, scale);
  QCPPainter painter;
  if (!painter.begin(&writer)) return {};
  painter.setMode(QCPPainter::pmVectorized);
  painter.setWindow(QRect(QPoint(0, 0), layoutSize));
  plot.toPainter(&painter, layoutSize.width(), layoutSize.height());
  painter.end();
  return bytes;
}

QByteArray SvgBytes(QCustomPlot& plot, QSize size, double scale) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QSize layoutSize = LayoutSize(size, scale);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), layoutSize));
  generator.setResolution(plot.logicalDpiX());
  generator.setTitle(AppTitle());
  QCPPainter painter;
  if (!painter.begin(&generator)) return {};
  painter.setMode(QCPPainter::pmVectorized);
  plot.toPainter(&painter, layoutSize.width(), layoutSize.height());
  painter.end();
  return bytes;
}

// The table written by the text formats.
struct DataColumn {
  QString title;
  const std::vector<double>* values;
};

std::vector<DataColumn> DataColumns(const TChart& chart, const std::vector<int>& series) {
  const QString xTitle = QString::fromStdString(chart.BottomAxis.Title()).trimmed();
  const QString x = xTitle.isEmpty() ? QStringLiteral("X") : xTitle;
  bool sharedX = true;
  for (int s : series) sharedX = sharedX && chart.Series(s).Xs() == chart.Series(series[0]).Xs();
  std::vector<DataColumn> columns;
  if (sharedX && !series.empty()) columns.push_back({x, &chart.Series(series[0]).Xs()});
  for (int s : series) {
    const QString title = QString::fromStdString(chart.Series(s).Title()).trimmed();
    const QString y = title.isEmpty() ? QStringLiteral("Y%1").arg(s) : title;
    if (!sharedX) columns.push_back({y + QStringLiteral(": ") + x, &chart.Series(s).Xs()});
    columns.push_back({y, &chart.Series(s).Ys()});
  }
  return columns;
}

size_t RowCount(const std::vector<DataColumn>& columns) {
  size_t rows = 0;
  for (const DataColumn& c : columns) rows = std::max(rows, c.values->size());
  return rows;
}

QString Cell(const DataColumn& column, size_t row, char separator) {
  return row < column.values->size() ? NumberText((*column.values)[row], separator) : QString();
}

QString CsvField(QString text, QChar delimiter) {
  if (!text.contains(delimiter) && !text.contains(QLatin1Char('"')) &&
      !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
    return text;
  return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
         QLatin1Char('"');
}

// Text and CSV: a header line and one line per point. A CSV file whose numbers have a decimal
// comma separates its fields with ";", as spreadsheets of such locales read it.
QString DelimitedText(const std::vector<DataColumn>& columns, bool csv, char separator) {
  const QChar delimiter = !csv               ? QLatin1Char('\t')
                          : separator == ',' ? QLatin1Char(';')
                                             : QLatin1Char(',');
  auto line = [&](const std::function<QString(const DataColumn&)>& cell) {
    QStringList cells;
    for (const DataColumn& c : columns) cells << cell(c);
    return cells.join(delimiter) + LineEnd;
  };
  QString text = line([csv, delimiter](const DataColumn& c) {
    return csv ? CsvField(c.title, delimiter)
               : QString(c.title).replace(QLatin1Char('\t'), QLatin1Char(' '));
  });
  const size_t rows = RowCount(columns);
  for (size_t r = 0; r < rows; ++r)
    text += line([r, separator](const DataColumn& c) { return Cell(c, r, separator); });
  return text;
}

QString HtmlTable(const std::vector<DataColumn>& columns, char separator) {
  QString html =
      QStringLiteral(
          "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n</head>\n"
          "<body>\n<table border=\"1\">\n<tr>")
          .arg(AppTitle().toHtmlEscaped());
  for (const DataColumn& c : columns)
    html += QStringLiteral("<th>") + c.title.toHtmlEscaped() + "</th>";
  html += QStringLiteral("</tr>\n");
  const size_t rows = RowCount(columns);
  for (size_t r = 0; r < rows; ++r) {
    html += QStringLiteral("<tr>");
    for (const DataColumn& c : columns)
      html += QStringLiteral("<td>") + Cell(c, r, separator) + "</td>";
    html += QStringLiteral("</tr>\n");
  }
  html += QStringLiteral("</table>\n</body>\n</html>\n");
  return html.replace(QLatin1Char('\n'), LineEnd);
}

QByteArray XmlDocument(const TChart& chart, const std::vector<int>& series) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("chart"));
  xml.writeAttribute(QStringLiteral("xtitle"), QString::fromStdString(chart.BottomAxis.Title()));
  for (int s : series) {
    const TChartSeries& data = chart.Series(s);
    xml.writeStartElement(QStringLiteral("series"));
    xml.writeAttribute(QStringLiteral("title"), QString::fromStdString(data.Title()).trimmed());
    xml.writeAttribute(QStringLiteral("points"), QString::number(data.Count()));
    for (int i = 0; i < data.Count(); ++i) {
      xml.writeEmptyElement(QStringLiteral("point"));
      for (auto [name, value] : {std::pair{"x", data.Xs()[i]}, std::pair{"y", data.Ys()[i]}})
        if (std::isfinite(value)) xml.writeAttribute(QLatin1String(name), NumberText(value));
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

}  // namespace

QString FormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png:
      return QStringLiteral("PNG");
    case PictureFormat::Jpeg:
      return QStringLiteral("JPEG");
    case PictureFormat::Bmp:
      return QStringLiteral("BMP");
    case PictureFormat::Pdf:
      return QStringLiteral("PDF");
    case PictureFormat::Svg:
      break;
  }
  return QStringLiteral("SVG");
}

QString FormatName(DataFormat format) {
  switch (format) {
    case DataFormat::Text:
      return QStringLiteral("Text (tab-separated)");
    case DataFormat::Csv:
      return QStringLiteral("CSV");
    case DataFormat::Html:
      return QStringLiteral("HTML");
    case DataFormat::Xml:
      break;
  }
  return QStringLiteral("XML");
}

QString FileSuffix(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png:
      return QStringLiteral("png");
    case PictureFormat::Jpeg:
      return QStringLiteral("jpg");
    case PictureFormat::Bmp:
      return QStringLiteral("bmp");
    case PictureFormat::Pdf:
      return QStringLiteral("pdf");
    case PictureFormat::Svg:
      break;
  }
  return QStringLiteral("svg");
}

QString FileSuffix(DataFormat format) {
  switch (format) {
    case DataFormat::Text:
      return QStringLiteral("txt");
    case DataFormat::Csv:
      return QStringLiteral("csv");
    case DataFormat::Html:
      return QStringLiteral("html");
    case DataFormat::Xml:
      break;
  }
  return QStringLiteral("xml");
}

QString DataMimeType(DataFormat format) {
  switch (format) {
    case DataFormat::Text:
      return QStringLiteral("text/plain");
    case DataFormat::Csv:
      return QStringLiteral("text/csv");
    case DataFormat::Html:
      return QStringLiteral("text/html");
    case DataFormat::Xml:
      break;
  }
  return QStringLiteral("application/xml");
}

QByteArray PictureBytes(QCustomPlot& plot, PictureFormat format, QSize size, double scale) {
  QByteArray bytes;
  switch (format) {
    case PictureFormat::Png:
      bytes = RasterBytes(plot, "PNG", size, scale);
      break;
    case PictureFormat::Jpeg:
      bytes = RasterBytes(plot, "JPG", size, scale);
      break;
    case PictureFormat::Bmp:
      bytes = RasterBytes(plot, "BMP", size, scale);
      break;
    case PictureFormat::Pdf:
      bytes = PdfBytes(plot, size, scale);
      break;
    case PictureFormat::Svg:
      bytes = SvgBytes(plot, size, scale);
      break;
  }
  // Drawing at another size laid the plot out for that size; the screen gets its own back.
  plot.replot(QCustomPlot::rpQueuedReplot);
  return bytes;
}

QMimeData* PictureMimeData(QCustomPlot& plot, PictureFormat format, QSize size, double scale) {
  auto* mime = new QMimeData;
  mime->setImageData(Raster(plot, size, scale).toImage());
  if (format == PictureFormat::Pdf)
    mime->setData(QStringLiteral("application/pdf"), PictureBytes(plot, format, size, scale));
  if (format == PictureFormat::Svg)
    mime->setData(QStringLiteral("image/svg+xml"), PictureBytes(plot, format, size, scale));
  plot.replot(QCustomPlot::rpQueuedReplot);
  return mime;
}

QByteArray SeriesDataBytes(const TChart& chart, const std::vector<int>& series, DataFormat format) {
  std::vector<int> chosen = series;
  if (chosen.empty())
    for (int i = 0; i < chart.SeriesCount(); ++i)
      if (chart.Series(i).Listed() || chart.Series(i).Count() > 0) chosen.push_back(i);
  if (format == DataFormat::Xml) return XmlDocument(chart, chosen);
  const std::vector<DataColumn> columns = DataColumns(chart, chosen);
  const char separator = chart.DecimalSeparator();
  if (format == DataFormat::Html) return HtmlTable(columns, separator).toUtf8();
  return DelimitedText(columns, format == DataFormat::Csv, separator).toUtf8();
}

bool WriteOutputFile(const QString& path, const QByteArray& bytes, QString* error) {
  const std::string failure = WriteFileSafely(QFile::encodeName(path).toStdString(),
                                              std::string(bytes.constData(), bytes.size()));
  if (failure.empty()) return true;
  if (error) *error = QString::fromStdString(failure);
  return false;
}

}  // namespace lumivar
