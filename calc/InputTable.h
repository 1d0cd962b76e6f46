#pragma once
// The description of every input of a calculation, one row each: its name (the command line's
// --NAME, Python's keyword with "_" for "-"), the label the window and the messages give it,
// its unit, its limits and default in each scale, the decimals the window's entry shows, the
// outputs that read it, what is done with a value beyond its limits, and where it goes in the
// Inputs. The command line's parser and --help, Python's keywords, the window's entry limits
// and the checks of the guide's and the manual page's option lists all come from these rows.
//
// Adding an input: one row in InputTable.cpp (and a field in Inputs for it), then its use in
// the computation; the window needs a control bound to the row's name (ui/logic).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "calc/ResponsivityFile.h"
#include "model/Constants.h"
#include "model/Scene.h"

namespace lumivar {

struct Inputs;  // calc/Calculation.h

enum class TInputKind {
  Number,        // a real number
  Count,         // a whole number
  Choice,        // one of the row's items, by name
  NumberChoice,  // one of the row's items, by value ("0.001" or "1e-3")
  Switch,        // given or not
  File,          // a curve file's path
  FileUnit,      // the unit of a curve file's spectral values
};

// What an input is entered in. Its limits and default follow the scale that its unit names.
enum class TInputUnit {
  None,                   // a fraction, a count, a choice
  Temperature,            // in the temperature scale
  TemperatureDifference,  // degrees of the temperature scale
  Spectral,               // the spectral variable's unit
  Millimetre,
  ReadingSignal,  // W/(m²·sr), photons/(s·m²·sr) for a responsivity per photon
};

// What is done with a value beyond the limits: clamped to them, as the window's entry does
// when it is left, or taken as given, for the computation to judge (a reading, whose sensible
// range depends on the scene; an uncertainty, whose sign error must not pass for 0).
enum class TBeyondLimits { Clamp, AsGiven };

struct TLimits {
  Real Min = 0;
  Real Max = 0;
  // As the window's entry shows it (rounded to its decimals); NaN: none, the input must be
  // given when its output reads it.
  Real Default = 0;
};

// A set of outputs, one bit per TOutputKind.
using TOutputSet = unsigned;
constexpr TOutputSet OutputBit(TOutputKind output) { return 1u << static_cast<unsigned>(output); }

// A value as a front end gives it: a number (an item's index for a choice, 1 for a switch),
// or a text (a path, a unit's name); Validate puts a curve file it read in File.
struct TInputValue {
  Real Number = 0;
  std::string Text;
  std::shared_ptr<const ResponsivityFile> File;
};

struct TInputRow {
  const char* Name = "";
  TInputKind Kind = TInputKind::Number;
  // "Source Temperature"; "%v" stands for the spectral variable ("Min. %v": "Min. Wavenumber").
  const char* Label = "";
  TInputUnit Unit = TInputUnit::None;
  // By the index of the unit's scale (temperature scale, spectral scale, responsivity basis);
  // a unit without one uses the first.
  std::array<TLimits, 3> Limits{};
  int Decimals = 5;
  TOutputSet Outputs = 0;
  TBeyondLimits Beyond = TBeyondLimits::Clamp;
  // Writes a value into the inputs.
  void (*Apply)(Inputs& inputs, const TInputValue& value) = nullptr;
  // The items of a choice, as the command line and Python name them, in the window's order.
  std::vector<const char*> Items;
  int DefaultItem = 0;
  // --help: the value's placeholder ("T", "MM") and what the input is.
  const char* Placeholder = "";
  const char* Help = "";
  // A curve file's kind and the row that names its unit.
  CurveKind Curve = CurveKind::Responsivity;
  const char* UnitRow = "";
  // A row of the ratio temperature's second channel: Apply writes the first channel's input
  // and ApplyInput directs it to channel 2 (calc/Calculation.h).
  bool SecondChannel = false;
  // --help's default where it is another input's value, not one of its own ("channel 1's").
  const char* DefaultText = nullptr;
};

// Every input, in the order --help lists them.
const std::vector<TInputRow>& InputTable();
// The row named `name` ("source-temperature"), or null.
const TInputRow* FindInputRow(const std::string& name);

// The scales a value's limits and unit follow.
struct TInputScales {
  TTemperatureScale Temperature = TTemperatureScale::Kelvin;
  TSpectralScale Spectral = TSpectralScale::Wavelength;
  TResponsivityBasis Basis = TResponsivityBasis::Energy;
};
const TLimits& LimitsOf(const TInputRow& row, const TInputScales& scales);
// The label with the spectral variable put in.
std::string LabelOf(const TInputRow& row, const TInputScales& scales);
// " K", " µm", " mm", … with its leading blank; "" for a unit-less value.
std::string UnitTextOf(const TInputRow& row, const TInputScales& scales);
// The value as an entry with `decimals` decimals shows it.
Real ShownValue(Real value, int decimals);
// A limit or a default as --help and the messages write it: all its decimals, no exponent
// ("0.0299792458", "1000000").
std::string PlainNumber(Real value);
// Python's keyword for the row: its name with "_" for "-".
std::string KeywordOf(const TInputRow& row);

}  // namespace lumivar
