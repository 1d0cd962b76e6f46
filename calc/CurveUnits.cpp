/*
 * Recognises the spectral unit of a curve file's header and converts values in that unit into the
 * calculation's scale. UnitFromHeader lowers the header and splits it into words. It first looks
 * for a unit word or a refused unit before any wavenumber spelling, then for a wavenumber
 * spelling, then for a quantity word with its default unit or an unknown bracketed unit. Its
 * result holds a unit, the header's own text of a refused word, or neither. ConvertSpectral maps a
 * value through a table indexed by scale and by CurveUnit order, and CurveUnitText and
 * CurveUnitFromName give the short text forms.
 */
#include "calc/CurveUnits.h"

#include <cctype>
#include <vector>

namespace lumivar {

namespace {

// Sizes each row of the conversion table, which is indexed by static_cast<int>(unit).
constexpr int UnitCount = 7;

// A header word and the unit it names; a word matches only whole and exactly, after lowering.
struct UnitName {
  const char* Word;  // lower case; bytes above 127 as they are
  CurveUnit Unit;
};

// Whole words of a header that name a unit. "µ" may be UTF-8 (C2 B5), Windows-1252 (B5) or the
// Greek mu (CE BC); "Å" UTF-8 (C3 85), Windows-1252 (C5) or the Angstrom sign (E2 84 AB).
const UnitName UnitWords[] = {
    {"nm", CurveUnit::Nanometre},
    {"nanometer", CurveUnit::Nanometre},
    {"nanometre", CurveUnit::Nanometre},
    {"nanometers", CurveUnit::Nanometre},
    {"nanometres", CurveUnit::Nanometre},
    {"um", CurveUnit::Micrometre},
    {"\xc2\xb5m", CurveUnit::Micrometre},
    {"\xb5m", CurveUnit::Micrometre},
    {"\xce\xbcm", CurveUnit::Micrometre},
    {"micron", CurveUnit::Micrometre},
    {"microns", CurveUnit::Micrometre},
    {"micrometer", CurveUnit::Micrometre},
    {"micrometre", CurveUnit::Micrometre},
    {"micrometers", CurveUnit::Micrometre},
    {"micrometres", CurveUnit::Micrometre},
    {"mm", CurveUnit::Millimetre},
    {"millimeter", CurveUnit::Millimetre},
    {"millimetre", CurveUnit::Millimetre},
    {"millimeters", CurveUnit::Millimetre},
    {"millimetres", CurveUnit::Millimetre},
    {"\xc3\x85", CurveUnit::Angstrom},
    {"\xc5", CurveUnit::Angstrom},
    {"\xe2\x84\xab", CurveUnit::Angstrom},
    {"angstrom", CurveUnit::Angstrom},
    {"angstroms", CurveUnit::Angstrom},
    {"\xc3\xa5ngstr\xc3\xb6m", CurveUnit::Angstrom},
    {"\xc3\x85ngstr\xc3\xb6m", CurveUnit::Angstrom},
    {"thz", CurveUnit::Terahertz},
    {"terahertz", CurveUnit::Terahertz},
    {"ghz", CurveUnit::Gigahertz},
    {"gigahertz", CurveUnit::Gigahertz},
};

// Written in any word, the wavenumber's unit: its "1" and "cm" would be two words.
const char* const WavenumberUnits[] = {"1/cm", "cm-1", "cm^-1", "cm\xe2\x81\xbb\xc2\xb9"};

// Spectral units that are not converted: named anywhere, they are refused, never ignored.
const char* const UnconvertedUnits[] = {"hz", "khz", "mhz", "phz", "ev", "mev"};

// Quantity words give a unit when none is named: "wavelength" gives µm and "frequency" gives THz.
const UnitName QuantityWords[] = {
    {"wavelength", CurveUnit::Micrometre}, {"wavelengths", CurveUnit::Micrometre},
    {"lambda", CurveUnit::Micrometre},     {"\xce\xbb", CurveUnit::Micrometre},
    {"wavenumber", CurveUnit::Wavenumber}, {"wavenumbers", CurveUnit::Wavenumber},
    {"frequency", CurveUnit::Terahertz},   {"frequencies", CurveUnit::Terahertz},
};

struct Word {
  std::size_t Start;
  std::size_t End;
};

bool IsWordByte(char c) {
  // The cast keeps std::isalnum from seeing a negative char; bytes above 127 keep multi-byte
  // letters inside one word.
  return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 127;
}

// Runs of letters and digits; bytes above 127 (µ, Å, λ) count as letters.
std::vector<Word> WordsOf(std::string_view text) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsWordByte(text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && IsWordByte(text[i])) ++i;
    // End is one past the word's last byte: "ab (nm)" gives [0,2) and [4,6).
    words.push_back({start, i});
  }
  return words;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  // Lowered byte by byte, with the length unchanged, so word offsets also index the original
  // header.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

template <std::size_t N>
std::optional<CurveUnit> Lookup(const UnitName (&names)[N], std::string_view word) {
  for (const UnitName& name : names)
    if (word == name.Word) return name.Unit;
  return std::nullopt;
}

bool IsUnconverted(std::string_view word) {
  for (const char* name : UnconvertedUnits)
    if (word == name) return true;
  return false;
}

// The word in brackets or after "_" right behind the word `quantity`: "wavelength (yd)",
// "frequency [MHz]", "wavenumber_x".
std::optional<Word> UnitSlot(std::string_view text, const std::vector<Word>& words,
                             std::size_t quantity) {
  // A quantity that is the last word has nothing behind it.
  if (quantity + 1 == words.size()) return std::nullopt;
  std::size_t i = words[quantity].End;
  while (i < text.size() && text[i] == ' ') ++i;
  // Only "(", "[" or "_" after optional spaces opens a slot, so "wavelength nm" has none.
  if (i == text.size() || (text[i] != '(' && text[i] != '[' && text[i] != '_')) return std::nullopt;
  ++i;
  while (i < text.size() && text[i] == ' ') ++i;
  // The next word must begin right after the opener and spaces: in "wavelength (-x)" the "-" is no
  // word byte, so "x" starts one byte late and there is no slot.
  if (words[quantity + 1].Start != i) return std::nullopt;
  return words[quantity + 1];
}

}  // namespace

