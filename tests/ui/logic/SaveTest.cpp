// "Save As...": the dialog, the file it writes, and what a failure leaves behind.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FMainFixture.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class SaveTest : public FMainTest {
 protected:
  void SetUp() override {
    FMainTest::SetUp();
    folder_ = fs::temp_directory_path() / ("lumivar-save-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    FMainTest::TearDown();
  }
  fs::path folder_;
};

TEST_F(SaveTest, CancelWritesNothingAndShowsNothing) {
  Calculate();
  for (const char* answer : {"", "  \t"}) {
    host.DialogAnswer = answer;
    f.btnSaveSRClick();
  }
  ASSERT_EQ(host.Dialogs.size(), 2u);
  EXPECT_EQ(host.Dialogs[0].subject, "Spectral Radiance");
  EXPECT_EQ(host.Dialogs[0].initialFolder, "/opt/lumivar/data");
  EXPECT_EQ(host.Dialogs[0].defaultName.rfind("SR_", 0), 0u);
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(SaveTest, EachButtonWritesItsOutputsFile) {
  struct Case {
    int output;
    void (TFMain::*save)();
    const char* subject;
    const char* prefix;
    const char* firstLine;
  };
  const Case cases[] = {
      {0, &TFMain::btnSaveSRClick, "Spectral Radiance", "SR_", "Source Temperature = 2000.000 K"},
      {1, &TFMain::btnSaveRTClick, "Radiance Temperature", "RT_",
       "Source Temperature = 2000.000 K"},
      {2, &TFMain::btnSaveIRClick, "Irradiance Distribution", "IR_",
       "Source Temperature = 2000.000 K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    f.rgCalc.Click(c.output);
    Calculate();
    const fs::path target = folder_ / (std::string(c.prefix) + "file.txt");
    host.DialogAnswer = target.string();
    (f.*c.save)();
    EXPECT_EQ(host.Dialogs.back().subject, c.subject);
    EXPECT_EQ(host.Dialogs.back().defaultName.rfind(c.prefix, 0), 0u);
    const std::string bytes = ReadFile(target);
    EXPECT_EQ(bytes, f.ExportFileBytes(static_cast<TOutputKind>(c.output)));
    EXPECT_EQ(bytes.rfind(std::string(c.firstLine) + "\r\n", 0), 0u);
  }
}

// With no result on screen there is nothing to save: a file of a header alone would pass for
// a calculation. No dialog, no file, a message instead; whatever the buttons do.
TEST_F(SaveTest, NothingShownIsRefusedWithAMessageAndWritesNothing) {
  host.DialogAnswer = (folder_ / "file.txt").string();
  const std::vector<std::string> refused = {TFMain::NothingToSaveText()};
  // Before any Calculate.
  for (auto save : {&TFMain::btnSaveSRClick, &TFMain::btnSaveRTClick, &TFMain::btnSaveIRClick}) {
    (f.*save)();
    EXPECT_EQ(TakeMessages(), refused);
  }
  // After a switch of output or scale emptied the views.
  Calculate();
  f.rgCalc.Click(2);
  f.btnSaveIRClick();
  EXPECT_EQ(TakeMessages(), refused);
  Calculate();
  f.rgT.Click(1);
  f.btnSaveIRClick();
  EXPECT_EQ(TakeMessages(), refused);
  // A refused Calculate leaves nothing new to save either, and its refusal is why.
  Enter(f.seTS, "1.000,5");
  Calculate();
  EXPECT_EQ(TakeMessages().size(), 1u);
  f.btnSaveIRClick();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"There is nothing to save: the last Calculate gave no result "
                                     "(Incorrect value for Source Temperature)"});

  EXPECT_TRUE(host.Dialogs.empty());
  EXPECT_TRUE(fs::is_empty(folder_));
  EXPECT_EQ(f.ExportFileBytes(TOutputKind::IrradianceDistribution), "");
}

// The proposed name carries neither "." nor "," in any locale: the decimal separator of the
// Julian date is written "_".
TEST_F(SaveTest, DefaultNameIsTheSameInEveryLocale) {
  for (char separator : {'.', ','}) {
    TRecordingHost localHost;
    TFMain form(&localHost, "/opt/lumivar", separator);
    form.FormCreate();
    form.btnCalculateClick();
    form.btnSaveSRClick();
    ASSERT_EQ(localHost.Dialogs.size(), 1u);
    const std::string& name = localHost.Dialogs[0].defaultName;
    EXPECT_EQ(name.rfind("SR_24", 0), 0u) << name;
    EXPECT_EQ(name.find_first_not_of("0123456789_", 3), std::string::npos) << name;
  }
}

TEST_F(SaveTest, ReplacingAFileRewritesItWhole) {
  const fs::path target = folder_ / "results.txt";
  WriteFile(target, std::string(100000, 'x'));
  f.rgCalc.Click(2);
  Calculate();
  host.DialogAnswer = target.string();
  f.btnSaveIRClick();
  EXPECT_EQ(ReadFile(target), f.ExportFileBytes(TOutputKind::IrradianceDistribution));
}

