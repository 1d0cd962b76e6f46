// ChartView on its own TChart: the editor's settings survive new data, and the number
// pictures of the axis labels.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <clocale>
#include <optional>
#include <string>

#include "QtTestApp.h"
#include "ui/qt/ChartFormat.h"
#include "ui/qt/ChartView.h"

namespace lumivar::testing {
namespace {

class ChartViewTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }
  void fill(int points) {
    chart_.ClearSeries();
    for (int i = 0; i < points; ++i) {
      chart_.Series(0).AddXY(i, 10.0 * i);
      chart_.Series(1).AddXY(i, 0.5);
    }
    chart_.NotifyDataChanged();
  }
  QApplication& app_ = TestApp();  // before any widget member
  TChart chart_{{"Line", "Area"}};
  ChartView view_{chart_};
};

TEST_F(ChartViewTest, KindChangeKeepsDataAndSurvivesNewData) {
  fill(50);
  SeriesStyle bars = view_.seriesStyle(0);
  bars.kind = SeriesKind::Bars;
  view_.setSeriesStyle(0, bars);
  auto* plottable = qobject_cast<QCPBars*>(view_.plottable(0));
  ASSERT_NE(plottable, nullptr);
  EXPECT_EQ(plottable->dataCount(), 50);
  fill(80);
  EXPECT_EQ(qobject_cast<QCPBars*>(view_.plottable(0))->dataCount(), 80);

  bars.kind = SeriesKind::Points;
  view_.setSeriesStyle(0, bars);
  auto* graph = qobject_cast<QCPGraph*>(view_.plottable(0));
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->dataCount(), 80);
  EXPECT_EQ(graph->lineStyle(), QCPGraph::lsNone);
}

TEST_F(ChartViewTest, FixedRangeSurvivesNewDataWhileAutomaticAxesFollow) {
  AxisSettings fixed = view_.axisSettings(AxisId::Left);
  fixed.autoMin = false;
  fixed.autoMax = false;
  fixed.min = -5;
  fixed.max = 5;
  view_.setAxisSettings(AxisId::Left, fixed);
  fill(11);
  EXPECT_EQ(view_.axis(AxisId::Left)->range(), QCPRange(-5, 5));
  EXPECT_EQ(view_.axis(AxisId::Bottom)->range(), QCPRange(0, 10));
  // Zooming and then restoring the full view returns to both.
  view_.axis(AxisId::Bottom)->setRange(2, 3);
  view_.axis(AxisId::Left)->setRange(0, 1);
  view_.resetView();
  EXPECT_EQ(view_.axis(AxisId::Left)->range(), QCPRange(-5, 5));
  EXPECT_EQ(view_.axis(AxisId::Bottom)->range(), QCPRange(0, 10));
}

// One end fixed, the other following the data of series 0 (0, 10, 20, ... on the left axis),
// through two fills of different reach; an automatic end that the data would put on the wrong
// side of the fixed one goes the data's span (a factor of it on a log axis) beyond it.
TEST_F(ChartViewTest, OneFixedEndSurvivesNewDataWhileTheOtherFollows) {
  struct Case {
    const char* name;
    bool autoMin, autoMax, logarithmic;
    double min, max;
    QCPRange after11, after21;  // data 0 ... 100, then 0 ... 200
  };
  const Case cases[] = {
      {"fixed minimum", false, true, false, -5, 0, {-5, 100}, {-5, 200}},
      {"fixed maximum", true, false, false, 0, 150, {0, 150}, {0, 150}},
      {"minimum above the data", false, true, false, 500, 0, {500, 600}, {500, 700}},
      {"maximum below the data", true, false, false, 0, -20, {-120, -20}, {-220, -20}},
      {"log, fixed minimum", false, true, true, 1, 0, {1, 100}, {1, 200}},
      {"log, fixed maximum", true, false, true, 0, 5, {0.5, 5}, {0.5, 5}},  // 0 left out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AxisSettings left;
    left.autoMin = c.autoMin;
    left.autoMax = c.autoMax;
    left.logarithmic = c.logarithmic;
    left.min = c.min;
    left.max = c.max;
    view_.setAxisSettings(AxisId::Left, left);
    fill(11);
    EXPECT_EQ(view_.axis(AxisId::Left)->range(), c.after11);
    fill(21);
    EXPECT_EQ(view_.axis(AxisId::Left)->range(), c.after21);
    EXPECT_EQ(view_.axis(AxisId::Bottom)->range(), QCPRange(0, 20));
  }
}

