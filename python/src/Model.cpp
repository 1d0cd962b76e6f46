/*
 * Builds the Python-facing responsivities and scene factor curves from their arguments, refusing
 * bad input with invalid_argument messages written as Python writes numbers. It also gives them
 * text forms, equality and a hash. A process-wide cache keyed by TableKey holds one KeptTable per
 * responsivity, weight and constants. Inside it, the in-band table and the grid, forward map and
 * exact solver built from that table are each made once, on first request, under their own
 * once_flag. GridOf, ForwardOf and ExactOf always obtain the table through BuiltTable first, so
 * the table is never built twice for one entry.
 */
#include "Model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <tuple>

#include "calc/ResponsivityFile.h"

namespace lumivar::python {

namespace {

// Tables kept at most; a script that makes new responsivities in a loop does not grow without
// bound.
constexpr std::size_t MaxKeptTables = 32;

// The shortest text that reads back as the same double, as Python's repr writes it.
std::string Number(double value) {
  // 32 characters hold the shortest round-trip form of any double, so to_chars cannot run out of
  // room here.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// As Python's repr writes a float: "0.0", "1e+20", "inf".
std::string FloatText(double value) {
  std::string text = Number(value);
  // Text with none of '.', 'e', 'i', 'n' is a whole number: 0 gives "0" and then "0.0". "1e+20",
  // "inf" and "nan" are left as they are.
  if (text.find_first_of(".ein") == std::string::npos) text += ".0";
  return text;
}

// "Responsivity.gaussian: fwhm = 0.0 is not positive", as Python's messages name an argument.
[[noreturn]] void RefuseArgument(const char* where, const char* name, double value,
                                 const char* why) {
  throw std::invalid_argument(std::string(where) + ": " + name + " = " + FloatText(value) + " " +
                              why);
}

void CheckFinite(double value, const char* where, const char* name) {
  // Refuses NaN and both infinities.
  if (!std::isfinite(value)) RefuseArgument(where, name, value, "is not a finite number");
}

}  // namespace

// Names must match exactly, in lower case; anything else throws with the name quoted.
TSpectralScale ScaleByName(const std::string& name) {
  if (name == "wavelength") return TSpectralScale::Wavelength;
  if (name == "wavenumber") return TSpectralScale::Wavenumber;
  if (name == "frequency") return TSpectralScale::Frequency;
  throw std::invalid_argument("scale must be 'wavelength', 'wavenumber' or 'frequency', not '" +
                              name + "'");
}

// Wavelength, and any value outside the three cases, falls through the switch to "wavelength".
const char* ScaleName(TSpectralScale scale) {
  switch (scale) {
    case TSpectralScale::Wavenumber:
      return "wavenumber";
    case TSpectralScale::Frequency:
      return "frequency";
    case TSpectralScale::Wavelength:
      break;
  }
  return "wavelength";
}

TConstants ConstantsByName(const std::string& name) {
  if (name == "codata2006") return TConstants::Codata2006;
  if (name == "si2019") return TConstants::Si2019;
  throw std::invalid_argument("constants must be 'codata2006' or 'si2019', not '" + name + "'");
}

// Only the first "{}" in the joined message and detail is replaced. For example, "{} samples; ..."
// with 1.0 reads "1 samples; ...".
void Refuse(const char* message, const char* detail, double value) {
  std::string text = std::string(message) + ": " + detail;
  const std::size_t at = text.find("{}");
  if (at != std::string::npos) text.replace(at, 2, Number(value));
  throw std::invalid_argument(text);
}

Responsivity Responsivity::Uniform() { return {UniformResponsivity{}}; }

// The band of the window: from mean − width/2 to mean + width/2.
Responsivity Responsivity::Rectangular(double mean, double width, const std::string& scale) {
  const char* const where = "Responsivity.rectangular";
  CheckFinite(mean, where, "mean");
  CheckFinite(width, where, "width");
  if (!(width > 0)) RefuseArgument(where, "width", width, "is not positive");
  // Halved in extended precision so the bounds mean ± half are formed there too: mean 10 and width
  // 4 give the band 8 to 12. Mean and width are also kept for Repr, SameCurve and HashOf.
  const Real half = static_cast<Real>(width) / 2;
  return {RectangularResponsivity{mean - half, mean + half}, ScaleByName(scale), mean, width};
}

Responsivity Responsivity::Gaussian(double mean, double fwhm, const std::string& scale) {
  const char* const where = "Responsivity.gaussian";
  CheckFinite(mean, where, "mean");
  CheckFinite(fwhm, where, "fwhm");
  if (!(fwhm > 0)) RefuseArgument(where, "fwhm", fwhm, "is not positive");
  // Same checks as the rectangular window; the fwhm is kept in the Width field.
  return {GaussianResponsivity(mean, fwhm), ScaleByName(scale), mean, fwhm};
}

namespace {

// Measured samples in either order, checked and sorted by increasing x: x positive and all
// different, values finite, 0 or more and (for a factor of the scene) at most 1.
std::shared_ptr<TabulatedCurve> SortedSamples(const std::string& where, std::vector<double> x,
                                              std::vector<double> values, const char* what,
                                              bool fraction) {
  const char* const refused = where.c_str();
  if (x.size() != values.size())
    throw std::invalid_argument(where + ": " + std::to_string(x.size()) + " spectral values but " +
                                std::to_string(values.size()) + " " + what + " values");
  // The count is passed as a double only so Refuse can print it.
  if (x.size() < 2)
    Refuse(refused, "{} samples; a curve needs at least 2", static_cast<double>(x.size()));
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!(std::isfinite(x[i]) && x[i] > 0))
      Refuse(refused, "the spectral value {} is not a positive number", x[i]);
    if (!(std::isfinite(values[i]) && values[i] >= 0))
      Refuse(refused, (std::string("the ") + what + " {} is not a number of 0 or more").c_str(),
             values[i]);
    if (fraction && values[i] > 1)
      Refuse(refused, (std::string("the ") + what + " {} is not within [0, 1]").c_str(), values[i]);
  }
  // Indices are sorted rather than the samples themselves, so each x keeps its value. For x = {3,
  // 1, 2}, the order is {1, 2, 0}.
  std::vector<std::size_t> order(x.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return x[a] < x[b]; });
  auto curve = std::make_shared<TabulatedCurve>();
  for (const std::size_t i : order) {
    // After sorting, equal spectral values sit side by side, so checking against the last one kept
    // finds every duplicate.
    if (!curve->X.empty() && curve->X.back() == x[i])
      Refuse(refused, "the spectral value {} occurs twice", x[i]);
    curve->X.push_back(x[i]);
    curve->R.push_back(values[i]);
  }
  return curve;
}

