#pragma once
// Internal to the calculations: what the spectral radiance and the radiance temperature share.
#include <string>

#include "calc/CalcInputs.h"
#include "calc/CalcResult.h"

namespace lumivar {

// The Gaussian's standard deviation as the summary shows it: FWHM / 2 / √(2·ln 2).
Real GaussSigmaFromFWHM(Real fwhm);

// A result for `output` with the scales, the texts and the spectral grid of `inputs`, room
// for every point, and an empty table of `colCount` columns and two empty series.
CalcResult StartSpectralResult(TOutputKind output, const SpectralInputs& inputs, int colCount);

// "Source Temperature = …" and "Background Temperature = …", as entered, with the unit.
void AppendTemperatureLines(CalcResult& result, const SourceInputs& source);

std::string G6(Real value);

// The lines that name a measured curve where the other models list their parameters: the
// file, its range in the calculation's variable and its point count, and the normalisation.
// `title` opens them ("Spectral responsivity" or "Relative spectral responsivity").
void AppendCurveFileLines(CalcResult& result, const ResponsivityInputs& responsivity,
                          const std::string& title);

// The texts of a value that cannot be computed, and of a result that may have lost digits.
extern const char* const CannotBeComputed;
extern const char* const AccuracyNoteText;

}  // namespace lumivar
