// The user guide cannot drift from the program: every lumivar-cli command it shows is run, and
// what the guide says the command prints is compared with what it prints.
//
// Markup the guide uses for this:
//   <kbd id="ID">lumivar-cli ...</kbd>          a command (every one the guide shows)
//   <samp data-run="ID">line\nline</samp>      lines the command prints, in order; "…" skips some
//   <span class="v" data-run="ID">1.234</span>  a value in the text, printed by the command
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Element {
  std::string tag;
  std::map<std::string, std::string> attributes;
  std::string text;  // entities decoded; empty when the element holds markup
  bool plainText = true;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string DecodeEntities(std::string text) {
  static const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), character);
  }
  return text;
}

// Every element <tag ...>text</tag> of the page, in document order.
std::vector<Element> FindElements(const std::string& html, const std::string& tag) {
  static const std::regex attribute(R"re(([A-Za-z][A-Za-z0-9-]*)="([^"]*)")re");
  std::vector<Element> found;
  const std::string open = "<" + tag;
  const std::string close = "</" + tag + ">";
  for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
    const char next = html[at + open.size()];
    if (next != ' ' && next != '>') continue;
    const std::size_t startEnd = html.find('>', at);
    const std::size_t end = html.find(close, startEnd);
    if (startEnd == std::string::npos || end == std::string::npos) break;
    Element element;
    element.tag = tag;
    const std::string start = html.substr(at, startEnd - at);
    for (std::sregex_iterator it(start.begin(), start.end(), attribute), last; it != last; ++it)
      element.attributes[(*it)[1]] = (*it)[2];
    const std::string inner = html.substr(startEnd + 1, end - startEnd - 1);
    element.plainText = inner.find('<') == std::string::npos;
    element.text = element.plainText ? DecodeEntities(inner) : std::string();
    found.push_back(element);
  }
  return found;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The program's files are Windows-1252; the only bytes above 0x7F it writes are U+00A0..U+00FF.
std::string Windows1252ToUtf8(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else if (byte >= 0xA0) {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    } else {
      out += "\xEF\xBF\xBD";  // a byte of Windows-1252's own range: shown as U+FFFD
    }
  }
  return out;
}

struct RunResult {
  int status = -1;
  std::string output;  // standard output and error, as UTF-8
};

class GuideTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    html_ = new std::string(ReadFile(LUMIVAR_GUIDE_FILE));
    char pattern[] = "/tmp/lumivar-guide-XXXXXX";
    workDir_ = new std::string(mkdtemp(pattern));
    // The commands name the example files by their bare names, as in the examples' folder.
    for (const auto& example : std::filesystem::directory_iterator(LUMIVAR_EXAMPLES_DIR))
      std::filesystem::copy_file(example.path(),
                                 std::filesystem::path(*workDir_) / example.path().filename());
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*workDir_);
    delete workDir_;
    delete html_;
  }

  // Runs a command of the guide in a scratch folder, with "." as decimal separator.
  static RunResult Run(const std::string& command) {
    RunResult result;
    const std::string shell = "cd '" + *workDir_ + "' && LC_ALL=C '" + LUMIVAR_CLI_FILE + "'" +
                              command.substr(std::string("lumivar-cli").size()) + " 2>&1";
    FILE* pipe = popen(shell.c_str(), "r");
    if (pipe == nullptr) return result;
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = Windows1252ToUtf8(bytes);
    return result;
  }

  static std::string* html_;
  static std::string* workDir_;
};

std::string* GuideTest::html_ = nullptr;
std::string* GuideTest::workDir_ = nullptr;

bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'E' || c == 'e' || c == '+' || c == '-';
}

// Whether `value` appears in `text` as a whole number, not as a part of a longer one.
bool ContainsNumber(const std::string& text, const std::string& value) {
  for (std::size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + 1)) {
    const bool startsNumber = at == 0 || !IsNumberCharacter(text[at - 1]);
    const std::size_t after = at + value.size();
    const bool endsNumber = after == text.size() || !IsNumberCharacter(text[after]);
    if (startsNumber && endsNumber) return true;
  }
  return false;
}

TEST_F(GuideTest, EveryCommandShownIsMarkedAndRunnable) {
  static const std::regex safeCommand(R"(lumivar-cli( [A-Za-z0-9._-]+)+)");
  const std::vector<Element> commands = FindElements(*html_, "kbd");
  ASSERT_GE(commands.size(), 20u) << "the guide's commands were not found";
  std::size_t shown = 0;
  for (std::size_t at = html_->find("lumivar-cli --"); at != std::string::npos;
       at = html_->find("lumivar-cli --", at + 1))
    ++shown;
  EXPECT_EQ(shown, commands.size()) << "a lumivar-cli command is shown outside <kbd id=...>";
  std::map<std::string, int> ids;
  for (const Element& command : commands) {
    EXPECT_TRUE(command.attributes.count("id")) << command.text;
    EXPECT_TRUE(std::regex_match(command.text, safeCommand))
        << "not a plain lumivar-cli command: " << command.text;
    ++ids[command.attributes.count("id") ? command.attributes.at("id") : ""];
  }
  for (const auto& [id, count] : ids) EXPECT_EQ(count, 1) << "command id used twice: " << id;
}

TEST_F(GuideTest, EveryCommandPrintsWhatTheGuideShows) {
  std::map<std::string, RunResult> results;
  for (const Element& command : FindElements(*html_, "kbd")) {
    SCOPED_TRACE(command.text);
    const RunResult result = Run(command.text);
    EXPECT_EQ(result.status, 0) << result.output;
    if (command.attributes.count("id")) results[command.attributes.at("id")] = result;
  }

  int checked = 0;
  for (const std::string tag : {"samp", "span"}) {
    for (const Element& shown : FindElements(*html_, tag)) {
      if (!shown.attributes.count("data-run")) continue;
      const std::string id = shown.attributes.at("data-run");
      SCOPED_TRACE("<" + tag + " data-run=\"" + id + "\">" + shown.text);
      ASSERT_TRUE(shown.plainText) << "markup inside a checked element";
      ASSERT_TRUE(results.count(id)) << "no command with this id";
      const std::string& output = results.at(id).output;
      if (tag == "span") {
        EXPECT_TRUE(ContainsNumber(output, shown.text)) << "the command printed:\n" << output;
        ++checked;
        continue;
      }
      // The lines shown must be lines of the output, in the same order.
      const std::vector<std::string> printed = Lines(output);
      std::size_t next = 0;
      for (const std::string& line : Lines(shown.text)) {
        if (line == "\xE2\x80\xA6") continue;  // "…": lines left out
        while (next < printed.size() && printed[next] != line) ++next;
        EXPECT_LT(next, printed.size())
            << "not printed (in this order): " << line << "\nthe command printed:\n"
            << output;
        if (next < printed.size()) ++next;
        ++checked;
      }
    }
  }
  EXPECT_GE(checked, 40) << "the guide's expected values were not found";
}

TEST_F(GuideTest, TidyFindsNoErrorOrWarning) {
  const std::string command =
      std::string("'") + LUMIVAR_TIDY_FILE + "' -q -e '" + LUMIVAR_GUIDE_FILE + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string report;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) report.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 127) << "tidy is missing: install Debian's package tidy";
  EXPECT_EQ(WEXITSTATUS(status), 0) << report;
  EXPECT_EQ(report, "");
}

}  // namespace
