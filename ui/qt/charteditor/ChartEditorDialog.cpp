#include "ui/qt/charteditor/ChartEditorDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt/ChartView.h"
#include "ui/qt/charteditor/ChartEditorAxesPage.h"
#include "ui/qt/charteditor/ChartEditorDataPage.h"
#include "ui/qt/charteditor/ChartEditorFormatPage.h"
#include "ui/qt/charteditor/ChartEditorGeneralPage.h"
#include "ui/qt/charteditor/ChartEditorLegendPage.h"
#include "ui/qt/charteditor/ChartEditorLink.h"
#include "ui/qt/charteditor/ChartEditorMarksPage.h"
#include "ui/qt/charteditor/ChartEditorOutputPage.h"
#include "ui/qt/charteditor/ChartEditorPanelPage.h"
#include "ui/qt/charteditor/ChartEditorPrintPage.h"
#include "ui/qt/charteditor/ChartEditorSeriesPage.h"
#include "ui/qt/charteditor/ChartEditorTabBar.h"
#include "ui/qt/charteditor/ChartEditorTitlesPage.h"

namespace lumivar {

namespace {

// Puts the editor beside the chart when the screen has room, so every change can be watched
// as it is made; otherwise Qt centres it over the window as usual.
void PlaceBesideChart(QDialog& dialog, const QWidget& chart) {
  const QScreen* screen = chart.screen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  const QRect area(chart.mapToGlobal(QPoint(0, 0)), chart.size());
  const QSize size = dialog.size();
  const int top =
      std::clamp(area.top(), free.top(), std::max(free.top(), free.bottom() - size.height()));
  if (area.right() + size.width() < free.right())
    dialog.move(area.right() + 1, top);
  else if (area.left() - size.width() >= free.left())
    dialog.move(area.left() - size.width(), top);
}

}  // namespace

void openChartEditor(ChartView& view) {
  ChartEditorDialog dialog(view, view.window());
  PlaceBesideChart(dialog, view);
  dialog.exec();
}

ChartEditorDialog::ChartEditorDialog(ChartView& view, QWidget* parent)
    : QDialog(parent), view_(view), selection_(new SeriesSelection(this)) {
  setWindowTitle(QStringLiteral("Edit Graph"));
  setObjectName(QStringLiteral("chartEditor"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new ChartEditorTabs(this);
  tabs_->setObjectName(QStringLiteral("editorTabs"));
  tabs_->addTab(buildChartTabs(), QStringLiteral("Chart"));
  tabs_->addTab(buildSeriesTabs(), QStringLiteral("Series"));
  tabs_->addTab(new ChartEditorOutputPage(view_, this), QStringLiteral("Export"));
  tabs_->addTab(new ChartEditorPrintPage(view_, this), QStringLiteral("Print"));
  watchTabs(tabs_);
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(640, 540);
}

QWidget* ChartEditorDialog::buildChartTabs() {
  auto* tabs = new ChartEditorTabs(this);
  tabs->setObjectName(QStringLiteral("chartTabs"));
  tabs->addTab(new ChartEditorSeriesPage(view_, *selection_, this), QStringLiteral("Series"));
  tabs->addTab(new ChartEditorAxesPage(view_, this), QStringLiteral("Axes"));
  tabs->addTab(new ChartEditorTitlesPage(view_, this), QStringLiteral("Titles"));
  tabs->addTab(new ChartEditorLegendPage(view_, this), QStringLiteral("Legend"));
  tabs->addTab(new ChartEditorPanelPage(view_, this), QStringLiteral("Panel"));
  tabs->addTab(new ChartEditorGeneralPage(view_, this), QStringLiteral("General"));
  watchTabs(tabs);
  return tabs;
}

QWidget* ChartEditorDialog::buildSeriesTabs() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* chooser = new QFormLayout;
  seriesCombo_ = new QComboBox(page);
  seriesCombo_->setObjectName(QStringLiteral("selectedSeries"));
  seriesCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  FillSeriesCombo(seriesCombo_, view_);
  chooser->addRow(QStringLiteral("S&eries:"), seriesCombo_);
  layout->addLayout(chooser);
  auto* tabs = new ChartEditorTabs(page);
  tabs->setObjectName(QStringLiteral("seriesTabs"));
  tabs->addTab(new ChartEditorFormatPage(view_, *selection_, this), QStringLiteral("Format"));
  tabs->addTab(new ChartEditorMarksPage(view_, *selection_, this), QStringLiteral("Marks"));
  tabs->addTab(new ChartEditorDataPage(view_, *selection_, this), QStringLiteral("Data"));
  watchTabs(tabs);
  layout->addWidget(tabs);
  connect(seriesCombo_, &QComboBox::currentIndexChanged, selection_, &SeriesSelection::setCurrent);
  connect(selection_, &SeriesSelection::changed, seriesCombo_, &QComboBox::setCurrentIndex);
  return page;
}

void ChartEditorDialog::watchTabs(ChartEditorTabs* tabs) {
  connect(tabs, &QTabWidget::currentChanged, this, [this] { reloadShownPage(); });
}

// A page shows the chart as it is when it comes to the front: another page may have renamed
// a series or changed its kind meanwhile.
void ChartEditorDialog::reloadShownPage() {
  {
    const QSignalBlocker quiet(seriesCombo_);  // refilling is no choice of the user's
    FillSeriesCombo(seriesCombo_, view_);
    seriesCombo_->setCurrentIndex(selection_->current());
  }
  QWidget* shown = tabs_->currentWidget();
  auto* inner = qobject_cast<ChartEditorTabs*>(shown);
  if (!inner) inner = shown->findChild<ChartEditorTabs*>();
  if (inner) shown = inner->currentWidget();
  if (auto* page = qobject_cast<ChartEditorPage*>(shown)) page->reload();
}

void ChartEditorDialog::showPage(ChartEditorPage* page) {
  for (ChartEditorTabs* tabs : findChildren<ChartEditorTabs*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      QWidget* tab = tabs->widget(i);
      if (tab == page || tab->isAncestorOf(page)) tabs->setCurrentIndex(i);
    }
  }
  page->reload();
}

}  // namespace lumivar