// A curve file as the window reads it, for a curve of `kind`.
ResponsivityFile ReadCurveFile(const std::string& path, const std::optional<std::string>& unit,
                               CurveKind kind) {
  // The system would read the path only up to the NUL: another file.
  if (path.find('\0') != std::string::npos)
    throw std::invalid_argument("the path holds an embedded null byte");
  // Without a unit the reader is given none; a given unit must be one CurveUnitFromName knows.
  std::optional<CurveUnit> named;
  if (unit) {
    named = CurveUnitFromName(*unit);
    if (!named)
      throw std::invalid_argument("unit must be 'um', 'nm', 'cm-1' or 'THz', not '" + *unit + "'");
  }
  ResponsivityFileResult read = ReadResponsivityFile(path, named, kind);
  // A failed read carries no file, and its message becomes the exception text.
  if (!read.File) throw std::invalid_argument(read.Message);
  return std::move(*read.File);
}

}  // namespace

Responsivity Responsivity::Tabulated(std::vector<double> x, std::vector<double> values,
                                     const std::string& scale) {
  auto curve = SortedSamples("Responsivity.tabulated", std::move(x), std::move(values),
                             "responsivity", false);
  // Scaled so the largest sample is 1: values {2, 4} become {0.5, 1}. An all-zero curve is refused
  // first, since it would divide by 0.
  const double peak = *std::max_element(curve->R.begin(), curve->R.end());
  if (peak == 0) throw std::invalid_argument("Responsivity.tabulated: every responsivity is 0");
  for (double& r : curve->R) r /= peak;
  Responsivity responsivity{TabulatedResponsivity{std::move(curve)}, ScaleByName(scale)};
  return responsivity;
}

