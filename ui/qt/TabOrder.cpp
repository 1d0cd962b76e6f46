#include "ui/qt/TabOrder.h"

#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <algorithm>
#include <tuple>

namespace lumivar {
namespace {

void CollectWidget(QWidget* widget, std::vector<QWidget*>& stops);

// A grid's items in reading order: row by row, left to right, whatever order they were added in.
std::vector<QLayoutItem*> ItemsInReadingOrder(QLayout* layout) {
  std::vector<QLayoutItem*> items;
  for (int i = 0; i < layout->count(); ++i) items.push_back(layout->itemAt(i));
  auto* grid = qobject_cast<QGridLayout*>(layout);
  if (!grid) return items;
  auto position = [grid](QLayoutItem* item) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(item), &row, &column, &rowSpan, &columnSpan);
    return std::make_tuple(row, column);
  };
  std::stable_sort(items.begin(), items.end(), [&position](QLayoutItem* a, QLayoutItem* b) {
    return position(a) < position(b);
  });
  return items;
}

void CollectLayout(QLayout* layout, std::vector<QWidget*>& stops) {
  for (QLayoutItem* item : ItemsInReadingOrder(layout)) {
    if (QWidget* widget = item->widget())
      CollectWidget(widget, stops);
    else if (QLayout* inner = item->layout())
      CollectLayout(inner, stops);
  }
}

void CollectWidget(QWidget* widget, std::vector<QWidget*>& stops) {
  // A scroll area is a frame around its contents, not a stop of its own.
  if (auto* scroller = qobject_cast<QScrollArea*>(widget)) {
    if (scroller->widget()) CollectWidget(scroller->widget(), stops);
    return;
  }
  if (widget->focusPolicy() & Qt::TabFocus) {
    stops.push_back(widget);
    return;
  }
  if (auto* pages = qobject_cast<QStackedWidget*>(widget)) {
    for (int i = 0; i < pages->count(); ++i) CollectWidget(pages->widget(i), stops);
  } else if (auto* splitter = qobject_cast<QSplitter*>(widget)) {
    for (int i = 0; i < splitter->count(); ++i) CollectWidget(splitter->widget(i), stops);
  } else if (widget->layout()) {
    CollectLayout(widget->layout(), stops);
  }
}

}  // namespace

std::vector<QWidget*> TabStopsInLayoutOrder(QWidget* root) {
  std::vector<QWidget*> stops;
  CollectWidget(root, stops);
  return stops;
}

void ChainTabOrder(const std::vector<QWidget*>& stops) {
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace lumivar
