#pragma once
// The pieces every page of the chart editor shares: the page base, the series selected in the
// editor, a colour button, a number entry and the common choice lists.
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/qt/ChartStyle.h"

class QFormLayout;
class QGroupBox;

namespace lumivar {

class ChartView;

// A page of the editor. Its controls show the chart's state (load) and every change the user
// makes is applied to the live chart at once; there is nothing to confirm or undo.
class ChartEditorPage : public QWidget {
  Q_OBJECT
 public:
  ChartEditorPage(ChartView& view, QWidget* parent);
  ChartView& view() { return view_; }
  // Reads the chart into the controls. The controls' change handlers see loading() and apply
  // nothing meanwhile, so reading never writes back.
  void reload();

 protected:
  virtual void load() = 0;
  bool loading() const { return loading_; }
  // Applies `edit` to the style of `series` on the live chart, unless the page is loading.
  void editSeriesStyle(int series, const std::function<void(SeriesStyle&)>& edit);

  ChartView& view_;

 private:
  bool loading_ = false;
};

// The series the series pages (format, marks, data) work on; the series list selects it too.
class SeriesSelection : public QObject {
  Q_OBJECT
 public:
  explicit SeriesSelection(QObject* parent) : QObject(parent) {}
  int current() const { return current_; }
  void setCurrent(int series);

 signals:
  void changed(int series);

 private:
  int current_ = 0;
};

// Asks the user for a colour; replaceable, so tests can answer without a dialog. An invalid
// colour means Cancel.
using ColorDialogFunction = std::function<QColor(const QColor& initial, QWidget* parent,
                                                 const QString& title, bool withAlpha)>;
ColorDialogFunction& ColorDialog();

// A button showing a colour swatch; a click asks for a new colour (ColorDialog) and emits
// colorChosen when the user picks one.
class ColorButton : public QToolButton {
  Q_OBJECT
 public:
  ColorButton(const QString& dialogTitle, QWidget* parent, bool withAlpha = false);
  QColor color() const { return color_; }
  void setColor(const QColor& color);  // shows it; emits nothing

 signals:
  void colorChosen(const QColor& color);

 private:
  void choose();

  QColor color_;
  QString dialogTitle_;
  bool withAlpha_;
};

// A one-line entry for a real number in the user's notation (decimal separator of the
// locale, exponent allowed). Leaving it or pressing Enter emits valueEdited with the number,
// or with nothing when the entry was emptied and emptiness is allowed; text that is not a
// number brings the last value back.
class NumberEdit : public QLineEdit {
  Q_OBJECT
 public:
  // Numbers are shown with the decimal separator `separator` and read with it.
  NumberEdit(QWidget* parent, char separator, bool allowEmpty = false);
  std::optional<double> value() const { return value_; }
  void setValue(std::optional<double> value);  // shows it; emits nothing
  // Marks the entry as holding a number the chart cannot take (shown, not applied).
  void setInvalid(bool invalid);

 signals:
  void valueEdited(std::optional<double> value);

 private:
  void commit();

  std::optional<double> value_;
  char separator_;
  bool allowEmpty_;
};

// A drop-down list of the chart's series by legend title.
void FillSeriesCombo(QComboBox* combo, ChartView& view);

// Number pictures offered for axis and data labels; the user may type any other.
QComboBox* MakeLabelFormatCombo(QWidget* parent);

// The choices of the editor's lists, in the order they are offered.
QString SeriesKindName(SeriesKind kind);
constexpr SeriesKind SeriesKinds[] = {SeriesKind::Line, SeriesKind::Area, SeriesKind::Points,
                                      SeriesKind::Bars};

// A form in a titled group, the editor's usual building block.
QFormLayout* AddFormGroup(QLayout* layout, const QString& title, QGroupBox** group = nullptr);

}  // namespace lumivar
