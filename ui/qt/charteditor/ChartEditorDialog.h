#pragma once
// "Edit Graph": the chart editor, a modal dialog bound to one ChartView. Every change acts on
// the live chart at once and stays after the dialog closes, until a calculation or a switch of
// scale or mode writes the same thing again (data, scale-dependent axis titles, the visibility
// Calculate sets).
//
// Pages, grouped as the user thinks of them:
//   Chart:  Series (list, visibility, title, kind), Axes, Titles, Legend, Panel, General
//   Series: the selected series' Format, Marks and Data
//   Export: picture and data, to a file or the clipboard
//   Print:  page orientation and margins, print preview
#include <QDialog>

class QComboBox;

namespace lumivar {

class ChartView;
class ChartEditorPage;
class ChartEditorTabs;
class SeriesSelection;

class ChartEditorDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ChartEditorDialog(ChartView& view, QWidget* parent = nullptr);
  ChartView& view() { return view_; }
  SeriesSelection& selection() { return *selection_; }
  ChartEditorTabs* tabs() const { return tabs_; }
  // Brings `page` to the front, whichever tab it lies in, and shows the chart's state on it.
  void showPage(ChartEditorPage* page);
  template <class Page>
  Page* page() const {
    return findChild<Page*>();
  }

 private:
  QWidget* buildChartTabs();
  QWidget* buildSeriesTabs();
  void watchTabs(ChartEditorTabs* tabs);
  void reloadShownPage();

  ChartView& view_;
  SeriesSelection* selection_;
  ChartEditorTabs* tabs_;
  QComboBox* seriesCombo_ = nullptr;
};

}  // namespace lumivar
