#!/usr/bin/python3
"""Independent reference values quoted in the user guide's part "How Lumivar computes".

Run with Debian's interpreter, which has mpmath:  /usr/bin/python3 tests/docs/reference_values.py
Everything is evaluated with 40 significant digits from the formulas alone (no Lumivar code).
The guide quotes these values; the C++ test beside this file checks the guide's lumivar-cli
commands against the program, so neither needs Python at test time.
"""
from mpmath import mp, mpf, exp, expm1, log, log1p, sqrt, pi, quad, erfc, findroot, lambertw

mp.dps = 40

# SI 2019: h, c and k are exact.
H_SI = mpf("6.62607015e-34")
C_SI = mpf(299792458)
K_SI = mpf("1.380649e-23")

# The program's constants (model/Constants.h): CODATA 2006 h and k, the rounded wavelength pair.
H_06 = mpf("6.62606896e-34")
K_06 = mpf("1.3806504e-23")
C1WL = mpf("1.191042759e14")  # W·µm⁴/(m²·sr): x in µm, L per m
C2WL = mpf("14387.752")  # µm·K
C2WN = mpf("1.4387751601679206262")  # cm·K
C2FR = mpf("47.992373449498873860")  # K/THz
C1WN = mpf("1.1910427584934558747e-8")
C1FR = mpf("1.4744991999518282376e-14")
WIEN_WL = mpf("2897.7685")  # µm·K
WIEN_FR = mpf("0.058789327747854088862")  # THz/K
WIEN_KX = mpf("3.8954213976932268482e-23")  # J/K
SIGMA = mpf("5.6704e-8")


def rel(a, b):
    return a / b - 1


def section(title):
    print()
    print("== " + title)


# --- constants --------------------------------------------------------------------------
c1_si = 2 * H_SI * C_SI**2  # W·m²/sr
c2_si = H_SI * C_SI / K_SI  # m·K
sigma_si = 2 * pi**5 * K_SI**4 / (15 * H_SI**3 * C_SI**2)
x5 = 5 + lambertw(-5 * exp(-5)).real  # x = 5 (1 − e^−x)
x3 = 3 + lambertw(-3 * exp(-3)).real  # x = 3 (1 − e^−x)
wien_wl_si = c2_si / x5 * 1e6  # µm·K
wien_fr_si = x3 * K_SI / H_SI / 1e12  # THz/K
wien_wn_si = x3 * K_SI / (H_SI * C_SI) / 100  # 1/cm per K

section("constants: program, SI 2019, program/SI - 1")
rows = [
    ("h (J s)", H_06, H_SI),
    ("k (J/K)", K_06, K_SI),
    ("c1 = 2hc^2 (W m^2/sr)", C1WL * 1e-30, c1_si),
    ("c2 = hc/k (um K)", C2WL, c2_si * 1e6),
    ("c2 wavenumber (cm K)", C2WN, c2_si * 100),
    ("c2 frequency h/k (K/THz)", C2FR, H_SI / K_SI * 1e12),
    ("sigma (W/m^2K^4)", SIGMA, sigma_si),
    ("Wien wavelength (um K)", WIEN_WL, wien_wl_si),
    ("Wien frequency (THz/K)", WIEN_FR, wien_fr_si),
    ("Wien wavenumber (1/cm per K)", WIEN_KX / 100 / H_06 / C_SI, wien_wn_si),
]
for name, prog, si in rows:
    print(f"{name:32s} {mp.nstr(prog, 12):>22s} {mp.nstr(si, 15):>24s} {mp.nstr(rel(prog, si), 4):>12s}")
print("x5 =", mp.nstr(x5, 15), " x3 =", mp.nstr(x3, 15))


# --- Planck's law with either set of constants -----------------------------------------
def planck_wl(lam_um, t, c1=C1WL, c2=C2WL):
    return c1 / lam_um**5 / expm1(c2 / (lam_um * t))  # W/(m³·sr)


def planck_wl_si(lam_um, t):
    return planck_wl(lam_um, t, c1_si * 1e30, c2_si * 1e6)


section("relative change of L_lambda, program against SI, at lambda*T (um K)")
for lt in [1000, 2897.77, 10000, 100000]:
    lam = mpf(lt) / 1000
    print(f"lambda T = {lt:>8}: {mp.nstr(rel(planck_wl(lam, 1000), planck_wl_si(lam, 1000)), 4)}")


