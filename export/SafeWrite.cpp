// Writing a file without harming what it replaces. An ordinary file that the user owns (or
// whose owner and group the new file can keep) gets the bytes through a temporary file in its
// folder, flushed to the disk and only then renamed over it, which the file system does in one
// step: a failure leaves the old file whole. Anything that a rename would destroy or change
// is written in place instead: a device, a FIFO or standard output, a file with several hard
// links, a file whose owner the new file could not keep. A file without write permission is
// refused, and a symbolic link is followed to the file it finally names.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <string>
#include <system_error>

#include "export/Export.h"

namespace lumivar {

namespace {

// The kernel's limit on the symbolic links met in one path.
constexpr int MaxLinkHops = 40;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The name of the file that `path` finally names: every symbolic link in the last component
// followed, also one that dangles (its target is then the file to create). 0, or ELOOP for a
// loop, or the errno of reading a link. `viaProc` tells whether a link in /proc was followed:
// those (/dev/stdout's /proc/self/fd/1) stand for open files rather than names.
int FinalName(const std::string& path, std::string& name, bool& viaProc) {
  name = path;
  viaProc = false;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    if (hops == MaxLinkHops) return ELOOP;
    char link[PATH_MAX];
    const ssize_t length = readlink(name.c_str(), link, sizeof link);
    if (length <= 0) return length < 0 ? errno : ENOENT;
    if (length == static_cast<ssize_t>(sizeof link)) return ENAMETOOLONG;
    const std::string target(link, static_cast<std::size_t>(length));
    viaProc = viaProc || name.rfind("/proc/", 0) == 0;
    name = target.front() == '/' ? target : FolderOf(name) + "/" + target;
  }
}

// A fresh name in `folder`; short, so that a long target name cannot make it exceed the file
// system's name limit. Opened exclusively with `mode` (less the umask) from the start, so the
// new contents are never readable by more users than the file they replace.
int CreateTemporary(const std::string& folder, mode_t mode, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name =
        folder + "/.lumivar-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// flock, not fcntl: its lock belongs to the open file, so it also keeps apart two writers in
// one process.
int LockExclusively(int fd) {
  while (flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return errno;
  return 0;
}

bool WriteAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(fd, p, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Writes into the existing object `path` names (a link is followed by open itself, so this
// reaches what /dev/stdout stands for). A regular file gets its new size reserved first, so a
// full disk fails before the old contents are touched, and is cut to the new length after.
// Writers of one regular file take turns (an advisory lock, held until the file is closed):
// two at once would leave the longer one's end after the shorter one's bytes.
int WriteInPlace(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info {};
  int error = fstat(fd, &info) == 0 ? 0 : errno;
  const bool regular = S_ISREG(info.st_mode);
  if (error == 0 && regular) error = LockExclusively(fd);
  if (error == 0 && regular && !bytes.empty()) {
    // posix_fallocate returns the error instead of setting errno.
    error = posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
    if (error == EOPNOTSUPP || error == ENOSYS || error == EINVAL) error = 0;
  }
  if (error == 0 && !WriteAll(fd, bytes)) error = errno;
  if (error == 0 && regular &&
      (ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || fsync(fd) != 0))
    error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// Whether the user may write the regular file `info` describes. The superuser passes every
// permission check, so for everyone a file without any write permission bit counts as the
// owner's protection; beyond that the system decides (permission bits, access lists, a
// read-only file system).
int CheckWritable(const std::string& path, const struct stat& info) {
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

enum class TOutcome { Written, InPlace };

// Writes `bytes` to a temporary file beside `target` and renames it over `target`. `existing`
// describes the file replaced (null when there is none). InPlace when the temporary file
// could not get the existing file's owner and group: the caller writes in place instead.
int WriteAndRename(const std::string& target, const struct stat* existing, const std::string& bytes,
                   TOutcome& outcome) {
  outcome = TOutcome::Written;
  const mode_t mode = existing ? (existing->st_mode & 07777) : 0666;
  std::string temporary;
  const int fd = CreateTemporary(FolderOf(target), mode & 0777, temporary);
  if (fd < 0) return errno;

  int error = 0;
  if (existing) {
    // Changing the owner clears set-user-ID bits, so the mode comes after; the umask may have
    // narrowed it at creation.
    const bool sameOwner = existing->st_uid == geteuid() && existing->st_gid == getegid();
    if (!sameOwner && fchown(fd, existing->st_uid, existing->st_gid) != 0) {
      close(fd);
      unlink(temporary.c_str());
      outcome = TOutcome::InPlace;
      return 0;
    }
    if (fchmod(fd, mode) != 0) error = errno;
  }
  if (error == 0 && (!WriteAll(fd, bytes) || fsync(fd) != 0)) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  // The folder is not synced after the rename: until it reaches the disk a crash brings back
  // the old file, never a broken one, and the sync would double the time of a save.
  return error;
}

int WriteFile(const std::string& path, const std::string& bytes) {
  std::string target;
  bool viaProc = false;
  if (const int error = FinalName(path, target, viaProc)) return error;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    // Nothing there yet (or a link that dangles): a new file under the final name.
    if (errno != ENOENT) return errno;
    TOutcome outcome;
    return WriteAndRename(target, nullptr, bytes, outcome);
  }
  if (!S_ISREG(info.st_mode)) return WriteInPlace(path, bytes);
  if (const int error = CheckWritable(path, info)) return error;
  // Standard output, or a name the links lead to that is not the file itself (changed
  // meanwhile): only in place is certain to reach the right file.
  struct stat named {};
  const bool sameFile = !viaProc && lstat(target.c_str(), &named) == 0 &&
                        named.st_dev == info.st_dev && named.st_ino == info.st_ino;
  if (!sameFile || info.st_nlink > 1) return WriteInPlace(path, bytes);
  TOutcome outcome;
  const int error = WriteAndRename(target, &info, bytes, outcome);
  if (error == 0 && outcome == TOutcome::InPlace) return WriteInPlace(path, bytes);
  return error;
}

}  // namespace

std::string FileErrorText(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "Invalid filename";
    case EACCES:
    case EPERM:
    case EROFS:
      return "File access denied";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    default:
      // The number as it always was, then what the system calls it.
      return "I/O error " + std::to_string(error) + ": " + std::system_category().message(error);
  }
}

std::string WriteFileSafely(const std::string& path, const std::string& bytes) {
  if (path.empty()) return FileErrorText(ENOENT);
  const int error = WriteFile(path, bytes);
  // A loop of symbolic links names no file.
  if (error == ELOOP) return FileErrorText(ENOENT);
  return error == 0 ? "" : FileErrorText(error);
}

}  // namespace lumivar
