#include "Calculate.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Model.h"
#include "calc/Format.h"
#include "cli/CliRun.h"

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

CliCalculation Calculate(const TCliOptions& options, char separator) {
  // Nothing of a calculation is shared: others may run on other threads meanwhile.
  py::gil_scoped_release release;
  return RunCliCalculation(options, separator);
}

double ToDouble(Real value) {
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
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "2.79915E10 W/(m³·sr)" → 2.79915e10 and the unit "W/(m³·sr)"; NaN for a text such as
// "Cannot be computed".
double ValueAndUnit(const std::string& text, std::string& unit) {
  const std::string trimmed = Trim(text);
  const std::size_t space = trimmed.find(' ');
  const std::string number = trimmed.substr(0, space);
  // The summary was made with ".": read it without the process's separator, which another
  // thread's calculation may have set.
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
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
  for (const std::string& line : lines) {
    std::size_t start = 0;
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
      values[py::str(name)] = ValueAndUnit(rest, unit);
      units[py::str(name)] = unit;
      if (!position.empty()) {
        values[py::str(name + " at")] = ValueAndUnit(position, unit);
        units[py::str(name + " at")] = unit;
      }
      if (!percent.empty()) {
        values[py::str(name + " %")] = ValueAndUnit(percent, unit);
        units[py::str(name + " %")] = "%";
      }
    }
  }
}

std::string Unit(const char* text) { return Trim(text); }

class Calculation {
 public:
  Calculation(TCliOptions options, CliCalculation run)
      : options_(std::move(options)), run_(std::move(run)) {
    const CalcResult& r = *run_.Result;
    if (r.Output == TOutputKind::IrradianceDistribution) {
      Add("offset", r.X, "mm");
      Add("from_source", r.FromSource, "W/m²");
      Add("from_background", r.FromBackground, "W/m²");
      Add("irradiance", r.Value, "W/m²");
    } else if (r.Output == TOutputKind::ObjectTemperature) {
      // The chart's table: the object temperature against the assumed grey emissivity.
      Add("emissivity", r.X, "");
      Add("object_temperature", r.Value, Unit(r.Texts.TemperatureUnit));
      Add("uncertainty", r.Uncertainty, Unit(r.Texts.TemperatureUnit));
    } else {
      Add(ScaleName(r.SpectralScale), r.X, Unit(r.Texts.SpectralUnit));
      if (r.Output == TOutputKind::SpectralRadiance) {
        std::string unit = Unit(r.Texts.RadianceUnit);
        unit = unit.substr(0, unit.rfind(" at"));
        Add("spectral_radiance", r.Value, unit);
      } else {
        Add("radiance_temperature", r.Value, Unit(r.Texts.TemperatureUnit));
      }
      Add("responsivity", r.Responsivity, "");
    }
    ParseSummary(r.Summary, summary_, summaryUnits_);
  }

  const char* Output() const {
    static const char* const names[] = {"spectral-radiance", "radiance-temperature", "irradiance",
                                        "object-temperature"};
    return names[static_cast<int>(run_.Result->Output)];
  }
  py::dict Columns() const { return columns_; }
  std::string Repr() const {
    std::string names;
    for (const auto& item : columns_)
      names += (names.empty() ? "" : ", ") + py::str(item.first).cast<std::string>();
    const std::size_t rows = run_.Result->X.size();
    return std::string("<lumivar.Calculation '") + Output() + "': " + std::to_string(rows) +
           " rows of " + names + "; " + std::to_string(summary_.size()) + " summary values>";
  }
  py::dict Units() const { return units_; }
  py::dict Summary() const { return summary_; }
  py::dict SummaryUnits() const { return summaryUnits_; }
  py::list SummaryLines() const { return py::cast(run_.Result->Summary); }
  py::list Messages() const { return py::cast(run_.Messages); }

  py::bytes Text(std::optional<std::string> locale) const {
    const char separator = SeparatorOfLocale(locale.value_or(""), locale.has_value());
    if (separator == run_.Result->DecimalSeparator) return py::bytes(run_.Bytes);
    return py::bytes(Calculate(options_, separator).Bytes);
  }

 private:
  void Add(const std::string& name, const std::vector<Real>& values, const std::string& unit) {
    columns_[py::str(name)] = Column(values);
    units_[py::str(name)] = unit;
  }

  TCliOptions options_;
  CliCalculation run_;  // always with a result
  py::dict columns_, units_, summary_, summaryUnits_;
};

