/*
 * Binds calculate() and its Calculation result for Python. Keyword options are turned into input
 * rows and validated into Inputs, with the GIL held while Python objects are read and released
 * while files are read and while the calculation runs. The result is copied into Python-side
 * state: float64 columns with their units, the summary parsed from its printed lines (then
 * overwritten with the computed figures), the root finder's messages, and the exported file with
 * "." as the decimal separator. Pickling keeps that state plus the keywords, so text() can rebuild
 * the inputs and compute again for another separator.
 */
#include "Calculate.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Model.h"
#include "calc/Calculation.h"
#include "calc/Format.h"
#include "export/Export.h"

namespace lumivar::python {

namespace py = pybind11;

namespace {

// The decimal separator a program started in this environment takes from its locale (the
// environment's LC_ALL, LC_NUMERIC or LANG when `name` is empty), as lumivar-cli does; '.'
// when that locale is not installed. A named locale that is not installed raises ValueError.
char SeparatorOfLocale(const std::string& name, bool named) {
  const std::optional<char> separator = DecimalSeparatorOfLocale(name);
  if (!separator && named)
    throw std::invalid_argument("the locale '" + name + "' is not installed");
  return separator.value_or('.');
}

double ToDouble(Real value) {
  // The calculation's InfiniteValue marker reaches Python as NaN, not as an infinity.
  if (value == InfiniteValue) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(value);
}

py::array_t<double> Column(const std::vector<Real>& values) {
  py::array_t<double> column(static_cast<py::ssize_t>(values.size()));
  double* out = column.mutable_data();
  for (std::size_t k = 0; k < values.size(); ++k) out[k] = ToDouble(values[k]);
  return column;
}

std::string Trim(const std::string& text) {
  // Only spaces are stripped, not tabs. A text of spaces alone, or an empty text, gives "".
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "2.79915E10 W/(m³·sr)" → 2.79915e10 and the unit "W/(m³·sr)"; NaN for a text such as
// "Cannot be computed".
double ValueAndUnit(const std::string& text, std::string& unit) {
  const std::string trimmed = Trim(text);
  const std::size_t space = trimmed.find(' ');
  // With no space, substr(0, npos) takes the whole text as the number and the unit stays empty.
  const std::string number = trimmed.substr(0, space);
  // The summary was made with ".": read it without the process's separator, which another
  // thread's calculation may have set.
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The whole number text must be consumed. "Cannot be computed" gives "Cannot", which fails, and
  // an empty text also fails; each yields NaN with an empty unit.
  if (error != std::errc() || end != number.data() + number.size()) {
    unit.clear();
    return std::numeric_limits<double>::quiet_NaN();
  }
  unit = space == std::string::npos ? "" : Trim(trimmed.substr(space + 1));
  return value;
}

// The summary's "name = value unit" parts, by name. "X = v unit at p unit" gives X and
// "X at"; a trailing "(p %)" gives "X %".
void ParseSummary(const std::vector<std::string>& lines, py::dict& values, py::dict& units) {
  // Each line is cut at ';' and every part holding " = " is read. A later part with the same name
  // overwrites an earlier one in both dicts.
  for (const std::string& line : lines) {
    std::size_t start = 0;
    // The condition is "<=" so that an empty line, or the empty part after a trailing ';', is
    // still visited once; parts like these have no " = " and are skipped. Setting start to end + 1
    // past the last part ends the loop.
    while (start <= line.size()) {
      std::size_t end = line.find(';', start);
      if (end == std::string::npos) end = line.size();
      const std::string part = line.substr(start, end - start);
      start = end + 1;
      const std::size_t equals = part.find(" = ");
      if (equals == std::string::npos) continue;
      const std::string name = Trim(part.substr(0, equals));
      std::string rest = part.substr(equals + 3);
      std::string percent;
      const std::size_t open = rest.find('(');
      // The percentage is cut off first, then " at ". So "Signal = 3.1 V at 9.5 µm (12.5 %)" gives
      // Signal 3.1 "V", "Signal at" 9.5 "µm" and "Signal %" 12.5.
      if (open != std::string::npos && rest.find(" %)", open) != std::string::npos) {
        percent = rest.substr(open + 1, rest.find(" %)", open) - open - 1);
        rest = rest.substr(0, open);
      }
      std::string position;
      const std::size_t at = rest.find(" at ");
      if (at != std::string::npos) {
        position = rest.substr(at + 4);
        rest = rest.substr(0, at);
      }
      std::string unit;
      // rest can keep a trailing space before "(" or " at "; ValueAndUnit trims it.
      values[py::str(name)] = ValueAndUnit(rest, unit);
      units[py::str(name)] = unit;
      if (!position.empty()) {
        values[py::str(name + " at")] = ValueAndUnit(position, unit);
        units[py::str(name + " at")] = unit;
      }
      if (!percent.empty()) {
        values[py::str(name + " %")] = ValueAndUnit(percent, unit);
        // The unit of a share is always "%", whatever text followed its number.
        units[py::str(name + " %")] = "%";
      }
    }
  }
}

std::string Unit(const char* text) { return Trim(text); }

// The root finder's notices, kept for `messages`.
class RecordingProgress : public Progress {
 public:
  explicit RecordingProgress(std::vector<std::string>& messages) : messages_(messages) {}
  void Message(const std::string& text) override { messages_.push_back(text); }

 private:
  // A reference to the caller's vector: the recorder must not outlive it, and in CalculateReleased
  // both live for the whole call.
  std::vector<std::string>& messages_;
};

// The chosen output computed without the GIL: nothing of a calculation is shared, and others
// may run on other threads meanwhile.
TOutputOutcome CalculateReleased(const Inputs& inputs, std::vector<std::string>& messages) {
  // From here to the return, only C++ objects (the inputs and the messages vector) are touched.
  // The GIL comes back when the function returns, before the caller makes Python objects from the
  // messages.
  py::gil_scoped_release release;
  RecordingProgress progress(messages);
  return Calculate(inputs, &progress);
}

std::string OptionName(std::string keyword) {
  // "source_temperature" becomes "source-temperature", the command line's name for the row.
  std::replace(keyword.begin(), keyword.end(), '_', '-');
  return keyword;
}

// A keyword's value as its input's row takes it. Numbers go as the text Python writes them
// ("0.1", "12"), read as the command line reads its options: a float means the decimal number
// it prints as, with all its digits. Nothing for a switch given as False.
std::optional<TGivenInput> GivenInput(const std::string& keyword, py::handle given) {
  // These are the command line's own options, not inputs of a calculation; calculate() takes the
  // output as its first argument instead.
  if (keyword == "o" || keyword == "output" || keyword == "help" || keyword == "version")
    throw std::invalid_argument("calculate() takes no option '" + keyword + "'");
  const std::string name = OptionName(keyword);
  const TInputRow* row = FindInputRow(name);
  if (!row) throw std::invalid_argument("unknown option '--" + name + "'");
  TGivenInput input{row, {}};
  // A switch takes only a Python bool. False returns nothing, so the input keeps its start-up
  // value; True is stored as the number 1.
  if (row->Kind == TInputKind::Switch) {
    if (!py::isinstance<py::bool_>(given))
      throw py::type_error("calculate() takes True or False for " + keyword);
    if (!given.cast<bool>()) return std::nullopt;
    input.Value.Number = 1;
    return input;
  }
  std::string text;
  if (py::isinstance<py::str>(given)) {
    text = given.cast<std::string>();
  } else {
    py::object value = py::reinterpret_borrow<py::object>(given);
    // A 0-d or one-element array, or a numpy scalar, is its element.
    if (py::hasattr(value, "ndim") && py::hasattr(value, "item")) {
      if (value.attr("size").cast<py::ssize_t>() != 1)
        throw py::type_error("calculate() takes one number for --" + name + ", not an array of " +
                             py::str(value.attr("size")).cast<std::string>());
      value = value.attr("item")();
    }
    // bool is excluded even though Python's bool is an int subclass, so True passed to a number
    // input raises TypeError.
    const bool number = !py::isinstance<py::bool_>(value) &&
                        (py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value));
    if (!number)
      throw py::type_error("calculate() takes a number or a text for --" + name + ", not " +
                           py::str(py::type::of(value).attr("__name__")).cast<std::string>());
    // repr of a float gives its shortest round-tripping text, so 0.1 becomes "0.1". An int goes
    // through __index__, so 12 becomes "12" and a large integer keeps all its digits.
    text = py::isinstance<py::float_>(value)
               ? py::repr(py::float_(value.cast<double>())).cast<std::string>()
               : py::str(value.attr("__index__")()).cast<std::string>();
    // A threshold is one of its items, whichever way its value is written.
    if (row->Kind == TInputKind::NumberChoice)
      for (const char* item : row->Items)
        if (std::stod(item) == value.cast<double>()) text = item;
  }
  // An empty error text means the value was read; any other text becomes the ValueError's message.
  const std::string error = ReadInputText(*row, text, input.Value);
  if (!error.empty()) throw std::invalid_argument(error);
  return input;
}

// "spectral-radiance" (or "spectral_radiance") and the keywords, as values of the inputs.
TInputValues GivenInputs(const std::string& output, const py::dict& options) {
  TInputValues values;
  // The output is read through its own row and pushed first, ahead of the keywords. Underscores in
  // it become dashes as in the keywords.
  TGivenInput chosen{FindInputRow("output"), {}};
  const std::string error = ReadInputText(*chosen.Row, OptionName(output), chosen.Value);
  if (!error.empty()) throw std::invalid_argument(error);
  values.push_back(chosen);
  // Keywords are read in the dict's order, which is the order the caller wrote them.
  for (const auto& [key, value] : options) {
    std::optional<TGivenInput> input = GivenInput(py::str(key), value);
    if (input) values.push_back(std::move(*input));
  }
  return values;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  // The lines are separated by newlines, with none at the end; no lines give "".
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// The dict and list members are Python objects. Getters hand out the same objects, not copies, so
// a caller's changes to columns or summary stay visible in this Calculation and its pickles.
class Calculation {
 public:
  // A calculation run: its result's numbers and texts. `options` are the keywords it was given,
  // from which it computes again for another decimal separator, also after unpickling.
  Calculation(std::string output, py::dict options, Inputs inputs, const CalcResult& result,
              std::vector<std::string> messages)
      : output_(std::move(output)),
        options_(std::move(options)),
        inputs_(std::move(inputs)),
        rows_(result.Count()),
        summaryLines_(py::cast(result.Summary)),
        messages_(py::cast(messages)),
        bytes_(BuildExportFile(result)) {
    // This must run before AddColumns. The sensor columns take their units from summaryUnits_
    // ("Detector Power", "Signal"), which ParseSummary fills.
    ParseSummary(result.Summary, summary_, summaryUnits_);
    AddColumns(result);
    // The summary's numbers as computed, not as printed.
    for (const CalcResult::Figure& figure : result.Figures)
      if (summary_.contains(figure.Name)) summary_[py::str(figure.Name)] = ToDouble(figure.Value);
  }

  const std::string& Output() const { return output_; }
  py::dict Columns() const { return columns_; }
  std::string Repr() const {
    std::string names;
    for (const auto& item : columns_)
      names += (names.empty() ? "" : ", ") + py::str(item.first).cast<std::string>();
    // For example: <lumivar.Calculation 'spectral-radiance': 200 rows of wavelength,
    // spectral_radiance, responsivity; 12 summary values>.
    return "<lumivar.Calculation '" + output_ + "': " + std::to_string(rows_) + " rows of " +
           names + "; " + std::to_string(summary_.size()) + " summary values>";
  }
  py::dict Units() const { return units_; }
  py::dict Summary() const { return summary_; }
  py::dict SummaryUnits() const { return summaryUnits_; }
  py::list SummaryLines() const { return summaryLines_; }
  py::list Messages() const { return messages_; }

  py::bytes Text(std::optional<std::string> locale) {
    // locale=None passes an empty, unnamed name, so the environment's locale is used and a missing
    // one falls back to '.'. A named locale that is missing raises ValueError.
    const char separator = SeparatorOfLocale(locale.value_or(""), locale.has_value());
    // With '.', the stored bytes are the answer and nothing is computed again.
    if (separator == '.') return py::bytes(bytes_);
    // After unpickling, inputs_ is empty. It is rebuilt from the stored keywords, which reads
    // curve files again and raises ValueError if they are now refused, and it is then kept for
    // later calls.
    if (!inputs_) inputs_ = ValidInputs(output_, options_);
    Inputs inputs = *inputs_;
    // Both parts of the inputs that carry a separator take the new one.
    inputs.Spectral.DecimalSeparator = inputs.Irradiance.DecimalSeparator = separator;
    std::vector<std::string> messages;
    const TOutputOutcome outcome = CalculateReleased(inputs, messages);
    // A refused recomputation gives empty bytes, and its messages are dropped.
    return py::bytes(outcome.Result ? BuildExportFile(*outcome.Result) : std::string());
  }

  // Pickled as its numbers and texts and the keywords it was given.
  py::tuple State() const {
    // Ten items. FromState reads them back by position, so the order here and there must match.
    return py::make_tuple(output_, options_, rows_, columns_, units_, summary_, summaryUnits_,
                          summaryLines_, messages_, py::bytes(bytes_));
  }
  static Calculation FromState(const py::tuple& state) {
    // A tuple of any other length is rejected. A wrongly typed item makes its cast below throw.
    if (state.size() != 10) throw std::invalid_argument("not the state of a lumivar.Calculation");
    // The private constructor leaves inputs_ empty, so text() with another separator rebuilds the
    // inputs first.
    Calculation c(state[0].cast<std::string>(), state[1].cast<py::dict>());
    c.rows_ = state[2].cast<int>();
    c.columns_ = state[3].cast<py::dict>();
    c.units_ = state[4].cast<py::dict>();
    c.summary_ = state[5].cast<py::dict>();
    c.summaryUnits_ = state[6].cast<py::dict>();
    c.summaryLines_ = state[7].cast<py::list>();
    c.messages_ = state[8].cast<py::list>();
    c.bytes_ = state[9].cast<std::string>();
    return c;
  }

 private:
  Calculation(std::string output, py::dict options)
      : output_(std::move(output)), options_(std::move(options)) {}

  // The columns the outputs' table names for the result's output.
  void AddColumns(const CalcResult& r) {
    // Each column the output's table row lists becomes one column in that order.
    for (const TResultColumn& column : OutputRowOf(r.Output).Columns) {
      // An empty name means the spectral axis, named after the result's spectral scale.
      const std::string name = *column.Name ? column.Name : ScaleName(r.SpectralScale);
      // r.*column.Values selects the result's vector through a pointer to member.
      Add(name, r.*column.Values, ColumnUnit(column.Unit, r));
    }
  }

  std::string ColumnUnit(TColumnUnit unit, const CalcResult& r) const {
    switch (unit) {
      case TColumnUnit::Spectral:
        return Unit(r.Texts.SpectralUnit);
      case TColumnUnit::Temperature:
        return Unit(r.Texts.TemperatureUnit);
      case TColumnUnit::SpectralRadiance: {
        const std::string text = Unit(r.Texts.RadianceUnit);
        // The text is cut before its last " at". Without one, rfind gives npos and substr keeps
        // the whole text.
        return text.substr(0, text.rfind(" at"));
      }
      case TColumnUnit::Millimetre:
        return "mm";
      case TColumnUnit::Irradiance:
        return "W/m²";
      // The sensor's units follow its read-out and basis, as its summary names them.
      case TColumnUnit::SensorPower:
        // The summary must hold this name; otherwise the dict lookup raises KeyError and
        // construction fails.
        return summaryUnits_["Detector Power"].cast<std::string>();
      case TColumnUnit::SensorSignal:
        return summaryUnits_["Signal"].cast<std::string>();
      case TColumnUnit::Kelvin:
        return "K";
      case TColumnUnit::None:
        break;
    }
    return "";
  }

  void Add(const std::string& name, const std::vector<Real>& values, const std::string& unit) {
    // A repeated name overwrites both the earlier column and its unit.
    columns_[py::str(name)] = Column(values);
    units_[py::str(name)] = unit;
  }

  std::string output_;
  // The keywords exactly as given, for rebuilding the inputs and for pickling.
  py::dict options_;
  std::optional<Inputs> inputs_;  // none after unpickling, until needed
  // result.Count() at construction, or the pickled value.
  int rows_ = 0;
  py::dict columns_, units_, summary_, summaryUnits_;
  py::list summaryLines_, messages_;
  std::string bytes_;  // the file with "." as the decimal separator
};

// The description of every input, for calculate()'s keywords and their documentation.
py::list InputDescription() {
  py::list rows;
  // Indexed by TInputKind's integer value, so the order here must follow the enumeration's.
  static const char* const kinds[] = {"number", "count", "choice",   "number-choice",
                                      "switch", "file",  "file-unit"};
  // Default-constructed scales, so limits, labels and units are those of the start-up scales.
  const TInputScales first;
  for (const TInputRow& row : InputTable()) {
    const TLimits& limits = LimitsOf(row, first);
    py::dict d;
    d["keyword"] = KeywordOf(row);
    d["option"] = std::string("--") + row.Name;
    d["kind"] = kinds[static_cast<int>(row.Kind)];
    d["label"] = LabelOf(row, first);
    d["unit"] = Trim(UnitTextOf(row, first));
    d["items"] = py::cast(std::vector<std::string>(row.Items.begin(), row.Items.end()));
    const bool number = row.Kind == TInputKind::Number || row.Kind == TInputKind::Count;
    // Only number and count rows whose out-of-range rule is Clamp report min and max; every other
    // row gives None.
    const bool limited = number && row.Beyond == TBeyondLimits::Clamp;
    d["min"] = limited ? py::object(py::float_(ToDouble(limits.Min))) : py::none();
    d["max"] = limited ? py::object(py::float_(ToDouble(limits.Max))) : py::none();
    // A number row with a non-NaN default gives a float. A row without items, or a file-unit row,
    // gives None. Any other row gives the text of its DefaultItem-th item.
    d["default"] = number && !std::isnan(limits.Default)
                       ? py::object(py::float_(ToDouble(limits.Default)))
                   : row.Items.empty() || row.Kind == TInputKind::FileUnit
                       ? py::none()
                       : py::object(py::str(row.Items[static_cast<std::size_t>(row.DefaultItem)]));
    d["help"] = row.Help;
    rows.append(d);
  }
  return rows;
}

Calculation CalculatePy(const std::string& output, const py::kwargs& options) {
  py::dict given(options);
  // Validation raises ValueError before anything is computed.
  Inputs inputs = ValidInputs(output, given);
  std::vector<std::string> messages;
  const TOutputOutcome outcome = CalculateReleased(inputs, messages);
  if (!outcome.Result) {
    // The refusal is appended after the root finder's notices, and all of them, joined by
    // newlines, form the ValueError.
    messages.push_back(outcome.Refusal);
    throw std::invalid_argument(Joined(messages));
  }
  // The output name stored is the table row's name, not the text as the caller wrote it.
  return Calculation(OutputRowOf(inputs.Output).Name, std::move(given), std::move(inputs),
                     *outcome.Result, std::move(messages));
}

}  // namespace

Inputs ValidInputs(const std::string& output, const py::dict& options) {
  // The keywords are read while the GIL is held, since they are Python objects.
  const TInputValues values = GivenInputs(output, options);
  TValidation validation;
  {
    py::gil_scoped_release release;  // curve files are read here
    // Values beyond their limits are refused rather than clamped. Keyword numbers were turned into
    // text with '.', which is why that separator is passed.
    validation = Validate(values, TLimitRule::Refuse, '.', false);
  }
  if (!validation.Refusal.empty()) throw std::invalid_argument(validation.Refusal);
  return validation.Checked;
}

void BindCalculate(py::module_& m) {
  // Pickling goes through State and FromState. text() takes an optional locale that defaults to
  // None.
  py::class_<Calculation>(m, "Calculation",
                          "One whole calculation, as the window shows it and lumivar-cli writes "
                          "it.")
      .def_property_readonly("output", &Calculation::Output)
      .def(py::pickle([](const Calculation& c) { return c.State(); },
                      [](const py::tuple& state) { return Calculation::FromState(state); }))
      .def("__repr__", &Calculation::Repr)
      .def_property_readonly(
          "columns", &Calculation::Columns,
          "The table by column: float64 arrays in full precision. Spectral outputs: "
          "'wavelength' (µm), 'wavenumber' (1/cm) or 'frequency' (THz), then "
          "'spectral_radiance' or 'radiance_temperature' (NaN where it cannot be computed), "
          "'responsivity'. Irradiance: 'offset' (mm), 'from_source', 'from_background', "
          "'irradiance' (W/m²). Sensor signal: 'source_temperature', 'detector_power', "
          "'signal', 'noise', 'signal_to_noise', 'netd' (K), in the units of `units`.")
      .def_property_readonly("units", &Calculation::Units, "The unit of each column.")
      .def_property_readonly(
          "summary", &Calculation::Summary,
          "The summary's values by name, as the calculation computed them (full precision; the "
          "printed lines are `summary_lines`): 'Radiance', 'In-band Radiance', ... A value "
          "given 'at' a position adds 'NAME at'; a share in percent adds 'NAME %'.")
      .def_property_readonly("summary_units", &Calculation::SummaryUnits)
      .def_property_readonly("summary_lines", &Calculation::SummaryLines)
      .def_property_readonly("messages", &Calculation::Messages,
                             "What the window would have shown in message boxes.")
      .def("text", &Calculation::Text, py::arg("locale") = py::none(),
           "The bytes lumivar-cli writes for this calculation (Windows-1252, CR LF). The "
           "decimal separator is that of `locale` (for example 'de_DE.UTF-8'), by default "
           "that of the environment's locale, as lumivar-cli takes it.");

  m.def("input_description", &InputDescription,
        "The inputs of calculate(), one dict each: keyword, option, kind, label, unit (of the "
        "kelvin and wavelength scales), items, min, max, default, help.");
  // All keywords after output are collected into kwargs and read by GivenInput.
  m.def("calculate", &CalculatePy, py::arg("output"),
        "calculate(output, **options) -> Calculation\n\n"
        "One whole calculation as lumivar-cli runs it: `output` is 'spectral-radiance', "
        "'radiance-temperature', 'irradiance', 'object-temperature' or 'sensor-signal', and the "
        "options are "
        "lumivar-cli's with underscores for dashes (source_temperature=1500, "
        "spectral_scale='wavenumber', responsivity='gaussian', gauss_mean=10, auto_range=True, "
        "threshold=0.001, ...). Omitted inputs keep the window's start-up values. A value "
        "beyond its input's limits, and inputs the window refuses, raise ValueError naming the "
        "input.");
}

}  // namespace lumivar::python
