#pragma once
// The three text export files: their bytes, their default names, and writing them safely.
#include <string>
#include <vector>

#include "calc/CalcResult.h"
#include "model/Constants.h"

namespace lumivar {

struct TLocalDateTime {
  int Year = 0, Month = 0, Day = 0;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

TLocalDateTime LocalNow();
// Julian date of a local date and time (no time-zone correction), in double precision.
double JulianDate(const TLocalDateTime& when);
// "SR_", "RT_" or "IR_" followed by the Julian date, its decimal separator written "_" in
// every locale (SR_2456094_10434317).
std::string DefaultExportName(TOutputKind output, const TLocalDateTime& when);
// "Spectral Radiance", "Radiance Temperature" or "Irradiance Distribution".
std::string ExportSubject(TOutputKind output);

// The whole file of a calculation: its summary lines, an empty line, the header of its output
// and scales and one line per point, as Windows-1252 bytes with CR LF after every line. The
// numbers carry the result's decimal separator, which its texts were made with, so that a
// file never mixes two.
std::string BuildExportFile(const CalcResult& result);

// UTF-8 to Windows-1252. The program's texts use only µ ² ³ · ° beyond ASCII; every
// character of U+00A0..U+00FF keeps its byte, any other non-ASCII character becomes "?".
std::string Utf8ToWindows1252(const std::string& text);

// Writes `bytes` to `path` so that a failure never harms what was there. An ordinary file that
// the user owns, or whose owner and group the new file can keep, is replaced through a
// temporary file in the same folder (created with the file's permission bits) that is flushed
// and renamed over it. A device, a FIFO, standard output, a file with several hard links or one
// whose owner cannot be kept is written in place, one writer at a time. A file without write
// permission is refused ("File access denied"), also for the superuser. A symbolic link is
// followed to the file it finally names, which is created when the link dangles, and stays a
// link; a loop of links is "Invalid filename". Returns "" on success, else the error text
// (FileErrorText), without a final ".".
std::string WriteFileSafely(const std::string& path, const std::string& bytes);

// The text for a failed file operation's errno: "Invalid filename", "File access denied", "Too
// many open files" or "I/O error n: " and the system's description ("I/O error 28: No space
// left on device").
std::string FileErrorText(int error);

}  // namespace lumivar
