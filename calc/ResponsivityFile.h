#pragma once
// A detector's measured relative spectral responsivity, read from a text file.
//
// The file: plain text, one sample a line, two columns: the spectral value and the relative
// responsivity. The columns are separated by a comma, by a semicolon or by blanks and tabs;
// "." is the decimal separator, and "," is accepted as one in semicolon-separated lines, where
// it cannot be taken for the column separator. "#" starts a comment, blank lines are skipped,
// and one header line may come before the first sample; when it names a unit ("wavelength_um",
// "nm", "1/cm", "THz", …) the spectral values are in that unit, else in µm, unless the caller
// names the unit. The samples may run up or down the spectrum; the responsivity is normalised
// to a maximum of 1. At most MaxResponsivityFileLines lines.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Constants.h"
#include "model/Responsivity.h"

namespace lumivar {

enum class CurveUnit { Micrometre, Nanometre, Wavenumber, Terahertz };

constexpr std::size_t MaxResponsivityFileLines = 100000;

// "um", "nm", "cm-1", "THz": the names the command line takes. Also reads "µm" and "1/cm".
std::optional<CurveUnit> CurveUnitFromName(const std::string& name);
// " µm", " nm", " 1/cm", " THz", as the summaries write units.
std::string CurveUnitText(CurveUnit unit);

// The samples of one file, normalised, in the file's unit and ordered by increasing value.
struct ResponsivityFile {
  std::string Path;  // as given
  CurveUnit Unit = CurveUnit::Micrometre;
  std::vector<double> Spectral;
  std::vector<double> Responsivity;  // maximum 1
  // The file's name without its folder.
  std::string Name() const;
};

struct ResponsivityFileResult {
  std::optional<ResponsivityFile> File;
  std::string Message;  // why the file was refused, naming the file and the line
};

// `unit`: the unit the caller names, which takes precedence over the header.
ResponsivityFileResult ReadResponsivityFile(const std::string& path,
                                            std::optional<CurveUnit> unit = std::nullopt);
// The same from text already in memory; `path` only names the file in messages.
ResponsivityFileResult ParseResponsivityText(const std::string& text, const std::string& path,
                                             std::optional<CurveUnit> unit = std::nullopt);

// The curve in a spectral variable: values converted (µm = 10000 / (1/cm) = 299.792458 / THz),
// ordered by increasing x, and interpolated linearly in the file's own variable.
TabulatedResponsivity CurveInScale(const ResponsivityFile& file, TSpectralScale scale);

}  // namespace lumivar