std::optional<CurveUnit> CurveUnitFromName(const std::string& name) {
  // Case-sensitive: "THz" matches here but "thz" does not, unlike in UnitFromHeader.
  if (name == "um" || name == "\xc2\xb5m") return CurveUnit::Micrometre;
  if (name == "nm") return CurveUnit::Nanometre;
  if (name == "cm-1" || name == "1/cm") return CurveUnit::Wavenumber;
  if (name == "THz") return CurveUnit::Terahertz;
  return std::nullopt;
}

std::string CurveUnitText(CurveUnit unit) {
  switch (unit) {
    case CurveUnit::Nanometre:
      return " nm";
    case CurveUnit::Wavenumber:
      return " 1/cm";
    case CurveUnit::Terahertz:
      return " THz";
    case CurveUnit::Millimetre:
      return " mm";
    case CurveUnit::Angstrom:
      return " \xc3\x85";
    case CurveUnit::Gigahertz:
      return " GHz";
    case CurveUnit::Micrometre:
      break;
  }
  // Micrometre falls through to the µm text.
  return " \xc2\xb5m";
}

HeaderUnit UnitFromHeader(std::string_view header) {
  const std::string lower = LowerAscii(header);
  // The earliest wavenumber spelling in the lowered header, or npos when there is none.
  std::size_t wavenumberAt = std::string::npos;
  for (const char* wavenumber : WavenumberUnits)
    wavenumberAt = std::min(wavenumberAt, lower.find(wavenumber));
  const std::vector<Word> words = WordsOf(lower);
  const auto text = [&](const Word& w) {
    return std::string_view(lower).substr(w.Start, w.End - w.Start);
  };
  for (const Word& w : words) {
    // Words after the wavenumber spelling are not checked: in "1/cm" the word "1" starts at 0 and
    // is checked, while "cm" starts at 2 and ends the loop.
    if (wavenumberAt < w.Start) break;
    if (const std::optional<CurveUnit> unit = Lookup(UnitWords, text(w))) return {unit, {}};
    // The refused word is returned in the header's own case, from the same offsets.
    if (IsUnconverted(text(w)))
      return {std::nullopt, std::string(header.substr(w.Start, w.End - w.Start))};
  }
  if (wavenumberAt != std::string::npos) return {CurveUnit::Wavenumber, {}};
  for (std::size_t q = 0; q < words.size(); ++q) {
    const std::optional<CurveUnit> unit = Lookup(QuantityWords, text(words[q]));
    if (!unit) continue;
    // Any known unit word would have returned above, so a slot here holds a word that is not a
    // unit: "wavelength (yd)" refuses "yd".
    if (const std::optional<Word> slot = UnitSlot(lower, words, q))
      return {std::nullopt, std::string(header.substr(slot->Start, slot->End - slot->Start))};
    // No slot: the quantity's own unit, so "Wavelength" gives µm.
    return {unit, {}};
  }
  // Neither a unit nor a refused word.
  return {};
}

bool IsWavelengthUnit(CurveUnit unit) {
  return unit == CurveUnit::Micrometre || unit == CurveUnit::Nanometre ||
         unit == CurveUnit::Millimetre || unit == CurveUnit::Angstrom;
}

Real ConvertSpectral(Real v, CurveUnit unit, TSpectralScale scale) {
  constexpr Real THzPerWavenumber = 0.0299792458L;
  // A/v, or v·A/B.
  struct Conversion {
    bool Reciprocal;
    Real A;
    Real B;
  };
  // By scale (wavelength µm, wavenumber 1/cm, frequency THz), then in the order of CurveUnit
  // (µm, nm, 1/cm, THz, mm, Å, GHz).
  static const Conversion Conversions[3][UnitCount] = {{{false, 1, 1},
                                                        {false, 1, 1000},
                                                        {true, 10000, 1},
                                                        {true, 299.792458L, 1},
                                                        {false, 1000, 1},
                                                        {false, 1, 10000},
                                                        {true, 299792.458L, 1}},
                                                       {{true, 10000, 1},
                                                        {true, 1e7L, 1},
                                                        {false, 1, 1},
                                                        {false, 1, THzPerWavenumber},
                                                        {true, 10, 1},
                                                        {true, 1e8L, 1},
                                                        {false, 1, 29.9792458L}},
                                                       {{true, 299.792458L, 1},
                                                        {true, 299792.458L, 1},
                                                        {false, THzPerWavenumber, 1},
                                                        {false, 1, 1},
                                                        {true, 0.299792458L, 1},
                                                        {true, 2997924.58L, 1},
                                                        {false, 1, 1000}}};
  // The scale picks the row and the unit picks the column.
  const Conversion& c = Conversions[static_cast<int>(scale)][static_cast<int>(unit)];
  // Reciprocal: 10 µm into the wavenumber row's µm entry {true, 10000, 1} gives 10000 / 10 = 1000.
  if (c.Reciprocal) return c.A / v;
  // The identity entries return v untouched.
  if (c.A == 1 && c.B == 1) return v;
  // For example, the wavelength row's nm entry {false, 1, 1000} turns 500 nm into 500 · 1 / 1000 =
  // 0.5.
  return v * c.A / c.B;
}

}  // namespace lumivar
