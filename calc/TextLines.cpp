#include "calc/TextLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "calc/PrintableText.h"

namespace lumivar {

namespace {

// Where the first line in `bytes` ends (at LF or CR), or npos.
std::size_t LineEnd(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' || bytes[i] == '\r') return i;
  return std::string_view::npos;
}

}  // namespace

bool LineSplitter::Deliver(std::string_view line, LineSink& sink) {
  if (line.size() > maxLine_) {
    sink.Line(line.substr(0, maxLine_ + 1));
    return false;
  }
  return sink.Line(line);
}

bool LineSplitter::Feed(std::string_view bytes, LineSink& sink) {
  while (!bytes.empty()) {
    if (afterCarriageReturn_ && bytes.front() == '\n') bytes.remove_prefix(1);
    afterCarriageReturn_ = false;
    const std::size_t end = LineEnd(bytes);
    if (end == std::string_view::npos) {
      // The line goes on in the next bytes; no more of it than the sink will be shown.
      partial_.append(bytes.substr(0, maxLine_ + 1 - partial_.size()));
      return partial_.size() <= maxLine_ || Deliver(partial_, sink);
    }
    afterCarriageReturn_ = bytes[end] == '\r';
    bool more = true;
    if (partial_.empty()) {
      more = Deliver(bytes.substr(0, end), sink);
    } else {
      partial_.append(bytes.substr(0, std::min(end, maxLine_ + 1)));
      more = Deliver(partial_, sink);
      partial_.clear();
    }
    if (!more) return false;
    bytes.remove_prefix(end + 1);
  }
  return true;
}

bool LineSplitter::Finish(LineSink& sink) {
  if (partial_.empty()) return true;
  const bool more = Deliver(partial_, sink);
  partial_.clear();
  return more;
}

namespace {

std::string Reason(int error) { return std::system_category().message(error); }

// Why a file that is not a regular file is not read.
std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string ReadTextLines(const std::string& path, TextLimits limits, LineSink& sink) {
  const std::string name = PrintablePath(path);
  const std::string tooLarge =
      name + ": the file is larger than " + std::to_string(limits.MaxFileBytes / 1000000) + " MB";
  // Not even opened when it is no regular file: opening a device can act on it.
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return name + ": " + NotAFile(info.st_mode);
  // Without O_NONBLOCK, opening a FIFO put in its place meanwhile would wait for a writer.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) return name + ": cannot be opened (" + Reason(errno) + ")";
  if (fstat(file.Get(), &info) != 0) return name + ": cannot be read (" + Reason(errno) + ")";
  if (!S_ISREG(info.st_mode)) return name + ": " + NotAFile(info.st_mode);
  if (static_cast<std::uintmax_t>(info.st_size) > limits.MaxFileBytes) return tooLarge;
  sink.Size(static_cast<std::uintmax_t>(info.st_size));

  LineSplitter splitter(limits.MaxLineBytes);
  char buffer[65536];
  std::uintmax_t total = 0;
  for (;;) {
    const ssize_t count = read(file.Get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return name + ": cannot be read (" + Reason(errno) + ")";
    }
    if (count == 0) break;
    // A file may grow while it is read (or, in /proc, claim no size at all).
    total += static_cast<std::uintmax_t>(count);
    if (total > limits.MaxFileBytes) return tooLarge;
    if (!splitter.Feed(std::string_view(buffer, static_cast<std::size_t>(count)), sink)) return "";
  }
  splitter.Finish(sink);
  return "";
}

}  // namespace lumivar
