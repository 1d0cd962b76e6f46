// Writing a text file without ever leaving a half-written or emptied file behind: the bytes
// go to a temporary file in the target's folder, are flushed to the disk, and only then is
// the temporary renamed over the target, which the file system does in one step.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "export/Export.h"

namespace lumivar {

namespace {

std::string ErrorText(int error) {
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
      return "I/O error " + std::to_string(error);
  }
}

// The file that saving replaces: the target of a symbolic link rather than the link itself.
std::string ResolveTarget(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A fresh name in the target's folder; short, so that a long target name cannot make it
// exceed the file system's name limit. Opened exclusively, with the umask's permissions.
int CreateTemporary(const std::string& folder, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name =
        folder + "/.lumivar-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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

// A replaced file keeps its permission bits; a new one gets the umask's.
bool KeepPermissions(int fd, const std::string& target) {
  struct stat info {};
  if (stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
  return fchmod(fd, info.st_mode & 07777) == 0;
}

}  // namespace

std::string WriteFileSafely(const std::string& path, const std::string& bytes) {
  if (path.empty()) return ErrorText(ENOENT);
  const std::string target = ResolveTarget(path);
  const std::string folder = FolderOf(target);
  std::string temporary;
  const int fd = CreateTemporary(folder, temporary);
  if (fd < 0) return ErrorText(errno);

  const bool written = WriteAll(fd, bytes) && KeepPermissions(fd, target) && fsync(fd) == 0;
  int error = written ? 0 : errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return ErrorText(error);
  }
  // The folder is not synced after the rename: until it reaches the disk a crash brings back
  // the old file, never a broken one, and the sync would double the time of a save.
  return "";
}

}  // namespace lumivar
