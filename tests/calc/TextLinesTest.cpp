// Splitting a text file into lines, and the text of a file as a message quotes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/PrintableText.h"
#include "calc/TextLines.h"

namespace lumivar {
namespace {

struct Collect : LineSink {
  std::vector<std::string> Lines;
  bool Line(std::string_view line) override {
    Lines.emplace_back(line);
    return true;
  }
};

// LF, CR LF and a lone CR each end one line, also where a read ends between CR and LF.
TEST(TextLinesTest, EveryLineEndInAnyPieces) {
  const std::string text = "a\r\nb\rc\n\nd\r\r\ne";
  const std::vector<std::string> expected = {"a", "b", "c", "", "d", "", "e"};
  for (std::size_t piece : {text.size(), std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
    Collect sink;
    LineSplitter splitter(100);
    for (std::size_t i = 0; i < text.size(); i += piece)
      ASSERT_TRUE(splitter.Feed(std::string_view(text).substr(i, piece), sink));
    EXPECT_TRUE(splitter.Finish(sink));
    EXPECT_EQ(sink.Lines, expected) << piece;
  }
}

// A line beyond the limit is passed on cut one byte past it, and the splitting ends: a file
// without line ends costs no more memory than one line.
TEST(TextLinesTest, AnOverlongLineEndsTheSplitting) {
  for (const std::string& text : {std::string("abcdefgh\nxy\n"), std::string("abcdefgh")}) {
    for (std::size_t piece : {text.size(), std::size_t{1}, std::size_t{3}}) {
      Collect sink;
      LineSplitter splitter(4);
      bool more = true;
      for (std::size_t i = 0; more && i < text.size(); i += piece)
        more = splitter.Feed(std::string_view(text).substr(i, piece), sink);
      if (more) more = splitter.Finish(sink);
      EXPECT_FALSE(more) << text << " " << piece;
      EXPECT_EQ(sink.Lines, std::vector<std::string>{"abcde"}) << text << " " << piece;
    }
  }
}

TEST(TextLinesTest, MessagesQuoteShortPrintableExcerpts) {
  struct Case {
    std::string text;
    std::string excerpt;
  };
  const Case cases[] = {
      {"8.5e3", "8.5e3"},
      {"\x1b[2J", "\\x1B[2J"},  // a terminal's control sequence
      {"\xc2\x9b"
       "2J",
       "\\xC2\\x9B2J"},                     // the same in a C1 control
      {"a\tb\rc\nd", "a\\tb\\rc\\nd"},      // named escapes
      {std::string("x\0y", 3), "x\\0y"},    // a NUL does not end the text
      {"0\xb5m", "0\\xB5m"},                // Windows-1252: not UTF-8
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate: not UTF-8 either
      {"\xc2\xb5m \xce\xbb \xe2\x84\xab", "\xc2\xb5m \xce\xbb \xe2\x84\xab"},  // valid UTF-8
      {std::string(50, 'x'), std::string(40, 'x') + "..."},
      // Cut before a character that would cross the limit, never inside it.
      {std::string(39, 'x') + "\xc2\xb5", std::string(39, 'x') + "..."},
  };
  for (const Case& item : cases) EXPECT_EQ(PrintableExcerpt(item.text), item.excerpt);
  // A path keeps its bytes, only control characters escaped.
  EXPECT_EQ(PrintablePath("/tmp/\x1b]0;x\x07/r\xe9sum\xe9.csv"),
            "/tmp/\\x1B]0;x\\x07/r\xe9sum\xe9.csv");
}

}  // namespace
}  // namespace lumivar
