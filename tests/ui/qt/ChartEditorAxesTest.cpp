// The axes page: fixed and automatic ends of the range, increments, scale, labels, grid and
// titles, and which of them a Calculate or a switch writes again.
#include <QCheckBox>
#include <QListWidget>

#include "ChartEditorFixture.h"
#include "ui/qt/charteditor/ChartEditorAxesPage.h"

namespace lumivar::testing {
namespace {

using Output = TOutputKind;

class ChartEditorAxesTest : public ChartEditorTest {
 protected:
  void openAxes(Output output, AxisId id) {
    openEditor(output);
    showPage<ChartEditorAxesPage>();
    control<QListWidget>("axisList")->setCurrentRow(static_cast<int>(id));
  }
  QCheckBox* box(const char* name) { return control<QCheckBox>(name); }
  // Both "Automatic" boxes cleared: the range is fixed where it is shown.
  void fixBothEnds() {
    box("axisAutoMinimum")->click();
    box("axisAutoMaximum")->click();
  }
  // A new spectral range, then Calculate.
  void calculateOver(const char* min, const char* max) {
    typeInto("seMax", max);
    typeInto("seMin", min);
    leaveEntry();
    calculate();
  }
  QCPRange range(Output output, AxisId id) { return chart(output).axis(id)->range(); }
  bool marked(const char* entry) { return !control<QLineEdit>(entry)->styleSheet().isEmpty(); }
};

TEST_F(ChartEditorAxesTest, FixedRangeSurvivesCalculateWhileTheScaleTitleIsRewritten) {
  calculate();
  openAxes(Output::SpectralRadiance, AxisId::Left);
  fixBothEnds();
  type("axisMinimum", "0");
  type("axisMaximum", "5e10");
  type("axisTitle", "Radiance");
  EXPECT_EQ(form_->chSR.LeftAxis.Title(), "Radiance");
  EXPECT_EQ(chart(Output::SpectralRadiance).axis(AxisId::Left)->label(), "Radiance");

  calculate();
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Left), QCPRange(0, 5e10));
  // The title depends on the spectral scale, so Calculate writes it again.
  EXPECT_EQ(form_->chSR.LeftAxis.Title(), "Spectral Radiance (W/(m³·sr))");

  clickRadio("rgScale", 1);  // a switch empties the chart; the range stays fixed
  calculate();
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Left), QCPRange(0, 5e10));
}

TEST_F(ChartEditorAxesTest, TitleThatNoScaleWritesSurvivesCalculate) {
  clickRadio("rgCalc", 2);
  openAxes(Output::IrradianceDistribution, AxisId::Bottom);
  EXPECT_EQ(control<QLineEdit>("axisTitle")->text(), "Distance from the axis (mm)");
  type("axisTitle", "Radius (mm)");
  calculate();
  clickRadio("rgT", 2);
  calculate();
  EXPECT_EQ(form_->chIR.BottomAxis.Title(), "Radius (mm)");
}

TEST_F(ChartEditorAxesTest, AutomaticRangeFollowsTheDataAgain) {
  calculate();
  openAxes(Output::SpectralRadiance, AxisId::Bottom);
  fixBothEnds();
  type("axisMinimum", "2");
  type("axisMaximum", "4");
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Bottom), QCPRange(2, 4));
  EXPECT_TRUE(control<QLineEdit>("axisMinimum")->isEnabled());

  box("axisAutoMinimum")->click();
  box("axisAutoMaximum")->click();
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Bottom), QCPRange(0.5, 10));
  EXPECT_FALSE(control<QLineEdit>("axisMinimum")->isEnabled());
  EXPECT_EQ(control<QLineEdit>("axisMaximum")->text(), "10");  // the range the data give
}