namespace {

// Samples kept as a curve already keeps them (a pickled curve's state).
std::shared_ptr<TabulatedCurve> KeptSamples(std::vector<double> x, std::vector<double> values,
                                            CurveInterpolation interpolation,
                                            CurveOutside outside) {
  // Unlike SortedSamples, only the counts are checked; the samples are taken in the order and
  // range in which they are kept.
  if (x.size() != values.size() || x.size() < 2)
    throw std::invalid_argument("not the samples of a curve");
  return std::make_shared<TabulatedCurve>(
      TabulatedCurve{std::move(x), std::move(values), interpolation, outside});
}

}  // namespace

Responsivity Responsivity::FromCurve(std::vector<double> x, std::vector<double> values,
                                     CurveInterpolation interpolation, TSpectralScale scale) {
  // A responsivity counts as 0 outside its samples, whereas the factor curves below hold their end
  // values.
  return {TabulatedResponsivity{
              KeptSamples(std::move(x), std::move(values), interpolation, CurveOutside::Zero)},
          scale};
}

Responsivity Responsivity::FromFile(const std::string& path, const std::string& scale,
                                    const std::optional<std::string>& unit) {
  const TSpectralScale s = ScaleByName(scale);
  // The file's curve is converted into the requested scale, and the path is kept on the object.
  Responsivity responsivity{CurveInScale(ReadCurveFile(path, unit, CurveKind::Responsivity), s), s};
  responsivity.File = path;
  return responsivity;
}

const char* FactorClassName(CurveKind kind) {
  return kind == CurveKind::Transmittance ? "Transmittance" : "Emissivity";
}

FactorCurve FactorCurve::Tabulated(CurveKind kind, std::vector<double> x,
                                   std::vector<double> values, const std::string& scale) {
  const bool emissivity = kind == CurveKind::Emissivity;
  auto curve = SortedSamples(std::string(FactorClassName(kind)) + ".tabulated", std::move(x),
                             std::move(values), emissivity ? "emissivity" : "transmittance", true);
  // Outside its samples, an emissivity or transmittance keeps its nearest end value.
  curve->Outside = CurveOutside::HeldEnds;
  return {kind, ScaleByName(scale), std::move(curve)};
}

FactorCurve FactorCurve::FromFile(CurveKind kind, const std::string& path, const std::string& scale,
                                  const std::optional<std::string>& unit) {
  const TSpectralScale s = ScaleByName(scale);
  FactorCurve factor{kind, s, CurveInScale(ReadCurveFile(path, unit, kind), s).Curve};
  factor.File = path;
  return factor;
}

FactorCurve FactorCurve::FromCurve(CurveKind kind, std::vector<double> x,
                                   std::vector<double> values, CurveInterpolation interpolation,
                                   TSpectralScale scale) {
  return {kind, scale,
          KeptSamples(std::move(x), std::move(values), interpolation, CurveOutside::HeldEnds)};
}

std::string Responsivity::Repr() const {
  const std::string scale = std::string(", scale='") + ScaleName(Scale) + "')";
  switch (Kind()) {
    case TResponsivityKind::Rectangular:
      // Written with Number, so whole values print without ".0", for example
      // "Responsivity.rectangular(10, 4, scale='wavelength')".
      return "Responsivity.rectangular(" + Number(Mean) + ", " + Number(Width) + scale;
    case TResponsivityKind::Gaussian:
      return "Responsivity.gaussian(" + Number(Mean) + ", " + Number(Width) + scale;
    case TResponsivityKind::Tabulated: {
      const SpectralBand band = std::get<TabulatedResponsivity>(Model).Band();
      const std::size_t count = std::get<TabulatedResponsivity>(Model).Curve->X.size();
      // A tabulated curve is described by its sample count and band, in angle brackets, since its
      // samples are not written out.
      return "<Responsivity.tabulated: " + std::to_string(count) + " samples from " +
             Number(static_cast<double>(band.From)) + " to " +
             Number(static_cast<double>(band.To)) + ", scale='" + ScaleName(Scale) + "'>";
    }
    case TResponsivityKind::Uniform:
      break;
  }
  return "Responsivity.uniform()";
}

