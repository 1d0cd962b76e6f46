#pragma once
// One result view: the main answer across the top; below it the chart, the "Edit Graph" link
// bar, the summary, the "Save As..." bar, and the table in a side panel at the right.
#include <QLabel>
#include <QWidget>

#include "ui/logic/Controls.h"

class QPlainTextEdit;
class QPushButton;

namespace lumivar {

class ChartView;
class GridView;
class SidePanelSplitter;

struct ResultViewParts {
  TChart& chart;
  TStringGrid& grid;
  TMemo& memo;
  int summaryHeight;   // px
  int tableWidth;      // px, also the side panel's maximum
  int tableRowHeight;  // px, 0 for the style's
};

class TResultFreshness;

class ResultView : public QWidget {
  Q_OBJECT
 public:
  ResultView(const ResultViewParts& parts, QWidget* parent);
  ChartView* chartView() const { return chart_; }
  GridView* table() const { return table_; }
  QPlainTextEdit* summary() const { return summary_; }
  // The result's main answer, above the chart and the table.
  QLabel* answer() const { return answer_; }
  QLabel* editGraphLink() const { return editLink_; }
  QPushButton* saveButton() const { return save_; }
  SidePanelSplitter* splitter() const { return splitter_; }
  // The summary shows the stale line above the results while `freshness` says they are stale;
  // showSummary() shows it again after a change of that.
  void setFreshness(const TResultFreshness* freshness) { freshness_ = freshness; }
  void showSummary() { showMemo(); }

 signals:
  void saveClicked();
  void editGraphClicked();

 private:
  QLabel* buildAnswer();
  QWidget* buildLinkBar();
  QWidget* buildSaveBar();
  void showMemo();

  TMemo& memo_;
  const TResultFreshness* freshness_ = nullptr;
  QLabel* answer_ = nullptr;
  ChartView* chart_;
  GridView* table_;
  QPlainTextEdit* summary_;
  QLabel* editLink_;
  QPushButton* save_;
  SidePanelSplitter* splitter_;
};

// A hyperlink-styled label (navy, underlined) that changes colour under the mouse and emits
// clicked() on a click, or on Return, Enter or Space while it has the focus (which it shows).
class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  LinkLabel(const QString& text, QWidget* parent);

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void setHover(bool hover);
};

}  // namespace lumivar
