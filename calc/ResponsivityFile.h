#pragma once
// A detector's measured relative spectral responsivity, read from a text file.
//
// The file: plain text (UTF-8, ASCII or Windows-1252), one sample a line, two columns: the
// spectral value and the relative responsivity. Lines end with LF, CR LF or CR. The columns are
// separated by a comma, by a semicolon or by blanks and tabs; "." is the decimal separator, and
// "," is accepted as one in semicolon-separated lines, where it cannot be taken for the column
// separator. "#" starts a comment, blank lines are skipped, and one header line (a line with a
// word in it) may come before the first sample; when it names a unit ("wavelength_um", "nm",
// "1/cm", "THz", "GHz", …) the spectral values are in that unit, else in µm, unless the caller
// names the unit; a unit it names that is not understood refuses the file. The samples may run
// up or down the spectrum; the responsivity is normalised to a maximum of 1. At most
// MaxResponsivityFileLines lines of at most MaxResponsivityLineBytes bytes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/CurveUnits.h"
#include "model/Constants.h"
#include "model/Responsivity.h"

namespace lumivar {

constexpr std::size_t MaxResponsivityFileLines = 100000;
// A sample with a long comment fits well; a file without line ends is refused at once.
constexpr std::size_t MaxResponsivityLineBytes = 1000;
// As much as the longest lines allowed: the bytes read are bounded even where lines are not.
constexpr std::uintmax_t MaxResponsivityFileBytes =
    MaxResponsivityFileLines * MaxResponsivityLineBytes;

// What a curve file holds. A responsivity is normalised to a maximum of 1 and is 0 outside
// its samples; an emissivity or a transmittance is kept as it is, must lie in 0…1, and holds
// its end values outside its samples. The same format and reader serve all three.
enum class CurveKind { Responsivity, Emissivity, Transmittance };

// The samples of one file, in the file's unit and ordered by increasing value.
struct ResponsivityFile {
  std::string Path;  // as given
  CurveUnit Unit = CurveUnit::Micrometre;
  CurveKind Kind = CurveKind::Responsivity;
  std::vector<double> Spectral;
  std::vector<double> Responsivity;  // the curve's values: maximum 1 for a responsivity
  // The file's name without its folder.
  std::string Name() const;
};

struct ResponsivityFileResult {
  std::optional<ResponsivityFile> File;
  std::string Message;  // why the file was refused, naming the file and the line
};

// `unit`: the unit the caller names, which takes precedence over the header.
ResponsivityFileResult ReadResponsivityFile(const std::string& path,
                                            std::optional<CurveUnit> unit = std::nullopt,
                                            CurveKind kind = CurveKind::Responsivity);
// The same from text already in memory; `path` only names the file in messages.
ResponsivityFileResult ParseResponsivityText(const std::string& text, const std::string& path,
                                             std::optional<CurveUnit> unit = std::nullopt,
                                             CurveKind kind = CurveKind::Responsivity);

// The curve in a spectral variable: values converted (µm = 10000 / (1/cm) = 299.792458 / THz),
// ordered by increasing x, and interpolated linearly in the file's own variable. Two samples
// that the conversion rounds to one value stay a step of the curve.
TabulatedResponsivity CurveInScale(const ResponsivityFile& file, TSpectralScale scale);

}  // namespace lumivar
