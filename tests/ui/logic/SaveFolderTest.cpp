// The folder the save dialogs start in: the last folder saved into, else documents, else home,
// and only one that exists and may be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/logic/SaveFolder.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("lumivar-savefolder-" + std::to_string(getpid()));
    fs::create_directories(root_ / "last");
    fs::create_directories(root_ / "docs");
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "readonly");
    chmod((root_ / "readonly").c_str(), 0555);
    std::ofstream(root_ / "file.txt") << "x";
  }
  void TearDown() override {
    chmod((root_ / "readonly").c_str(), 0755);
    fs::remove_all(root_);
  }
  std::string at(const char* name) const { return (root_ / name).string(); }
  fs::path root_;
};

TEST_F(SaveFolderTest, FirstWritableOfLastSavedDocumentsHome) {
  struct Case {
    const char* last;
    const char* documents;
    const char* expected;  // nullptr: none
  };
  const bool root = geteuid() == 0;  // root writes into read-only folders
  const Case cases[] = {
      {"last", "docs", "last"},
      {"", "docs", "docs"},
      {"gone", "docs", "docs"},      // no longer exists
      {"file.txt", "docs", "docs"},  // not a folder
      {"readonly", "docs", root ? "readonly" : "docs"},
      {"gone", "gone/too", "home"},
  };
  for (const Case& c : cases) {
    const std::string last = *c.last ? at(c.last) : std::string();
    EXPECT_EQ(ProposedSaveFolder(last, at(c.documents), at("home")), at(c.expected)) << c.last;
  }
  EXPECT_EQ(ProposedSaveFolder("", "", ""), "");
  EXPECT_EQ(ProposedSaveFolder(at("gone"), at("gone"), at("gone")), "");
}

}  // namespace
}  // namespace lumivar
