#!/usr/bin/python3
"""Reference values for the scene tests (SceneTest.cpp), to 30 digits with mpmath.

Planck's law with the program's radiation constants (their exact extended values), h and c of
CODATA 2006 for the photon energy. Curves are linear between their samples and hold their end
values outside. Run with Debian's /usr/bin/python3 (numpy, mpmath)."""
import numpy as np
from mpmath import mp, mpf, quad, expm1, findroot, zeta, inf, log

from weak_signal_references import band as detector_band

mp.dps = 30


def ld(text):  # exact value of an extended-precision literal
    n, d = np.longdouble(text).as_integer_ratio()
    return mpf(n) / d


C = {"WL": (ld("1.191042759e14"), ld("14387.752"), mpf("1e-6")),
     "WN": (ld("1.1910427584934558747e-8"), ld("1.4387751601679206262"), mpf(1)),
     "FR": (ld("1.4744991999518282376e-14"), ld("47.992373449498873860"), mpf("1e12"))}
H, LC, K = ld("6.62606896e-34"), ld("299792458"), ld("1.3806504e-23")


def planck(scale, x, t):
    c1, c2, _ = C[scale]
    if t == 0:
        return mpf(0)
    if scale == "WL":
        return c1 / x**5 / expm1(c2 / (x * t))
    return c1 * x**3 / expm1(c2 * x / t)


def energy(scale, x):
    return {"WL": H * LC * mpf(10)**6 / x, "WN": H * LC * 100 * x, "FR": H * mpf(10)**12 * x}[scale]


def curve(xs, ys):
    xs = [mpf(v) for v in xs]
    ys = [mpf(v) for v in ys]

    def at(x):
        if x <= xs[0]:
            return ys[0]
        if x >= xs[-1]:
            return ys[-1]
        for i in range(len(xs) - 1):
            if xs[i] <= x <= xs[i + 1]:
                return ys[i] + (x - xs[i]) / (xs[i + 1] - xs[i]) * (ys[i + 1] - ys[i])
    return at


EPS = curve([5, 8, 10, 12, 20], ["0.2", "0.95", "0.9", "0.85", "0.5"])
TAU = curve([7, 9, 11, 13, 15], ["0.5", "0.8", "0.9", "0.7", "0.3"])


def scene(scale, x, ts, tb, eps, tau, tp):
    return tau(x) * (eps(x) * planck(scale, x, ts) + (1 - eps(x)) * planck(scale, x, tb)) + \
        (1 - tau(x)) * planck(scale, x, tp)


grey = lambda v: (lambda x: mpf(v))
print("// spectral radiance with a grey path: Ts 500, Tb 300, eps 0.7, tau 0.6, Tp 280")
for scale, x in (("WL", mpf(10)), ("WN", mpf(1000)), ("FR", mpf(30))):
    v = scene(scale, x, 500, 300, grey("0.7"), grey("0.6"), 280)
    print(scale, mp.nstr(v, 22), "photons", mp.nstr(v / energy(scale, x), 22))

print("// black-body photon radiance at 300 K:",
      mp.nstr(4 * zeta(3) * (K * 300)**3 / (H**3 * LC**2), 22))
print("// photon peak at 1000 K, WL/WN/FR")
x4 = findroot(lambda x: x - 4 * (1 - mp.exp(-x)), 3.9)
x2 = findroot(lambda x: x - 2 * (1 - mp.exp(-x)), 1.6)
print(mp.nstr(C["WL"][1] / (x4 * 1000), 22), mp.nstr(x2 * 1000 / C["WN"][1], 22),
      mp.nstr(x2 * 1000 / C["FR"][1], 22))

print("// whole spectrum, WL, curves: Ts 400, Tb 300, Tp 280: T^4 of the scene, photon radiance")
pts = [mpf(0), 5, 7, 8, 9, 10, 11, 12, 13, 15, 20, inf]
tot = quad(lambda x: scene("WL", x, 400, 300, EPS, TAU, 280), pts) * C["WL"][2]
c1, c2, _ = C["WL"]
sigma_over_pi = c1 * mpf(10)**-6 * mp.pi**4 / 15 / c2**4  # the constants' own black body
print(mp.nstr(tot / sigma_over_pi, 22))
ph = quad(lambda x: scene("WL", x, 400, 300, EPS, TAU, 280) / energy("WL", x), pts) * C["WL"][2]
print(mp.nstr(ph, 22))

