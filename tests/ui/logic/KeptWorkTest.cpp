// What the window keeps of the user's work: the main answer of each output beside its summary,
// results that a choice without effect on them leaves alone, a typed reading across a switch of
// its kind, and a result from earlier inputs saved only when the user says so.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FMainFixture.h"
#include "ui/logic/OutputTable.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;

class KeptWorkTest : public FMainTest {
 protected:
  void Choose(TOutputKind output) { f.rgCalc.Click(OutputItemOf(output)); }
  const TMemo& Memo(TOutputKind output) const { return f.*OutputEntryOf(output).Memo; }
};

// Every output names its main answer, in one line, from its own summary; the object
// temperature with its standard uncertainty. A switch of output takes it away with the result.
TEST_F(KeptWorkTest, EveryOutputShowsItsMainAnswer) {
  struct Case {
    TOutputKind output;
    const char* answer;
    void (*prepare)(TFMain& f) = nullptr;
  };
  const Case cases[] = {
      {TOutputKind::SpectralRadiance, "Radiance = 274352 W/(m²·sr)"},
      {TOutputKind::RadianceTemperature, "Radiation Temperature = 1974.517 K"},
      {TOutputKind::IrradianceDistribution,
       "Total Radiant Flux falling onto Detector = 0.00027072 W"},
      {TOutputKind::ObjectTemperature, "Object Temperature = 1924.521 K ± 0.000 K"},
      // π·(25 µm)²·274352 W/(m²·sr)/(1 + 4·2²) on the detector, 1 A/W, 1E05 V/A.
      {TOutputKind::SensorSignal,
       "Signal = 3.16875 V;  Signal-to-Noise Ratio = 1.2675E07;  NETD = 3.94477E-05 K"},
      // Two bands, 4.75 µm and 4 µm, both reading 1900 K: a grey emissivity cancels.
      {TOutputKind::RatioTemperature, "Ratio Temperature = 1900.000 K ± 0.000 K",
       [](TFMain& f) {
         f.rgDet.Click(static_cast<int>(TResponsivityKind::Rectangular));
         f.rgDet2.Click(static_cast<int>(TResponsivityKind::Rectangular));
         Enter(f.seRectMean2, "4");
       }},
  };
  ASSERT_EQ(std::size(cases), OutputTable().size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Choose(c.output);
    if (c.prepare) c.prepare(f);
    EXPECT_EQ(Memo(c.output).Answer(), "");
    Calculate();
    EXPECT_EQ(Memo(c.output).Answer(), c.answer);
    // The answer is one of the summary's lines, or made of them.
    const std::string lead = std::string(c.answer).substr(0, std::string(c.answer).find(" = "));
    bool inSummary = false;
    for (const std::string& line : Memo(c.output).Lines())
      inSummary = inSummary || line.rfind(lead + " = ", 0) == 0;
    EXPECT_TRUE(inSummary);
  }
  // A band detector's answer is its in-band value.
  Choose(TOutputKind::RadianceTemperature);
  f.rgDet.Click(static_cast<int>(TResponsivityKind::Rectangular));
  Calculate();
  EXPECT_EQ(
      Memo(TOutputKind::RadianceTemperature).Answer().rfind("In-band Radiance Temperature = ", 0),
      0u);
  Choose(TOutputKind::SpectralRadiance);
  EXPECT_EQ(Memo(TOutputKind::RadianceTemperature).Answer(), "");
}

// The quantity (energy or photons) is the spectral radiance's alone: with another output it is
// disabled, a click on it does nothing, and the result shown stays.
TEST_F(KeptWorkTest, AChoiceThatDoesNotApplyIsDisabledAndKeepsTheResult) {
  EXPECT_TRUE(f.rgQuantity.Enabled());
  for (const TOutputKind output :
       {TOutputKind::RadianceTemperature, TOutputKind::IrradianceDistribution,
        TOutputKind::ObjectTemperature}) {
    Choose(output);
    EXPECT_FALSE(f.rgQuantity.Enabled());
    Calculate();
    ASSERT_NE(f.ShownResult(), nullptr);
    f.rgQuantity.Click(1);
    EXPECT_EQ(f.rgQuantity.ItemIndex(), 0);
    EXPECT_NE(f.ShownResult(), nullptr);
    EXPECT_FALSE(Memo(output).Lines().empty());
  }
  Choose(TOutputKind::SpectralRadiance);
  EXPECT_TRUE(f.rgQuantity.Enabled());
  f.rgQuantity.Click(1);
  EXPECT_EQ(f.Quantity(), TQuantity::Photon);
  // In photons the legend names what the axis shows.
  EXPECT_EQ(f.chSR.Series(ValueSeries).Title(), "Spectral Photon Radiance");
  EXPECT_EQ(f.chSR.LeftAxis.Title().rfind("Spectral Photon Radiance", 0), 0u);
  f.rgQuantity.Click(0);
  EXPECT_EQ(f.chSR.Series(ValueSeries).Title(), "Spectral Radiance");
}