def inverse_wl(lam_um, radiance, c1, c2):
    return c2 / (lam_um * log1p(c1 / (lam_um**5 * radiance)))


section("radiance temperature: a tool with SI constants reading the program's radiance")
for lam, t in [(mpf("0.65"), 2000), (mpf(4), 1000), (mpf(10), 300)]:
    radiance = planck_wl(lam, t)
    t_si = inverse_wl(lam, radiance, c1_si * 1e30, c2_si * 1e6)
    print(f"{mp.nstr(lam, 4)} um, {t} K: L = {mp.nstr(radiance, 9)}, SI reads {mp.nstr(t_si, 12)} K, "
          f"difference {mp.nstr((t_si - t) * 1000, 4)} mK")

section("radiance and exitance of a 1000 K black body")
print("program sigma:", mp.nstr(SIGMA * 1e12 / pi, 10), mp.nstr(SIGMA * 1e12, 10))
print("SI sigma:     ", mp.nstr(sigma_si * 1e12 / pi, 10), mp.nstr(sigma_si * 1e12, 10))
sigma_implied = pi**5 * C1WL * 1e-30 / (15 * (C2WL * 1e-6) ** 4)
print("sigma implied by the program's c1, c2:", mp.nstr(sigma_implied, 12),
      "relative to its sigma", mp.nstr(rel(sigma_implied, SIGMA), 4))

section("Planck at one physical point, 6000 K: 0.2 um = 50000 1/cm = 1498.96229 THz")
l_wl = planck_wl(mpf("0.2"), 6000)
l_wn = C1WN * mpf(50000) ** 3 / expm1(C2WN * 50000 / 6000)
l_fr = C1FR * mpf("1498.96229") ** 3 / expm1(C2FR * mpf("1498.96229") / 6000)
print("L_wl", mp.nstr(l_wl, 10), " L_wn", mp.nstr(l_wn, 10), " L_fr", mp.nstr(l_fr, 10))
print("100 nu^2 L_wn =", mp.nstr(100 * 50000**2 * l_wn, 10), "; c[cm/s] L_fr =", mp.nstr(C_SI * 100 * l_fr, 10))
print("peaks at 6000 K: WL", mp.nstr(WIEN_WL / 6000, 8), "um; WN", mp.nstr(WIEN_KX / 100 / H_06 / C_SI * 6000, 8),
      "1/cm; FR", mp.nstr(WIEN_FR * 6000, 8), "THz; 10000/WN =", mp.nstr(10000 / (WIEN_KX / 100 / H_06 / C_SI * 6000), 8))

section("in-band radiance of 4-5 um (2000-2500 1/cm, 59.9584916-74.9481145 THz), 1000 K black body")
print(mp.nstr(quad(lambda x: planck_wl(x, 1000), [4, 5]) * 1e-6, 10), "W/(m2 sr)")


# --- black-body fraction ----------------------------------------------------------------
def fraction_si(lt):
    lam = mpf(lt) / 1000
    return quad(lambda x: planck_wl_si(x, 1000), [0, lam]) * 1e-6 / (sigma_si * 1e12 / pi)


def fraction_program(lt, t=500):
    lam = mpf(lt) / t
    return quad(lambda x: planck_wl(x, t), [0, lam / 2, lam]) * 1e-6 / (SIGMA * mpf(t) ** 4 / pi)


section("fraction of black-body exitance below lambda*T: SI exact, program's ratio (500 K)")
for lt in [1000, 2000, 2897.77, 4000, 6000, 10000, 20000]:
    print(f"{lt:>8}: SI {mp.nstr(100 * fraction_si(lt), 8):>12s} %   program {mp.nstr(100 * fraction_program(lt), 8):>12s} %")