TSpectralScale InBandScale(const Responsivity& responsivity, const std::string* scale) {
  // A uniform responsivity has no band, so in-band work refuses it.
  if (responsivity.Kind() == TResponsivityKind::Uniform)
    throw std::invalid_argument(
        "the uniform responsivity has no band: in-band quantities need Responsivity.rectangular, "
        "Responsivity.gaussian, Responsivity.tabulated or Responsivity.from_file");
  // A given scale must name the responsivity's own scale; no conversion is attempted.
  if (scale && ScaleByName(*scale) != responsivity.Scale)
    throw std::invalid_argument(std::string("the responsivity is described in ") +
                                ScaleName(responsivity.Scale) + ", not in " + *scale +
                                ": describe it in " + *scale + " or leave scale out");
  return responsivity.Scale;
}

const TabulatedCurve* CurveOf(const Responsivity& responsivity) {
  const auto* tabulated = std::get_if<TabulatedResponsivity>(&responsivity.Model);
  return tabulated ? tabulated->Curve.get() : nullptr;
}

bool SameCurve(const Responsivity& a, const Responsivity& b) {
  // Mean and Width are compared for every kind, so two windows are equal only if their stored
  // arguments are equal.
  if (a.Kind() != b.Kind() || a.Scale != b.Scale || a.Mean != b.Mean || a.Width != b.Width)
    return false;
  const TabulatedCurve* ca = CurveOf(a);
  const TabulatedCurve* cb = CurveOf(b);
  if (!ca || !cb) return ca == cb;
  // Two curves are equal if they are one object or have the same samples and interpolation; how
  // each treats values outside its samples is not compared.
  return ca == cb || (ca->X == cb->X && ca->R == cb->R && ca->Interpolation == cb->Interpolation);
}

std::size_t HashOf(const Responsivity& responsivity) {
  // Mixes only fields that SameCurve compares: kind, scale, mean, width, and for a curve its
  // sample count and end samples.
  std::size_t hash = std::hash<int>()(static_cast<int>(responsivity.Kind()));
  const auto mix = [&hash](double value) { hash = hash * 1000003u ^ std::hash<double>()(value); };
  mix(static_cast<double>(responsivity.Scale));
  mix(responsivity.Mean);
  mix(responsivity.Width);
  if (const TabulatedCurve* curve = CurveOf(responsivity)) {
    mix(static_cast<double>(curve->X.size()));
    mix(curve->X.front());
    mix(curve->X.back());
  }
  return hash;
}

namespace {

// What a kept table is known by, built in one place so that whatever else a table comes to
// depend on joins the key here. A measured curve (the responsivity's, the scene's) is known by
// its samples' address: the kept table holds the curve, so the address cannot pass to another
// curve while the table is kept.
struct TableKey {
  int Kind = 0;
  int Scale = 0;
  double Mean = 0;
  double Width = 0;
  const void* Curve = nullptr;
  int Basis = 0;
  const void* Emissivity = nullptr;
  const void* Transmittance = nullptr;
  int Constants = 0;

