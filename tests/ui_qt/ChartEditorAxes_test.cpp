// The axes page: fixed ranges, increments, scale, labels, grid and titles, and which of them a
// Calculate or a switch writes again.
#include <QCheckBox>
#include <QListWidget>

#include "ChartEditorFixture.h"
#include "ui/qt/ChartEditorAxesPage.h"

namespace lumivar::testing {
namespace {

using Output = TOutputKind;

class ChartEditorAxesTest : public ChartEditorTest {
 protected:
  // Uses the AxisId's integer value as the row of axisList, so the list rows are taken to follow
  // the enum's order.
  void openAxes(Output output, AxisId id) {
    openEditor(output);
    showPage<ChartEditorAxesPage>();
    control<QListWidget>("axisList")->setCurrentRow(static_cast<int>(id));
  }
  QCheckBox* box(const char* name) { return control<QCheckBox>(name); }
  QCPRange range(Output output, AxisId id) { return chart(output).axis(id)->range(); }
  // An entry counts as marked when it carries any style sheet at all; an empty style sheet means
  // unmarked.
  bool marked(const char* entry) { return !control<QLineEdit>(entry)->styleSheet().isEmpty(); }
};

TEST_F(ChartEditorAxesTest, FixedRangeSurvivesCalculateWhileTheScaleTitleIsRewritten) {
  calculate();
  openAxes(Output::SpectralRadiance, AxisId::Left);
  // The first click turns the automatic range off, which is what enables the minimum and maximum
  // entries.
  box("axisAutomatic")->click();
  type("axisMinimum", "0");
  type("axisMaximum", "5e10");
  type("axisTitle", "Radiance");
  // A typed title reaches both the form's chart model and the drawn Qt axis.
  EXPECT_EQ(form_->chSR.LeftAxis.Title(), "Radiance");
  EXPECT_EQ(chart(Output::SpectralRadiance).axis(AxisId::Left)->label(), "Radiance");

  calculate();
  // The fixed range is kept through a second Calculate, which rewrites only the title.
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Left), QCPRange(0, 5e10));
  // The title depends on the spectral scale, so Calculate writes it again.
  EXPECT_EQ(form_->chSR.LeftAxis.Title(), "Spectral Radiance (W/(m³·sr))");

  clickRadio("rgScale", 1);  // a switch empties the chart; the range stays fixed
  calculate();
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Left), QCPRange(0, 5e10));
}

// The distribution's bottom title has no spectral scale in it, so neither Calculate nor a switch
// of rgT rewrites it.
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
  box("axisAutomatic")->click();
  type("axisMinimum", "2");
  type("axisMaximum", "4");
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Bottom), QCPRange(2, 4));
  EXPECT_TRUE(control<QLineEdit>("axisMinimum")->isEnabled());

  box("axisAutomatic")->click();
  // Turning automatic back on returns the range to the data's own 0.5 .. 10 and locks the entries
  // again.
  EXPECT_EQ(range(Output::SpectralRadiance, AxisId::Bottom), QCPRange(0.5, 10));
  EXPECT_FALSE(control<QLineEdit>("axisMinimum")->isEnabled());
  EXPECT_EQ(control<QLineEdit>("axisMaximum")->text(), "10");  // the range the data give
}

// Keeps six significant digits and rounds away from the range: 1074360980.71875 down gives
// 1074360000, 124504277405.61 up gives 124505000000, and -3.14159265 down gives -3.14160 but up
// gives -3.14159; exact values such as 0.5, 10 and 0 stay unchanged.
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

// The rounded fixed range must contain the automatic one and differ in size by at most a
// ten-thousandth.
TEST_F(ChartEditorAxesTest, FixingTheAutomaticRangeKeepsEveryPointInView) {
  calculate();
  openAxes(Output::SpectralRadiance, AxisId::Left);
  const QCPRange automatic = range(Output::SpectralRadiance, AxisId::Left);
  box("axisAutomatic")->click();
  const QCPRange fixed = range(Output::SpectralRadiance, AxisId::Left);
  EXPECT_LE(fixed.lower, automatic.lower);
  EXPECT_GE(fixed.upper, automatic.upper);
  EXPECT_NEAR(fixed.size(), automatic.size(), 1e-4 * automatic.size());
}

// Equal or reversed bounds, and a zero or negative minimum on a logarithmic axis, are marked;
// 1e999 and "abc" are no numbers, so the maximum entry goes back to "2".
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
  box("axisAutomatic")->click();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.min) + " .. " + c.max);
    // Each case starts from the valid range 1 .. 2, which is also the text a reverted entry shows
    // again.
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
    // Whatever was typed, the settings applied to the axis stay a range it can draw.
    EXPECT_TRUE(IsValidAxisRange(s.min, s.max, s.logarithmic)) << s.min << " .. " << s.max;
  }
}

TEST_F(ChartEditorAxesTest, IncrementIsKeptWhileItGivesADrawableNumberOfTicks) {
  calculate();
  openAxes(Output::SpectralRadiance, AxisId::Bottom);
  ChartView& view = chart(Output::SpectralRadiance);

  type("axisIncrement", "1e-9");  // billions of ticks over 0.5 .. 10
  EXPECT_TRUE(marked("axisIncrement"));
  // A tickStep of 0 leaves the tick spacing to the axis.
  EXPECT_EQ(view.axisSettings(AxisId::Bottom).tickStep, 0);

  type("axisIncrement", "2");
  EXPECT_FALSE(marked("axisIncrement"));
  EXPECT_EQ(view.axisSettings(AxisId::Bottom).tickStep, 2);
  calculate();
  view.plot()->replot();
  // With a step of 2 every tick is a multiple of 2, so its remainder by 2 is zero.
  for (double tick : view.axis(AxisId::Bottom)->tickVector())
    EXPECT_DOUBLE_EQ(std::remainder(tick, 2), 0) << tick;

  // A fixed range far wider than the ticks can follow gives the ticks back to the axis.
  box("axisAutomatic")->click();
  // A range up to 1e12 with a step of 2 would need about 5e11 ticks, so the step is dropped and
  // the entry emptied.
  type("axisMaximum", "1e12");
  EXPECT_EQ(view.axisSettings(AxisId::Bottom).tickStep, 0);
  EXPECT_TRUE(control<QLineEdit>("axisIncrement")->text().isEmpty());

  // An empty increment keeps the axis choosing its own ticks.
  type("axisIncrement", "");
  EXPECT_EQ(view.axisSettings(AxisId::Bottom).tickStep, 0);
}

TEST_F(ChartEditorAxesTest, ScaleLabelsGridAndVisibilitySurviveCalculate) {
  useRectangularResponsivity();
  calculate();
  openAxes(Output::SpectralRadiance, AxisId::Bottom);
  box("axisLogarithmic")->click();
  control<QComboBox>("axisLabelFormat")->setCurrentText("0.00");
  // Clicking the grid box turns the grid off, as the check after Calculate expects.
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

  // A hidden axis also stays hidden through Calculate.
  box("axisVisible")->click();
  calculate();
  EXPECT_FALSE(bottom->visible());
}

}  // namespace
}  // namespace lumivar::testing
