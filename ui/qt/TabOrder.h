#pragma once
// The keyboard order of a window taken from its layouts, so that Tab walks the controls the way
// the eye reads them, and a control added to a layout falls into its place in the order.
#include <vector>

class QWidget;

namespace lumivar {

// The widgets under `root` that Tab can reach, in the order of the layouts: each layout's items
// in turn (a grid's row by row, left to right), the pages of a stacked widget, the panes of a
// splitter and the contents of a scroll area in their order. A widget that takes the focus
// itself (an entry, a table, a button) is one stop; its inner parts are its own affair. A
// scroll area is no stop (give it Qt::NoFocus). Hidden and disabled widgets are listed too: Tab
// passes over them while they are.
std::vector<QWidget*> TabStopsInLayoutOrder(QWidget* root);

// Makes Tab go from each widget of `stops` to the next.
void ChainTabOrder(const std::vector<QWidget*>& stops);

}  // namespace lumivar
