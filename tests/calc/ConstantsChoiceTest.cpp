// The choice of the physical constants through the calculation's front door: every output
// computes with the set chosen, and its summary names the SI 2019 set, never the default one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/Calculation.h"

namespace lumivar {
namespace {

using Texts = std::vector<std::pair<const char*, const char*>>;

CalcResult Computed(Texts texts, const char* constants) {
  texts.emplace_back("constants", constants);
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

Real FigureOf(const CalcResult& result, const std::string& name) {
  for (const CalcResult::Figure& figure : result.Figures)
    if (figure.Name == name) return figure.Value;
  ADD_FAILURE() << "no figure " << name;
  return 0;
}

constexpr const char* SiLine = "Physical Constants = SI 2019 (exact h, c, k)";

TEST(ConstantsChoiceTest, EveryOutputComputesWithTheChosenSetAndSaysSo) {
  struct Case {
    Texts texts;
    const char* figure;
    Real shift;  // its value with SI 2019 over its value with CODATA 2006, less 1
    Real tolerance;
  };
  // σ moves the exitance by 5.670374419184429/5.6704 − 1; the radiance temperature at 2 µm of
  // a 1000 K source (ε = 0.95) and an in-band temperature move with c₂ (si2019_references.py
  // gives the size of such shifts).
  const Case cases[] = {
      {{{"source-temperature", "1000"}, {"emissivity", "1"}},
       "Radiant Exitance",
       5.670374419184429453970997e-8L / 5.6704e-8L - 1,
       1e-15L},
      {{{"output", "irradiance"}, {"source-temperature", "1000"}, {"emissivity", "1"}},
       "Radiant Exitance",
       5.670374419184429453970997e-8L / 5.6704e-8L - 1,
       1e-15L},
      {{{"output", "radiance-temperature"},
        {"responsivity", "rectangular"},
        {"source-temperature", "1000"},
        {"background-temperature", "300"},
        {"emissivity", "0.5"}},
       "In-band Radiance Temperature",
       0,
       1e-6L},
      {{{"output", "object-temperature"},
        {"responsivity", "rectangular"},
        {"reading-radiance", "60"},
        {"emissivity", "0.9"},
        {"background-temperature", "293.15"}},
       "Object Temperature",
       1.2e-6L,
       0.2e-6L},
  };
  for (const Case& c : cases) {
    const CalcResult codata = Computed(c.texts, "codata2006");
    const CalcResult si = Computed(c.texts, "si2019");
    SCOPED_TRACE(c.figure);
    EXPECT_EQ(std::count(si.Summary.begin(), si.Summary.end(), SiLine), 1);
    for (const std::string& line : codata.Summary)
      EXPECT_EQ(line.find("Constants"), std::string::npos) << line;
    const Real shift = FigureOf(si, c.figure) / FigureOf(codata, c.figure) - 1;
    EXPECT_NE(shift, 0);
    EXPECT_LT(std::fabs(shift - c.shift), c.tolerance) << static_cast<double>(shift);
  }
}

TEST(ConstantsChoiceTest, TheDefaultIsCodata2006AndOtherNamesAreRefused) {
  const TInputRow* row = FindInputRow("constants");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(std::vector<std::string>(row->Items.begin(), row->Items.end()),
            (std::vector<std::string>{"codata2006", "si2019"}));
  EXPECT_EQ(row->DefaultItem, 0);
  EXPECT_EQ(Validate({}, TLimitRule::Refuse).Checked.Spectral.Source.Constants,
            TConstants::Codata2006);
  TInputValue value;
  EXPECT_NE(ReadInputText(*row, "si2018", value), "");
}

}  // namespace
}  // namespace lumivar