# --- in-band radiance temperature against an inversion through the centre -----------------
section("8-14 um, grey source 300 K, emissivity 0.9, black background 0 K")
band_radiance = quad(lambda x: mpf("0.9") * planck_wl(x, 300), [8, 14]) * 1e-6
t_band = findroot(lambda t: quad(lambda x: planck_wl(x, t), [8, 14]) * 1e-6 - band_radiance, 293)
mean_radiance = band_radiance / (6e-6)  # per m of wavelength
t_centre_mean = inverse_wl(mpf(11), mean_radiance, C1WL, C2WL)
t_centre_point = inverse_wl(mpf(11), mpf("0.9") * planck_wl(mpf(11), 300), C1WL, C2WL)
print("in-band radiance", mp.nstr(band_radiance, 10), "W/(m2 sr)")
print("in-band radiance temperature", mp.nstr(t_band, 12), "K")
print("band-mean radiance", mp.nstr(mean_radiance, 10), "W/(m3 sr) inverted at 11 um:", mp.nstr(t_centre_mean, 12), "K")
print("radiance temperature at 11 um", mp.nstr(t_centre_point, 12), "K")
print("differences: mean-at-centre", mp.nstr(t_centre_mean - t_band, 6), "K; point", mp.nstr(t_centre_point - t_band, 6), "K")
bb_mean = quad(lambda x: planck_wl(x, 300), [8, 14]) * 1e-6 / 6e-6
print("black body 300 K, band mean inverted at 11 um:", mp.nstr(inverse_wl(mpf(11), bb_mean, C1WL, C2WL), 12), "K")


# --- Gaussian responsivity ---------------------------------------------------------------
section("Gaussian")
fwhm_per_sigma = 2 * sqrt(2 * log(2))
cut = sqrt(-2 * log(mpf("1e-6")))
print("FWHM/sigma", mp.nstr(fwhm_per_sigma, 12), " cut in sigma", mp.nstr(cut, 12),
      " cut in FWHM", mp.nstr(cut / fwhm_per_sigma, 12), " area outside", mp.nstr(erfc(cut / sqrt(2)), 6))
sigma_default = mpf("0.95") / fwhm_per_sigma
print("default sigma", mp.nstr(sigma_default, 10), " band", mp.nstr(mpf("4.75") - cut * sigma_default, 10),
      mp.nstr(mpf("4.75") + cut * sigma_default, 10))


# --- view factors -----------------------------------------------------------------------
def disc_exact(r1, r2, h):
    r1, r2, h = mpf(r1), mpf(r2), mpf(h)
    s = r1**2 + r2**2 + h**2
    return (s - sqrt(s**2 - 4 * r1**2 * r2**2)) / (2 * r1**2)


def disc_catalogue(r1, r2, h):
    """Coaxial parallel discs, as catalogued: R_i = r_i/h, X = 1 + (1 + R2²)/R1²."""
    big_r1, big_r2 = mpf(r1) / h, mpf(r2) / h
    x = 1 + (1 + big_r2**2) / big_r1**2
    return (x - sqrt(x**2 - 4 * (big_r2 / big_r1) ** 2)) / 2


def disc_textbook_double(r1, r2, h):
    import math
    s = r1 * r1 + r2 * r2 + h * h
    return (s - math.sqrt(s * s - 4 * r1 * r1 * r2 * r2)) / (2 * r1 * r1)


section("disc to disc")
for r1, r2, h in [(1, 1, 1), (1, 2, 1), (2, 1, 1), (1, 1, 100), (1, 1, 100000), (1000, 1000, 1e-5)]:
    print(f"{r1}, {r2}, {h}: exact {mp.nstr(disc_exact(r1, r2, h), 12)}  catalogue {mp.nstr(disc_catalogue(r1, r2, h), 12)}"
          f"  textbook in double {disc_textbook_double(float(r1), float(r2), float(h))!r}")


def point_exact(a, h, r):
    a, h, r = mpf(a), mpf(h), mpf(r)
    p = r**2 - a**2 + h**2
    q = sqrt((h**2 + (r - a) ** 2) * (h**2 + (r + a) ** 2))
    return (q - p) / (2 * q)


def point_textbook_double(a, h, r):
    import math
    p = r * r - a * a + h * h
    q = math.sqrt((h * h + (r - a) ** 2) * (h * h + (r + a) ** 2))
    return (q - p) / (2 * q)


section("point to disc (irradiance = exitance x F)")
for a, h, r in [(1, 100, 0), (1, 100, 100), (1, 100000, 100000), (0.1, 1000000, 1000000)]:
    exact = point_exact(a, h, r) if r else mpf(a) ** 2 / (mpf(a) ** 2 + mpf(h) ** 2)
    print(f"a={a}, h={h}, x={r}: exact {mp.nstr(exact, 12)}  textbook in double {point_textbook_double(float(a), float(h), float(r))!r}"
          f"  irradiance of the default source {mp.nstr(exact * SIGMA * mpf('0.95') * 2000**4, 10)} W/m2")
