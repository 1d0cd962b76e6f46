#include "Model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

void CheckFinite(double value, const char* what) {
  if (!std::isfinite(value)) Refuse(what, "{} is not a finite number", value);
}

const void* CurveAddress(const ResponsivityModel& model) {
  const auto* tabulated = std::get_if<TabulatedResponsivity>(&model);
  return tabulated ? tabulated->Curve.get() : nullptr;
}

}  // namespace

TSpectralScale ScaleByName(const std::string& name) {
  if (name == "wavelength") return TSpectralScale::Wavelength;
  if (name == "wavenumber") return TSpectralScale::Wavenumber;
  if (name == "frequency") return TSpectralScale::Frequency;
  throw std::invalid_argument("scale must be 'wavelength', 'wavenumber' or 'frequency', not '" +
                              name + "'");
}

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

void Refuse(const char* message, const char* detail, double value) {
  std::string text = std::string(message) + ": " + detail;
  const std::size_t at = text.find("{}");
  if (at != std::string::npos) text.replace(at, 2, Number(value));
  throw std::invalid_argument(text);
}

void CheckSourceTemperature(double t) {
  if (t < 0) Refuse("Incorrect value for Source Temperature", "{} K is below absolute zero", t);
}

void CheckBackgroundTemperature(double t) {
  if (t < 0) Refuse("Incorrect value for Background Temperature", "{} K is below absolute zero", t);
}

void CheckEmissivity(double e) {
  if (e < 0 || e > 1) Refuse("Incorrect value for Source Emissivity", "{} is not in [0, 1]", e);
}

Responsivity Responsivity::Uniform() { return {UniformResponsivity{}}; }

// The band of the window: from mean − width/2 to mean + width/2.
Responsivity Responsivity::Rectangular(double mean, double width, const std::string& scale) {
  CheckFinite(mean, "Incorrect value for the rectangle's mean");
  CheckFinite(width, "Incorrect value for the rectangle's width");
  if (!(width > 0))
    Refuse("Incorrect value for the rectangle's width", "{} is not positive", width);
  const Real half = static_cast<Real>(width) / 2;
  return {RectangularResponsivity{mean - half, mean + half}, ScaleByName(scale), mean, width};
}

Responsivity Responsivity::Gaussian(double mean, double fwhm, const std::string& scale) {
  CheckFinite(mean, "Incorrect value for the Gaussian's mean");
  CheckFinite(fwhm, "Incorrect value for the Gaussian's FWHM");
  if (!(fwhm > 0)) Refuse("Incorrect value for the Gaussian's FWHM", "{} is not positive", fwhm);
  return {GaussianResponsivity(mean, fwhm), ScaleByName(scale), mean, fwhm};
}

Responsivity Responsivity::Tabulated(std::vector<double> x, std::vector<double> values,
                                     const std::string& scale) {
  const char* const refused = "Incorrect samples of the responsivity";
  if (x.size() != values.size())
    throw std::invalid_argument(std::string(refused) + ": " + std::to_string(x.size()) +
                                " spectral values but " + std::to_string(values.size()) +
                                " responsivities");
  if (x.size() < 2)
    Refuse(refused, "{} samples; a curve needs at least 2", static_cast<double>(x.size()));
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!(std::isfinite(x[i]) && x[i] > 0))
      Refuse(refused, "the spectral value {} is not a positive number", x[i]);
    if (!(std::isfinite(values[i]) && values[i] >= 0))
      Refuse(refused, "the responsivity {} is not a number of 0 or more", values[i]);
  }
  std::vector<std::size_t> order(x.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return x[a] < x[b]; });
  auto curve = std::make_shared<TabulatedCurve>();
  for (const std::size_t i : order) {
    if (!curve->X.empty() && curve->X.back() == x[i])
      Refuse(refused, "the spectral value {} occurs twice", x[i]);
    curve->X.push_back(x[i]);
    curve->R.push_back(values[i]);
  }
  const double peak = *std::max_element(curve->R.begin(), curve->R.end());
  if (peak == 0) throw std::invalid_argument(std::string(refused) + ": every responsivity is 0");
  for (double& r : curve->R) r /= peak;
  Responsivity responsivity{TabulatedResponsivity{std::move(curve)}, ScaleByName(scale)};
  return responsivity;
}

Responsivity Responsivity::FromFile(const std::string& path, const std::string& scale,
                                    const std::optional<std::string>& unit) {
  std::optional<CurveUnit> named;
  if (unit) {
    named = CurveUnitFromName(*unit);
    if (!named)
      throw std::invalid_argument("unit must be 'um', 'nm', 'cm-1' or 'THz', not '" + *unit + "'");
  }
  const TSpectralScale s = ScaleByName(scale);
  const ResponsivityFileResult read = ReadResponsivityFile(path, named);
  if (!read.File) throw std::invalid_argument(read.Message);
  Responsivity responsivity{CurveInScale(*read.File, s), s};
  responsivity.File = path;
  return responsivity;
}

std::string Responsivity::Repr() const {
  const std::string scale = std::string(", scale='") + ScaleName(Scale) + "')";
  switch (Kind()) {
    case TResponsivityKind::Rectangular:
      return "Responsivity.rectangular(" + Number(Mean) + ", " + Number(Width) + scale;
    case TResponsivityKind::Gaussian:
      return "Responsivity.gaussian(" + Number(Mean) + ", " + Number(Width) + scale;
    case TResponsivityKind::Tabulated: {
      const SpectralBand band = std::get<TabulatedResponsivity>(Model).Band();
      const std::size_t count = std::get<TabulatedResponsivity>(Model).Curve->X.size();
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
  if (responsivity.Kind() == TResponsivityKind::Uniform)
    throw std::invalid_argument(
        "the uniform responsivity has no band: in-band quantities need Responsivity.rectangular, "
        "Responsivity.gaussian, Responsivity.tabulated or Responsivity.from_file");
  if (scale && ScaleByName(*scale) != responsivity.Scale)
    throw std::invalid_argument(std::string("the responsivity is described in ") +
                                ScaleName(responsivity.Scale) + ", not in " + *scale +
                                ": describe it in " + *scale + " or leave scale out");
  return responsivity.Scale;
}

std::shared_ptr<const InBandTemperatureTable> TableOf(const Responsivity& responsivity) {
  // A measured curve is known by its samples' address: the kept table holds the curve, so
  // the address cannot pass to another curve while the table is kept.
  using Key = std::tuple<int, int, double, double, const void*>;
  static std::mutex guard;
  static std::map<Key, std::shared_ptr<const InBandTemperatureTable>> tables;
  const Key key{static_cast<int>(responsivity.Kind()), static_cast<int>(responsivity.Scale),
                responsivity.Mean, responsivity.Width, CurveAddress(responsivity.Model)};
  // Held while a table is built, so that two threads asking at once build it once.
  std::lock_guard<std::mutex> lock(guard);
  auto found = tables.find(key);
  if (found != tables.end()) return found->second;
  if (tables.size() >= MaxKeptTables) tables.clear();
  auto table =
      std::make_shared<const InBandTemperatureTable>(responsivity.Model, responsivity.Scale);
  tables.emplace(key, table);
  return table;
}

}  // namespace lumivar::python
