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
  RatioTemperature = 4,
  SensorSignal = 5
};

// The physical constants a calculation is built on, as one value: Planck's, the speed of light
// and Boltzmann's, the radiation constants in the form each spectral variable needs, Wien's
// displacement law and the Stefan–Boltzmann constant. Every function of the model that
// depends on them takes the set it is to use; two sets exist.
struct RadiationConstants {
  Real PlanckH;     // J·s
  Real LightC;      // m/s
  Real BoltzmannK;  // J/K
  Real C1WL;        // 2·h·c²·1e30: x in µm, result in W/(m³·sr)
  Real C2WL;        // h·c/k·1e6: µm·K
  Real C1WN;        // 2·h·c²·1e8: x in 1/cm, result per cm⁻¹
  Real C2WN;        // h·c/k·100: cm·K
  Real C1FR;        // 2·h/c²·1e36: x in THz, result per Hz
  Real C2FR;        // h/k·1e12: K/THz
  Real WienWL;      // µm·K, λmax·T
  Real WienFR;      // THz/K, νmax/T
  Real WienKX;  // J/K: k·x₃, x₃ = 3·(1 − e^−x₃), the per-frequency maximum's h·ν / T
  Real StefanBoltzmann;   // W/(m²·K⁴)
  Real ElementaryCharge;  // C
};

// CODATA 2006, the set every result of the program has been built on. The wavelength pair is
// the rounded decimal pair (not derived from h, c, k). The other two pairs are 2·h·c²·1e8,
// h·c/k·100, 2·h/c²·1e36 and h/k·1e12 formed in extended precision; they are written out as
// the program's 20-digit reference values, which pin the exact extended bits. (Evaluating the
// formulas with correctly rounded literals of h and k lands one or two units of the last place
// away from these for C2WN, C1FR and C2FR, and every result of the program is defined by these
// bits.) Wien's constants and σ are the rounded values published with the set.
inline constexpr RadiationConstants Codata2006{
    6.62606896e-34L,             // h
    299792458.0L,                // c
    1.3806504e-23L,              // k
    1.191042759e14L,             // C1WL
    14387.752L,                  // C2WL
    1.1910427584934558747e-8L,   // C1WN
    1.4387751601679206262L,      // C2WN
    1.4744991999518282376e-14L,  // C1FR
    47.992373449498873860L,      // C2FR
    2897.7685L,                  // WienWL
    0.058789327747854088862L,    // WienFR
    3.8954213976932268482e-23L,  // WienKX, k × 2.82143937212
    5.6704e-8L,                  // σ
    1.602176487e-19L,            // e
};

// The SI since 2019, in which h, c and k are exact by definition. Every other constant is
// derived from them: the products and quotients above (and x₃ = 2.8214393721220788934…,
// x₅ = 4.9651142317442763037… for Wien's law, λmax·T = h·c/(k·x₅), νmax/T = x₃·k/h;
// σ = 2·π⁵·k⁴/(15·h³·c²)) evaluated to 50 digits and each rounded once to the extended
// type by its 22-digit literal, the same in every spectral variable. The elementary charge,
// which a detector's current counts electrons by, is exact too.
inline constexpr RadiationConstants Si2019{
    6.62607015e-34L,                // h
    299792458.0L,                   // c
    1.380649e-23L,                  // k
    119104297239718.84140795L,      // C1WL
    14387.768775039338021467L,      // C2WL
    1.1910429723971884140795e-8L,   // C1WN
    1.4387768775039338021467L,      // C2WN
    1.4744994647625415785837e-14L,  // C1FR
    47.992430733662212481232L,      // C2FR
    2897.7719551851726614786L,      // WienWL
    0.058789257576468249466061L,    // WienFR
    3.8954174476809761020982e-23L,  // WienKX
    5.6703744191844294539710e-8L,   // σ
    1.602176634e-19L,               // e, exact
};

// The user's choice of the two sets, in the order the window lists them.
enum class TConstants { Codata2006 = 0, Si2019 = 1 };
const RadiationConstants& ConstantsOf(TConstants choice);
// The choice a set of constants is (the set of SI 2019 for its h, CODATA 2006 otherwise).
TConstants ChoiceOf(const RadiationConstants& constants);

// The default set's constants under their own names.
constexpr Real PlanckH = Codata2006.PlanckH;
constexpr Real LightC = Codata2006.LightC;
constexpr Real BoltzmannK = Codata2006.BoltzmannK;
constexpr Real C1WL = Codata2006.C1WL;
constexpr Real C2WL = Codata2006.C2WL;
constexpr Real C1WN = Codata2006.C1WN;
constexpr Real C2WN = Codata2006.C2WN;
constexpr Real C1FR = Codata2006.C1FR;
constexpr Real C2FR = Codata2006.C2FR;
constexpr Real WienWL = Codata2006.WienWL;
constexpr Real WienFR = Codata2006.WienFR;
constexpr Real WienKX = Codata2006.WienKX;
constexpr Real StefanBoltzmann = Codata2006.StefanBoltzmann;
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
