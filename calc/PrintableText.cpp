#include "calc/PrintableText.h"

namespace lumivar {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start of `text`, 0 if there is none. Overlong
// forms, surrogates and code points above U+10FFFF are not valid.
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  return length;
}

void AppendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\0':
      out += "\\0";
      return;
    default:
      break;
  }
  static const char Hex[] = "0123456789ABCDEF";
  out += "\\x";
  out += Hex[c >> 4];
  out += Hex[c & 15];
}

// A C0 control or DEL, or a C1 control written in UTF-8 (U+0080..U+009F is C2 80..C2 9F):
// each can start a terminal's control sequence.
bool IsControl(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  return lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

// At most `limit` bytes of `text` (whole characters), escaped; "..." if some were left.
std::string Printable(std::string_view text, std::size_t limit, bool onlyControls) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = Utf8Length(text.substr(i));
    if (length == 0 && onlyControls) length = 1;
    if (i + std::max<std::size_t>(length, 1) > limit) {
      out += "...";
      break;
    }
    const std::string_view character = text.substr(i, length);
    if (length == 0 || IsControl(character)) {
      for (const char c : text.substr(i, std::max<std::size_t>(length, 1)))
        AppendEscaped(out, static_cast<unsigned char>(c));
    } else {
      out += character;
    }
    i += std::max<std::size_t>(length, 1);
  }
  return out;
}

}  // namespace

std::string PrintableExcerpt(std::string_view text) {
  return Printable(text, MaxQuotedBytes, false);
}

std::string PrintablePath(std::string_view path) {
  return Printable(path, std::string_view::npos, true);
}

}  // namespace lumivar
