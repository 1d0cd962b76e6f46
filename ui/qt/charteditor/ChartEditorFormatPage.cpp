#include "ui/qt/charteditor/ChartEditorFormatPage.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>

#include "ui/qt/ChartView.h"

namespace lumivar {
namespace {

struct PenChoice {
  Qt::PenStyle style;
  const char* name;
};
constexpr PenChoice PenChoices[] = {{Qt::SolidLine, "Solid"},
                                    {Qt::DashLine, "Dash"},
                                    {Qt::DotLine, "Dot"},
                                    {Qt::DashDotLine, "Dash Dot"},
                                    {Qt::DashDotDotLine, "Dash Dot Dot"}};

struct MarkerChoice {
  QCPScatterStyle::ScatterShape shape;
  const char* name;
};
constexpr MarkerChoice MarkerChoices[] = {
    {QCPScatterStyle::ssNone, "None"},       {QCPScatterStyle::ssDisc, "Disc"},
    {QCPScatterStyle::ssCircle, "Circle"},   {QCPScatterStyle::ssSquare, "Square"},
    {QCPScatterStyle::ssDiamond, "Diamond"}, {QCPScatterStyle::ssTriangle, "Triangle"},
    {QCPScatterStyle::ssCross, "Cross"},     {QCPScatterStyle::ssPlus, "Plus"},
    {QCPScatterStyle::ssStar, "Star"}};

int PenIndex(Qt::PenStyle style) {
  for (int i = 0; i < static_cast<int>(std::size(PenChoices)); ++i)
    if (PenChoices[i].style == style) return i;
  return 0;
}

int MarkerIndex(QCPScatterStyle::ScatterShape shape) {
  for (int i = 0; i < static_cast<int>(std::size(MarkerChoices)); ++i)
    if (MarkerChoices[i].shape == shape) return i;
  return 0;
}

}  // namespace

int TransparencyPercent(const QColor& color) {
  return static_cast<int>(std::lround(100.0 * (255 - color.alpha()) / 255.0));
}

int AlphaForTransparency(int percent) {
  return static_cast<int>(std::lround(255.0 * (100 - percent) / 100.0));
}

ChartEditorFormatPage::ChartEditorFormatPage(ChartView& view, SeriesSelection& selection,
                                             QWidget* parent)
    : ChartEditorPage(view, parent), selection_(selection) {
  auto* layout = new QVBoxLayout(this);
  buildControls(layout);
  connectControls();
  connect(&selection_, &SeriesSelection::changed, this, [this] { reload(); });
  reload();
}

void ChartEditorFormatPage::buildControls(QLayout* layout) {
  QFormLayout* line = AddFormGroup(layout, QStringLiteral("Line"));
  color_ = new ColorButton(QStringLiteral("Series Colour"), this);
  color_->setObjectName(QStringLiteral("formatColor"));
  line->addRow(QStringLiteral("&Colour:"), color_);
  width_ = new QDoubleSpinBox(this);
  width_->setObjectName(QStringLiteral("formatWidth"));
  width_->setRange(0, 20);
  width_->setDecimals(1);
  width_->setSingleStep(0.5);
  width_->setSuffix(QStringLiteral(" px"));
  width_->setKeyboardTracking(false);
  line->addRow(QStringLiteral("&Width:"), width_);
  penStyle_ = new QComboBox(this);
  penStyle_->setObjectName(QStringLiteral("formatLineStyle"));
  for (const PenChoice& c : PenChoices) penStyle_->addItem(QString::fromLatin1(c.name));
  line->addRow(QStringLiteral("&Style:"), penStyle_);

  QFormLayout* fill = AddFormGroup(layout, QStringLiteral("Area Fill"), &fillGroup_);
  fill_ = new ColorButton(QStringLiteral("Fill Colour"), this);
  fill_->setObjectName(QStringLiteral("formatFillColor"));
  fill->addRow(QStringLiteral("&Fill colour:"), fill_);
  transparency_ = new QSpinBox(this);
  transparency_->setObjectName(QStringLiteral("formatTransparency"));
  transparency_->setRange(0, 100);
  transparency_->setSuffix(QStringLiteral(" %"));
  fill->addRow(QStringLiteral("&Transparency:"), transparency_);

  QFormLayout* points = AddFormGroup(layout, QStringLiteral("Point Markers"));
  marker_ = new QComboBox(this);
  marker_->setObjectName(QStringLiteral("formatMarker"));
  for (const MarkerChoice& c : MarkerChoices) marker_->addItem(QString::fromLatin1(c.name));
  points->addRow(QStringLiteral("&Marker:"), marker_);
  markerSize_ = new QDoubleSpinBox(this);
  markerSize_->setObjectName(QStringLiteral("formatMarkerSize"));
  markerSize_->setRange(1, 40);
  markerSize_->setDecimals(0);
  markerSize_->setSuffix(QStringLiteral(" px"));
  markerSize_->setKeyboardTracking(false);
  points->addRow(QStringLiteral("Si&ze:"), markerSize_);
  static_cast<QBoxLayout*>(layout)->addStretch();
}

void ChartEditorFormatPage::connectControls() {
  connect(color_, &ColorButton::colorChosen, this,
          [this](const QColor& c) { change([c](SeriesStyle& s) { s.color = c; }); });
  connect(width_, &QDoubleSpinBox::valueChanged, this,
          [this](double w) { change([w](SeriesStyle& s) { s.width = w; }); });
  connect(penStyle_, &QComboBox::currentIndexChanged, this,
          [this](int i) { change([i](SeriesStyle& s) { s.penStyle = PenChoices[i].style; }); });
  connect(fill_, &ColorButton::colorChosen, this, [this](const QColor& chosen) {
    change([this, chosen](SeriesStyle& s) {
      // A chosen colour makes the fill plain (no shading), at the transparency shown.
      s.fillColor = chosen;
      s.fillColor.setAlpha(AlphaForTransparency(transparency_->value()));
      s.fillColorEnd = QColor();
    });
  });
  connect(transparency_, &QSpinBox::valueChanged, this, [this](int percent) {
    change([percent](SeriesStyle& s) {
      s.fillColor.setAlpha(AlphaForTransparency(percent));
      if (s.fillColorEnd.isValid()) s.fillColorEnd.setAlpha(AlphaForTransparency(percent));
    });
  });
  connect(marker_, &QComboBox::currentIndexChanged, this,
          [this](int i) { change([i](SeriesStyle& s) { s.marker = MarkerChoices[i].shape; }); });
  connect(markerSize_, &QDoubleSpinBox::valueChanged, this,
          [this](double size) { change([size](SeriesStyle& s) { s.markerSize = size; }); });
}

void ChartEditorFormatPage::load() {
  const int series = selection_.current();
  const bool any = series < view_.seriesCount();
  setEnabled(any);
  if (!any) return;
  const SeriesStyle& s = view_.seriesStyle(series);
  color_->setColor(s.color);
  width_->setValue(s.width);
  penStyle_->setCurrentIndex(PenIndex(s.penStyle));
  QColor opaqueFill = s.fillColor;
  opaqueFill.setAlpha(255);
  fill_->setColor(opaqueFill);
  transparency_->setValue(TransparencyPercent(s.fillColor));
  fillGroup_->setEnabled(s.kind == SeriesKind::Area || s.kind == SeriesKind::Bars);
  marker_->setCurrentIndex(MarkerIndex(s.marker));
  markerSize_->setValue(s.markerSize);
}

void ChartEditorFormatPage::change(const std::function<void(SeriesStyle&)>& edit) {
  editSeriesStyle(selection_.current(), edit);
}

}  // namespace lumivar