// Makes a folder unwritable even for root (immutable) while it lives; Ok() is false where
// the system does not allow it.
class TUnwritableFolder {
 public:
  explicit TUnwritableFolder(const fs::path& folder) : folder_(folder) {
    chmod(folder.c_str(), 0555);
    fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      immutable_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
  }
  ~TUnwritableFolder() {
    if (immutable_) {
      int flags = 0;
      ioctl(fd_, FS_IOC_GETFLAGS, &flags);
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(fd_, FS_IOC_SETFLAGS, &flags);
    }
    if (fd_ >= 0) close(fd_);
    chmod(folder_.c_str(), 0755);
  }
  bool Ok() const {
    const fs::path probe = folder_ / "probe";
    FILE* file = std::fopen(probe.c_str(), "w");
    if (!file) return true;
    std::fclose(file);
    fs::remove(probe);
    return false;
  }

 private:
  fs::path folder_;
  int fd_ = -1;
  bool immutable_ = false;
};

TEST_F(SaveTest, AFailedSaveLeavesTheExistingFileAsItWasAndReportsTheError) {
  const fs::path target = folder_ / "kept.txt";
  WriteFile(target, "precious\r\n");
  Calculate();
  host.DialogAnswer = target.string();
  {
    TUnwritableFolder locked(folder_);
    if (!locked.Ok()) GTEST_SKIP() << "cannot make a folder unwritable here";
    f.btnSaveSRClick();
  }
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"File access denied."});
  EXPECT_EQ(ReadFile(target), "precious\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(SaveTest, AMissingFolderIsAnInvalidFilename) {
  Calculate();
  host.DialogAnswer = (folder_ / "missing" / "SR.txt").string();
  f.btnSaveSRClick();
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Invalid filename."});
}

TEST_F(SaveTest, WavenumberHeaderFollowsTheScaleAtSavingTime) {
  f.rgScale.Click(1);
  Calculate();
  const fs::path target = folder_ / "wn.txt";
  host.DialogAnswer = target.string();
  f.btnSaveSRClick();
  EXPECT_NE(ReadFile(target).find("\r\n\r\nWN (1/cm)  SR (W\xB7"
                                  "cm/(m\xB2\xB7sr) Rel. Resp.\r\n"),
            std::string::npos);
}

// A saved file is what the views show from the last Calculate, whatever the entries hold now
// (once the user has said to save it all the same).
TEST_F(SaveTest, ChangedPointCountAfterCalculateSavesTheRowsShown) {
  host.QuestionAnswer = true;
  for (const char* earlier : {"", "40"}) {
    SCOPED_TRACE(earlier);
    if (*earlier) {  // an earlier, larger calculation must leave nothing behind either
      Enter(f.seNSpectralPoints, earlier);
      Calculate();
    }
    Enter(f.seNSpectralPoints, "10");
    Calculate();
    Enter(f.seNSpectralPoints, "15");
    const fs::path target = folder_ / "sr.txt";
    host.DialogAnswer = target.string();
    f.btnSaveSRClick();
    EXPECT_EQ(TakeQuestions(), std::vector<std::string>{TFMain::StaleSaveText()});
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(target));
    for (std::string line; std::getline(in, line, '\n');) lines.push_back(line);
    const std::size_t header = f.mSR.Lines().size() + 1;
    ASSERT_EQ(lines.size(), header + 1 + 10);
    EXPECT_EQ(f.sgSR.RowCount(), 11);
    for (int k = 1; k <= 10; ++k) {
      std::istringstream fields(lines[header + k]);
      std::string x;
      fields >> x;
      // The file has 8 digits, the table 6.
      const double shown = std::stod(f.sgSR.Cell(0, k));
      EXPECT_NEAR(std::stod(x), shown, shown * 1e-5) << k;
    }
  }
}

TEST_F(SaveTest, SwitchOfScaleAfterCalculateSavesNothingUntilTheNextCalculate) {
  Calculate();
  EXPECT_NE(f.ShownResult(), nullptr);
  f.rgScale.Click(1);  // wavenumber: the views are emptied
  EXPECT_EQ(f.ShownResult(), nullptr);
  EXPECT_TRUE(f.mSR.Lines().empty());
  const fs::path target = folder_ / "wn.txt";
  host.DialogAnswer = target.string();
  f.btnSaveSRClick();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{TFMain::NothingToSaveText()});
  EXPECT_FALSE(fs::exists(target));
  // Calculated again in wavenumber, the file has wavenumbers under the wavenumber header.
  Calculate();
  f.btnSaveSRClick();
  const std::string bytes = ReadFile(target);
  EXPECT_NE(bytes.find("\r\n\r\nWN (1/cm)  SR (W\xB7"
                       "cm/(m\xB2\xB7sr) Rel. Resp.\r\n1000       "),
            std::string::npos);
}

}  // namespace
}  // namespace lumivar
