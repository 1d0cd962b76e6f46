#include "ui/qt/InputPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/Format.h"
#include "ui/logic/FMain.h"
#include "ui/qt/Binding.h"
#include "ui/qt/EventHook.h"

namespace lumivar {
namespace {

constexpr int EntryWidth = 100;
constexpr int UncertaintyWidth = 80;
constexpr int PanelWidth = 350;

// The columns of a form grid: caption, entry, unit, then the standard uncertainty ("±", its
// entry and unit; shown with the object temperature only), then the room that is left.
enum FormColumn {
  CaptionColumn,
  EntryColumn,
  UnitColumn,
  PlusMinusColumn,
  UncertaintyColumn,
  UncertaintyUnitColumn,
  SpareColumn
};

// "Calculate" is drawn as the default button, whose frame already has the highlight colour that
// marks the focus on the other buttons: it shows the focus by a focus frame inside as well.
class CalculateButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(4, 4, -4, -4);
    focus.backgroundColor = palette().color(QPalette::Button);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
};

QString Q(const char* text) { return QString::fromUtf8(text); }

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

SpinEdit* Entry(TSpinEdit& entry, QWidget* parent, const char* name) {
  auto* spin = Named(new SpinEdit(entry, parent), name);
  spin->setFixedWidth(EntryWidth);
  return spin;
}

QLabel* UnitLabel(TLabel& label, QWidget* parent, const char* name) {
  auto* unit = Named(new QLabel(parent), name);
  BindLabel(unit, label);
  return unit;
}

// A row of a form grid: caption, entry, optional unit label.
void Row(QGridLayout* grid, int row, const QString& caption, QWidget* entry,
         QWidget* unit = nullptr) {
  grid->addWidget(new QLabel(caption), row, CaptionColumn);
  grid->addWidget(entry, row, EntryColumn);
  if (unit) grid->addWidget(unit, row, UnitColumn);
}

QGridLayout* FormGrid(QWidget* box) {
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(8, 2, 8, 4);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  grid->setColumnStretch(SpareColumn, 1);
  return grid;
}

// The scene's groups (source, background, path) put their entries in one column: each caption
// column is as wide as the widest caption of them.
void AlignCaptionColumns(std::initializer_list<QGroupBox*> boxes) {
  int widest = 0;
  for (QGroupBox* box : boxes) {
    auto* grid = static_cast<QGridLayout*>(box->layout());
    for (int i = 0; i < grid->count(); ++i) {
      int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
      grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
      if (column == CaptionColumn && columnSpan == 1 && grid->itemAt(i)->widget())
        widest = std::max(widest, grid->itemAt(i)->widget()->sizeHint().width());
    }
  }
  for (QGroupBox* box : boxes)
    static_cast<QGridLayout*>(box->layout())->setColumnMinimumWidth(CaptionColumn, widest);
}

// A group box drawn without its frame and title, for a choice inside another group.
void Frameless(QGroupBox* box) {
  box->setFlat(true);
  box->setStyleSheet(QStringLiteral("QGroupBox { border: 0px; margin-top: 0px; padding: 0px; }"));
}

// A choice inside a form row: its radio buttons side by side.
RadioGroupBox* InlineChoice(TRadioGroup& group, QWidget* parent, const char* name) {
  const int items = static_cast<int>(group.Items().size());
  auto* choice = Named(new RadioGroupBox(group, QString(), parent, items), name);
  Frameless(choice);
  choice->layout()->setContentsMargins(0, 0, 0, 0);
  return choice;
}

// A factor of the scene that is a value or a curve from a file ("From File"): the value's
// entry, or in its place the button that chooses another file, whose name and range then show
// on a row of their own. The logic keeps the choice; this only shows it.
struct CurveChoiceRow {
  QStackedWidget* value;
  RadioGroupBox* choice;
  QWidget* file;
};

// The object names of a curve choice's widgets.
struct CurveChoiceNames {
  const char* choice;  // the radio group
  const char* value;   // the pages: the entry or the file button
  const char* entry;
  const char* button;
  const char* fileName;
  const char* fileInfo;
};

struct CurveChoiceControls {
  TRadioGroup& choice;
  TSpinEdit& entry;
  TLabel& fileName;
  TLabel& fileInfo;
  std::function<void()> chooseFile;
};

CurveChoiceRow CurveChoice(const CurveChoiceControls& c, const CurveChoiceNames& names,
                           QWidget* parent) {
  CurveChoiceRow row{Named(new QStackedWidget(parent), names.value),
                     InlineChoice(c.choice, parent, names.choice), new QWidget(parent)};
  SpinEdit* entry = Entry(c.entry, row.value, names.entry);
  auto* choose = Named(new QPushButton(Q("Choose File..."), row.value), names.button);
  QObject::connect(choose, &QPushButton::clicked, row.value, c.chooseFile);
  row.value->addWidget(entry);
  row.value->addWidget(choose);
  row.value->setFixedWidth(EntryWidth);

  auto* line = new QHBoxLayout(row.file);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  QLabel* name = UnitLabel(c.fileName, row.file, names.fileName);
  // A long name is cut at the group's edge rather than widening the panel.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  line->addWidget(name, 1);
  line->addWidget(UnitLabel(c.fileInfo, row.file, names.fileInfo));

  TRadioGroup& group = c.choice;
  auto show = [row, &group] {
    const bool fromFile = group.ItemIndex() == 1;
    row.value->setCurrentIndex(fromFile ? 1 : 0);
    row.file->setVisible(fromFile);
  };
  Subscribe(row.value, group.Changed, show);
  show();
  return row;
}

// The standard uncertainty of the value on `row`, shown when the logic shows its entry.
void UncertaintyCells(QGridLayout* grid, int row, TSpinEdit& uncertainty, const char* name,
                      TLabel* unit = nullptr, const char* unitName = nullptr) {
  QWidget* box = grid->parentWidget();
  auto* plusMinus = new QLabel(Q("±"), box);
  auto* entry = Entry(uncertainty, box, name);
  entry->setFixedWidth(UncertaintyWidth);
  BindVisible(plusMinus, uncertainty);
  BindVisible(entry, uncertainty);
  grid->addWidget(plusMinus, row, PlusMinusColumn);
  grid->addWidget(entry, row, UncertaintyColumn);
  if (unit) grid->addWidget(UnitLabel(*unit, box, unitName), row, UncertaintyUnitColumn);
}

// A form row whose value may come from a file: caption, value (entry or file button), its
// standard uncertainty, the choice beside them (on a row of its own while the uncertainty
// shows, as the panel has no room for both), and the file's name and range on the row below.
int CurveChoiceRows(QGridLayout* grid, int row, const QString& caption, const CurveChoiceRow& r,
                    TSpinEdit& uncertainty, const char* uncertaintyName) {
  grid->addWidget(new QLabel(caption), row, CaptionColumn);
  grid->addWidget(r.value, row, EntryColumn);
  UncertaintyCells(grid, row, uncertainty, uncertaintyName);
  grid->addWidget(r.file, row + 2, 0, 1, -1);
  RadioGroupBox* choice = r.choice;
  auto below = std::make_shared<std::optional<bool>>();
  auto place = [grid, row, choice, &uncertainty, below] {
    if (*below == uncertainty.Visible()) return;  // a notice of the text only
    *below = uncertainty.Visible();
    grid->removeWidget(choice);
    if (**below)
      grid->addWidget(choice, row + 1, EntryColumn, 1, -1);
    else
      grid->addWidget(choice, row, UnitColumn, 1, -1);  // no unit, no uncertainty on this row
  };
  Subscribe(choice, uncertainty.Changed, place);
  place();
  return row + 3;
}

QGroupBox* SourceGroup(TFMain& f, QWidget* parent) {
  auto* box = Named(new QGroupBox(Q("Source"), parent), "gbSource");
  QGridLayout* grid = FormGrid(box);
  Row(grid, 0, Q("Temperature: "), Entry(f.seTS, box, "seTS"), UnitLabel(f.lblTS, box, "lblTS"));
  CurveChoiceRows(grid, 1, Q("Emissivity: "),
                  CurveChoice({f.rgEmissivity, f.seE, f.lblEmisFileName, f.lblEmisFileInfo,
                               [&f] { f.btnEmisFileClick(); }},
                              {"rgEmissivity", "pcEmissivity", "seE", "btnEmisFile",
                               "lblEmisFileName", "lblEmisFileInfo"},
                              box),
                  f.seEU, "seEU");
  return box;
}

QGroupBox* BackgroundGroup(TFMain& f, QWidget* parent) {
  auto* box = Named(new QGroupBox(Q("Background"), parent), "gbBackground");
  QGridLayout* grid = FormGrid(box);
  Row(grid, 0, Q("Temperature: "), Entry(f.seTbg, box, "seTbg"),
      UnitLabel(f.lblTbg, box, "lblTbg"));
  UncertaintyCells(grid, 0, f.seTbgU, "seTbgU", &f.lblTbgU, "lblTbgU");
  // The background is black: its emissivity is fixed.
  // Written like the entries, with the user's decimal separator.
  auto* emissivity = Named(
      new QLineEdit(QString::fromStdString(FormatDecimals(1, 5, f.seE.DecimalSeparator())), box),
      "edBackgroundEmissivity");
  emissivity->setEnabled(false);
  emissivity->setFixedWidth(EntryWidth);
  Row(grid, 1, Q("Emissivity: "), emissivity);
  return box;
}

// The path between the scene and the detector: its transmittance and its temperature.
QGroupBox* PathGroup(TFMain& f, QWidget* parent) {
  auto* box = Named(new QGroupBox(parent), "gbPath");
  BindGroupBox(box, f.gbPath);
  QGridLayout* grid = FormGrid(box);
  const int next = CurveChoiceRows(grid, 0, Q("Transmittance: "),
                                   CurveChoice({f.rgPathTau, f.sePathTau, f.lblTauFileName,
                                                f.lblTauFileInfo, [&f] { f.btnTauFileClick(); }},
                                               {"rgPathTau", "pcPathTau", "sePathTau", "btnTauFile",
                                                "lblTauFileName", "lblTauFileInfo"},
                                               box),
                                   f.sePathTauU, "sePathTauU");
  Row(grid, next, Q("Temperature: "), Entry(f.sePathT, box, "sePathT"),
      UnitLabel(f.lblPathT, box, "lblPathT"));
  UncertaintyCells(grid, next, f.sePathTU, "sePathTU", &f.lblPathTU, "lblPathTU");
  return box;
}

QWidget* ResponsivityPage(QWidget* parent, const char* meanCaption, SpinEdit* mean,
                          QLabel* meanUnit, const char* widthCaption, SpinEdit* width,
                          QLabel* widthUnit) {
  auto* page = new QWidget(parent);
  QGridLayout* grid = FormGrid(page);
  grid->setContentsMargins(0, 2, 0, 0);
  Row(grid, 0, Q(meanCaption), mean, meanUnit);
  Row(grid, 1, Q(widthCaption), width, widthUnit);
  mean->setParent(page);
  width->setParent(page);
  return page;
}

// A channel's responsivity controls: the detector's (channel 1), or the ratio temperature's
// channel 2; its widgets are named after the controls, with `suffix` ("" or "2").
struct ChannelWidgets {
  TRadioGroup& choice;
  TPageControl& pages;
  TSpinEdit &rectMean, &rectWidth, &mean, &fwhm;
  TLabel &rectFrom, &rectTo, &gaussMean, &gaussFWHM, &fileName, &fileInfo;
  std::function<void()> chooseFile;
  const char* suffix;
};

// The widget's name: `base` and the channel's suffix, kept for the object's life.
const char* ChannelName(const ChannelWidgets& c, const char* base) {
  static std::vector<std::unique_ptr<std::string>> names;
  names.push_back(std::make_unique<std::string>(std::string(base) + c.suffix));
  return names.back()->c_str();
}

// The measured curve: the file's name, its point count and range, and the button that
// chooses another file.
QWidget* CurveFilePage(const ChannelWidgets& c, QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 2, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(4);
  QLabel* name = UnitLabel(c.fileName, page, ChannelName(c, "lblRespFileName"));
  QLabel* info = UnitLabel(c.fileInfo, page, ChannelName(c, "lblRespFileInfo"));
  // A long name or range is cut at the group's edge rather than widening the panel.
  for (QLabel* label : {name, info})
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* choose = Named(new QPushButton(Q("Choose File..."), page), ChannelName(c, "btnRespFile"));
  QObject::connect(choose, &QPushButton::clicked, page, c.chooseFile);
  grid->addWidget(name, 0, 0);
  grid->addWidget(choose, 0, 1);
  grid->addWidget(info, 1, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  return page;
}

// A channel's models beside the chosen model's parameters (in `side`).
QWidget* ChannelModels(const ChannelWidgets& c, QWidget* parent, QVBoxLayout*& side) {
  auto* content = Named(new QWidget(parent), ChannelName(c, "pnChannel"));
  auto* layout = new QHBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* choice = Named(new RadioGroupBox(c.choice, QString(), content), ChannelName(c, "rgDet"));
  Frameless(choice);
  layout->addWidget(choice, 0, Qt::AlignTop);
  side = new QVBoxLayout;
  side->setSpacing(4);
  layout->addLayout(side, 1);

  auto* pages = Named(new QStackedWidget(content), ChannelName(c, "pcDet"));
  auto* uniform = new QLabel(Q("Relative Spectral Responsivity = 1"), pages);
  uniform->setAlignment(Qt::AlignCenter);
  uniform->setWordWrap(true);
  pages->addWidget(uniform);
  pages->addWidget(
      ResponsivityPage(pages, "Mean:  ", Entry(c.rectMean, pages, ChannelName(c, "seRectMean")),
                       UnitLabel(c.rectFrom, pages, ChannelName(c, "lblRectFrom")),
                       "Width:  ", Entry(c.rectWidth, pages, ChannelName(c, "seRectWidth")),
                       UnitLabel(c.rectTo, pages, ChannelName(c, "lblRectTo"))));
  pages->addWidget(ResponsivityPage(pages, "Mean: ", Entry(c.mean, pages, ChannelName(c, "seMean")),
                                    UnitLabel(c.gaussMean, pages, ChannelName(c, "lblGaussMean")),
                                    "FWHM: ", Entry(c.fwhm, pages, ChannelName(c, "seFWHM")),
                                    UnitLabel(c.gaussFWHM, pages, ChannelName(c, "lblGaussFWHM"))));
  pages->addWidget(CurveFilePage(c, pages));
  pages->setFixedHeight(52);
  BindPages(pages, c.pages);
  side->addWidget(pages);
  return content;
}

// The detector's responsivity; with the ratio temperature, each channel's on a tab of its own
// (a second group would not leave the panel room on a laptop screen).
QGroupBox* ResponsivityGroup(TFMain& f, QWidget* parent) {
  auto* box = Named(new QGroupBox(parent), "gbResp");
  BindGroupBox(box, f.gbResp);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(8, 4, 8, 6);
  column->setSpacing(2);
  auto* tabs = Named(new QTabBar(box), "tbChannels");
  tabs->addTab(Q("Channel 1"));
  tabs->addTab(Q(f.gbResp2.Caption().c_str()));
  tabs->setDrawBase(false);
  // As low as a line of text: the tabs take the group title's place (the logic empties it).
  tabs->setStyleSheet(QStringLiteral(
      "QTabBar::tab { padding: 1px 10px; } QTabBar::tab:selected { font-weight: bold; }"));
  column->addWidget(tabs, 0, Qt::AlignLeft);
  auto* channels = Named(new QStackedWidget(box), "pcChannels");
  column->addWidget(channels);
  QVBoxLayout* side = nullptr;
  channels->addWidget(
      ChannelModels({f.rgDet, f.pcDet, f.seRectMean, f.seRectWidth, f.seMean, f.seFWHM,
                     f.lblRectFrom, f.lblRectTo, f.lblGaussMean, f.lblGaussFWHM, f.lblRespFileName,
                     f.lblRespFileInfo, [&f] { f.btnRespFileClick(); }, ""},
                    channels, side));
  // Beside the models, below the parameters: what the responsivity is given per (both
  // channels' of the ratio temperature), its caption above its items, without a frame: no
  // higher than the models beside it.
  side->addWidget(new QLabel(Q(f.rgBasis.Caption().c_str()), box));
  side->addWidget(InlineChoice(f.rgBasis, box, "rgBasis"));
  QVBoxLayout* secondSide = nullptr;
  channels->addWidget(
      ChannelModels({f.rgDet2, f.pcDet2, f.seRectMean2, f.seRectWidth2, f.seMean2, f.seFWHM2,
                     f.lblRectFrom2, f.lblRectTo2, f.lblGaussMean2, f.lblGaussFWHM2,
                     f.lblRespFileName2, f.lblRespFileInfo2, [&f] { f.btnRespFile2Click(); }, "2"},
                    channels, secondSide));
  secondSide->addStretch(1);
  QObject::connect(tabs, &QTabBar::currentChanged, channels, &QStackedWidget::setCurrentIndex);
  // The tabs show with channel 2; without it channel 1's controls are the detector's.
  auto show = [tabs, &f] {
    tabs->setVisible(f.gbResp2.Visible());
    if (!f.gbResp2.Visible()) tabs->setCurrentIndex(0);
  };
  Subscribe(tabs, f.gbResp2.Changed, show);
  show();
  return box;
}

QGroupBox* GeometryGroup(TFMain& f, QWidget* parent) {
  auto* box = Named(new QGroupBox(parent), "gbGeometry");
  BindGroupBox(box, f.gbGeometry);
  QGridLayout* grid = FormGrid(box);
  grid->setColumnStretch(SpareColumn, 0);
  grid->setColumnStretch(0, 1);
  Row(grid, 0, Q("Source Radius (mm):"), Entry(f.seRS, box, "seRS"));
  Row(grid, 1, Q("Detector Radius (mm):"), Entry(f.seRD, box, "seRD"));
  Row(grid, 2, Q("Distance from Source to\n    Detector Plane (mm):"),
      Entry(f.seDist, box, "seDist"));
  Row(grid, 3, Q("Max. Distance from the Axis (mm):"), Entry(f.seMaxX, box, "seMaxX"));
  Row(grid, 4, Q("Number of Points: "), Entry(f.seNP, box, "seNP"));
  return box;
}

QGroupBox* CalculationsGroup(TFMain& f, QWidget* parent) {
  auto* box = Named(new QGroupBox(Q("Calculations"), parent), "gbCalculations");
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(8, 2, 8, 3);
  auto* outputs = Named(new RadioGroupBox(f.rgCalc, Q("Output"), box), "rgCalc");
  // Five outputs and more: their list stays as short as it can, so that the panel holds the
  // object temperature's uncertainties with the curve files on a laptop's screen.
  auto* list = static_cast<QGridLayout*>(outputs->layout());
  list->setContentsMargins(8, 2, 8, 2);
  list->setVerticalSpacing(0);
  layout->addWidget(outputs, 1);
  // The quantity the spectral radiance shows, above "Calculate".
  auto* side = new QVBoxLayout;
  side->setSpacing(8);
  side->addWidget(
      Named(new RadioGroupBox(f.rgQuantity, Q(f.rgQuantity.Caption().c_str()), box), "rgQuantity"));
  auto* calculate = Named(new CalculateButton(Q("Calculate"), box), "btnCalculate");
  calculate->setFixedSize(90, 30);
  calculate->setDefault(true);
  QObject::connect(calculate, &QPushButton::clicked, box, [&f] { f.btnCalculateClick(); });
  side->addWidget(calculate);
  layout->addLayout(side);
  return box;
}

// A group of inputs on one row, above a result view.
QGroupBox* RowGroup(TGroupBox& control, const char* name, QWidget* parent) {
  auto* box = Named(new QGroupBox(parent), name);
  BindGroupBox(box, control);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(8, 4, 8, 6);
  row->setSpacing(4);
  return box;
}

// An entry of the sensor's with its caption and unit, each shown while the logic shows the
// entry. Narrower than the panel's: four columns of them share the result's width.
void SensorRow(QGridLayout* grid, int row, int column, const char* caption, TSpinEdit& entry,
               const char* name, const char* unit = nullptr, int width = 84) {
  QWidget* box = grid->parentWidget();
  auto* label = new QLabel(Q(caption), box);
  SpinEdit* spin = Entry(entry, box, name);
  spin->setFixedWidth(width);
  grid->addWidget(label, row, column);
  grid->addWidget(spin, row, column + 1);
  std::vector<QWidget*> shown = {label, spin};
  if (unit) {
    auto* unitLabel = new QLabel(Q(unit), box);
    grid->addWidget(unitLabel, row, column + 2);
    shown.push_back(unitLabel);
  }
  for (QWidget* widget : shown) BindVisible(widget, entry);
}

QGridLayout* SensorGrid(QGroupBox* box, TGroupBox& control) {
  BindGroupBox(box, control);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(4, 2, 4, 4);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  return grid;
}

// Camera or radiometer, and the values of each; the detector's side (a camera's, and the
// area of D*'s noise); the optics' transmittance.
QGroupBox* SensorOpticsGroup(TFMain& f, QWidget* parent) {
  auto* box = Named(new QGroupBox(parent), "gbOptics");
  QGridLayout* grid = SensorGrid(box, f.gbOptics);
  grid->addWidget(InlineChoice(f.rgOptics, box, "rgOptics"), 0, 0, 1, -1);
  SensorRow(grid, 1, 0, "F-number: ", f.seFNumber, "seFNumber");
  SensorRow(grid, 1, 0, "Aperture: ", f.seAperture, "seAperture", "cm²");
  SensorRow(grid, 1, 3, "Detector Size: ", f.seDetSize, "seDetSize", "µm");
  SensorRow(grid, 2, 0, "Field of View: ", f.seFOV, "seFOV", "sr");
  SensorRow(grid, 2, 3, "Fill Factor: ", f.seFill, "seFill");
  SensorRow(grid, 3, 0, "Transmittance: ", f.seOpticsTau, "seOpticsTau");
  grid->setColumnStretch(6, 1);
  return box;
}

// The response at the peak (per watt or per photon) and the read-out.
QGroupBox* SensorDetectorGroup(TFMain& f, QWidget* parent) {
  auto* box = Named(new QGroupBox(parent), "gbSensorDetector");
  QGridLayout* grid = SensorGrid(box, f.gbSensorDetector);
  SensorRow(grid, 0, 0, "Peak Responsivity: ", f.sePeakResp, "sePeakResp", "A/W");
  SensorRow(grid, 0, 0, "Peak Quantum Eff.: ", f.sePeakQE, "sePeakQE");
  grid->addWidget(InlineChoice(f.rgReadout, box, "rgReadout"), 1, 0, 1, -1);
  SensorRow(grid, 2, 0, "Gain: ", f.seGain, "seGain", "V/A");
  SensorRow(grid, 2, 0, "Integration Time: ", f.seIntTime, "seIntTime", "ms");
  grid->setColumnStretch(3, 1);
  return box;
}

// The noise from D* over a bandwidth, or of the counted electrons.
QGroupBox* SensorNoiseGroup(TFMain& f, QWidget* parent) {
  auto* box = Named(new QGroupBox(parent), "gbNoise");
  QGridLayout* grid = SensorGrid(box, f.gbNoise);
  grid->addWidget(InlineChoice(f.rgNoise, box, "rgNoise"), 0, 0, 1, -1);
  // D* is written out in full: room for its eleven digits.
  SensorRow(grid, 1, 0, "D*: ", f.seDStar, "seDStar", "cm·Hz½/W", 100);
  SensorRow(grid, 2, 0, "Bandwidth: ", f.seBandwidth, "seBandwidth", "Hz");
  SensorRow(grid, 1, 0, "Read Noise: ", f.seReadNoise, "seReadNoise", "e⁻");
  SensorRow(grid, 2, 0, "Dark Current: ", f.seDarkCurrent, "seDarkCurrent", "e⁻/s");
  grid->setColumnStretch(3, 1);
  return box;
}

}  // namespace

QWidget* BuildSensorGroups(TFMain& f, QWidget* parent) {
  auto* groups = Named(new QWidget(parent), "gbSensor");
  auto* row = new QHBoxLayout(groups);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(SensorOpticsGroup(f, groups), 0, Qt::AlignTop);
  row->addWidget(SensorDetectorGroup(f, groups), 0, Qt::AlignTop);
  row->addWidget(SensorNoiseGroup(f, groups), 1, Qt::AlignTop);
  BindVisible(groups, f.gbOptics);
  return groups;
}

QWidget* BuildInputPanel(TFMain& f, QWidget* parent) {
  auto* panel = Named(new QWidget(parent), "inputPanel");
  panel->setFixedWidth(PanelWidth);
  // The uncertainty column of the object temperature widens the panel by what it needs.
  new EventHook(panel, QEvent::LayoutRequest, [panel] {
    panel->setFixedWidth(std::max(PanelWidth, panel->layout()->minimumSize().width()));
  });
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(6, 4, 4, 4);
  column->setSpacing(2);

  auto* scales = new QHBoxLayout;
  scales->setSpacing(4);
  scales->addWidget(Named(new RadioGroupBox(f.rgT, Q("Temperature Scale"), panel), "rgT"), 1);
  auto* spectral = Named(new RadioGroupBox(f.rgScale, QString(), panel), "rgScale");
  BindGroupBox(spectral, f.gbSpectrum);
  // Hidden for the irradiance output, it keeps its place: the temperature group stays half wide.
  QSizePolicy keepPlace = spectral->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  spectral->setSizePolicy(keepPlace);
  scales->addWidget(spectral, 1);
  column->addLayout(scales);
  QGroupBox* scene[] = {SourceGroup(f, panel), BackgroundGroup(f, panel), PathGroup(f, panel)};
  AlignCaptionColumns({scene[0], scene[1], scene[2]});
  for (QGroupBox* group : scene) column->addWidget(group);
  column->addWidget(ResponsivityGroup(f, panel));
  column->addStretch(1);
  column->addWidget(GeometryGroup(f, panel));
  column->addWidget(CalculationsGroup(f, panel));
  return panel;
}

QGroupBox* BuildRangeGroup(TFMain& f, QWidget* parent) {
  QGroupBox* box = RowGroup(f.gbLimits, "gbLimits", parent);
  // Two lines, the range and its points above the automatic choice and its threshold: in one
  // they would be wider than the window leaves them on a laptop. The threshold keeps its place
  // while hidden, so that ticking the automatic range moves nothing.
  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  static_cast<QHBoxLayout*>(box->layout())->addLayout(lines, 1);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  lines->addLayout(row);
  row->addWidget(new QLabel(Q("Min.: "), box));
  row->addWidget(Entry(f.seMin, box, "seMin"));
  row->addSpacing(12);
  row->addWidget(new QLabel(Q("Max.: "), box));
  row->addWidget(Entry(f.seMax, box, "seMax"));
  row->addSpacing(12);
  row->addWidget(new QLabel(Q("Number of Points: "), box));
  row->addWidget(Entry(f.seNSpectralPoints, box, "seNSpectralPoints"));
  row->addStretch(1);
  auto* automaticRow = new QHBoxLayout;
  automaticRow->setSpacing(4);
  lines->addLayout(automaticRow);
  auto* automatic = Named(new QCheckBox(box), "cbAutoLimits");
  BindCheckBox(automatic, f.cbAutoLimits);
  automaticRow->addWidget(automatic);
  automaticRow->addSpacing(12);
  QLabel* thresholdLabel = UnitLabel(f.lblThreshold, box, "lblThreshold");
  auto* threshold = Named(new QComboBox(box), "comboThreshold");
  BindComboBox(threshold, f.comboThreshold);
  for (QWidget* shownWhenAutomatic :
       {static_cast<QWidget*>(thresholdLabel), static_cast<QWidget*>(threshold)}) {
    QSizePolicy keepPlace = shownWhenAutomatic->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    shownWhenAutomatic->setSizePolicy(keepPlace);
    automaticRow->addWidget(shownWhenAutomatic);
  }
  automaticRow->addStretch(1);
  return box;
}

QGroupBox* BuildReadingGroup(TFMain& f, QWidget* parent) {
  QGroupBox* box = RowGroup(f.gbReading, "gbReading", parent);
  // The reading's kind beside its value, and with the ratio temperature a second line:
  // channel 2's value and the emissivity ratio, each below its like.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  static_cast<QHBoxLayout*>(box->layout())->addLayout(grid, 1);
  grid->addWidget(InlineChoice(f.rgReading, box, "rgReading"), 0, 0);
  grid->setColumnMinimumWidth(1, 12);
  // An in-band photon radiance is written out in full: room for its digits.
  constexpr int ReadingWidth = 180;
  const auto entryCells = [&](int row, TSpinEdit& value, const char* valueName, TLabel* unit,
                              const char* unitName, TSpinEdit& u, const char* uName, TLabel* uUnit,
                              const char* uUnitName) {
    SpinEdit* reading = Entry(value, box, valueName);
    SpinEdit* uncertainty = Entry(u, box, uName);
    reading->setFixedWidth(ReadingWidth);
    uncertainty->setFixedWidth(ReadingWidth);
    auto* plusMinus = new QLabel(Q("±"), box);
    BindVisible(reading, value);
    BindVisible(uncertainty, u);
    BindVisible(plusMinus, u);
    grid->addWidget(reading, row, 2);
    if (unit) grid->addWidget(UnitLabel(*unit, box, unitName), row, 3);
    grid->addWidget(plusMinus, row, 5);
    grid->addWidget(uncertainty, row, 6);
    if (uUnit) grid->addWidget(UnitLabel(*uUnit, box, uUnitName), row, 7);
  };
  grid->setColumnMinimumWidth(4, 12);
  entryCells(0, f.seReading, "seReading", &f.lblReading, "lblReading", f.seReadingU, "seReadingU",
             &f.lblReadingU, "lblReadingU");
  auto* channel2 = new QLabel(Q("Channel 2:"), box);
  BindVisible(channel2, f.seReading2);
  grid->addWidget(channel2, 1, 0, Qt::AlignRight);
  entryCells(1, f.seReading2, "seReading2", &f.lblReading2, "lblReading2", f.seReadingU2,
             "seReadingU2", &f.lblReadingU2, "lblReadingU2");
  auto* k = new QLabel(Q("Emissivity Ratio k = ε1/ε2:"), box);
  BindVisible(k, f.seK);
  grid->addWidget(k, 2, 0, Qt::AlignRight);
  entryCells(2, f.seK, "seK", nullptr, nullptr, f.seKU, "seKU", nullptr, nullptr);
  grid->setColumnStretch(8, 1);
  return box;
}

}  // namespace lumivar
