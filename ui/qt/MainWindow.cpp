#include "ui/qt/MainWindow.h"

#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/logic/FMain.h"
#include "ui/logic/OutputTable.h"
#include "ui/qt/AboutWindow.h"
#include "ui/qt/AppInfo.h"
#include "ui/qt/Binding.h"
#include "ui/qt/ChartPresets.h"
#include "ui/qt/ChartView.h"
#include "ui/qt/EventHook.h"
#include "ui/qt/GridView.h"
#include "ui/qt/InputPanel.h"
#include "ui/qt/QtHost.h"
#include "ui/qt/ResultView.h"
#include "ui/qt/TabOrder.h"
#include "ui/qt/charteditor/ChartEditorLink.h"

namespace lumivar {
namespace {
constexpr int WindowWidth = 1250;
constexpr int WindowHeight = 800;

// The input panel keeps its width and scrolls up and down when the window is too low for it.
QWidget* ScrollingInputPanel(QWidget* panel, QWidget* parent) {
  auto* scroller = new QScrollArea(parent);
  scroller->setObjectName(QStringLiteral("inputScroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setWidgetResizable(true);
  scroller->setWidget(panel);
  scroller->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  // As wide as the panel; wider by the scroll bar only while the scroll bar is there.
  QScrollBar* bar = scroller->verticalScrollBar();
  auto fit = [scroller, panel, bar] {
    scroller->setFixedWidth(panel->width() + (bar->maximum() > 0 ? bar->sizeHint().width() : 0));
  };
  QObject::connect(bar, &QScrollBar::rangeChanged, scroller, fit);
  new EventHook(panel, QEvent::Resize, fit);
  fit();
  return scroller;
}

// A page of pcMain: the output's own inputs (if any) above its result view.
QWidget* ResultPage(QWidget* parent, QWidget* inputs, QWidget* view) {
  auto* page = new QWidget(parent);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(2, 4, 4, 0);
  column->setSpacing(2);
  if (inputs) column->addWidget(inputs);
  column->addWidget(view, 1);
  return page;
}

QLabel* Pane(QWidget* parent, int width) {
  auto* pane = new QLabel(parent);
  pane->setFixedWidth(width);
  pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pane->setContentsMargins(3, 0, 3, 0);
  return pane;
}
}  // namespace

MainWindow::MainWindow(TFMain& form, QtHost& host) : form_(form) {
  setObjectName(QStringLiteral("FMain"));
  setWindowTitle(AppTitleText());
  setWindowIcon(AppIcon());
  host.setWindow(this);

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(ScrollingInputPanel(BuildInputPanel(form_, central), central));
  row->addWidget(buildResultPages(), 1);
  column->addLayout(row, 1);
  column->addWidget(buildButtonBar());
  // On a screen smaller than everything's least size the whole window scrolls, rather than
  // reach beyond the screen.
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName(QStringLiteral("windowScroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setWidget(central);
  setCentralWidget(scroller);
  buildStatusBar();

  calculate_ = findChild<QPushButton*>(QStringLiteral("btnCalculate"));
  KeepConstantsChoice(form_.rgConstants);
  chainTabOrder();
  // Return in an entry runs Calculate, as the button does.
  for (SpinEdit* entry : findChildren<SpinEdit*>())
    connect(entry, &SpinEdit::returnPressed, calculate_, &QPushButton::click);
  watchFreshness();
  resize(WindowWidth, WindowHeight);
  setMinimumSize(WindowWidth, WindowHeight);
}

// Results on screen are marked once an input changes, until they are replaced.
void MainWindow::watchFreshness() {
  for (ResultView* view : views_)
    if (view) view->setFreshness(&form_.Freshness());
  Subscribe(this, form_.FreshnessChanged, [this] {
    for (ResultView* view : views_)
      if (view) view->showSummary();
  });
}

// Tab follows the layout: the inputs from the top down, the spectral range, "Calculate" (which
// ends the inputs, though it sits lower), then each result view and the button bar.
void MainWindow::chainTabOrder() {
  // The scroll areas only frame what they hold; they follow the focus without taking it.
  for (auto* scroller : findChildren<QScrollArea*>()) scroller->setFocusPolicy(Qt::NoFocus);
  std::vector<QWidget*> stops = TabStopsInLayoutOrder(centralWidget());
  stops.erase(std::remove(stops.begin(), stops.end(), calculate_), stops.end());
  // The reading and the sensor's instrument, like the spectral range, are inputs of the output
  // above its view: they come before "Calculate" (only one of them is ever shown).
  const auto* range = findChild<QWidget*>(QStringLiteral("gbLimits"));
  const auto* reading = findChild<QWidget*>(QStringLiteral("gbReading"));
  const auto* sensor = findChild<QWidget*>(QStringLiteral("gbSensor"));
  const auto aboveView = [reading, sensor](QWidget* stop) {
    return reading->isAncestorOf(stop) || sensor->isAncestorOf(stop);
  };
  std::vector<QWidget*> readingStops;
  for (QWidget* stop : stops)
    if (aboveView(stop)) readingStops.push_back(stop);
  stops.erase(std::remove_if(stops.begin(), stops.end(), aboveView), stops.end());
  readingStops.push_back(calculate_);
  const auto lastOfRange = std::find_if(
      stops.rbegin(), stops.rend(), [range](QWidget* stop) { return range->isAncestorOf(stop); });
  stops.insert(lastOfRange.base(), readingStops.begin(), readingStops.end());
  ChainTabOrder(stops);
}

QRect FitWindow(const QRect& available, const QMargins& frame) {
  const QSize room = available.size().shrunkBy(frame);
  const QSize size = QSize(WindowWidth, WindowHeight).boundedTo(room);
  const QPoint centred = available.center() - QPoint(size.width() / 2, size.height() / 2);
  // The frame's top left corner stays inside the available area.
  const int x = std::max(centred.x(), available.left() + frame.left());
  const int y = std::max(centred.y(), available.top() + frame.top());
  return QRect(QPoint(x, y), size);
}

QWidget* MainWindow::buildResultPages() {
  auto* main = new QStackedWidget(this);
  main->setObjectName(QStringLiteral("pcMain"));

  auto* srrt = new QStackedWidget(main);
  srrt->setObjectName(QStringLiteral("pcSRRT"));

  // How each output's views look on screen, in the order of TOutputKind: the names of its
  // widgets, the summary's height, the table panel's width and its row height (24 px is the
  // string grid's usual row height; the irradiance table is denser).
  struct ViewLook {
    TOutputKind kind;
    const char* name;
    int summaryHeight, tableWidth, tableRowHeight;
  };
  const ViewLook looks[] = {{TOutputKind::SpectralRadiance, "SR", 150, 400, 24},
                            {TOutputKind::RadianceTemperature, "RT", 150, 400, 24},
                            {TOutputKind::IrradianceDistribution, "IR", 200, 440, 18},
                            {TOutputKind::ObjectTemperature, "OT", 150, 500, 24},
                            {TOutputKind::SensorSignal, "SS", 150, 520, 24},
                            {TOutputKind::RatioTemperature, "RA", 150, 500, 24}};
  for (const TOutputEntry& output : OutputTable()) {
    const int i = static_cast<int>(output.Kind);
    const ViewLook& look = *std::find_if(std::begin(looks), std::end(looks),
                                         [&](const ViewLook& l) { return l.kind == output.Kind; });
    const ResultViewParts parts{form_.*output.Chart, form_.*output.Grid, form_.*output.Memo,
                                look.summaryHeight,  look.tableWidth,    look.tableRowHeight};
    auto* view = new ResultView(parts, output.SRRTPage >= 0 ? static_cast<QWidget*>(srrt) : main);
    const QLatin1String name(look.name);
    view->setObjectName(QStringLiteral("view") + name);
    view->chartView()->setObjectName(QStringLiteral("ch") + name);
    view->editGraphLink()->setObjectName(QStringLiteral("lblURL") + name);
    view->summary()->setObjectName(QStringLiteral("m") + name);
    view->answer()->setObjectName(QStringLiteral("lblAnswer") + name);
    view->saveButton()->setObjectName(QStringLiteral("btnSave") + name);
    view->table()->setObjectName(QStringLiteral("sg") + name);
    ConfigureChart(*view->chartView(), output.Kind);
    connect(view, &ResultView::saveClicked, this,
            [&form = form_, save = output.Save] { (form.*save)(); });
    connect(view, &ResultView::editGraphClicked, this,
            [view] { openChartEditor(*view->chartView()); });
    views_[i] = view;
    if (output.SRRTPage >= 0) srrt->addWidget(view);
  }
  main->addWidget(ResultPage(main, BuildRangeGroup(form_, main), srrt));
  main->addWidget(ResultPage(main, nullptr, views_[2]));
  // Below the reading: the object temperature's view or the ratio temperature's.
  auto* readingViews = new QStackedWidget(main);
  readingViews->setObjectName(QStringLiteral("pcReadingViews"));
  for (const TOutputKind output : {TOutputKind::ObjectTemperature, TOutputKind::RatioTemperature})
    readingViews->addWidget(views_[static_cast<int>(output)]);
  main->addWidget(ResultPage(main, BuildReadingGroup(form_, main), readingViews));
  BindPages(readingViews, form_.pcReadingViews);
  main->addWidget(ResultPage(main, BuildSensorGroups(form_, main),
                             views_[static_cast<int>(TOutputKind::SensorSignal)]));
  BindPages(main, form_.pcMain);
  BindPages(srrt, form_.pcSRRT);
  return main;
}

QWidget* MainWindow::buildButtonBar() {
  auto* bar = new QWidget(this);
  bar->setFixedHeight(41);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 0, 10, 0);
  row->setSpacing(10);
  // A setting of the window rather than an input of one calculation: below the inputs, on one
  // line, so that it takes none of their height.
  auto* constantsLabel = new QLabel(QString::fromStdString(form_.rgConstants.Caption() + ":"), bar);
  row->addWidget(constantsLabel);
  auto* constants = new RadioGroupBox(form_.rgConstants, QString(), bar, 2);
  constants->setObjectName(QStringLiteral("rgConstants"));
  constants->setFlat(true);
  constants->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
  constants->layout()->setContentsMargins(0, 0, 0, 0);
  row->addWidget(constants);
  row->addStretch(1);
  auto* link = new LinkLabel(GuideLinkText(), bar);
  link->setObjectName(QStringLiteral("lblURL"));
  connect(link, &LinkLabel::clicked, this, [this] { OpenGuide(this); });
  row->addWidget(link);
  row->addSpacing(16);
  auto* about = new QPushButton(QStringLiteral("About"), bar);
  about->setObjectName(QStringLiteral("btnAbout"));
  auto* close = new QPushButton(QStringLiteral("&Close"), bar);
  close->setObjectName(QStringLiteral("btnClose"));
  for (QPushButton* b : {about, close}) {
    b->setFixedSize(80, 25);
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  connect(about, &QPushButton::clicked, this, &MainWindow::btnAboutClick);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  return bar;
}

void MainWindow::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setFixedHeight(19);
  bar->setSizeGripEnabled(true);
  QLabel* tagline = Pane(bar, 377);
  tagline->setText(AppTitleText() + QStringLiteral(": ") + Tagline());
  bar->addWidget(tagline);
  bar->addWidget(Pane(bar, 170));
  wait_ = Pane(bar, 186);
  wait_->setObjectName(QStringLiteral("spWait"));
  QFont waitFont = font();
  waitFont.setPointSize(10);
  waitFont.setBold(true);
  wait_->setFont(waitFont);
  QPalette red = wait_->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  wait_->setPalette(red);
  bar->addWidget(wait_);
  BindLabel(wait_, form_.spWait);
  clock_ = Pane(bar, 150);
  clock_->setObjectName(QStringLiteral("spClock"));
  bar->addPermanentWidget(clock_);
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &MainWindow::showClock);
  timer->start(1000);
  showClock();
}

void MainWindow::showClock() {
  const QLocale locale;
  const QDateTime now = QDateTime::currentDateTime();
  clock_->setText(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                  locale.toString(now.time(), QLocale::LongFormat));
}

void MainWindow::showCentred() {
  QScreen* screen = this->screen();
  showInside(screen ? screen->availableGeometry() : QRect(0, 0, WindowWidth, WindowHeight));
}

void MainWindow::showInside(const QRect& available) {
  auto place = [this, &available] {
    const QMargins frame(geometry().left() - frameGeometry().left(),
                         geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    const QRect fitted = FitWindow(available, frame);
    // 1250 x 800 is also the least size, where the screen has room for it.
    setMinimumSize(fitted.size());
    setGeometry(fitted);
  };
  place();
  show();
  place();  // the window manager's frame is known once the window is shown
  if (calculate_) calculate_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::btnAboutClick() { TFAbout::showModal(this); }

}  // namespace lumivar
