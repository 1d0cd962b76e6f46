#pragma once
// A small text file read line by line, with bounds: only a regular file is read (a FIFO would
// block, a device such as /dev/zero never end), at most a given number of bytes, and no line
// is kept longer than a given length, so that a file without line ends costs no memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumivar {

// Receives the lines of a text, without their line ends.
class LineSink {
 public:
  virtual ~LineSink() = default;
  // The file's size as the system gives it, before the first line.
  virtual void Size(std::uintmax_t bytes) { (void)bytes; }
  // False to stop reading.
  virtual bool Line(std::string_view line) = 0;
};

// Splits bytes into lines at LF, CR LF or a lone CR (as old Mac files end them). A line longer
// than `maxLine` bytes is passed on cut to maxLine + 1 bytes, and the splitting ends there.
class LineSplitter {
 public:
  explicit LineSplitter(std::size_t maxLine) : maxLine_(maxLine) {}
  // False once the sink has stopped or a line was too long.
  bool Feed(std::string_view bytes, LineSink& sink);
  // Passes on the last line if it has no line end.
  bool Finish(LineSink& sink);

 private:
  bool Deliver(std::string_view line, LineSink& sink);

  std::size_t maxLine_;
  std::string partial_;  // the start of a line that continues in the next bytes
  bool afterCarriageReturn_ = false;
};

struct TextLimits {
  std::size_t MaxLineBytes;
  std::uintmax_t MaxFileBytes;
};

// Reads the regular file `path` into `sink`. "" when the file was read or the sink stopped,
// else why it could not be read: "<path>: is a folder, not a file", "<path>: cannot be opened
// (<reason>)", … with the path as messages name it.
std::string ReadTextLines(const std::string& path, TextLimits limits, LineSink& sink);

}  // namespace lumivar
