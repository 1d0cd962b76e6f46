#pragma once
// What the Python functions share: the spectral scale by its name, the responsivity as Python
// sees it, the in-band temperature tables kept per responsivity, and the refusals.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ExactInBand.h"
#include "TableForward.h"
#include "calc/ResponsivityFile.h"
#include "model/Common.h"
#include "model/InBandTable.h"
#include "model/InBandTableGrid.h"
#include "model/Scene.h"

namespace lumivar::python {

// "wavelength", "wavenumber" or "frequency"; anything else raises ValueError.
TSpectralScale ScaleByName(const std::string& name);
const char* ScaleName(TSpectralScale scale);
// "codata2006" or "si2019": the physical constants of one call; anything else raises ValueError.
TConstants ConstantsByName(const std::string& name);

// A detector's relative spectral responsivity and the spectral variable its parameters are in.
struct Responsivity {
  ResponsivityModel Model;
  TSpectralScale Scale = TSpectralScale::Wavelength;
  // As the window reads them: the rectangle's mean and width, the Gaussian's mean and FWHM.
  double Mean = 0;
  double Width = 0;
  // A measured curve: the file it was read from ("" for samples given as arrays).
  std::string File{};

  static Responsivity Uniform();
  static Responsivity Rectangular(double mean, double width, const std::string& scale);
  static Responsivity Gaussian(double mean, double fwhm, const std::string& scale);
  // Samples of a measured curve in the variable of `scale`, in either order: x positive and
  // all different, values not negative and not all 0. Normalised to a maximum of 1 as the
  // window reads a file, interpolated linearly, 0 outside the samples.
  static Responsivity Tabulated(std::vector<double> x, std::vector<double> values,
                                const std::string& scale);
  // A curve file as the window reads it ("From File"); `unit` ("um", "nm", "cm-1", "THz")
  // takes precedence over the file's header, which else names it (µm when it does not). The
  // curve is seen in the variable of `scale`.
  static Responsivity FromFile(const std::string& path, const std::string& scale,
                               const std::optional<std::string>& unit);
  // A curve's samples as the responsivity keeps them (already in the variable of `scale`).
  static Responsivity FromCurve(std::vector<double> x, std::vector<double> values,
                                CurveInterpolation interpolation, TSpectralScale scale);
  TResponsivityKind Kind() const { return ResponsivityKindOf(Model); }
  std::string Repr() const;  // without a file's path, which Python writes
};

// A factor of the scene given as a measured curve: an emissivity or a transmittance. Its values
// lie in 0…1 and are kept as given (not normalised); linear between samples, holding its end
// values outside them. Read from the same files, by the same reader, as a responsivity.
struct FactorCurve {
  CurveKind Kind = CurveKind::Emissivity;
  TSpectralScale Scale = TSpectralScale::Wavelength;
  std::shared_ptr<const TabulatedCurve> Curve;
  std::string File{};

  // `where` names the factory in messages ("Emissivity.tabulated").
  static FactorCurve Tabulated(CurveKind kind, std::vector<double> x, std::vector<double> values,
                               const std::string& scale);
  static FactorCurve FromFile(CurveKind kind, const std::string& path, const std::string& scale,
                              const std::optional<std::string>& unit);
  // Samples as the curve keeps them (already in the variable of `scale`).
  static FactorCurve FromCurve(CurveKind kind, std::vector<double> x, std::vector<double> values,
                               CurveInterpolation interpolation, TSpectralScale scale);
  SpectralFactor Factor() const { return {0, Curve}; }
};
// Python's Emissivity and Transmittance: one type each, so that each argument takes its own.
template <CurveKind K>
struct KindCurve : FactorCurve {
  KindCurve() = default;
  KindCurve(FactorCurve curve) : FactorCurve(std::move(curve)) {}  // NOLINT: a view of it
};
using EmissivityCurve = KindCurve<CurveKind::Emissivity>;
using TransmittanceCurve = KindCurve<CurveKind::Transmittance>;
// "Emissivity" or "Transmittance".
const char* FactorClassName(CurveKind kind);

// The spectral scale of an in-band computation: the responsivity's own, which `scale` may
// name again but not change. The uniform responsivity, which has no band, raises ValueError.
TSpectralScale InBandScale(const Responsivity& responsivity, const std::string* scale);

// A measured curve's samples, or null.
const TabulatedCurve* CurveOf(const Responsivity& responsivity);
// Equal by value: the same kind, scale, parameters and samples (the file they came from aside).
bool SameCurve(const Responsivity& a, const Responsivity& b);
std::size_t HashOf(const Responsivity& responsivity);

// The table of the responsivity (the black body's in-band radiance, or another weight of it)
// with the physical constants given, built on first use and kept for the next calls (several
// at once, known by the key Model.cpp's KeyOf builds); safe to call from several threads, and
// different tables are built at the same time.
std::shared_ptr<const InBandTemperatureTable> TableOf(
    const Responsivity& responsivity, const InBandWeight& weight = {},
    TConstants constants = TConstants::Codata2006);
// The table on a grid uniform in ln L, built on first use.
std::shared_ptr<const InBandTemperatureGrid> GridOf(const Responsivity& responsivity,
                                                    const InBandWeight& weight = {},
                                                    TConstants constants = TConstants::Codata2006);
// The table's grids for images (see TableForward), built on first use.
std::shared_ptr<const TableForward> ForwardOf(const Responsivity& responsivity,
                                              const InBandWeight& weight = {},
                                              TConstants constants = TConstants::Codata2006);
// The quadratures of its exact in-band temperatures, built on first use.
std::shared_ptr<const ExactInBand> ExactOf(const Responsivity& responsivity,
                                           TConstants constants = TConstants::Codata2006);

// std::invalid_argument (ValueError in Python) with `message`, then ": " and the detail with
// `value` in it where the detail holds "{}".
[[noreturn]] void Refuse(const char* message, const char* detail, double value);

}  // namespace lumivar::python
