#!/usr/bin/python3
"""Reference values for ConstantsTest.cpp, to 25 digits with mpmath: the SI 2019 constants from
the exact h, c and k, and per spectral scale a spectral radiance, a radiance temperature, an
in-band radiance, its in-band temperature and an object temperature computed with them; and the
same quantities with the CODATA 2006 constants the program keeps (their exact extended values),
for the relative difference the choice makes.
Run with Debian's /usr/bin/python3 (numpy, mpmath)."""
import numpy as np
from mpmath import mp, mpf, pi, quad, expm1, log, findroot, exp, zeta

mp.dps = 40


def ld(text):  # exact value of an extended-precision literal
    n, d = np.longdouble(text).as_integer_ratio()
    return mpf(n) / d


H, C, K = mpf("6.62607015e-34"), mpf(299792458), mpf("1.380649e-23")
X3 = findroot(lambda x: (x - 3) * exp(x) + 3, 2.82)
X5 = findroot(lambda x: (x - 5) * exp(x) + 5, 4.96)
SI = {"WL": (2 * H * C**2 * mpf(10)**30, H * C / K * mpf(10)**6),
      "WN": (2 * H * C**2 * mpf(10)**8, H * C / K * 100),
      "FR": (2 * H / C**2 * mpf(10)**36, H / K * mpf(10)**12)}
CODATA = {"WL": (ld("1.191042759e14"), ld("14387.752")),
          "WN": (ld("1.1910427584934558747e-8"), ld("1.4387751601679206262")),
          "FR": (ld("1.4744991999518282376e-14"), ld("47.992373449498873860"))}
FACTOR = {"WL": mpf("1e-6"), "WN": mpf(1), "FR": mpf("1e12")}
# A point and a band per scale: 4 µm, 2500 1/cm, c/4 µm in THz; 8…14 µm, 700…1250 1/cm,
# 21…37 THz. The scene: a source at 1000 K (ε = 0.6) before 300 K at the point; at 500 K
# (ε = 0.9) before 300 K in the band; the object (ε = 0.9) before 293.15 K giving 60 W/(m²·sr).
POINT = {"WL": mpf(4), "WN": mpf(2500), "FR": mpf("74.9481145")}
BAND = {"WL": (mpf(8), mpf(14)), "WN": (mpf(700), mpf(1250)), "FR": (mpf(21), mpf(37))}


def show(name, value):
    print(f"{name:48s} {mp.nstr(value, 25)}")


def planck(scale, pair, x, t):
    c1, c2 = pair
    if scale == "WL":
        return c1 / x**5 / expm1(c2 / (x * t))
    return c1 * x**3 / expm1(c2 * x / t)


def temperature_at(scale, pair, x, radiance):
    c1, c2 = pair
    a, k = (c1 / x**5, c2 / x) if scale == "WL" else (c1 * x**3, c2 * x)
    return k / log(1 + a / radiance)


def in_band(scale, pair, t):
    return quad(lambda x: planck(scale, pair, x, t), BAND[scale]) * FACTOR[scale]


def solve(f, guess):
    return findroot(f, (mpf(guess) * mpf("0.97"), mpf(guess) * mpf("1.03")), solver="secant",
                    tol=mpf(10)**-35, verify=False)


def results(scale, pair):
    x = POINT[scale]
    black = planck(scale, pair, x, 1000)
    mix = mpf("0.6") * black + mpf("0.4") * planck(scale, pair, x, 300)
    band = mpf("0.9") * in_band(scale, pair, 500) + mpf("0.1") * in_band(scale, pair, 300)
    band_t = solve(lambda t: log(in_band(scale, pair, t)) - log(band), 480)
    reading = mpf(60)  # W/(m²·sr), an in-band radiance read
    surroundings = mpf("0.1") * in_band(scale, pair, mpf("293.15"))
    object_t = solve(lambda t: mpf("0.9") * in_band(scale, pair, t) + surroundings - reading, 300)
    return [("black body 1000 K", black), ("mix radiance temperature", temperature_at(
        scale, pair, x, mix)), ("in-band radiance", band), ("in-band temperature", band_t),
            ("object temperature", object_t)]


if __name__ == "__main__":
    for name, value in [("C1WL", SI["WL"][0]), ("C2WL", SI["WL"][1]), ("C1WN", SI["WN"][0]),
                        ("C2WN", SI["WN"][1]), ("C1FR", SI["FR"][0]), ("C2FR", SI["FR"][1]),
                        ("WienWL", H * C / (K * X5) * mpf(10)**6),
                        ("WienFR", X3 * K / H * mpf(10)**-12), ("WienKX", K * X3),
                        ("sigma", 2 * pi**5 * K**4 / (15 * H**3 * C**2)),
                        ("wavenumber peak at 1000 K", X3 * K * 1000 / (H * C) / 100),
                        ("photon radiance at 1000 K",
                         4 * zeta(3) * (K * 1000)**3 / (H**3 * C**2))]:
        show(name, value)
    # What the Python tests read back: the CODATA 2006 temperature of the SI 2019 radiance at
    # 4 µm and 1000 K, and Wien's wavelength constant of each set.
    radiance = planck("WL", SI["WL"], mpf(4), 1000)
    show("WL 1000 K read back si/codata - 1",
         1000 / temperature_at("WL", CODATA["WL"], mpf(4), radiance) - 1)
    show("WienWL si/codata - 1", H * C / (K * X5) * mpf(10)**6 / ld("2897.7685") - 1)
    # and the temperature of the SI 2019 in-band radiance of the WL scene below, read by each.
    si_band = mpf("0.9") * in_band("WL", SI["WL"], 500) + mpf("0.1") * in_band("WL", SI["WL"], 300)
    read = solve(lambda t: log(in_band("WL", CODATA["WL"], t)) - log(si_band), 480)
    show("WL in-band read back si/codata - 1",
         solve(lambda t: log(in_band("WL", SI["WL"], t)) - log(si_band), 480) / read - 1)
    for scale in ("WL", "WN", "FR"):
        si, codata = results(scale, SI[scale]), results(scale, CODATA[scale])
        for (what, a), (_, b) in zip(si, codata):
            show(f"{scale} {what}", a)
            show(f"{scale} {what} si/codata - 1", a / b - 1)