// A number as the command line takes it: "." and an optional exponent. The threshold is an
// item of a list, written as the list writes it.
std::string OptionValue(const std::string& name, py::handle given) {
  if (py::isinstance<py::str>(given)) return given.cast<std::string>();
  py::object value = py::reinterpret_borrow<py::object>(given);
  // A 0-d or one-element array, or a numpy scalar, is its element.
  if (py::hasattr(value, "ndim") && py::hasattr(value, "item")) {
    if (value.attr("size").cast<py::ssize_t>() != 1)
      throw py::type_error("calculate() takes one number for " + name + ", not an array of " +
                           py::str(value.attr("size")).cast<std::string>());
    value = value.attr("item")();
  }
  if (py::isinstance<py::bool_>(value) ||
      !(py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value)))
    throw py::type_error("calculate() takes a number or a text for " + name + ", not " +
                         py::str(py::type::of(value).attr("__name__")).cast<std::string>());
  // Integers of any kind (Python's, numpy's) as integers.
  if (!py::isinstance<py::float_>(value) && py::hasattr(value, "__index__"))
    return py::str(value.attr("__index__")()).cast<std::string>();
  const double number = value.cast<double>();
  if (name == "--threshold") {
    for (const char* item : {"0.1", "0.01", "0.001", "0.0001", "0.00001", "0.000001"})
      if (std::stod(item) == number) return item;
  }
  return py::repr(py::float_(number)).cast<std::string>();
}

// calculate("spectral-radiance", source_temperature=1500, ...) as the command line
// "--output spectral-radiance --source-temperature 1500 ...", the options in their order.
std::vector<std::string> CommandLine(std::string output, const py::kwargs& options) {
  std::replace(output.begin(), output.end(), '_', '-');
  std::vector<std::string> args = {"--output", output};
  for (const auto& [key, value] : options) {
    std::string name = py::str(key);
    if (name == "o" || name == "output" || name == "help" || name == "version")
      throw std::invalid_argument("calculate() takes no option '" + name + "'");
    std::replace(name.begin(), name.end(), '_', '-');
    name = "--" + name;
    if (py::isinstance<py::bool_>(value)) {  // a switch: given when true
      if (value.cast<bool>()) args.push_back(name);
      continue;
    }
    args.push_back(name);
    args.push_back(OptionValue(name, value));
  }
  return args;
}

Calculation CalculatePy(const std::string& output, const py::kwargs& options) {
  const TCliParseResult parsed = ParseCliArguments(CommandLine(output, options));
  if (!parsed.error.empty()) throw std::invalid_argument(parsed.error);
  CliCalculation run = Calculate(parsed.options, '.');
  if (!run.Result) {
    std::string message;
    for (const std::string& line : run.Messages) message += (message.empty() ? "" : "\n") + line;
    throw std::invalid_argument(message.empty() ? "the inputs were refused" : message);
  }
  return Calculation(parsed.options, std::move(run));
}

}  // namespace

void BindCalculate(py::module_& m) {
  py::class_<Calculation>(m, "Calculation",
                          "One whole calculation, as the window shows it and lumivar-cli writes "
                          "it.")
      .def_property_readonly("output", &Calculation::Output)
      .def("__repr__", &Calculation::Repr)
      .def_property_readonly(
          "columns", &Calculation::Columns,
          "The table by column: float64 arrays in full precision. Spectral outputs: "
          "'wavelength' (µm), 'wavenumber' (1/cm) or 'frequency' (THz), then "
          "'spectral_radiance' or 'radiance_temperature' (NaN where it cannot be computed), "
          "'responsivity'. Irradiance: 'offset' (mm), 'from_source', 'from_background', "
          "'irradiance' (W/m²).")
      .def_property_readonly("units", &Calculation::Units, "The unit of each column.")
      .def_property_readonly(
          "summary", &Calculation::Summary,
          "The summary's values by name, as shown (its digits): 'Radiance', 'In-band Radiance', "
          "... A value given 'at' a position adds 'NAME at'; a share in percent adds 'NAME %'.")
      .def_property_readonly("summary_units", &Calculation::SummaryUnits)
      .def_property_readonly("summary_lines", &Calculation::SummaryLines)
      .def_property_readonly("messages", &Calculation::Messages,
                             "What the window would have shown in message boxes.")
      .def("text", &Calculation::Text, py::arg("locale") = py::none(),
           "The bytes lumivar-cli writes for this calculation (Windows-1252, CR LF). The "
           "decimal separator is that of `locale` (for example 'de_DE.UTF-8'), by default "
           "that of the environment's locale, as lumivar-cli takes it.");

  m.def("calculate", &CalculatePy, py::arg("output"),
        "calculate(output, **options) -> Calculation\n\n"
        "One whole calculation as lumivar-cli runs it: `output` is 'spectral-radiance', "
        "'radiance-temperature' or 'irradiance', and the options are lumivar-cli's with "
        "underscores for dashes (source_temperature=1500, spectral_scale='wavenumber', "
        "responsivity='gaussian', gauss_mean=10, auto_range=True, threshold='0.001', ...). "
        "Omitted inputs keep the window's start-up values; values beyond an entry's limits are "
        "clamped by it as in the window. Inputs the window refuses raise ValueError with its "
        "message.");
}

}  // namespace lumivar::python
