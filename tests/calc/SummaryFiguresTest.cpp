// The summary's full-precision figures carry the names the summary prints them under, so that
// Python's summary finds each printed value's own number.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/Calculation.h"

namespace lumivar {
namespace {

using Texts = std::vector<std::pair<const char*, const char*>>;

// Reads each text through its input row and expects no read message, then validates under the
// refusing rule and calculates. A refusal fails an expectation and yields an empty CalcResult,
// whose empty Figures then fail the size check in the test.
CalcResult Computed(const Texts& texts) {
  TInputValues values;
  for (const auto& [name, text] : texts) {
    TGivenInput given{FindInputRow(name), {}};
    EXPECT_EQ(ReadInputText(*given.Row, text, given.Value), "");
    values.push_back(given);
  }
  const TValidation validation = Validate(values, TLimitRule::Refuse);
  EXPECT_EQ(validation.Refusal, "");
  const TOutputOutcome outcome = Calculate(validation.Checked);
  EXPECT_EQ(outcome.Refusal, "");
  return outcome.Result ? *outcome.Result : CalcResult{};
}

// "Name = …", "… at" the name's position, "(… %)" its share, in one of the summary's lines.
bool Printed(const CalcResult& result, const std::string& figure) {
  // A figure name ending in " at" or " %" is looked up without that suffix, and the marker that
  // must follow it changes. For example, "Peak at" needs "Peak = " and then " at " later in the
  // line, and "Share %" needs "Share = " and then " %)". Any other name needs only "Name = ".
  std::string name = figure;
  std::string follows = " = ";
  for (const char* suffix : {" at", " %"}) {
    const std::string s = suffix;
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
      name.erase(name.size() - s.size());
      follows = s == " at" ? " at " : " %)";
    }
  }
  for (const std::string& line : result.Summary) {
    // The marker is searched from the name's own position, so it must come after the name in the
    // same line. For a plain name the marker " = " is found at that very position.
    const std::size_t at = line.find(name + " = ");
    if (at != std::string::npos && line.find(follows, at) != std::string::npos) return true;
  }
  return false;
}

TEST(SummaryFiguresTest, EveryFigureIsPrintedUnderItsName) {
  const Texts cases[] = {
      {{"responsivity", "rectangular"},
       {"background-temperature", "300"},
       {"path-transmittance", "0.8"},
       {"path-temperature", "290"}},
      {{"quantity", "photon"}, {"responsivity", "gaussian"}},
      {{"output", "radiance-temperature"}, {"responsivity", "rectangular"}},
      {{"output", "irradiance"}, {"background-temperature", "300"}},
      {{"output", "object-temperature"},
       {"responsivity", "rectangular"},
       {"reading-temperature", "1500"},
       {"emissivity-uncertainty", "0.01"}},
  };
  for (const Texts& texts : cases) {
    const CalcResult result = Computed(texts);
    // Each case must have at least two figures, so an empty result from a refused calculation
    // fails here rather than passing the loop below without checking anything.
    EXPECT_GE(result.Figures.size(), 2u);
    for (const CalcResult::Figure& figure : result.Figures)
      EXPECT_TRUE(Printed(result, figure.Name)) << figure.Name;
  }
}

}  // namespace
}  // namespace lumivar