// Each "Automatic" box frees or fixes its own end: the fixed end survives a Calculate over
// another spectral range while the other end follows the data (0.5 ... 10 µm, then 1 ... 20 µm).
TEST_F(ChartEditorAxesTest, EachAutomaticBoxFixesItsOwnEnd) {
  struct Case {
    const char* box;
    const char* entry;
    const char* typed;
    QCPRange fixed, afterCalculate;
    const char* followingEntry;  // the automatic end's entry, reopened after the Calculate
    const char* followingText;
  };
  const Case cases[] = {
      {"axisAutoMinimum", "axisMinimum", "2", {2, 10}, {2, 20}, "axisMaximum", "20"},
      {"axisAutoMaximum", "axisMaximum", "8", {0.5, 8}, {1, 8}, "axisMinimum", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    calculateOver("0.5", "10");
    openAxes(Output::SpectralRadiance, AxisId::Bottom);
    box(c.box)->click();
    EXPECT_TRUE(control<QLineEdit>(c.entry)->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(c.followingEntry)->isEnabled());
    type(c.entry, c.typed);
    EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Bottom), c.fixed);

    calculateOver("1", "20");
    EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Bottom), c.afterCalculate);
    openAxes(Output::SpectralRadiance, AxisId::Bottom);
    EXPECT_FALSE(box(c.box)->isChecked());
    EXPECT_EQ(control<QLineEdit>(c.entry)->text(), c.typed);
    EXPECT_EQ(control<QLineEdit>(c.followingEntry)->text(), c.followingText);

    box(c.box)->click();  // automatic again: the data's range at once
    EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Bottom), QCPRange(1, 20));
    EXPECT_FALSE(control<QLineEdit>(c.entry)->isEnabled());
  }
}

// A fixed end is checked against the other end as it is shown, automatic or not.
TEST_F(ChartEditorAxesTest, FixedEndBeyondTheAutomaticOneIsMarkedAndNotApplied) {
  calculate();
  openAxes(Output::SpectralRadiance, AxisId::Bottom);
  box("axisAutoMinimum")->click();
  type("axisMinimum", "12");  // above the 10 the data give
  EXPECT_TRUE(marked("axisMinimum"));
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Bottom), QCPRange(0.5, 10));
  type("axisMinimum", "3");
  EXPECT_FALSE(marked("axisMinimum"));
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Bottom), QCPRange(3, 10));

  box("axisLogarithmic")->click();
  type("axisMinimum", "0");
  EXPECT_TRUE(marked("axisMinimum"));
  const AxisSettings& s = chart(Output::SpectralRadiance).axisSettings(AxisId::Bottom);
  EXPECT_FALSE(s.autoMin);
  EXPECT_TRUE(s.autoMax);
  EXPECT_EQ(s.min, 3);
}

// A switch empties every chart before new titles are written: the automatic ends show the
// neutral 0 ... 1, a fixed end stays, and the responsivity axis keeps its fixed 0 ... 1.
TEST_F(ChartEditorAxesTest, EmptiedChartShowsNeutralAutomaticEndsAndKeepsFixedOnes) {
  useRectangularResponsivity();
  calculate();
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Right), QCPRange(0, 1));
  openAxes(Output::SpectralRadiance, AxisId::Left);
  box("axisAutoMaximum")->click();
  type("axisMaximum", "5e10");

  clickRadio("rgScale", 1);
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Left), QCPRange(0, 5e10));
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Bottom), QCPRange(0, 1));
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Right), QCPRange(0, 1));
  EXPECT_EQ(range(Output::RadianceTemperature, AxisId::Left), QCPRange(0, 1));

  calculate();
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Left).upper, 5e10);
  EXPECT_GT(range(Output::SpectralRadiance, AxisId::Bottom).upper, 1);
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Right), QCPRange(0, 1));
}

