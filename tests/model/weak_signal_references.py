#!/usr/bin/python3
"""Reference values for the weak-signal cases of the model tests, to 40 digits with mpmath.

Every input is taken at the exact value of the program's 80-bit literal (numpy.longdouble),
and the band ends at their double values, as the integrator receives them.
Run with Debian's /usr/bin/python3 (numpy, mpmath)."""
import numpy as np
from mpmath import mp, mpf, quad, exp, expm1, log, findroot, sqrt

mp.dps = 40


def ld(text):  # exact value of an extended-precision literal
    if not isinstance(text, str):
        return text
    n, d = np.longdouble(text).as_integer_ratio()
    return mpf(n) / d


def dbl(text):  # exact value of that literal rounded to double
    return mpf(float(np.longdouble(text)))


C = {"WL": (ld("1.191042759e14"), ld("14387.752"), mpf("1e-6")),
     "WN": (ld("1.1910427584934558747e-8"), ld("1.4387751601679206262"), mpf(1)),
     "FR": (ld("1.4744991999518282376e-14"), ld("47.992373449498873860"), mpf("1e12"))}


def planck(scale, x, t):
    c1, c2, _ = C[scale]
    if scale == "WL":
        return c1 / x**5 / expm1(c2 / (x * t))
    return c1 * x**3 / expm1(c2 * x / t)


def band(kind, p, q):
    """Responsivity and integration limits: rectangular [p, q], or Gaussian mean p, FWHM q."""
    if kind == "rect":
        return (lambda x: 1), dbl(p), dbl(q)
    mean, sigma = ld(p), ld(q) / 2 / sqrt(2 * log(2))
    half = sqrt(-2 * log(mpf("1e-6"))) * sigma
    lo, hi = max(mpf(float(mean - half)), mpf("1e-12")), mpf(float(mean + half))
    return (lambda x: exp(-(x - mean) ** 2 / (2 * sigma**2))), lo, hi


def in_band(scale, kind, p, q, ts, tbg, eps, pieces=0.2):
    r, lo, hi = band(kind, p, q)
    ts, tbg, eps = ld(ts), ld(tbg), ld(eps)
    f = lambda x: r(x) * (eps * planck(scale, x, ts) + ((1 - eps) * planck(scale, x, tbg) if tbg else 0))
    # Pieces a few units of the Planck exponent wide (uniform in 1/x for the wavelength).
    c2, cold = C[scale][1], min(ts, tbg) if tbg else ts
    u = (lambda x: 1 / x) if scale == "WL" else (lambda x: x)
    n = 40 + int(abs(c2 * (u(hi) - u(lo)) / cold) * pieces)
    points = [1 / (u(lo) + (u(hi) - u(lo)) * k / n) if scale == "WL" else
              lo + (hi - lo) * k / n for k in range(n + 1)]
    # mpmath's quadrature works to an absolute tolerance: bring the integrand near 1 first.
    s = max(f(x) for x in points)
    return quad(lambda x: f(x) / s, points) * s * C[scale][2]


def in_band_temperature(scale, kind, p, q, target, guess):
    g = lambda t: log(in_band(scale, kind, p, q, t, "0", "1")) - log(target)
    return findroot(g, (mpf(guess) * 0.9, mpf(guess) * 1.1), solver="secant", tol=mpf(10) ** -30,
                    verify=False)


def mixture_temperature(x, ts, tbg, eps):  # wavelength variable
    x, ts, tbg, eps = ld(x), ld(ts), ld(tbg), ld(eps)
    c1, c2, _ = C["WL"]
    radiance = eps * planck("WL", x, ts) + (1 - eps) * planck("WL", x, tbg)
    return c2 / x / log(c1 / x**5 / radiance + 1)


def show(label, value):
    print(f"{label:58s} {mp.nstr(value, 20, min_fixed=0, max_fixed=0)}")


if __name__ == "__main__":
    for x in ("0.01", "0.011"):
        show(f"RT WL x={x} Ts=126.6 Tbg=100 eps=0.5", mixture_temperature(x, "126.6", "100", "0.5"))
    cases = [("WL", "rect", "8", "14", "1.2", "0", "1"),
             ("WL", "gauss", "10", "2", "1.2", "0", "1"),
             ("WL", "rect", "8", "14", "1.5", "1", "0.5"),
             ("WL", "rect", "0.495", "0.505", "10", "0", "1"),
             ("WL", "rect", "0.3", "0.4", "40", "35", "0.6"),
             ("WN", "rect", "25000", "33333.333333333333333", "40", "35", "0.6"),
             ("FR", "rect", "749.4811", "999.30819333333333333", "40", "35", "0.6"),
             ("FR", "rect", "750", "780", "3.2", "0", "1")]
    for scale, kind, p, q, ts, tbg, eps in cases:
        value = in_band(scale, kind, p, q, ts, tbg, eps)
        show(f"in-band {scale} {kind} {p}..{q} Ts={ts} Tbg={tbg} eps={eps}", value)
        if tbg != "0":
            show("  its temperature", in_band_temperature(scale, kind, p, q, value, ts))
