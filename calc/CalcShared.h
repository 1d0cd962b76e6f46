#pragma once
// Pieces the three calculations share: the spectral grid, the selection of the model functions
// by the user's choices, and the lines that open every summary.
#include <string>

#include "calc/MainForm.h"

namespace lumivar {

// (T·T)·(T·T): the fourth powers of the Stefan–Boltzmann law are formed this way throughout.
inline Real FourthPower(Real t) {
  const Real square = t * t;
  return square * square;
}

// The Gaussian's standard deviation from its full width at half maximum: FWHM / 2 / √(2·ln 2).
Real GaussSigmaFromFWHM(Real fwhm);

// PlanckFunc and PeakPosFunc of the spectral scale, and PeakRadFunc too when asked.
void SelectSpectralFunctions(TSpectralScale scale, bool withPeakRadiance);

// Selects RespFunc, computes SpectralStep and SpectralPoints[1..N] of the selected scale and
// gives the table N + 1 rows. Returns N.
int BuildSpectralGrid(const TMainForm& f, TStringGrid& grid);

// The texts of a value that cannot be computed, and of a result that may have lost digits.
extern const char* const CannotBeComputed;
extern const char* const AccuracyNoteText;

// "Source Temperature = …" and "Background Temperature = …", as entered, with the unit.
void AppendTemperatureLines(TMemo& memo);

// A number written by the program itself with a "." (such as a threshold item), read the same
// way whatever the user's decimal separator is. 0 when it is no number.
Real ParseProgramNumber(const std::string& text);

}  // namespace lumivar
