#!/usr/bin/python3
"""Reference values for RatioTemperatureTest.cpp, to 25 digits with mpmath: the two apparent
temperatures a two-colour pyrometer reads from a known scene (each the black body giving its
channel the scene's signal), and for one scene the sensitivities of the ratio temperature to
every input, as numerical derivatives of the whole solve S1(Ts)/S2(Ts) = B1(T1)/B2(T2) (not the
implicit formula the program uses). Only Planck's second constant matters: the first and the
photon energy's constants cancel from every ratio and every apparent temperature.
Run with Debian's /usr/bin/python3 (numpy, mpmath)."""
import numpy as np
from mpmath import mp, mpf, quad, expm1, findroot, diff, sqrt, log, exp

mp.dps = 30


def ld(text):  # exact value of an extended-precision literal
    n, d = np.longdouble(text).as_integer_ratio()
    return mpf(n) / d


C2 = ld("14387.752")


def planck(x, t):
    return mpf(0) if t == 0 else 1 / x**5 / expm1(C2 / (x * t))


def rect(a, b):
    return (lambda x: mpf(1)), [ld(a), ld(b)]


def gauss(mean, fwhm):
    mean, fwhm = ld(mean), ld(fwhm)
    sigma = (fwhm / 2) / ld("1.1774100225154746910115693264596996377")
    reach = sqrt(-2 * log(ld("1e-6"))) * sigma
    return (lambda x: exp(-(x - mean)**2 / (2 * sigma**2))), [mean - reach, mean, mean + reach]


def linear(xs, ys, held):
    xs = [mpf(v) for v in xs]
    ys = [mpf(v) for v in ys]

    def at(x):
        if x <= xs[0] or x >= xs[-1]:
            return (ys[0] if x <= xs[0] else ys[-1]) if held else mpf(0)
        for i in range(len(xs) - 1):
            if xs[i] <= x <= xs[i + 1]:
                return ys[i] + (x - xs[i]) / (xs[i + 1] - xs[i]) * (ys[i + 1] - ys[i])
    return at, xs


def measured(xs, ys):
    return linear(xs, ys, False)


def grey(v):
    return lambda x: mpf(v)


class Channel:
    def __init__(self, responsivity, photon=False, curve_points=()):
        self.r, points = responsivity
        inside = [p for p in curve_points if points[0] < p < points[-1]]
        self.pieces = sorted(set(points + inside))
        self.w = (lambda x: x) if photon else (lambda x: mpf(1))

    def signal(self, f):
        return quad(lambda x: self.r(x) * self.w(x) * f(x), self.pieces)

    def apparent(self, s):
        return findroot(lambda t: self.signal(lambda x: planck(x, t)) / s - 1, mpf(1500))


def scene(eps, tau, ts, tb, tp):
    return lambda x: tau(x) * (eps(x) * planck(x, ts) + (1 - eps(x)) * planck(x, tb)) + \
        (1 - tau(x)) * planck(x, tp)


def apparent_pair(ch1, ch2, eps1, eps2, tau, ts, tb, tp):
    return [ch.apparent(ch.signal(scene(e, tau, ts, tb, tp)))
            for ch, e in ((ch1, eps1), (ch2, eps2))]


def ratio_solve(ch1, ch2, t1, t2, eps, k, tb, tau, tp, guess):
    r = ch1.signal(lambda x: planck(x, t1)) / ch2.signal(lambda x: planck(x, t2))
    e1, e2 = grey(eps), grey(eps / k)
    ta = grey(tau)
    g = lambda ts: log(ch1.signal(scene(e1, ta, ts, tb, tp)) /
                       ch2.signal(scene(e2, ta, ts, tb, tp)) / r)
    return findroot(g, guess)


def show(name, values):
    print(name, ", ".join(mp.nstr(v, 22) + "L" for v in values))


near = Channel(rect("0.85", "0.95"))
far = Channel(rect("1.0", "1.1"))
print("// grey, cold background: T1, T2 for Ts = 1500 K and eps 1, 0.5, 0.1")
for eps in ("1", "0.5", "0.1"):
    show("eps " + eps, apparent_pair(near, far, grey(ld(eps)), grey(ld(eps)), grey(1), 1500, 0, 0))

print("// k = 1.1 (eps1 0.4, eps2 0.4/1.1), photon basis, a Gaussian channel 2: Ts = 1800 K")
gauss_far = Channel(gauss("1.55", "0.1"), photon=True)
near_photon = Channel(rect("0.85", "0.95"), photon=True)
show("k 1.1", apparent_pair(near_photon, gauss_far, grey(ld("0.4")), grey(ld("0.4") / ld("1.1")),
                            grey(1), 1800, 0, 0))

print("// background 600 K, path tau 0.9 at 800 K, eps 0.6, a measured channel 1: Ts = 1200 K")
camera = Channel(measured([0.8, 0.85, 0.9, 0.95, 1.0], [0, 0.7, 1, 0.6, 0]))
pair = apparent_pair(camera, far, grey(ld("0.6")), grey(ld("0.6")), grey(ld("0.9")), 1200, 600, 800)
show("surroundings", pair)

print("// the emissivity curve 0.8..1.2 um, background 300 K: Ts = 1400 K")
eps_x = [0.8, 0.9, 1.0, 1.1, 1.2]
eps_curve, _ = linear(eps_x, ["0.5", "0.45", "0.42", "0.38", "0.35"], True)
near_c = Channel(rect("0.85", "0.95"), curve_points=eps_x)
far_c = Channel(rect("1.0", "1.1"), curve_points=eps_x)
show("curve", apparent_pair(near_c, far_c, eps_curve, eps_curve, grey(1), 1400, 300, 0))

print("// dTs/dT1, dTs/dT2, dTs/deps, dTs/dk, dTs/dTb, dTs/dtau, dTs/dTp of the surroundings case,")
print("// k = 1.05 (eps2 = 0.6/1.05) in the solve, readings as above")
args = [pair[0], pair[1], ld("0.6"), ld("1.05"), mpf(600), ld("0.9"), mpf(800)]
ts = ratio_solve(camera, far, *args, guess=mpf(1200))
out = [ts]
for i in range(len(args)):
    def moved(v, i=i):
        a = list(args)
        a[i] = v
        return ratio_solve(camera, far, *a, guess=ts)
    out.append(diff(moved, args[i]))
show("sensitivities", out)
