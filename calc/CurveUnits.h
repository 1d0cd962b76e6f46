#pragma once
// The units a curve file's spectral values may be written in: their names, the unit a header
// line names, and the conversion of a value to each spectral variable.
#include <optional>
#include <string>
#include <string_view>

#include "model/Constants.h"

namespace lumivar {

enum class CurveUnit {
  Micrometre,
  Nanometre,
  Wavenumber,
  Terahertz,
  Millimetre,
  Angstrom,
  Gigahertz
};

// "um", "nm", "cm-1", "THz": the names the command line takes. Also reads "µm" and "1/cm".
std::optional<CurveUnit> CurveUnitFromName(const std::string& name);
// " µm", " nm", " 1/cm", " THz", " mm", " Å", " GHz", as the summaries write units.
std::string CurveUnitText(CurveUnit unit);

// What a header line says of the spectral values' unit.
struct HeaderUnit {
  std::optional<CurveUnit> Unit;  // the unit named, if any
  std::string Unknown;            // a unit named that is not understood (Unit is then empty)
};

// A unit written out ("nm", "um", "µm", "mm", "Å", "1/cm", "cm-1", "THz", "GHz") wins over a
// quantity ("wavelength" µm, "wavenumber" 1/cm, "frequency" THz), and the first one in the line
// counts. A unit beside a quantity that is none of these ("wavelength (yd)"), or a spectral
// unit this reader does not convert ("MHz", "eV"), is Unknown.
HeaderUnit UnitFromHeader(std::string_view header);

// Wavelength-like units grow along the spectrum the other way from wavenumber and frequency.
bool IsWavelengthUnit(CurveUnit unit);

// A value v in `unit` in the spectral variable of `scale`: proportional between units that grow
// the same way, reciprocal between the two kinds (µm = 10000 / (1/cm) = 299.792458 / THz).
Real ConvertSpectral(Real v, CurveUnit unit, TSpectralScale scale);

}  // namespace lumivar