TEST(ChartAxisRange, AutomaticEndKeepsTheRangeIncreasing) {
  struct Case {
    bool autoMin, autoMax, logarithmic;
    double min, max;
    std::optional<QCPRange> data;  // nothing: an empty chart
    QCPRange shown;
  };
  const std::nullopt_t empty = std::nullopt;
  const Case cases[] = {
      {true, true, false, 7, 8, QCPRange(2, 3), {2, 3}},    // both automatic: the data
      {false, false, false, 7, 8, QCPRange(2, 3), {7, 8}},  // both fixed: as set
      {false, true, false, 3, 0, QCPRange(2, 3), {3, 4}},   // the data end meets the fixed one
      {true, false, false, 0, 1, QCPRange(5, 5), {0, 1}},   // a single value: a span of 1
      {true, false, false, 0, 1e11, QCPRange(2e11, 2e11), {0, 1e11}},  // ... or of the fixed end
      {false, true, false, 1e20, 0, QCPRange(0, 1), {1e20, 1e20 + 1e11}},  // 1 is rounded away
      {true, false, true, 0, 10, QCPRange(0.5, 20), {0.5, 10}},  // log: the data end within
      {true, false, true, 0, 10, QCPRange(20, 80), {2.5, 10}},   // log: the data's ratio below
      {false, true, true, 10, 0, QCPRange(1, 1), {10, 100}},     // log: a single value, a decade
      {true, true, false, 7, 8, empty, {0, 1}},                  // empty: neutral
      {true, true, true, 7, 8, empty, {1, 10}},
      {false, false, false, 7, 8, empty, {7, 8}},
      {false, true, false, -5, 0, empty, {-5, 1}},
      {false, true, false, 3, 0, empty, {3, 6}},
      {true, false, false, 0, -5, empty, {-10, -5}},
      {false, true, true, 100, 0, empty, {100, 1000}},
  };
  for (const Case& c : cases) {
    AxisSettings s;
    s.autoMin = c.autoMin;
    s.autoMax = c.autoMax;
    s.logarithmic = c.logarithmic;
    s.min = c.min;
    s.max = c.max;
    const QCPRange r = AxisRange(s, c.data);
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    EXPECT_DOUBLE_EQ(r.lower, c.shown.lower);
    EXPECT_DOUBLE_EQ(r.upper, c.shown.upper);
  }
}

// ClearResults empties every series before new titles are written: the automatic ends must not
// keep the old data's ticks, while fixed ends stay where the user put them.
TEST_F(ChartViewTest, EmptiedChartShowsNeutralRangeOnAutomaticEndsOnly) {
  AxisSettings left;
  left.autoMin = false;
  left.min = -5;
  view_.setAxisSettings(AxisId::Left, left);
  AxisSettings bottom;
  bottom.logarithmic = true;
  view_.setAxisSettings(AxisId::Bottom, bottom);
  AxisSettings right;
  right.autoMin = right.autoMax = false;
  right.min = 0.25;
  right.max = 0.75;
  view_.setAxisSettings(AxisId::Right, right);
  fill(50);
  ASSERT_EQ(view_.axis(AxisId::Left)->range(), QCPRange(-5, 490));

  chart_.ClearSeries();
  EXPECT_EQ(view_.axis(AxisId::Left)->range(), QCPRange(-5, 1));
  EXPECT_EQ(view_.axis(AxisId::Bottom)->range(), QCPRange(1, 10));
  EXPECT_EQ(view_.axis(AxisId::Right)->range(), QCPRange(0.25, 0.75));

  left.min = 3;  // above the neutral maximum
  view_.setAxisSettings(AxisId::Left, left);
  EXPECT_EQ(view_.axis(AxisId::Left)->range(), QCPRange(3, 6));
  left.autoMin = true;
  view_.setAxisSettings(AxisId::Left, left);
  EXPECT_EQ(view_.axis(AxisId::Left)->range(), QCPRange(0, 1));
  fill(3);
  EXPECT_EQ(view_.axis(AxisId::Left)->range(), QCPRange(0, 20));
}