print("// in-band 8-14 um rectangle with the curves: Ts 310, Tb 293.15, Tp 288")
band = [mpf(8), 9, 10, 11, 12, 13, mpf(14)]
S = lambda x: scene("WL", x, 310, ld("293.15"), EPS, TAU, 288)
sig = quad(S, band) * mpf("1e-6")
print("energy", mp.nstr(sig, 22))
bb = lambda t: quad(lambda x: planck("WL", x, t), band) * mpf("1e-6")
print("T energy", mp.nstr(findroot(lambda t: bb(t) - sig, 300), 22))
sigq = quad(lambda x: S(x) / energy("WL", x), band) * mpf("1e-6")
print("photon", mp.nstr(sigq, 22))
bbq = lambda t: quad(lambda x: planck("WL", x, t) / energy("WL", x), band) * mpf("1e-6")
print("T photon", mp.nstr(findroot(lambda t: bbq(t) - sigq, 300), 22))

print("// SolvesTheSceneSignalInEveryVariable: a scene behind a grey path, its in-band signal and")
print("// the black body giving it; band ends and responsivities of weak_signal_references.py")
CAMERA = [7.5, 9, 11, 12, 14]


def detector(kind, p, q):
    if kind == "curve":
        return curve(CAMERA, ["0.2", "1", "0.8", "0.9", "0.1"]), mpf(CAMERA[0]), mpf(CAMERA[-1])
    return detector_band(kind, p, q)


def in_band(scale, kind, p, q, photon, spectral, cold):
    r, lo, hi = detector(kind, p, q)
    w = (lambda x: 1 / energy(scale, x)) if photon else (lambda x: 1)
    u = (lambda x: 1 / x) if scale == "WL" else (lambda x: x)
    n = 40 + int(abs(C[scale][1] * (u(hi) - u(lo)) / cold) * 0.2)
    points = sorted(set([1 / (u(lo) + (u(hi) - u(lo)) * k / n) if scale == "WL" else
                         lo + (hi - lo) * k / n for k in range(n + 1)] +
                        [mpf(s) for s in CAMERA if kind == "curve" and lo < s < hi]))
    f = lambda x: r(x) * w(x) * spectral(x)
    s = max(f(x) for x in points)
    return quad(lambda x: f(x) / s, points) * s * C[scale][2]


# scale, detector, p, q, basis, Ts, Tb, eps, tau, Tp; the last two below the double range
for scale, kind, p, q, basis, ts, tb, eps, tau, tp in [
        ("WL", "rect", "3", "5", "photon", "600", "300", "0.5", "0.8", "250"),
        ("WL", "gauss", "4", "1", "photon", "600", "300", "0.5", "0.8", "250"),
        ("WN", "rect", "2000", "3300", "photon", "600", "300", "0.5", "0.8", "250"),
        ("WN", "gauss", "2500", "600", "photon", "600", "300", "0.5", "0.8", "250"),
        ("FR", "rect", "60", "100", "photon", "600", "300", "0.5", "0.8", "250"),
        ("FR", "gauss", "75", "20", "photon", "600", "300", "0.5", "0.8", "250"),
        ("WL", "curve", "", "", "photon", "400", "300", "0.6", "0.7", "280"),
        ("WL", "rect", "8", "14", "energy", "590", "300", "0.9", "0.8", "280"),
        ("WL", "rect", "8", "14", "energy", "1.2", "1", "0.5", "0.8", "0.9"),
        ("WL", "rect", "8", "14", "photon", "1.2", "1", "0.5", "0.8", "0.9")]:
    photon = basis == "photon"
    ts, tb, tp = ld(ts), ld(tb), ld(tp)
    S = lambda x: scene(scale, x, ts, tb, grey(ld(eps)), grey(ld(tau)), tp)
    sig = in_band(scale, kind, p, q, photon, S, min(ts, tb, tp))
    g = lambda t: log(in_band(scale, kind, p, q, photon, lambda x: planck(scale, x, t), t)) - log(sig)
    t = findroot(g, ((ts + tb) / 2 * mpf("0.97"), (ts + tb) / 2 * mpf("1.03")), solver="secant",
                 tol=mpf(10)**-25, verify=False)
    print(scale, kind, p, q, basis, mp.nstr(sig, 20), mp.nstr(t, 20))
