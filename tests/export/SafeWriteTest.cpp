// Saving against a real folder on disk: the target is replaced whole or not at all, and every
// failure leaves no temporary file behind.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "export/Export.h"

namespace lumivar {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(dir);
  }
  return names;
}

mode_t Permissions(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Runs `save` in a child process, whose limits and user the test may change without touching
// the test program, and returns its result text.
std::string InChild(const std::function<std::string()>& save) {
  int channel[2];
  if (pipe(channel) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const std::string result = save();
    const ssize_t ignored = write(channel[1], result.data(), result.size());
    (void)ignored;
    _exit(0);
  }
  close(channel[1]);
  std::string result;
  char buf[256];
  for (ssize_t n; (n = read(channel[0], buf, sizeof buf)) > 0;) result.append(buf, n);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return result;
}

class SafeWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/lumivar-export-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    chmod(folder_.c_str(), 0755);  // an unprivileged child must reach into it
    target_ = folder_ + "/results.txt";
  }
  void TearDown() override {
    chmod((folder_ + "/locked").c_str(), 0755);
    const int ignored = std::system(("rm -rf '" + folder_ + "'").c_str());
    (void)ignored;
  }

  std::string folder_;
  std::string target_;
};

TEST_F(SafeWriteTest, CreatesANewFileWithTheUmaskPermissions) {
  const std::string bytes = std::string("line\r\n\xB5m\r\n") + std::string(100000, 'x');
  EXPECT_EQ(WriteFileSafely(target_, bytes), "");
  EXPECT_EQ(ReadFile(target_), bytes);
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"results.txt"});
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(Permissions(target_), 0666 & ~mask);
}

TEST_F(SafeWriteTest, ReplacesTheWholeFileAndKeepsItsPermissions) {
  WriteFile(target_, std::string(5000, 'o'));
  chmod(target_.c_str(), 0640);
  EXPECT_EQ(WriteFileSafely(target_, "short\r\n"), "");
  EXPECT_EQ(ReadFile(target_), "short\r\n");
  EXPECT_EQ(Permissions(target_), 0640u);
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"results.txt"});
}

TEST_F(SafeWriteTest, WritesThroughASymbolicLink) {
  const std::string real = folder_ + "/real.txt";
  WriteFile(real, "old");
  ASSERT_EQ(symlink("real.txt", target_.c_str()), 0);
  EXPECT_EQ(WriteFileSafely(target_, "new"), "");
  EXPECT_EQ(ReadFile(real), "new");
  struct stat info {};
  ASSERT_EQ(lstat(target_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(SafeWriteTest, PathsThatCannotNameAFile) {
  WriteFile(target_, "kept");
  EXPECT_EQ(WriteFileSafely(folder_ + "/missing/out.txt", "x"), "Invalid filename");
  EXPECT_EQ(WriteFileSafely(target_ + "/out.txt", "x"), "Invalid filename");  // not a folder
  EXPECT_EQ(WriteFileSafely("", "x"), "Invalid filename");
  // A folder in the target's place: the rename fails and the temporary file goes.
  const std::string sub = folder_ + "/sub";
  ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
  EXPECT_EQ(WriteFileSafely(sub, "x"), "I/O error " + std::to_string(EISDIR));
  EXPECT_EQ(ReadFile(target_), "kept");
  EXPECT_EQ((Entries(folder_)), (std::set<std::string>{"results.txt", "sub"}));
  EXPECT_TRUE(Entries(sub).empty());
}

TEST_F(SafeWriteTest, UnwritableFolderLeavesTheFileAsItWas) {
  const std::string locked = folder_ + "/locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
  const std::string file = locked + "/results.txt";
  WriteFile(file, "kept");
  chmod(file.c_str(), 0666);
  chmod(locked.c_str(), 0555);
  const std::string result = InChild([&] {
    // The superuser writes anywhere; act as an ordinary user.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return std::string("setuid");
    return WriteFileSafely(file, "new");
  });
  EXPECT_EQ(result, "File access denied");
  EXPECT_EQ(ReadFile(file), "kept");
  EXPECT_EQ(Entries(locked), std::set<std::string>{"results.txt"});
}

TEST_F(SafeWriteTest, FailingWriteLeavesTheFileAsItWas) {
  WriteFile(target_, "kept");
  // A file size limit makes the write fail half-way, as a full disk would: with SIGXFSZ
  // ignored the write returns EFBIG.
  const std::string result = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit");
    return WriteFileSafely(target_, std::string(4096, 'n'));
  });
  EXPECT_EQ(result, "I/O error " + std::to_string(EFBIG));
  EXPECT_EQ(ReadFile(target_), "kept");
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"results.txt"});
}

TEST_F(SafeWriteTest, NoFreeFileDescriptor) {
  const std::string result = InChild([&] {
    const rlimit limit{3, 3};  // standard input, output and error only
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::string("setrlimit");
    return WriteFileSafely(target_, "x");
  });
  EXPECT_EQ(result, "Too many open files");
  EXPECT_TRUE(Entries(folder_).empty());
}

}  // namespace
}  // namespace lumivar
