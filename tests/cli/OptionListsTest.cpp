// The guide's and the manual page's lists of lumivar-cli's options against the input
// description they document: an option added, renamed or removed in calc/InputTable.cpp and not
// in the documents (or the other way round) fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "calc/InputTable.h"

namespace lumivar {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The options of the command line: one per input row, and the program's own.
std::set<std::string> DescribedOptions() {
  std::set<std::string> options = {"-o", "--help", "--version"};
  for (const TInputRow& row : InputTable()) options.insert(std::string("--") + row.Name);
  return options;
}

// The options named in the first cell of each row of the guide's option table: the table
// after the heading of the command line, up to its end.
std::set<std::string> GuideOptions(const std::string& html) {
  std::set<std::string> options;
  const std::size_t heading = html.find("<h2 id=\"cli\">");
  const std::size_t begin = html.find("<table>", heading);
  const std::size_t end = html.find("</table>", begin);
  if (heading == std::string::npos || begin == std::string::npos) return options;
  for (std::size_t row = html.find("<tr><td>", begin); row < end;
       row = html.find("<tr><td>", row + 1)) {
    const std::size_t cellEnd = html.find("</td>", row);
    for (std::size_t code = html.find("<code>", row); code < cellEnd;
         code = html.find("<code>", code + 1)) {
      const std::size_t start = code + 6;
      const std::size_t stop = html.find_first_of(" <", start);
      options.insert(html.substr(start, stop - start));
    }
  }
  return options;
}

// The options the manual page's entries start with: the line after each .TP or .TQ, when it
// names an option ("\-\-source\-temperature", "\-o").
std::set<std::string> ManualOptions(const std::string& page) {
  std::set<std::string> options;
  std::istringstream lines(page);
  std::string line;
  bool entry = false;
  while (std::getline(lines, line)) {
    const bool opensEntry = line == ".TP" || line == ".TQ";
    if (entry && line.rfind(".B", 0) == 0) {
      std::istringstream words(line);
      std::string macro, name;
      words >> macro >> name;
      std::string plain;
      for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] != '\\') plain += name[i];
      if (plain.rfind("-", 0) == 0) options.insert(plain);
    }
    entry = opensEntry;
  }
  return options;
}

TEST(OptionListsTest, TheGuideListsEveryOptionOfTheDescription) {
  const std::string guide = ReadFile(LUMIVAR_GUIDE_FILE);
  ASSERT_FALSE(guide.empty()) << LUMIVAR_GUIDE_FILE;
  EXPECT_EQ(GuideOptions(guide), DescribedOptions());
}

TEST(OptionListsTest, TheManualPageListsEveryOptionOfTheDescription) {
  const std::string page = ReadFile(LUMIVAR_MANUAL_FILE);
  ASSERT_FALSE(page.empty()) << LUMIVAR_MANUAL_FILE;
  EXPECT_EQ(ManualOptions(page), DescribedOptions());
}

// The check itself finds a missing option: a guide without --distance differs.
TEST(OptionListsTest, AnOptionLeftOutOfTheGuideIsFound) {
  std::string guide = ReadFile(LUMIVAR_GUIDE_FILE);
  const std::string entry = "<code>--distance MM</code>";
  const std::size_t at = guide.find(entry);
  ASSERT_NE(at, std::string::npos);
  guide.replace(at, entry.size(), "<code>--spacing MM</code>");
  const std::set<std::string> listed = GuideOptions(guide);
  EXPECT_EQ(listed.count("--distance"), 0u);
  EXPECT_NE(listed, DescribedOptions());
}

}  // namespace
}  // namespace lumivar
