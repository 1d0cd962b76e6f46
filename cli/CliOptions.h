#pragma once
// The command line of lumivar-cli: the window's inputs as options. Numbers are written with "."
// whatever the user's locale.
#include <string>
#include <utility>
#include <vector>

#include "calc/ComputeObjectTemperature.h"
#include "ui/logic/MainForm.h"

namespace lumivar {

struct TCliOptions {
  // Items of the choice groups; -1 where the option was not given.
  int output = -1;
  int temperatureScale = -1;
  int spectralScale = -1;
  int responsivity = -1;
  int quantity = -1;
  int responsivityBasis = -1;
  // Entry and text in the order given, the text still written with ".". The reading and the
  // uncertainties are used as given (`asGiven`), not rounded to the entry's decimals: an
  // in-band radiance may be 4.2e-6 W/(m²·sr) or 1.2345e22 photons/(s·m²·sr), and a negative
  // uncertainty must be refused by the calculation rather than clamped to 0, since a script's
  // sign error must not pass for an exact input.
  struct TEntryText {
    TSpinEdit TMainForm::*entry;
    std::string text;
    bool asGiven = false;
  };
  std::vector<TEntryText> entries;
  int thresholdItem = -1;  // item of comboThreshold
  bool autoRange = false;
  std::string outputFile;  // empty: standard output
  // The measured curve of "--responsivity file", and the unit its values are in ("" for the
  // file's header, else µm).
  std::string responsivityFile;
  std::string responsivityUnit;
  // Measured curves of the source's emissivity and the path's transmittance, and their units.
  std::string emissivityFile;
  std::string emissivityUnit;
  std::string transmittanceFile;
  std::string transmittanceUnit;
  bool help = false;
  bool version = false;
  // The object temperature's reading and uncertainties as given (their texts are in
  // `entries`); readingGiven once a reading option was given.
  ReadingInputs reading;
  bool readingGiven = false;
};

struct TCliParseResult {
  TCliOptions options;
  std::string error;  // one line naming the offending option or value; empty when parsed
};

TCliParseResult ParseCliArguments(const std::vector<std::string>& args);

std::string CliUsage();

}  // namespace lumivar
