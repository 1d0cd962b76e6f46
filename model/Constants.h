#pragma once
// Physical constants, marker values and the user's four choices.
// All model arithmetic is done in the 80-bit extended type (64-bit significand).

namespace lumivar {

using Real = long double;

// The user's choices, each an index 0..2 in the order the main window lists them.
enum class TTemperatureScale { Kelvin = 0, Celsius = 1, Fahrenheit = 2 };
enum class TSpectralScale { Wavelength = 0, Wavenumber = 1, Frequency = 2 };
// Tabulated: a measured curve read from a file, the window's fourth choice "From File".
enum class TResponsivityKind { Uniform = 0, Rectangular = 1, Gaussian = 2, Tabulated = 3 };
enum class TOutputKind {
  SpectralRadiance = 0,
  RadianceTemperature = 1,
  IrradianceDistribution = 2,
  ObjectTemperature = 3,
  RatioTemperature = 4
};

// CODATA 2006.
constexpr Real PlanckH = 6.62606896e-34L;    // J·s
constexpr Real LightC = 299792458.0L;        // m/s
constexpr Real BoltzmannK = 1.3806504e-23L;  // J/K

// Radiation constants in the form each spectral variable needs. The wavelength pair is the
// rounded decimal pair (not derived from h, c, k). The other two pairs are 2·h·c²·1e8, h·c/k·100,
// 2·h/c²·1e36 and h/k·1e12 formed in extended precision; they are written out as the program's
// 20-digit reference values, which pin the exact extended bits. (Evaluating the formulas with
// correctly rounded literals of h and k lands one or two units of the last place away from
// these for C2WN, C1FR and C2FR, and every result of the program is defined by these bits.)
constexpr Real C1WL = 1.191042759e14L;             // x in µm, result in W/(m³·sr)
constexpr Real C2WL = 14387.752L;                  // µm·K
constexpr Real C1WN = 1.1910427584934558747e-8L;   // 2·h·c²·1e8; x in 1/cm, result per cm⁻¹
constexpr Real C2WN = 1.4387751601679206262L;      // h·c/k·100; cm·K
constexpr Real C1FR = 1.4744991999518282376e-14L;  // 2·h/c²·1e36; x in THz, result per Hz
constexpr Real C2FR = 47.992373449498873860L;      // h/k·1e12; K/THz

// Wien's displacement law.
constexpr Real WienWL = 2897.7685L;                  // µm·K
constexpr Real WienFR = 0.058789327747854088862L;    // THz/K
constexpr Real WienKX = 3.8954213976932268482e-23L;  // J/K, k × 2.82143937212

constexpr Real StefanBoltzmann = 5.6704e-8L;  // W/(m²·K⁴)
constexpr Real Pi = 3.14159265358979323846L;
constexpr Real HundredPi = 314.159265358979323846L;

// Markers for "no finite result", recognised by exact comparison.
constexpr Real InfiniteValue = 1.1e4932L;
constexpr Real NoInBandValue = -999.999L;

// Temperature conversions, evaluated in exactly this order (multiply by 1.8 then subtract;
// add, multiply by 5, then divide by 9).
Real KelvinToScale(Real kelvin, TTemperatureScale scale);
Real ScaleToKelvin(Real value, TTemperatureScale scale);

}  // namespace lumivar
