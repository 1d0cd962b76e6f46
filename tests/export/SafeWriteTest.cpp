// Saving against a real folder on disk: the target is replaced whole or not at all, and every
// failure leaves no temporary file behind.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

struct stat LinkInfo(const std::string& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info;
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
  EXPECT_EQ(WriteFileSafely(sub, "x"), "I/O error " + std::to_string(EISDIR) + ": Is a directory");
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
  EXPECT_EQ(result, "I/O error " + std::to_string(EFBIG) + ": File too large");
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

// The superuser may write any file, but a file without write permission is protected by its
// owner: refused as a file in a read-only folder is, for every user.
TEST_F(SafeWriteTest, ReadOnlyTargetIsRefused) {
  WriteFile(target_, "kept");
  chmod(target_.c_str(), 0444);
  EXPECT_EQ(WriteFileSafely(target_, "new"), "File access denied");
  EXPECT_EQ(ReadFile(target_), "kept");
  EXPECT_EQ(Permissions(target_), 0444u);
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"results.txt"});
}

// A link is followed to the file it finally names; one that dangles makes that file, a loop
// names no file.
TEST_F(SafeWriteTest, SymbolicLinksLeadToTheirFinalTarget) {
  ASSERT_EQ(symlink("middle", target_.c_str()), 0);
  ASSERT_EQ(symlink(folder_.c_str(), (folder_ + "/dir").c_str()), 0);
  ASSERT_EQ(symlink("dir/final.txt", (folder_ + "/middle").c_str()), 0);
  EXPECT_EQ(WriteFileSafely(target_, "first"), "");  // dangles: final.txt is made
  EXPECT_EQ(ReadFile(folder_ + "/final.txt"), "first");
  EXPECT_EQ(WriteFileSafely(target_, "second"), "");  // now an existing file
  EXPECT_EQ(ReadFile(folder_ + "/final.txt"), "second");
  EXPECT_TRUE(S_ISLNK(LinkInfo(target_).st_mode));
  EXPECT_TRUE(S_ISLNK(LinkInfo(folder_ + "/middle").st_mode));

  const std::string loop = folder_ + "/loop";
  ASSERT_EQ(symlink("loop2", loop.c_str()), 0);
  ASSERT_EQ(symlink("loop", (folder_ + "/loop2").c_str()), 0);
  EXPECT_EQ(WriteFileSafely(loop, "x"), "Invalid filename");
  EXPECT_TRUE(S_ISLNK(LinkInfo(loop).st_mode));
  const std::string intoMissing = folder_ + "/nowhere";
  ASSERT_EQ(symlink("missing/file.txt", intoMissing.c_str()), 0);
  EXPECT_EQ(WriteFileSafely(intoMissing, "x"), "Invalid filename");
  EXPECT_EQ(Entries(folder_), (std::set<std::string>{"dir", "final.txt", "loop", "loop2", "middle",
                                                     "nowhere", "results.txt"}));
}

// What a rename would cut off from its other names is written in place.
TEST_F(SafeWriteTest, FileWithSeveralHardLinksIsWrittenInPlace) {
  const std::string other = folder_ + "/other.txt";
  WriteFile(target_, std::string(5000, 'o'));
  ASSERT_EQ(link(target_.c_str(), other.c_str()), 0);
  const ino_t inode = LinkInfo(target_).st_ino;
  EXPECT_EQ(WriteFileSafely(target_, "new\r\n"), "");
  EXPECT_EQ(ReadFile(other), "new\r\n");
  EXPECT_EQ(LinkInfo(target_).st_ino, inode);
  EXPECT_EQ(LinkInfo(target_).st_nlink, 2u);
  EXPECT_EQ(Entries(folder_), (std::set<std::string>{"other.txt", "results.txt"}));
}

// Writers that meet in one hard-linked file take turns: after each round of eight saves at
// once the file is one writer's whole output, never the start of one and the end of another.
TEST_F(SafeWriteTest, ConcurrentSavesInPlaceLeaveOneWholeFile) {
  constexpr int Writers = 8;
  constexpr int Rounds = 100;
  const std::string other = folder_ + "/other.txt";
  WriteFile(target_, "old");
  ASSERT_EQ(link(target_.c_str(), other.c_str()), 0);
  std::vector<std::string> outputs;
  for (int w = 0; w < Writers; ++w)
    outputs.push_back(std::string(static_cast<std::size_t>(Writers - w) * 3000, 'a' + w) + "\r\n");
  for (int round = 0; round < Rounds; ++round) {
    std::atomic<bool> go{false};
    std::vector<std::string> results(Writers);
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w)
      threads.emplace_back([&, w] {
        while (!go) std::this_thread::yield();
        results[w] = WriteFileSafely(w % 2 ? target_ : other, outputs[w]);
      });
    go = true;
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(results, std::vector<std::string>(Writers)) << "round " << round;
    const std::string saved = ReadFile(target_);
    ASSERT_NE(std::find(outputs.begin(), outputs.end(), saved), outputs.end())
        << "round " << round << ": " << saved.size() << " bytes";
  }
  EXPECT_EQ(LinkInfo(target_).st_nlink, 2u);
}

