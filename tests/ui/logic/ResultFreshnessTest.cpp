// The stale mark: set by an input change while results are shown, cleared when the results are
// replaced, shown above the summary and never part of it.
#include <gtest/gtest.h>

#include "ui/logic/ResultFreshness.h"

namespace lumivar {
namespace {

TEST(ResultFreshnessTest, AnInputChangeMarksShownResultsUntilTheyAreReplaced) {
  TResultFreshness fresh;
  const std::vector<std::string> summary = {"Source Temperature = 2000.000 K"};
  fresh.InputChanged();
  EXPECT_FALSE(fresh.Stale()) << "nothing shown yet";
  fresh.ResultsReplaced(true);
  EXPECT_EQ(fresh.Shown(summary), summary);
  fresh.InputChanged();
  EXPECT_TRUE(fresh.Stale());
  const std::vector<std::string> marked = {TResultFreshness::StaleLine, summary[0]};
  EXPECT_EQ(fresh.Shown(summary), marked);
  fresh.ResultsReplaced(true);  // Calculate
  EXPECT_FALSE(fresh.Stale());
  fresh.ResultsReplaced(false);  // a switch empties the views
  fresh.InputChanged();
  EXPECT_FALSE(fresh.Stale());
  EXPECT_TRUE(fresh.Shown({}).empty());
}

}  // namespace
}  // namespace lumivar
