#include "Model.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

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

std::string Responsivity::Repr() const {
  const std::string scale = std::string(", scale='") + ScaleName(Scale) + "')";
  switch (Kind()) {
    case TResponsivityKind::Rectangular:
      return "Responsivity.rectangular(" + Number(Mean) + ", " + Number(Width) + scale;
    case TResponsivityKind::Gaussian:
      return "Responsivity.gaussian(" + Number(Mean) + ", " + Number(Width) + scale;
    case TResponsivityKind::Uniform:
      break;
  }
  return "Responsivity.uniform()";
}

TSpectralScale InBandScale(const Responsivity& responsivity, const std::string* scale) {
  if (responsivity.Kind() == TResponsivityKind::Uniform)
    throw std::invalid_argument(
        "the uniform responsivity has no band: in-band quantities need Responsivity.rectangular "
        "or Responsivity.gaussian");
  if (scale && ScaleByName(*scale) != responsivity.Scale)
    throw std::invalid_argument(std::string("the responsivity is described in ") +
                                ScaleName(responsivity.Scale) + ", not in " + *scale +
                                ": describe it in " + *scale + " or leave scale out");
  return responsivity.Scale;
}

std::shared_ptr<const InBandTemperatureTable> TableOf(const Responsivity& responsivity) {
  using Key = std::tuple<int, int, double, double>;
  static std::mutex guard;
  static std::map<Key, std::shared_ptr<const InBandTemperatureTable>> tables;
  const Key key{static_cast<int>(responsivity.Kind()), static_cast<int>(responsivity.Scale),
                responsivity.Mean, responsivity.Width};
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
