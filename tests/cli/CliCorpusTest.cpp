// What lumivar-cli writes is a contract with users' scripts: every recorded command line of
// data/cases.txt (and of every further data/cases-*.txt, one per output added since) must
// still give its recorded file, byte for byte. The runs go through RunCli
// in-process, exactly as the program's main() drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"

namespace lumivar {
namespace {

struct CorpusCase {
  std::string name;
  char separator = '.';
  std::vector<std::string> args;
};

void PrintTo(const CorpusCase& item, std::ostream* out) { *out << item.name; }

std::string DataPath(const std::string& file) {
  return std::string(LUMIVAR_CLI_CORPUS_DIR) + "/" + file;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// cases.txt first, then the others by name.
std::vector<std::string> CaseFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(LUMIVAR_CLI_CORPUS_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("cases-", 0) == 0 && entry.path().extension() == ".txt") files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  files.insert(files.begin(), "cases.txt");
  return files;
}

std::vector<CorpusCase> ReadCases() {
  std::vector<CorpusCase> cases;
  std::string all;
  for (const std::string& file : CaseFiles()) all += ReadFile(DataPath(file)) + "\n";
  std::istringstream lines(all);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    CorpusCase item;
    std::string locale;
    words >> item.name >> locale;
    item.separator = locale == "de" ? ',' : '.';
    for (std::string word; words >> word;) item.args.push_back(word);
    cases.push_back(std::move(item));
  }
  return cases;
}

class CliCorpusTest : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(CliCorpusTest, WritesTheRecordedBytes) {
  const CorpusCase& item = GetParam();
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCli(item.args, out, err, item.separator);
  const std::string expected = ReadFile(DataPath(item.name + ".txt"));
  ASSERT_FALSE(expected.empty()) << "no recorded file for " << item.name;
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(err.str(), ReadFile(DataPath(item.name + ".err")));
  EXPECT_TRUE(out.str() == expected) << item.name << ": output differs from the recorded file";
}

INSTANTIATE_TEST_SUITE_P(Recorded, CliCorpusTest, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace lumivar