TEST_F(ChartViewTest, TitlesAndVisibilityLiveInTheChart) {
  view_.setSeriesTitle(1, "Renamed");
  EXPECT_EQ(chart_.Series(1).Title(), "Renamed");
  view_.setSeriesVisible(0, false);
  EXPECT_FALSE(chart_.Series(0).Visible());
  EXPECT_FALSE(view_.plottable(0)->visible());
  chart_.LeftAxis.SetTitle("Left title");
  EXPECT_EQ(view_.axis(AxisId::Left)->label(), "Left title");
  view_.setLegendVisible(false);
  EXPECT_FALSE(chart_.LegendVisible());
  EXPECT_FALSE(view_.plot()->legend->visible());
}

TEST_F(ChartViewTest, ExponentPictureRaisesThePowerOfTen) {
  AxisSettings left = view_.axisSettings(AxisId::Left);
  left.labelFormat = QString::fromUtf8("#.####\"·10\"E-0##");
  view_.setAxisSettings(AxisId::Left, left);
  EXPECT_EQ(view_.axis(AxisId::Left)->numberFormat(), "eb");
}

// A fixed step set on an automatic axis stays as chosen, but data spanning a far wider range
// must not make the axis generate millions of ticks.
TEST_F(ChartViewTest, FixedTickStepIsCappedForWideRanges) {
  AxisSettings left = view_.axisSettings(AxisId::Left);
  left.tickStep = 0.25;
  view_.setAxisSettings(AxisId::Left, left);
  QCPAxisTicker& ticker = *view_.axis(AxisId::Left)->ticker();
  QVector<double> ticks, subTicks;
  QVector<QString> labels;
  ticker.generate(QCPRange(0, 1), QLocale::c(), 'g', 6, ticks, &subTicks, &labels);
  EXPECT_EQ(ticks.size(), 5);
  ticker.generate(QCPRange(0, 1e9), QLocale::c(), 'g', 6, ticks, &subTicks, &labels);
  EXPECT_LE(ticks.size(), 1002);
  EXPECT_GE(ticks.size(), 500);
}

TEST(ChartFormat, NumberPictures) {
  struct Case {
    double value;
    const char* picture;
    const char* text;
    const char* axisText;
  };
  const Case cases[] = {
      {0.5, "###0.###", "0.5", "0.5"},
      {1234.56789, "###0.###", "1234.568", "1234.568"},
      {2, "###0.###", "2", "2"},
      {1.2e-5, "0.##########", "0.000012", "0.000012"},
      {1.5e12, "#.####\"·10\"E-0##", "1.5·10E12", "1.5e12"},
      {-2.5e-7, "#.####\"·10\"E-0##", "-2.5·10E-7", "-2.5e-7"},
      {1e11, "#.####\"·10\"E-0##", "1·10E11", "1e11"},
      {0, "#.####\"·10\"E-0##", "0", "0"},
      {0.25, "0.##", "0.25", "0.25"},
      {-0.0001, "###0.###", "0", "0"},
  };
  for (const Case& c : cases) {
    const QString picture = QString::fromUtf8(c.picture);
    EXPECT_EQ(FormatByPattern(c.value, picture, '.'), QString::fromUtf8(c.text)) << c.picture;
    EXPECT_EQ(FormatByPatternForAxis(c.value, picture, '.'), QString::fromUtf8(c.axisText));
  }
  EXPECT_EQ(FormatByPattern(1234.5, "###0.###", ','), "1234,5");
}

// Where the C library writes ',' (LC_NUMERIC of a German user), the mantissa of an exponent
// picture must still be read back: otherwise every left-axis label of the spectral radiance
// chart reads 0·10^n.
TEST(ChartFormat, ExponentPictureUnderACommaLocale) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
  const char* found = nullptr;
  for (const char* name : commaLocales)
    if (std::setlocale(LC_NUMERIC, name)) {
      found = name;
      break;
    }
  if (!found) GTEST_SKIP() << "no locale with a comma separator is installed";
  const QString picture = QString::fromUtf8("#.####\"·10\"E-0##");
  const QString pictureText = FormatByPattern(1.5e12, picture, ',');
  const QString axisText = FormatByPatternForAxis(8e10, picture, ',');
  const QString negativeText = FormatByPattern(-2.5e-7, picture, ',');
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(pictureText, QString::fromUtf8("1,5·10E12"));
  EXPECT_EQ(axisText, QStringLiteral("8e10"));
  EXPECT_EQ(negativeText, QString::fromUtf8("-2,5·10E-7"));
}

}  // namespace
}  // namespace lumivar::testing
