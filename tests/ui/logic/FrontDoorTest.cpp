// The window fills the same Inputs as the command line and Python for the same values: its
// entries take their limits, defaults and decimals from calc/'s input description, and
// Calculate computes from what Validate would give.
#include <utility>
#include <vector>

#include "calc/Calculation.h"
#include "ui/logic/FMainFixture.h"

namespace lumivar {
namespace {

// Every check inherits the fixture's TearDown, so a case that raises a message box or error report
// fails even if its own expectations pass.
class FrontDoorTest : public FMainTest {};

TEST_F(FrontDoorTest, EveryEntryOfARowHasItsLimitsDefaultAndDecimalsInEveryScale) {
  // Visits all nine pairs of temperature and spectral scale. Each pass builds its expected limits
  // with the Energy basis and never clicks the detector's basis, so the window has to be on that
  // basis throughout.
  for (int t = 2; t >= 0; --t)
    for (int s = 2; s >= 0; --s) {
      f.rgT.Click(t);
      f.rgScale.Click(s);
      const TInputScales scales{static_cast<TTemperatureScale>(t), static_cast<TSpectralScale>(s),
                                TResponsivityBasis::Energy};
      // Counts only the rows that EntryOfRow finds an entry for; rows without one are skipped.
      int bound = 0;
      for (const TInputRow& row : InputTable()) {
        TSpinEdit* entry = f.EntryOfRow(row.Name);
        if (!entry) continue;
        ++bound;
        SCOPED_TRACE(row.Name);
        // LimitsOf depends on the scales. Expecting the entry's value to equal the default means a
        // scale click leaves every bound entry at that scale's default.
        const TLimits& limits = LimitsOf(row, scales);
        EXPECT_EQ(entry->MinValue(), limits.Min);
        EXPECT_EQ(entry->MaxValue(), limits.Max);
        EXPECT_EQ(entry->Decimals(), row.Decimals);
        EXPECT_EQ(entry->Value(), limits.Default);
      }
      // 17, and the ratio temperature's channel 2 (4) and emissivity ratio (2).
      EXPECT_EQ(bound, 23);
    }
}

// A case is applied to a fresh window: first the radio clicks, then the typed texts, each keyed by
// the input row's name.
struct SameInputsCase {
  std::vector<std::pair<const char*, int>> choices;  // the row and the item clicked
  std::vector<std::pair<const char*, const char*>> typed;
};

TEST_F(FrontDoorTest, TheWindowComputesFromTheInputsValidateGives) {
  // Matched by position with the groups at 162. The g-th name selects the g-th radio group, so
  // reordering one list without the other clicks the wrong group.
  const char* const groupRows[] = {"output", "temperature-scale", "spectral-scale", "responsivity",
                                   "constants"};
  const SameInputsCase cases[] = {
      {{{"output", 1}, {"temperature-scale", 1}, {"responsivity", 1}},
       {{"source-temperature", "812.5"},
        {"background-temperature", "21.25"},
        {"emissivity", "0.8"},
        {"rect-mean", "9.5"},
        {"rect-width", "3"},
        {"min", "2"},
        {"max", "12"},
        {"points", "17"}}},
      {{{"spectral-scale", 2}, {"responsivity", 2}, {"temperature-scale", 2}, {"constants", 1}},
       {{"gauss-mean", "40"},
        {"gauss-fwhm", "7.5"},
        {"path-transmittance", "0.6"},
        {"path-temperature", "50"}}},
      {{{"output", 2}},
       {{"source-radius", "2.5"},
        {"detector-radius", "0.75"},
        {"distance", "40"},
        {"max-offset", "60"},
        {"irradiance-points", "33"}}},
  };
  for (const SameInputsCase& c : cases) {
    // Each case from the window's start.
    TFMain form(&host, "/opt/lumivar");
    form.FormCreate();
    TRadioGroup* const groups[] = {&form.rgCalc, &form.rgT, &form.rgScale, &form.rgDet,
                                   &form.rgConstants};
    TInputValues values;
    for (const auto& [name, item] : c.choices) {
      for (int g = 0; g < 5; ++g)
        if (std::string(groupRows[g]) == name) groups[g]->Click(item);
      // The clicked item index, as a Real, is the value given to Validate for that row. The
      // window's radio choice and the front door's number must therefore agree.
      values.push_back({FindInputRow(name), {static_cast<Real>(item), {}, {}}});
    }
    for (const auto& [name, text] : c.typed) {
      // Enter types the text and leaves the entry. The same text then goes through ReadInputText,
      // where an empty return means the text was read without refusal.
      Enter(*form.EntryOfRow(name), text);
      TGivenInput given{FindInputRow(name), {}};
      ASSERT_EQ(ReadInputText(*given.Row, text, given.Value), "");
      values.push_back(given);
    }
    form.btnCalculateClick();
    ASSERT_TRUE(form.LastCalculateRan());
    // The refusing rule makes out-of-range values an error rather than clamping them, so the typed
    // values must already be within limits.
    const TValidation validation = Validate(values, TLimitRule::Refuse);
    ASSERT_EQ(validation.Refusal, "");
    const Inputs& door = validation.Checked;
    const Inputs& window = form.LastInputs();
    EXPECT_EQ(window.Output, door.Output);
    const SourceInputs& ws = window.Spectral.Source;
    const SourceInputs& ds = door.Spectral.Source;
    EXPECT_EQ(ws.TemperatureScale, ds.TemperatureScale);
    EXPECT_EQ(ws.SourceTemperature, ds.SourceTemperature);
    EXPECT_EQ(ws.BackgroundTemperature, ds.BackgroundTemperature);
    EXPECT_EQ(ws.Emissivity, ds.Emissivity);
    EXPECT_EQ(ws.PathTransmittance, ds.PathTransmittance);
    EXPECT_EQ(ws.PathTemperature, ds.PathTemperature);
    EXPECT_EQ(ws.Constants, ds.Constants);
    // An irradiance case compares only the geometry and skips the spectral comparison, since those
    // fields are not part of that output.
    if (door.Output == TOutputKind::IrradianceDistribution) {
      EXPECT_EQ(window.Irradiance.SourceRadius, door.Irradiance.SourceRadius);
      EXPECT_EQ(window.Irradiance.DetectorRadius, door.Irradiance.DetectorRadius);
      EXPECT_EQ(window.Irradiance.Distance, door.Irradiance.Distance);
      EXPECT_EQ(window.Irradiance.MaxOffset, door.Irradiance.MaxOffset);
      EXPECT_EQ(window.Irradiance.Count, door.Irradiance.Count);
      continue;
    }
    const SpectralInputs& w = window.Spectral;
    const SpectralInputs& d = door.Spectral;
    EXPECT_EQ(w.SpectralScale, d.SpectralScale);
    EXPECT_EQ(w.Min, d.Min);
    EXPECT_EQ(w.Max, d.Max);
    EXPECT_EQ(w.Count, d.Count);
    // The window reads the parameters of the chosen responsivity only.
    EXPECT_EQ(w.Responsivity.Kind, d.Responsivity.Kind);
    // Only the chosen kind's parameters are compared; any kind other than Rectangular is checked
    // on its Gaussian fields. In these cases, item 1 comes with rect-* rows and item 2 with
    // gauss-* rows.
    if (d.Responsivity.Kind == TResponsivityKind::Rectangular) {
      EXPECT_EQ(w.Responsivity.RectMean, d.Responsivity.RectMean);
      EXPECT_EQ(w.Responsivity.RectWidth, d.Responsivity.RectWidth);
    } else {
      EXPECT_EQ(w.Responsivity.GaussMean, d.Responsivity.GaussMean);
      EXPECT_EQ(w.Responsivity.GaussFWHM, d.Responsivity.GaussFWHM);
    }
  }
}

}  // namespace
}  // namespace lumivar
