#pragma once
// Text from a file or a file name, made safe to show in a message: a terminal must not take a
// quoted byte for a control sequence, a message box must not grow with a huge column, and the
// message must stay valid UTF-8 whatever the file's encoding.
#include <cstddef>
#include <string>
#include <string_view>

namespace lumivar {

// The most bytes of a file's text that a message quotes.
constexpr std::size_t MaxQuotedBytes = 40;

// At most MaxQuotedBytes bytes of `text` (whole characters, "..." where it was cut), with
// control characters (C0, DEL, C1) and bytes that are not UTF-8 written as \xNN (\t, \r, \n
// and \0 by name); valid UTF-8 stays as it is.
std::string PrintableExcerpt(std::string_view text);
// A path as messages name it: control characters escaped, any other byte as it is.
std::string PrintablePath(std::string_view path);

}  // namespace lumivar