  auto Fields() const {
    // Compared field by field in this order, which gives the map its ordering.
    return std::tie(Kind, Scale, Mean, Width, Curve, Basis, Emissivity, Transmittance, Constants);
  }
  bool operator<(const TableKey& other) const { return Fields() < other.Fields(); }
};

TableKey KeyOf(const Responsivity& responsivity, const InBandWeight& weight, TConstants constants) {
  return {static_cast<int>(responsivity.Kind()),
          static_cast<int>(responsivity.Scale),
          responsivity.Mean,
          responsivity.Width,
          CurveOf(responsivity),
          static_cast<int>(weight.Basis),
          weight.Emissivity.get(),
          weight.Transmittance.get(),
          static_cast<int>(constants)};
}

// One kept table: built once, by the first thread that asks; others asking for the same
// table meanwhile wait for it, those asking for another one build theirs.
struct KeptTable {
  std::once_flag Built;
  std::shared_ptr<const InBandTemperatureTable> Table;
  std::once_flag GridBuilt;
  std::shared_ptr<const InBandTemperatureGrid> Grid;
  std::once_flag ForwardBuilt;
  std::shared_ptr<const TableForward> Forward;
  std::once_flag ExactBuilt;
  std::shared_ptr<const ExactInBand> Exact;
};

std::mutex keptGuard;
std::map<TableKey, std::shared_ptr<KeptTable>> kept;

std::shared_ptr<KeptTable> KeptOf(const Responsivity& responsivity, const InBandWeight& weight,
                                  TConstants constants) {
  const TableKey key = KeyOf(responsivity, weight, constants);
  std::lock_guard<std::mutex> lock(keptGuard);
  // When the cache is full and the key is new, the whole map is emptied rather than one entry
  // removed. Callers still holding an entry keep using it, and the next request for that key makes
  // and builds a fresh one.
  if (kept.size() >= MaxKeptTables && !kept.count(key)) kept.clear();
  // Found or created under the lock; the returned pointer lets building happen after the lock is
  // released.
  auto& slot = kept[key];
  if (!slot) slot = std::make_shared<KeptTable>();
  return slot;
}

std::shared_ptr<const InBandTemperatureTable> BuiltTable(KeptTable& entry,
                                                         const Responsivity& responsivity,
                                                         const InBandWeight& weight,
                                                         TConstants constants) {
  // If the constructor throws, call_once leaves the flag unset, so a later request tries the build
  // again.
  std::call_once(entry.Built, [&] {
    entry.Table = std::make_shared<const InBandTemperatureTable>(
        responsivity.Model, responsivity.Scale, weight, ConstantsOf(constants));
  });
  return entry.Table;
}

}  // namespace

std::shared_ptr<const InBandTemperatureTable> TableOf(const Responsivity& responsivity,
                                                      const InBandWeight& weight,
                                                      TConstants constants) {
  return BuiltTable(*KeptOf(responsivity, weight, constants), responsivity, weight, constants);
}

std::shared_ptr<const InBandTemperatureGrid> GridOf(const Responsivity& responsivity,
                                                    const InBandWeight& weight,
                                                    TConstants constants) {
  const std::shared_ptr<KeptTable> entry = KeptOf(responsivity, weight, constants);
  const auto table = BuiltTable(*entry, responsivity, weight, constants);
  std::call_once(entry->GridBuilt,
                 [&] { entry->Grid = std::make_shared<const InBandTemperatureGrid>(*table); });
  return entry->Grid;
}

std::shared_ptr<const TableForward> ForwardOf(const Responsivity& responsivity,
                                              const InBandWeight& weight, TConstants constants) {
  const std::shared_ptr<KeptTable> entry = KeptOf(responsivity, weight, constants);
  const auto table = BuiltTable(*entry, responsivity, weight, constants);
  std::call_once(entry->ForwardBuilt,
                 [&] { entry->Forward = std::make_shared<const TableForward>(table); });
  return entry->Forward;
}

std::shared_ptr<const ExactInBand> ExactOf(const Responsivity& responsivity, TConstants constants) {
  // Keyed and built with the default weight only. A tabulated responsivity is passed as measured,
  // so one quadrature serves all of its octaves.
  const std::shared_ptr<KeptTable> entry = KeptOf(responsivity, {}, constants);
  const auto table = BuiltTable(*entry, responsivity, {}, constants);
  std::call_once(entry->ExactBuilt, [&] {
    entry->Exact = std::make_shared<const ExactInBand>(table, CurveOf(responsivity) != nullptr);
  });
  return entry->Exact;
}

}  // namespace lumivar::python
