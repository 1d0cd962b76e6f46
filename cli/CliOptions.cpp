#include "cli/CliOptions.h"

#include <cmath>

#include "calc/Format.h"

namespace lumivar {

namespace {

class TParser {
 public:
  explicit TParser(const std::vector<std::string>& args) : args_(args) {}
  TCliParseResult Run();

 private:
  bool TakeValue(const std::string& name, std::string& value);
  bool ParseOne(const std::string& name);
  bool Fail(std::string error) {
    result_.error = std::move(error);
    return false;
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  std::string inlineValue_;  // the VALUE of --name=VALUE
  bool hasInlineValue_ = false;
  TCliParseResult result_;
};

TCliParseResult TParser::Run() {
  while (next_ < args_.size()) {
    std::string name = args_[next_++];
    hasInlineValue_ = false;
    const std::size_t equals = name.find('=');
    if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue_ = name.substr(equals + 1);
      hasInlineValue_ = true;
      name.erase(equals);
    }
    if (!ParseOne(name)) break;
  }
  return std::move(result_);
}

bool TParser::TakeValue(const std::string& name, std::string& value) {
  if (hasInlineValue_) {
    value = inlineValue_;
    return true;
  }
  if (next_ >= args_.size()) return Fail("missing value for " + name);
  value = args_[next_++];
  return true;
}

bool TParser::ParseOne(const std::string& name) {
  TCliOptions& options = result_.options;
  const TInputRow* row = name.rfind("--", 0) == 0 ? FindInputRow(name.substr(2)) : nullptr;
  const bool takesNoValue = name == "--help" || name == "-h" || name == "--version" ||
                            (row && row->Kind == TInputKind::Switch);
  if (takesNoValue && hasInlineValue_) return Fail("option " + name + " takes no value");
  if (name == "--help" || name == "-h") return options.help = true;
  if (name == "--version") return options.version = true;
  if (name == "-o") {
    if (!TakeValue(name, options.outputFile)) return false;
    return !options.outputFile.empty() || Fail("empty file name for -o");
  }
  if (!row) return Fail("unknown option '" + name + "'");
  std::string text;
  if (!takesNoValue && !TakeValue(name, text)) return false;
  TGivenInput given{row, {}};
  std::string error = ReadInputText(*row, text, given.Value);
  if (!error.empty()) return Fail(std::move(error));
  options.values.push_back(std::move(given));
  return true;
}

constexpr char NoBreak = '\x1f';

// "0.1|0.01|…", or the placeholder.
std::string ValueText(const TInputRow& row) {
  if (row.Items.empty()) return row.Placeholder;
  std::string items;
  for (const char* item : row.Items) items += (items.empty() ? "" : "|") + std::string(item);
  return items;
}

// The limits and the default in the first scale of the unit: " 0 to 10000 K (2000 K)".
std::string LimitsText(const TInputRow& row) {
  const TInputScales first;
  // A number and its unit stay on one line.
  std::string unit = UnitTextOf(row, first);
  if (!unit.empty()) unit.front() = NoBreak;
  if (row.DefaultText) return " (" + std::string(row.DefaultText) + ")";
  if (!row.Items.empty()) {
    if (row.Kind == TInputKind::FileUnit) return "";
    return " (" + std::string(row.Items[static_cast<std::size_t>(row.DefaultItem)]) + ")";
  }
  if (row.Kind != TInputKind::Number && row.Kind != TInputKind::Count) return "";
  const TLimits& limits = LimitsOf(row, first);
  if (row.Beyond == TBeyondLimits::AsGiven)
    return std::isnan(limits.Default) ? "" : " (" + PlainNumber(limits.Default) + unit + ")";
  std::string text = "; " + PlainNumber(limits.Min) + " to " + PlainNumber(limits.Max) + unit;
  if (row.Unit == TInputUnit::Temperature || row.Unit == TInputUnit::Spectral)
    text += " or the same in the chosen scale";
  return text + " (" + PlainNumber(limits.Default) + unit + ")";
}

// `text` in lines of at most `width` columns, each after `indent` blanks; NoBreak is a blank
// where no line ends.
std::string Wrapped(const std::string& text, std::size_t indent, std::size_t width) {
  std::string out;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
  for (char& c : out)
    if (c == NoBreak) c = ' ';
  return out;
}

// "  --name VALUE" and its text from column 40, on the next line when the name is longer.
std::string OptionLines(const std::string& option, const std::string& text) {
  constexpr std::size_t column = 40;
  std::string head = "  " + option;
  std::string body = Wrapped(text, column, 96);
  if (head.size() + 1 < column) return head + body.substr(head.size());
  return head + "\n" + body;
}

}  // namespace

TCliParseResult ParseCliArguments(const std::vector<std::string>& args) {
  return TParser(args).Run();
}

std::string CliUsage() {
  std::string usage = R"(Usage: lumivar-cli [OPTION]...
Runs one Lumivar calculation as the window would and writes the text file that "Save As..."
writes for it, to standard output or to FILE. Numbers are written with "." whatever the locale;
the file follows the locale like the window's files. Omitted inputs keep the window's defaults.

)";
  for (const TInputRow& row : InputTable()) {
    const std::string value = row.Kind == TInputKind::Switch ? "" : " " + ValueText(row);
    usage += OptionLines("--" + std::string(row.Name) + value, row.Help + LimitsText(row));
  }
  usage += OptionLines("-o FILE", "write FILE (replaced safely) instead of standard output");
  usage += OptionLines("--help", "show this text");
  usage += OptionLines("--version", "show the version");
  usage += R"(
Temperatures are in the chosen temperature scale, spectral values in the chosen spectral
variable's unit, and every value keeps all its digits.
Clamped: a value beyond the limits above, to them, as the window's entry clamps it when it is
left. The reading and the uncertainties have no limits here and are taken as given.
Refused, with status 1 and the message on standard error: an uncertainty below 0, a reading
that no object temperature gives, a spectral range whose max is not above its min, a curve file
that cannot be read.
Exit status: 0 done, 1 as just said or the file could not be written, 2 usage error.
)";
  return usage;
}

}  // namespace lumivar
