// The "From File" responsivity: choosing a curve file, what the page shows, what a refused
// file leaves alone, and the calculations with a measured curve.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ui/logic/FMainFixture.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;

constexpr int Rectangular = 1;
constexpr int FromFile = 3;

class ResponsivityFileTest : public FMainTest {
 protected:
  ResponsivityFileTest()
      : folder_(fs::temp_directory_path() /
                ("lumivar-window-curves-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_ / "other");
  }
  ~ResponsivityFileTest() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // A band from 8 to 12 µm, rising to its peak of 4 (normalised to 1) at 10 µm.
  std::string GoodFile(const std::string& name = "band.csv") const {
    return Write(name, "wavelength_um,r\n8,0\n9,2\n10,4\n11,2\n12,0\n");
  }

  fs::path folder_;
};

TEST_F(ResponsivityFileTest, FromFileAsksForAFileAndKeepsTheChoiceAndResultsWithoutOne) {
  f.rgDet.Click(Rectangular);
  Calculate();
  const std::size_t lines = f.mSR.Lines().size();
  ASSERT_GT(lines, 0u);
  EXPECT_EQ(f.lblRespFileName.Caption(), "No file chosen");

  // Cancel, then a refused file: the rectangular band and its results stay.
  host.OpenAnswer = "";
  f.rgDet.Click(FromFile);
  host.OpenAnswer = Write("bad.txt", "8 1\n9 x\n");
  f.rgDet.Click(FromFile);
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{host.OpenAnswer + ", line 2: \"x\" is not a number"});
  EXPECT_EQ(f.rgDet.ItemIndex(), Rectangular);
  EXPECT_EQ(f.pcDet.PageIndex(), Rectangular);
  EXPECT_EQ(f.mSR.Lines().size(), lines);
  EXPECT_EQ(f.CurveFile(), nullptr);

  host.OpenAnswer = GoodFile();
  f.rgDet.Click(FromFile);
  EXPECT_EQ(f.rgDet.ItemIndex(), FromFile);
  EXPECT_EQ(f.pcDet.PageIndex(), FromFile);
  EXPECT_TRUE(f.mSR.Lines().empty());
  EXPECT_EQ(f.lblRespFileName.Caption(), "band.csv");
  EXPECT_EQ(f.lblRespFileInfo.Caption(), "5 points, 8 to 12 µm");
  // Each open dialog starts in the folder of the file chosen last.
  EXPECT_EQ(host.OpenFolders, (std::vector<std::string>{"", "", folder_.string()}));

  // With a file already read, the choice takes it without asking.
  f.rgDet.Click(Rectangular);
  f.rgDet.Click(FromFile);
  EXPECT_EQ(host.OpenFolders.size(), 3u);
  EXPECT_EQ(f.rgDet.ItemIndex(), FromFile);

  // The range follows the spectral variable.
  f.rgScale.Click(1);
  EXPECT_EQ(f.lblRespFileInfo.Caption(), "5 points, 833.333 to 1250 1/cm");
}

// A FIFO chosen in the dialog is refused at once (the window would wait for a writer), and a
// crafted file's message quotes a short excerpt with its control bytes escaped.
TEST_F(ResponsivityFileTest, OddFilesAreRefusedWithAShortMessage) {
  const std::string fifo = (folder_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  host.OpenAnswer = fifo;
  f.rgDet.Click(FromFile);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{fifo + ": is a named pipe, not a file"});
  host.OpenAnswer = Write("crafted.csv", "8,1\n9,\x1b[2J" + std::string(900, 'x') + "\n");
  f.rgDet.Click(FromFile);
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{host.OpenAnswer + ", line 2: \"\\x1B[2J" +
                                     std::string(36, 'x') + "...\" is not a number"});
  EXPECT_NE(f.rgDet.ItemIndex(), FromFile);
  EXPECT_EQ(f.CurveFile(), nullptr);
}

TEST_F(ResponsivityFileTest, ChoosingAnotherFileReplacesTheCurveOnlyWhenItIsRead) {
  host.OpenAnswer = GoodFile();
  f.rgDet.Click(FromFile);
  Calculate();
  const std::vector<std::string> summary = f.mSR.Lines();

  host.OpenAnswer = Write("other/empty.csv", "");
  f.btnRespFileClick();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{host.OpenAnswer + ": the file is empty"});
  EXPECT_EQ(f.mSR.Lines(), summary);
  EXPECT_EQ(f.lblRespFileName.Caption(), "band.csv");
  EXPECT_EQ(host.OpenFolders.back(), folder_.string());

  host.OpenAnswer = Write("other/narrow.txt", "# nm\nnm r\n9500 1\n10500 1\n");
  f.btnRespFileClick();
  EXPECT_TRUE(f.mSR.Lines().empty());
  EXPECT_EQ(f.lblRespFileInfo.Caption(), "2 points, 9.5 to 10.5 µm");
}

TEST_F(ResponsivityFileTest, CalculationsShowTheCurveAndNameTheFile) {
  host.OpenAnswer = GoodFile();
  f.rgDet.Click(FromFile);
  Enter(f.seMin, "7");
  Enter(f.seMax, "13");
  Enter(f.seNSpectralPoints, "7");
  Calculate();
  EXPECT_TRUE(f.chSR.Series(1).Visible());
  EXPECT_TRUE(f.chSR.LegendVisible());
  const std::vector<std::string> rel = {"0", "0", "0.5", "1", "0.5", "0", "0"};
  for (int row = 1; row <= 7; ++row) EXPECT_EQ(f.sgSR.Cell(2, row), rel[row - 1]) << row;
  const std::vector<std::string>& sr = f.mSR.Lines();
  ASSERT_GE(sr.size(), 4u);
  EXPECT_EQ(sr[sr.size() - 4], "Spectral responsivity from file band.csv");
  EXPECT_EQ(sr[sr.size() - 3], "Range = 8 µm to 12 µm; 5 points");
  EXPECT_EQ(sr[sr.size() - 2], "Values normalised to a maximum of 1");
  EXPECT_EQ(sr.back().rfind("In-band Radiance = ", 0), 0u) << sr.back();

  f.rgCalc.Click(1);
  Calculate();
  const std::vector<std::string>& rt = f.mRT.Lines();
  ASSERT_GE(rt.size(), 4u);
  EXPECT_EQ(rt[rt.size() - 4], "Relative spectral responsivity from file band.csv");
  EXPECT_EQ(rt.back().rfind("In-band Radiance Temperature = ", 0), 0u) << rt.back();
  // The saved file is what the views show.
  EXPECT_NE(f.ExportFileBytes(TOutputKind::RadianceTemperature)
                .find("Relative spectral responsivity from file band.csv\r\nRange = 8 \xb5m"),
            std::string::npos);
}

}  // namespace
}  // namespace lumivar
