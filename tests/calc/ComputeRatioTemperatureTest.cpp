// The ratio temperature output: its summary, budget, channel temperatures and k table in the
// chosen scales, and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/ComputeRatioTemperature.h"

namespace lumivar {
namespace {

// A two-colour pyrometer at 0.9 and 1.05 µm on a grey body of emissivity 0.6 before a 600 K
// background seen through a path of transmittance 0.9 at 800 K; the readings are those of an
// object at 1200 K (mpmath, ratio_temperature_references.py, with a rectangular channel 1).
RatioInputs Pyrometer(TTemperatureScale scale = TTemperatureScale::Kelvin) {
  RatioInputs inputs;
  inputs.Source.TemperatureScale = scale;
  inputs.Source.Emissivity = 0.6L;
  inputs.Source.BackgroundTemperature = KelvinToScale(600, scale);
  inputs.Source.PathTransmittance = 0.9L;
  inputs.Source.PathTemperature = KelvinToScale(800, scale);
  for (int i = 0; i < 2; ++i) {
    inputs.Channels[i].Kind = TResponsivityKind::Rectangular;
    inputs.Channels[i].RectMean = i == 0 ? 0.9L : 1.05L;
    inputs.Channels[i].RectWidth = 0.1L;
  }
  inputs.First = KelvinToScale(1146.8L, scale);
  inputs.Second = KelvinToScale(1138.4L, scale);
  const Real degree = scale == TTemperatureScale::Fahrenheit ? 1.8L : 1;
  inputs.FirstUncertainty = 0.5L * degree;
  inputs.SecondUncertainty = 0.5L * degree;
  inputs.EmissivityRatioUncertainty = 0.01L;
  inputs.EmissivityUncertainty = 0.02L;
  inputs.BackgroundUncertainty = 10 * degree;
  inputs.PathTransmittanceUncertainty = 0.01L;
  inputs.PathTemperatureUncertainty = 10 * degree;
  return inputs;
}

std::string Line(const CalcResult& result, const std::string& start) {
  for (const std::string& line : result.Summary)
    if (line.rfind(start, 0) == 0) return line;
  return {};
}

Real Number(const std::string& line, const std::string& start) {
  return line.size() > start.size() ? std::stold(line.substr(start.size())) : -1;
}

TEST(ComputeRatioTemperatureTest, SummaryBudgetChannelsAndChartAgree) {
  const RatioTemperatureOutcome outcome = ComputeRatioTemperature(Pyrometer());
  ASSERT_EQ(outcome.Refusal, "");
  const CalcResult& result = outcome.Result;
  EXPECT_EQ(result.Output, TOutputKind::RatioTemperature);
  EXPECT_EQ(result.Summary[0], "Reading (Apparent Temperatures) = 1146.800 K, 1138.400 K");
  const Real ts = Number(Line(result, "Ratio Temperature = "), "Ratio Temperature = ");
  const Real u = Number(Line(result, "Standard Uncertainty = "), "Standard Uncertainty = ");
  EXPECT_GT(ts, 1150);
  EXPECT_LT(ts, 1250);
  EXPECT_GT(u, 1);
  // The budget follows its two lines, seven inputs; the window's cells add the combined row.
  const auto budget = std::find(result.Summary.begin(), result.Summary.end(), "Uncertainty Budget");
  ASSERT_NE(budget, result.Summary.end());
  EXPECT_EQ((budget + 2)->rfind("Reading 1               1146.800 K", 0), 0u) << *(budget + 2);
  EXPECT_NE((budget + 2)->find(" K/K"), std::string::npos) << *(budget + 2);
  EXPECT_EQ(result.BudgetCells.size(), 8u * CalcResult::BudgetColCount);
  // Two close colours amplify the apparent temperatures' errors several times.
  const std::string amplification = "Error Amplification = ";
  EXPECT_GT(Number(Line(result, amplification), amplification), 3);
  EXPECT_NE(Line(result, amplification).find(" K/K of T1, "), std::string::npos);
  // Each channel alone with emissivity 0.6 reads its own object temperature.
  for (const char* channel :
       {"Channel 1 Object Temperature = ", "Channel 2 Object Temperature = "}) {
    const Real single = Number(Line(result, channel), channel);
    EXPECT_GT(single, 1100) << channel;
    EXPECT_LT(single, 1300) << channel;
  }
  // The k table: 0.80 … 1.20; k = 1 is the answer above, and a greater k (channel 2 dimmer)
  // asks for a cooler object.
  ASSERT_EQ(result.Count(), EmissivityRatioChartPoints);
  EXPECT_EQ(result.Cell(0, 10), "1");
  EXPECT_NEAR(static_cast<double>(result.Value[10]), static_cast<double>(ts), 1e-3);
  EXPECT_NEAR(static_cast<double>(result.Uncertainty[10]), static_cast<double>(u), 1e-3);
  for (int k = 1; k < result.Count(); ++k) EXPECT_LT(result.Value[k], result.Value[k - 1]);
  ASSERT_EQ(result.Series.size(), 4u);
  EXPECT_NEAR(result.Series[2].Ys[10] - result.Series[1].Ys[10], 2 * static_cast<double>(u), 1e-3);
  EXPECT_EQ(result.Series[3].Xs, std::vector<double>{1});
}

// What the ratio buys: a grey body of emissivity 0.5 at 1500 K before a cold background, read
// by channels at 0.9 and 1.05 µm (apparent temperatures from mpmath), with the emissivity
// believed to be 0.8. The ratio temperature is the object's own; each single band is tens of
// kelvins off, and the emissivity's uncertainty moves only them.
TEST(ComputeRatioTemperatureTest, AWrongGreyEmissivityLeavesTheRatioTemperature) {
  RatioInputs inputs = Pyrometer();
  inputs.Source.Emissivity = 0.8L;
  inputs.Source.BackgroundTemperature = 0;
  inputs.Source.PathTransmittance = 1;
  inputs.Source.PathTemperature = 0;
  inputs.First = 1407.963141344422271576L;
  inputs.Second = 1393.960714626182863332L;
  inputs.EmissivityRatioUncertainty = 0;
  const RatioTemperatureOutcome outcome = ComputeRatioTemperature(inputs);
  ASSERT_EQ(outcome.Refusal, "");
  const CalcResult& result = outcome.Result;
  EXPECT_EQ(Line(result, "Ratio Temperature = "), "Ratio Temperature = 1500.000 K");
  for (const char* channel :
       {"Channel 1 Object Temperature = ", "Channel 2 Object Temperature = "}) {
    const Real single = Number(Line(result, channel), channel);
    EXPECT_GT(single, 1420) << channel;
    EXPECT_LT(single, 1480) << channel;
  }
  const auto emissivityRow = std::find_if(
      result.Summary.begin(), result.Summary.end(),
      [](const std::string& line) { return line.rfind("Source Emissivity  ", 0) == 0; });
  ASSERT_NE(emissivityRow, result.Summary.end());
  // Its contribution, the last column, is rounding: the emissivity cancels.
  const std::string contribution = emissivityRow->substr(emissivityRow->rfind("K  ") + 3);
  EXPECT_LT(std::fabs(std::stold(contribution)), 1e-9L) << *emissivityRow;
}

// In Celsius and Fahrenheit the temperatures shift, the uncertainties scale with the degree and
// the amplification (degrees per degree) stays.
TEST(ComputeRatioTemperatureTest, TemperaturesFollowTheScale) {
  const CalcResult kelvin = ComputeRatioTemperature(Pyrometer()).Result;
  const CalcResult fahrenheit =
      ComputeRatioTemperature(Pyrometer(TTemperatureScale::Fahrenheit)).Result;
  const std::string t = "Ratio Temperature = ";
  const std::string u = "Standard Uncertainty = ";
  EXPECT_NEAR(
      static_cast<double>(Number(Line(fahrenheit, t), t)),
      static_cast<double>(KelvinToScale(Number(Line(kelvin, t), t), TTemperatureScale::Fahrenheit)),
      2e-3);
  EXPECT_NEAR(static_cast<double>(Number(Line(fahrenheit, u), u)),
              1.8 * static_cast<double>(Number(Line(kelvin, u), u)), 2e-3);
  const std::string a = "Error Amplification = ";
  EXPECT_EQ(Number(Line(fahrenheit, a), a), Number(Line(kelvin, a), a));
}

// A ratio reading alone gives the same temperature as the two signals it came from, and no
// single-band temperatures.
TEST(ComputeRatioTemperatureTest, ARatioReadingHasNoChannelTemperatures) {
  RatioInputs inputs = Pyrometer();
  inputs.ReadingKind = TRatioReadingKind::Ratio;
  inputs.First = 0.3L;
  inputs.FirstUncertainty = 0.003L;
  const RatioTemperatureOutcome outcome = ComputeRatioTemperature(inputs);
  ASSERT_EQ(outcome.Refusal, "");
  EXPECT_EQ(outcome.Result.Summary[0], "Reading (Signal Ratio S1/S2) = 0.3");
  EXPECT_EQ(Line(outcome.Result, "Channel 1 Object Temperature"),
            "Channel 1 Object Temperature: needs the channel's own reading");
  EXPECT_EQ(Line(outcome.Result, "Ratio Reading ").find("Ratio Reading           0.3  "), 0u);
}

TEST(ComputeRatioTemperatureTest, RefusesWhatGivesNoSingleTemperature) {
  struct Case {
    const char* name;
    void (*change)(RatioInputs&);
    const char* refusalStart;
  };
  const Case cases[] = {
      {"negative uncertainty", [](RatioInputs& in) { in.EmissivityRatioUncertainty = -1; },
       "Emissivity Ratio Uncertainty must not be negative"},
      {"uniform channel", [](RatioInputs& in) { in.Channels[1].Kind = TResponsivityKind::Uniform; },
       "Channel 2 needs a band"},
      {"channel 2 above 1", [](RatioInputs& in) { in.EmissivityRatio = 0.5L; },
       "Channel 2's emissivity"},
      {"zero reading", [](RatioInputs& in) { in.Second = 0; }, "Reading must be above"},
      {"ratio above the greatest",
       [](RatioInputs& in) {
         in.ReadingKind = TRatioReadingKind::Ratio;
         in.First = 100;
       },
       "No object temperature in 0.000 K to 10000.000 K gives this reading: its ratio 100 lies "
       "above the greatest, "},
      {"the same band twice", [](RatioInputs& in) { in.Channels[1] = in.Channels[0]; },
       "The two channels' signals keep the same ratio"},
      {"below the least ratio",
       [](RatioInputs& in) {
         in.First = 580;
         in.Second = 615;
       },
       "No object temperature in 0.000 K to 10000.000 K gives this reading: its ratio "},
  };
  for (const Case& c : cases) {
    RatioInputs inputs = Pyrometer();
    c.change(inputs);
    const RatioTemperatureOutcome outcome = ComputeRatioTemperature(inputs);
    EXPECT_EQ(outcome.Refusal.rfind(c.refusalStart, 0), 0u) << c.name << ": " << outcome.Refusal;
    EXPECT_TRUE(outcome.Result.Summary.empty()) << c.name;
  }
}

// An object cooler than its surroundings: the ratio the scene gives an object at 450 K is also
// that of a warmer one below the path's 800 K, and both are named.
TEST(ComputeRatioTemperatureTest, AnAmbiguousRatioNamesBothTemperatures) {
  RatioInputs inputs = Pyrometer();
  RatioMeasurement scene;
  scene.Seen = inputs.Source.Scene(inputs.SpectralScale);
  scene.Channels = {RatioChannel{RectangularResponsivity{0.85L, 0.95L}, {0.85L, 0.95L}},
                    RatioChannel{RectangularResponsivity{1.0L, 1.1L}, {1.0L, 1.1L}}};
  const std::array<Real, 2> signals = RatioChannelSignals(scene, 450);
  inputs.ReadingKind = TRatioReadingKind::Ratio;
  inputs.First = signals[0] / signals[1];
  const std::string refusal = ComputeRatioTemperature(inputs).Refusal;
  const std::string lead =
      "More than one object temperature gives this reading's ratio: 450.000 K and ";
  ASSERT_EQ(refusal.rfind(lead, 0), 0u) << refusal;
  const Real warmer = std::stold(refusal.substr(lead.size()));
  EXPECT_GT(warmer, 600);
  EXPECT_LT(warmer, 800);
}

}  // namespace
}  // namespace lumivar