// A reading typed for one kind is there again when the user comes back to that kind; a change
// of the temperature scale (whose defaults replace the temperatures) or of the detector's basis
// (another unit) gives the defaults again.
TEST_F(KeptWorkTest, ATypedReadingSurvivesASwitchOfItsKind) {
  Choose(TOutputKind::ObjectTemperature);
  Enter(f.seReading, "1234.5");
  Enter(f.seReadingU, "2.5");
  f.rgReading.Click(1);
  EXPECT_EQ(f.seReading.Text(), "10000.00000");
  EXPECT_EQ(f.seReadingU.Text(), "0.00000");
  Enter(f.seReading, "777");
  f.rgReading.Click(0);
  EXPECT_EQ(f.seReading.Text(), "1234.50000");
  EXPECT_EQ(f.seReadingU.Text(), "2.50000");
  f.rgReading.Click(1);
  EXPECT_EQ(f.seReading.Text(), "777.00000");
  f.rgReading.Click(0);
  f.rgBasis.Click(1);
  f.rgReading.Click(1);
  EXPECT_EQ(f.seReading.Text(), "100000000000000000000000.00000");
  f.rgReading.Click(0);
  EXPECT_EQ(f.seReading.Text(), "1234.50000");
  f.rgT.Click(1);
  f.rgReading.Click(1);
  f.rgReading.Click(0);
  EXPECT_EQ(f.seReading.Text(), "1626.85000");  // 1900 K in °C
}

class StaleSaveTest : public FMainTest {
 protected:
  void SetUp() override {
    FMainTest::SetUp();
    folder_ = fs::temp_directory_path() / ("lumivar-stale-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    host.DialogAnswer = (folder_ / "sr.txt").string();
  }
  void TearDown() override {
    fs::remove_all(folder_);
    FMainTest::TearDown();
  }
  fs::path folder_;
};

// After a refused Calculate the result shown is from the inputs before: the question takes the
// save dialog's place, and only "Save" goes on to it. A fresh result is saved without a word.
TEST_F(StaleSaveTest, AResultFromEarlierInputsIsSavedOnlyWhenTheUserSaysSo) {
  Calculate();
  f.btnSaveSRClick();
  EXPECT_EQ(host.Dialogs.size(), 1u);
  fs::remove(folder_ / "sr.txt");

  f.seTS.SetText("1.000,5");  // no number: Calculate refuses it
  Calculate();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Incorrect value for Source Temperature"});
  ASSERT_NE(f.ShownResult(), nullptr);
  EXPECT_TRUE(f.Freshness().Stale());
  f.btnSaveSRClick();
  EXPECT_EQ(TakeQuestions(), std::vector<std::string>{TFMain::StaleSaveText()});
  EXPECT_EQ(host.Dialogs.size(), 1u);
  EXPECT_FALSE(fs::exists(folder_ / "sr.txt"));

  host.QuestionAnswer = true;
  f.btnSaveSRClick();
  EXPECT_EQ(TakeQuestions().size(), 1u);
  EXPECT_EQ(host.Dialogs.size(), 2u);
  EXPECT_TRUE(fs::exists(folder_ / "sr.txt"));

  Enter(f.seTS, "1500");
  Calculate();
  EXPECT_FALSE(f.Freshness().Stale());
  f.btnSaveSRClick();
  EXPECT_TRUE(TakeQuestions().empty());
  EXPECT_EQ(host.Dialogs.size(), 3u);
}

// The physical constants are a setting of the window: a change of it leaves the results on
// screen stale, and the result of the SI 2019 set names it in its summary and its file, where
// the default set's says nothing.
TEST_F(KeptWorkTest, TheConstantsSettingIsNamedWhereItIsNotTheDefault) {
  const std::string line = "Physical Constants = SI 2019 (exact h, c, k)";
  const auto named = [&](TOutputKind output) {
    return f.ExportFileBytes(output).find(line) != std::string::npos;
  };
  Calculate();
  EXPECT_FALSE(named(TOutputKind::SpectralRadiance));
  const std::string codata = f.ExportFileBytes(TOutputKind::SpectralRadiance);
  f.rgConstants.Click(1);
  EXPECT_TRUE(f.Freshness().Stale());
  Calculate();
  EXPECT_FALSE(f.Freshness().Stale());
  EXPECT_TRUE(named(TOutputKind::SpectralRadiance));
  const std::vector<std::string>& summary = f.ShownResult()->Summary;
  EXPECT_EQ(std::count(summary.begin(), summary.end(), line), 1);
  f.rgCalc.Click(static_cast<int>(TOutputKind::IrradianceDistribution));
  Calculate();
  EXPECT_TRUE(named(TOutputKind::IrradianceDistribution));
  f.rgCalc.Click(static_cast<int>(TOutputKind::SpectralRadiance));
  f.rgConstants.Click(0);
  Calculate();
  EXPECT_EQ(f.ExportFileBytes(TOutputKind::SpectralRadiance), codata);
}

// The window opens on the result of its default inputs.
TEST_F(KeptWorkTest, TheWindowOpensWithTheDefaultsCalculated) {
  EXPECT_EQ(f.ShownResult(), nullptr);
  f.FormShow();
  ASSERT_NE(f.ShownResult(), nullptr);
  EXPECT_EQ(f.chSR.Series(ValueSeries).Count(), 200);
  EXPECT_FALSE(f.mSR.Answer().empty());
  EXPECT_FALSE(f.Freshness().Stale());
}

}  // namespace
}  // namespace lumivar