TEST(ChartEditorAxesRounding, AutomaticRangeIsShownRoundedOutwards) {
  struct Case {
    double value;
    bool up;
    double shown;
  };
  const Case cases[] = {{1074360980.71875, false, 1074360000},
                        {124504277405.61, true, 124505000000},
                        {0.5, false, 0.5},
                        {10, true, 10},
                        {-3.14159265, false, -3.14160},
                        {-3.14159265, true, -3.14159},
                        {0, true, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundOutward(c.value, c.up), c.shown) << c.value;
}

TEST_F(ChartEditorAxesTest, FixingTheAutomaticRangeKeepsEveryPointInView) {
  calculate();
  openAxes(Output::SpectralRadiance, AxisId::Left);
  const QCPRange automatic = range(Output::SpectralRadiance, AxisId::Left);
  fixBothEnds();
  const QCPRange fixed = range(Output::SpectralRadiance, AxisId::Left);
  EXPECT_LE(fixed.lower, automatic.lower);
  EXPECT_GE(fixed.upper, automatic.upper);
  EXPECT_NEAR(fixed.size(), automatic.size(), 1e-4 * automatic.size());
}

TEST_F(ChartEditorAxesTest, RangeTheAxisCannotShowIsMarkedAndNotApplied) {
  struct Case {
    bool logarithmic;
    const char* min;
    const char* max;
    bool reverted;  // not a number at all: the entry shows the last value again
  };
  const Case cases[] = {{false, "5", "5", false},    {false, "6", "5", false},
                        {true, "0", "10", false},    {true, "-1", "10", false},
                        {false, "1", "1e999", true}, {false, "1", "abc", true}};
  calculate();
  openAxes(Output::SpectralRadiance, AxisId::Bottom);
  fixBothEnds();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.min) + " .. " + c.max);
    type("axisMinimum", "1");
    type("axisMaximum", "2");
    if (box("axisLogarithmic")->isChecked() != c.logarithmic) box("axisLogarithmic")->click();
    type("axisMinimum", c.min);
    type("axisMaximum", c.max);
    if (c.reverted)
      EXPECT_EQ(control<QLineEdit>("axisMaximum")->text(), "2");
    else
      EXPECT_TRUE(marked("axisMinimum") && marked("axisMaximum"));
    const AxisSettings& s = chart(Output::SpectralRadiance).axisSettings(AxisId::Bottom);
    EXPECT_TRUE(IsValidAxisRange(s.min, s.max, s.logarithmic)) << s.min << " .. " << s.max;
  }
}

TEST_F(ChartEditorAxesTest, IncrementIsKeptWhileItGivesADrawableNumberOfTicks) {
  calculate();
  openAxes(Output::SpectralRadiance, AxisId::Bottom);
  ChartView& view = chart(Output::SpectralRadiance);

  type("axisIncrement", "1e-9");  // billions of ticks over 0.5 .. 10
  EXPECT_TRUE(marked("axisIncrement"));
  EXPECT_EQ(view.axisSettings(AxisId::Bottom).tickStep, 0);

  type("axisIncrement", "2");
  EXPECT_FALSE(marked("axisIncrement"));
  EXPECT_EQ(view.axisSettings(AxisId::Bottom).tickStep, 2);
  calculate();
  view.plot()->replot();
  for (double tick : view.axis(AxisId::Bottom)->tickVector())
    EXPECT_DOUBLE_EQ(std::remainder(tick, 2), 0) << tick;

  // A fixed range far wider than the ticks can follow gives the ticks back to the axis.
  fixBothEnds();
  type("axisMaximum", "1e12");
  EXPECT_EQ(view.axisSettings(AxisId::Bottom).tickStep, 0);
  EXPECT_TRUE(control<QLineEdit>("axisIncrement")->text().isEmpty());

  type("axisIncrement", "");
  EXPECT_EQ(view.axisSettings(AxisId::Bottom).tickStep, 0);
}

TEST_F(ChartEditorAxesTest, ScaleLabelsGridAndVisibilitySurviveCalculate) {
  useRectangularResponsivity();
  calculate();
  openAxes(Output::SpectralRadiance, AxisId::Bottom);
  box("axisLogarithmic")->click();
  control<QComboBox>("axisLabelFormat")->setCurrentText("0.00");
  box("axisGrid")->click();
  calculate();

  ChartView& view = chart(Output::SpectralRadiance);
  QCPAxis* bottom = view.axis(AxisId::Bottom);
  view.plot()->replot();
  EXPECT_EQ(bottom->scaleType(), QCPAxis::stLogarithmic);
  EXPECT_FALSE(bottom->grid()->visible());
  ASSERT_FALSE(bottom->tickVectorLabels().isEmpty());
  for (const QString& label : bottom->tickVectorLabels())
    EXPECT_TRUE(label.contains(QRegularExpression("^\\d+\\.\\d\\d$"))) << label.toStdString();

  box("axisVisible")->click();
  calculate();
  EXPECT_FALSE(bottom->visible());
}

}  // namespace
}  // namespace lumivar::testing
