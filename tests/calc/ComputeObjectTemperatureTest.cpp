// The object temperature output: its summary, budget and chart table in the chosen scales, and
// its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/ComputeObjectTemperature.h"

namespace lumivar {
namespace {

// Inputs for a rectangular responsivity at mean 11 and width 6, an emissivity of 0.9 and a reading
// of 300 K. Temperatures go through KelvinToScale into the chosen scale. Temperature uncertainties
// are differences, so they are multiplied by `degree` instead: 0.3 K becomes 0.54 in Fahrenheit,
// and stays 0.3 in Celsius.
ObjectTemperatureInputs Camera(TTemperatureScale scale = TTemperatureScale::Kelvin) {
  ObjectTemperatureInputs inputs;
  SpectralInputs& spectral = inputs.Spectral;
  spectral.Source.TemperatureScale = scale;
  spectral.Source.Emissivity = 0.9L;
  spectral.Source.BackgroundTemperature = KelvinToScale(293.15L, scale);
  spectral.Source.PathTransmittance = 0.8L;
  spectral.Source.PathTemperature = KelvinToScale(288, scale);
  spectral.Responsivity.Kind = TResponsivityKind::Rectangular;
  spectral.Responsivity.RectMean = 11;
  spectral.Responsivity.RectWidth = 6;
  inputs.Reading.Value = KelvinToScale(300, scale);
  const Real degree = scale == TTemperatureScale::Fahrenheit ? 1.8L : 1;
  inputs.Reading.ReadingUncertainty = 0.3L * degree;
  inputs.Reading.EmissivityUncertainty = 0.01L;
  inputs.Reading.BackgroundUncertainty = 2 * degree;
  inputs.Reading.PathTransmittanceUncertainty = 0.01L;
  inputs.Reading.PathTemperatureUncertainty = 1.5L * degree;
  return inputs;
}

// Returns the first summary line that begins with `start`, since rfind at position 0 only tests
// for a prefix. When no line matches it returns an empty string, so the EXPECT_EQ comparisons fail
// instead of passing.
std::string Line(const CalcResult& result, const std::string& start) {
  for (const std::string& line : result.Summary)
    if (line.rfind(start, 0) == 0) return line;
  return {};
}

// std::stold stops at the first character that can't be part of a number, so a trailing unit such
// as " K" after the value is ignored.
Real Number(const std::string& line, const std::string& start) {
  return std::stold(line.substr(start.size()));
}

TEST(ComputeObjectTemperatureTest, SummaryBudgetAndChartAgree) {
  const ObjectTemperatureOutcome outcome = ComputeObjectTemperature(Camera());
  ASSERT_EQ(outcome.Refusal, "");
  const CalcResult& result = outcome.Result;
  EXPECT_EQ(result.Output, TOutputKind::ObjectTemperature);
  // The other inputs stay at their Camera values. With them, a 300 K reading means an object at
  // 303.823 K.
  EXPECT_EQ(Line(result, "Object Temperature = "), "Object Temperature = 303.823 K");
  const Real u = Number(Line(result, "Standard Uncertainty = "), "Standard Uncertainty = ");
  EXPECT_GT(u, 0.2L);
  EXPECT_LT(u, 1);
  // Header, five inputs and the combined uncertainty, as the window's table has them; the
  // sensitivity of the emissivity in K per unit.
  const auto budget = std::find(result.Summary.begin(), result.Summary.end(), "Uncertainty Budget");
  // Eight lines from `budget` to the end: the title, the column heading, five input rows at budget
  // + 2 to budget + 6, and the combined row. The emissivity is therefore the second input row.
  ASSERT_EQ(result.Summary.end() - budget, 8);
  EXPECT_EQ((budget + 3)->rfind("Source Emissivity       0.90000", 0), 0u) << *(budget + 3);
  EXPECT_NE((budget + 3)->find("-11.3019 K"), std::string::npos) << *(budget + 3);
  const std::string& combined = *(budget + 7);
  EXPECT_EQ(combined.rfind("Combined ", 0), 0u) << combined;
  // The combined line is as long as the heading's "Contribution" offset plus the width of the last
  // budget cell. So the combined value ends where that column's cells end.
  EXPECT_EQ(combined.size(), (budget + 1)->find("Contribution") + result.BudgetCells.back().size());
  EXPECT_EQ(combined.substr(combined.size() - result.BudgetCells.back().size()),
            result.BudgetCells.back());

  // Index 17 of the chart is the assumed emissivity of 0.9. There the chart's value and
  // uncertainty match the summary's.
  ASSERT_EQ(result.Count(), EmissivityChartPoints);
  EXPECT_EQ(result.ColCount, 3);
  EXPECT_EQ(result.Cell(0, 17), "0.9");
  EXPECT_EQ(result.Cell(1, 17), "303.823");
  EXPECT_NEAR(static_cast<double>(result.Uncertainty[17]), static_cast<double>(u), 1e-3);
  // A lower assumed emissivity asks for a hotter object, and its uncertainty grows.
  for (int k = 1; k < result.Count(); ++k) {
    EXPECT_GT(result.Value[k - 1], result.Value[k]);
    EXPECT_GT(result.Uncertainty[k - 1], result.Uncertainty[k]);
  }
  // Series 0 to 2 are the value and the value minus and plus u, 20 points each. Series 3 marks
  // only the assumed emissivity.
  ASSERT_EQ(result.Series.size(), 4u);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(result.Series[s].Xs.size(), 20u);
  EXPECT_NEAR(result.Series[1].Ys[17], result.Series[0].Ys[17] - static_cast<double>(u), 1e-3);
  EXPECT_NEAR(result.Series[2].Ys[17], result.Series[0].Ys[17] + static_cast<double>(u), 1e-3);
  EXPECT_EQ(result.Series[3].Xs, std::vector<double>{0.9});
}

// Without any uncertainty there is no budget to write: no header over no rows. The window's
// table keeps its combined row (0).
TEST(ComputeObjectTemperatureTest, NoUncertaintiesNoBudgetTable) {
  ObjectTemperatureInputs inputs = Camera();
  // A temperature reading of 300 with all five of its uncertainties zero.
  inputs.Reading = {TReadingKind::Temperature, 300, 0, 0, 0, 0, 0};
  const CalcResult result = ComputeObjectTemperature(inputs).Result;
  EXPECT_EQ(std::find(result.Summary.begin(), result.Summary.end(), "Uncertainty Budget"),
            result.Summary.end());
  for (const std::string& line : result.Summary) EXPECT_NE(line.rfind("Combined", 0), 0u);
  // BudgetCells still holds exactly one row of BudgetColCount cells, and that row is the combined
  // one.
  EXPECT_EQ(result.BudgetCells.size(), static_cast<std::size_t>(CalcResult::BudgetColCount));
  EXPECT_EQ(result.BudgetCells.front(), "Combined");
}

// Celsius and Fahrenheit: the temperatures shift and the degrees scale; sensitivities between
// temperatures stay, those per emissivity scale with the degree.
TEST(ComputeObjectTemperatureTest, UncertaintiesFollowTheTemperatureScale) {
  const CalcResult kelvin = ComputeObjectTemperature(Camera()).Result;
  const CalcResult fahrenheit =
      ComputeObjectTemperature(Camera(TTemperatureScale::Fahrenheit)).Result;
  const CalcResult celsius = ComputeObjectTemperature(Camera(TTemperatureScale::Celsius)).Result;
  // 303.823 K − 273.15 = 30.673 in Celsius.
  EXPECT_EQ(Line(celsius, "Object Temperature = "),
            "Object Temperature = 30.673 \xc2\xb0"
            "C");
  // Character 23 is where the number begins, just after "Standard Uncertainty = ". A Celsius
  // difference equals the kelvin one, so the five characters are identical.
  EXPECT_EQ(Line(celsius, "Standard Uncertainty = "),
            "Standard Uncertainty = " + Line(kelvin, "Standard Uncertainty = ").substr(23, 5) +
                " \xc2\xb0"
                "C");
  const std::string start = "Standard Uncertainty = ";
  // The summary's text is rounded, hence 1e-3. The chart's unrounded uncertainties are held to
  // 1e-9.
  EXPECT_NEAR(static_cast<double>(Number(Line(fahrenheit, start), start)),
              1.8 * static_cast<double>(Number(Line(kelvin, start), start)), 1e-3);
  for (int k = 0; k < kelvin.Count(); ++k)
    EXPECT_NEAR(static_cast<double>(fahrenheit.Uncertainty[k]),
                1.8 * static_cast<double>(kelvin.Uncertainty[k]), 1e-9);
}

TEST(ComputeObjectTemperatureTest, ARadianceReadingInPhotons) {
  ObjectTemperatureInputs inputs = Camera();
  // The photon basis makes the reading an in-band photon radiance of 1e21, with a 1% uncertainty.
  inputs.Spectral.Responsivity.Basis = TResponsivityBasis::Photon;
  inputs.Reading.Kind = TReadingKind::Radiance;
  inputs.Reading.Value = 1e21L;
  inputs.Reading.ReadingUncertainty = 1e19L;
  const ObjectTemperatureOutcome outcome = ComputeObjectTemperature(inputs);
  ASSERT_EQ(outcome.Refusal, "");
  EXPECT_EQ(outcome.Result.Summary[0],
            "Reading (In-band Radiance) = 1E21 photons/(s\xc2\xb7m\xc2\xb2\xc2\xb7sr)");
  // The Reading row's sensitivity is given in kelvins per photon radiance unit.
  EXPECT_NE(Line(outcome.Result, "Reading  ").find(" K per photons/(s"), std::string::npos);
}

TEST(ComputeObjectTemperatureTest, ALowReadingNamesTheLeastReadingInTheScale) {
  ObjectTemperatureInputs inputs = Camera(TTemperatureScale::Celsius);
  // The reflection of 0.8 of a 100 °C background, with a fully transmitting path, already exceeds
  // a 20 °C reading, so the reading is refused.
  inputs.Spectral.Source.Emissivity = 0.2L;
  inputs.Spectral.Source.PathTransmittance = 1;
  inputs.Spectral.Source.BackgroundTemperature = 100;
  inputs.Reading.Value = 20;
  const ObjectTemperatureOutcome low = ComputeObjectTemperature(inputs);
  const std::string lead =
      "No object temperature gives this reading: the background's reflection and the path's "
      "emission alone give more. The least reading is ";
  ASSERT_EQ(low.Refusal.rfind(lead, 0), 0u) << low.Refusal;
  EXPECT_TRUE(low.Result.Summary.empty());
  // Reading the least reading back gives an object at 0 K: just above it, barely warm.
  const Real least = std::stold(low.Refusal.substr(lead.size()));
  EXPECT_GT(least, 20);
  EXPECT_LT(least, 100);
  // The last four bytes are the Celsius unit, so the least reading is stated in the chosen scale.
  EXPECT_EQ(low.Refusal.substr(low.Refusal.size() - 4),
            " \xc2\xb0"
            "C");
  // 0.01 above the least reading, an object temperature exists and the reading is accepted.
  inputs.Reading.Value = least + 0.01L;
  EXPECT_EQ(ComputeObjectTemperature(inputs).Refusal, "");
}

}  // namespace
}  // namespace lumivar
