// The sensor signal's file: the summary, the column heads in the sensor's units, and one line
// per swept temperature with its six numbers in the user's decimal separator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/ComputeSensorSignal.h"
#include "export/Export.h"

namespace lumivar {
namespace {

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << "the last line must end with CR LF";
  return lines;
}

// An InSb-like pixel counting electrons: per photon, 3–5 µm.
SensorInputs CountingPixel(char separator) {
  SensorInputs inputs;
  inputs.Spectral.DecimalSeparator = separator;
  SourceInputs& source = inputs.Spectral.Source;
  source.SourceTemperature = 350;
  source.BackgroundTemperature = 300;
  source.Emissivity = 1;
  inputs.Spectral.Responsivity.Kind = TResponsivityKind::Rectangular;
  inputs.Spectral.Responsivity.Basis = TResponsivityBasis::Photon;
  inputs.Spectral.Responsivity.RectMean = 4;
  inputs.Spectral.Responsivity.RectWidth = 2;
  inputs.Optics.FNumber = 2.3L;
  inputs.Optics.DetectorSize = 15;
  inputs.Detector.PeakQuantumEfficiency = 0.8L;
  inputs.Detector.IntegrationTime = 1;
  inputs.Sweep.Count = 4;
  return inputs;
}

TEST(SensorExportTest, SummaryHeadsAndOneLinePerTemperature) {
  for (const char separator : {'.', ','}) {
    const CalcResult result = ComputeSensorSignal(CountingPixel(separator));
    const std::vector<std::string> lines = Lines(BuildExportFile(result));
    ASSERT_EQ(lines.size(), result.Summary.size() + 2 + 4);
    const std::size_t heads = result.Summary.size() + 1;
    EXPECT_EQ(lines[heads - 1], "");
    EXPECT_EQ(lines[heads],
              "Ts (K)      P (photons/s)       Signal (electrons)       Noise (electrons)       "
              "SNR       NETD (K)");
    // 175 K to 700 K: six numbers, the first the temperature.
    const std::string first = lines[heads + 1];
    EXPECT_EQ(first.rfind("175       ", 0), 0u) << first;
    EXPECT_EQ(lines.back().rfind("700       ", 0), 0u) << lines.back();
    EXPECT_EQ(first.find(separator == '.' ? ',' : '.'), std::string::npos) << first;
    std::size_t gaps = 0;
    for (std::size_t at = first.find("       "); at != std::string::npos;
         at = first.find("       ", at + 7))
      ++gaps;
    EXPECT_EQ(gaps, 5u) << first;
  }
}

}  // namespace
}  // namespace lumivar
