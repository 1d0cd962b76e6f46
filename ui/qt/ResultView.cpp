#include "ui/qt/ResultView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/logic/ResultFreshness.h"
#include "ui/qt/Binding.h"
#include "ui/qt/ChartView.h"
#include "ui/qt/GridView.h"
#include "ui/qt/SidePanelSplitter.h"

namespace lumivar {
namespace {
constexpr int BarHeight = 41;

// The summary: read-only and borderless, its text selectable with the mouse and the keyboard.
// A line of the ground's own colour frames it, drawn in the highlight colour while it has the
// focus, so that Tab shows where it is.
class SummaryView : public QPlainTextEdit {
 public:
  explicit SummaryView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette memoPalette = palette();
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::ToolTipBase));
    memoPalette.setColor(QPalette::Text, memoPalette.color(QPalette::ToolTipText));
    setPalette(memoPalette);
    showFocus(false);
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QPlainTextEdit::focusInEvent(event);
    showFocus(true);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QPlainTextEdit::focusOutEvent(event);
    showFocus(false);
  }

 private:
  void showFocus(bool focused) {
    QPalette shown = palette();
    shown.setColor(QPalette::WindowText,
                   focused ? shown.color(QPalette::Highlight) : shown.color(QPalette::Base));
    setPalette(shown);
  }
};

QWidget* Bar(QWidget* parent, QWidget* rightEnd) {
  auto* bar = new QWidget(parent);
  bar->setFixedHeight(BarHeight);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(8, 0, 12, 0);
  layout->addStretch(1);
  layout->addWidget(rightEnd);
  return bar;
}
}  // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  // A link is a control: Tab reaches it, and Return, Enter or Space follow it.
  setFocusPolicy(Qt::StrongFocus);
  setContentsMargins(2, 1, 2, 1);
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  setHover(false);
}

void LinkLabel::setHover(bool hover) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, hover ? QColor(0, 0, 255) : QColor(0, 0, 128));
  setPalette(p);
}

void LinkLabel::enterEvent(QEnterEvent*) { setHover(true); }
void LinkLabel::leaveEvent(QEvent*) { setHover(false); }

// The press is the link's own, so it never reaches a parent that reacts to clicks.
void LinkLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      event->accept();
      emit clicked();
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

void LinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  focus.backgroundColor = palette().color(QPalette::Window);
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

ResultView::ResultView(const ResultViewParts& parts, QWidget* parent)
    : QWidget(parent), memo_(parts.memo) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(buildAnswer());
  splitter_ = new SidePanelSplitter(this);
  outer->addWidget(splitter_, 1);

  auto* left = new QWidget(splitter_);
  auto* column = new QVBoxLayout(left);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  chart_ = new ChartView(parts.chart, left);
  summary_ = new SummaryView(left);
  summary_->setFixedHeight(parts.summaryHeight);
  summary_->setLineWrapMode(QPlainTextEdit::NoWrap);
  column->addWidget(chart_, 1);
  column->addWidget(buildLinkBar());
  column->addWidget(summary_);
  column->addWidget(buildSaveBar());
  splitter_->addWidget(left);

  table_ = new GridView(parts.grid, parts.tableRowHeight, splitter_);
  table_->setFitWidth(parts.tableWidth);
  splitter_->setSidePanel(table_, parts.tableWidth);
  // A table that needs more than its panel (a budget with the long units of a radiance
  // reading) widens it, rather than cut a column off; the next result may give the room back.
  Subscribe(this, parts.grid.DataChanged, [this, width = parts.tableWidth] {
    splitter_->fitPanel(std::max(width, table_->naturalWidth()));
  });

  Subscribe(this, memo_.Changed, [this] { showMemo(); });
  showMemo();
}

// The main answer in large type above the chart and the table: seen first, whatever the length
// of the summary. Its line is there before any result, so that nothing moves when one comes.
QLabel* ResultView::buildAnswer() {
  answer_ = new QLabel(this);
  QFont large = answer_->font();
  large.setPointSizeF(large.pointSizeF() * 1.4);
  large.setBold(true);
  answer_->setFont(large);
  answer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  answer_->setContentsMargins(8, 2, 8, 4);
  answer_->setFixedHeight(QFontMetrics(large).height() + 6);
  answer_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  return answer_;
}

QWidget* ResultView::buildLinkBar() {
  editLink_ = new LinkLabel(QStringLiteral("Edit Graph"), this);
  connect(static_cast<LinkLabel*>(editLink_), &LinkLabel::clicked, this,
          &ResultView::editGraphClicked);
  return Bar(this, editLink_);
}

QWidget* ResultView::buildSaveBar() {
  save_ = new QPushButton(QStringLiteral("Save As..."), this);
  save_->setFixedSize(90, 25);
  connect(save_, &QPushButton::clicked, this, &ResultView::saveClicked);
  return Bar(this, save_);
}

void ResultView::showMemo() {
  const bool stale = freshness_ && freshness_->Stale();
  answer_->setText(QString::fromStdString(memo_.Answer()));
  // A result from the previous inputs is greyed, as the line above its summary says why.
  QPalette shown = palette();
  shown.setColor(QPalette::WindowText,
                 palette().color(stale ? QPalette::PlaceholderText : QPalette::WindowText));
  answer_->setPalette(shown);
  answer_->setToolTip(stale ? QString::fromLatin1(TResultFreshness::StaleLine) : QString());
  QStringList lines;
  for (const std::string& line : freshness_ ? freshness_->Shown(memo_.Lines()) : memo_.Lines())
    lines << QString::fromStdString(line);
  summary_->setPlainText(lines.join('\n'));
}

}  // namespace lumivar
