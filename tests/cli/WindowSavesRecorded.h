#pragma once
// The window's "Save As..." against lumivar-cli's recorded corpus: what the window writes for
// the same inputs must be the recorded bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/logic/FMainFixture.h"

namespace lumivar {

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Saves the shown result by `save`, the dialog answered with a temporary file, and checks the
// dialog's subject and the file's bytes against the corpus file `recorded`.
inline void ExpectSavedAsRecorded(TFMain& form, TRecordingHost& host, void (TFMain::*save)(),
                                  const std::string& subject, const std::string& recorded) {
  namespace fs = std::filesystem;
  const fs::path target =
      fs::temp_directory_path() / ("lumivar-window-" + std::to_string(getpid()) + "-" + recorded);
  host.DialogAnswer = target.string();
  (form.*save)();
  EXPECT_EQ(host.Dialogs.back().subject, subject);
  const std::string expected = FileBytes(fs::path(LUMIVAR_TEST_DATA) / recorded);
  EXPECT_FALSE(expected.empty()) << recorded;
  EXPECT_TRUE(FileBytes(target) == expected) << recorded;
  fs::remove(target);
}

}  // namespace lumivar