// A FIFO, and a link to an open descriptor as /dev/stdout is, receive the bytes; neither is
// replaced by a regular file. The reader is open before the write, so nothing waits.
TEST_F(SafeWriteTest, FifoAndOpenDescriptorsReceiveTheBytes) {
  const std::string fifo = folder_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteFileSafely(fifo, "through the fifo"), "");
  char buffer[64] = {};
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 16);
  EXPECT_EQ(std::string(buffer), "through the fifo");
  close(reader);
  EXPECT_TRUE(S_ISFIFO(LinkInfo(fifo).st_mode));

  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const std::string toPipe = folder_ + "/stdout";
  ASSERT_EQ(symlink(("/proc/self/fd/" + std::to_string(channel[1])).c_str(), toPipe.c_str()), 0);
  EXPECT_EQ(WriteFileSafely(toPipe, "piped"), "");
  close(channel[1]);
  EXPECT_EQ(read(channel[0], buffer, sizeof buffer), 5);
  close(channel[0]);
  EXPECT_TRUE(S_ISLNK(LinkInfo(toPipe).st_mode));

  // Standard output redirected to a file: that open file is written, not a new one beside it.
  WriteFile(target_, "old contents");
  const int fd = open(target_.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  const ino_t inode = LinkInfo(target_).st_ino;
  const std::string toFile = folder_ + "/stdout-file";
  ASSERT_EQ(symlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), toFile.c_str()), 0);
  EXPECT_EQ(WriteFileSafely(toFile, "new"), "");
  close(fd);
  EXPECT_EQ(ReadFile(target_), "new");
  EXPECT_EQ(LinkInfo(target_).st_ino, inode);
}

// Device nodes made here (the superuser's right) with the numbers of /dev/null and /dev/full.
TEST_F(SafeWriteTest, DeviceNodesAreWrittenNotReplaced) {
  const std::string null = folder_ + "/null";
  const std::string full = folder_ + "/full";
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "making device nodes needs the superuser";
  EXPECT_EQ(WriteFileSafely(null, "x"), "");
  EXPECT_EQ(WriteFileSafely(full, "x"),
            "I/O error " + std::to_string(ENOSPC) + ": No space left on device");
  for (const std::string& device : {null, full}) {
    EXPECT_TRUE(S_ISCHR(LinkInfo(device).st_mode));
    EXPECT_EQ(LinkInfo(device).st_rdev, makedev(1, device == null ? 3 : 7));
  }
  EXPECT_EQ(Entries(folder_), (std::set<std::string>{"full", "null"}));
}

// Another user's file keeps its owner and group: the superuser's new file takes them over;
// an ordinary user, who cannot give a file away, writes the file in place.
TEST_F(SafeWriteTest, AnotherUsersFileKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "owning files of other users needs the superuser";
  WriteFile(target_, "old");
  ASSERT_EQ(chown(target_.c_str(), 12345, 12346), 0);
  chmod(target_.c_str(), 0640);
  EXPECT_EQ(WriteFileSafely(target_, "new"), "");
  EXPECT_EQ(ReadFile(target_), "new");
  EXPECT_EQ(LinkInfo(target_).st_uid, 12345u);
  EXPECT_EQ(LinkInfo(target_).st_gid, 12346u);
  EXPECT_EQ(Permissions(target_), 0640u);

  // Root's file, writable by all, in a folder everyone may write.
  const std::string open = folder_ + "/open";
  ASSERT_EQ(mkdir(open.c_str(), 0777), 0);
  chmod(open.c_str(), 0777);
  const std::string shared = open + "/shared.txt";
  WriteFile(shared, std::string(100, 'o'));
  chmod(shared.c_str(), 0666);
  const ino_t inode = LinkInfo(shared).st_ino;
  const std::string result = InChild([&] {
    if (setgid(65534) != 0 || setuid(65534) != 0) return std::string("setuid");
    return WriteFileSafely(shared, "by nobody");
  });
  EXPECT_EQ(result, "");
  EXPECT_EQ(ReadFile(shared), "by nobody");
  EXPECT_EQ(LinkInfo(shared).st_uid, 0u);
  EXPECT_EQ(LinkInfo(shared).st_ino, inode);
  EXPECT_EQ(Entries(open), std::set<std::string>{"shared.txt"});
}

// The temporary file has the target's permissions from its creation: a save killed half-way
// (here by the file size limit's signal) leaves no copy that others may read.
TEST_F(SafeWriteTest, TemporaryFileNeverHasWiderPermissionsThanTheTarget) {
  WriteFile(target_, "secret");
  chmod(target_.c_str(), 0600);
  const pid_t child = fork();
  if (child == 0) {
    umask(0);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);  // SIGXFSZ ends the process in the middle of the write
    WriteFileSafely(target_, std::string(4096, 'n'));
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
  EXPECT_EQ(ReadFile(target_), "secret");
  std::set<std::string> left = Entries(folder_);
  left.erase("results.txt");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(Permissions(folder_ + "/" + *left.begin()), 0600u);
}

}  // namespace
}  // namespace lumivar
