#!/usr/bin/python3
"""Reference values for ObjectTemperatureTest.cpp, to 25 digits with mpmath: the object
temperature of three measurements and its sensitivities to each input, the latter as
high-precision numerical derivatives of the whole solve (not the implicit formula the program
uses). The emissivity and transmittance of a curve move as a whole (a shift of every sample).
Run with Debian's /usr/bin/python3 (numpy, mpmath)."""
import numpy as np
from mpmath import mp, mpf, quad, expm1, findroot, diff

mp.dps = 26


def ld(text):  # exact value of an extended-precision literal
    n, d = np.longdouble(text).as_integer_ratio()
    return mpf(n) / d


C1, C2 = ld("1.191042759e14"), ld("14387.752")
H, LC = ld("6.62606896e-34"), ld("299792458")


def planck(x, t):
    return mpf(0) if t == 0 else C1 / x**5 / expm1(C2 / (x * t))


def curve(xs, ys):
    xs = [mpf(v) for v in xs]
    ys = [ld(v) for v in ys]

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


def case(pieces, photon, eps, tau, tb, tp, reading_t=None, reading_l=None):
    weight = (lambda x: x / (H * LC * mpf(10)**6)) if photon else (lambda x: mpf(1))

    def signal(f):
        return quad(lambda x: weight(x) * f(x), pieces) * mpf("1e-6")

    def solve(r, de, tb_, dtau, tp_):
        e = lambda x: eps(x) + de
        ta = lambda x: tau(x) + dtau
        read = signal(lambda x: planck(x, r)) if reading_t is not None else r
        s = lambda ts: signal(lambda x: ta(x) * (e(x) * planck(x, ts) + (1 - e(x)) * planck(x, tb_))
                              + (1 - ta(x)) * planck(x, tp_)) / read - 1
        return findroot(s, mpf(reading_t or 300))

    r0 = mpf(reading_t) if reading_t is not None else reading_l
    args = [r0, mpf(0), tb, mpf(0), tp]
    ts = solve(*args)
    out = [ts]
    for i in range(5):
        def moved(v, i=i):
            a = list(args)
            a[i] = v
            return solve(*a)
        out.append(diff(moved, args[i]))
    return out


grey = lambda v: (lambda x: ld(v))
band = [mpf(8), 9, 10, 11, 12, 13, mpf(14)]
print("// Ts, dTs/dreading, dTs/deps, dTs/dTb, dTs/dtau, dTs/dTp")
for name, values in (
        ("8-14 energy grey", case(band, False, grey("0.9"), grey("0.8"), ld("293.15"), 288, reading_t=300)),
        ("3.7-4.1 photon grey no path", case([mpf("3.7"), mpf("4.1")], True, grey("0.85"), grey("1"), 300, 0, reading_t=800)),
        ("8-14 energy curves radiance 40", case(band, False, EPS, TAU, ld("293.15"), 288, reading_l=mpf(40)))):
    print(name, ", ".join(mp.nstr(v, 22) + "L" for v in values))

# The object temperature alone, for the Python package's images of one scene (their Ts(reading)
# grids): curves in either basis read as an apparent temperature, and a grey scene per photon.
band_breaks = sorted(set([mpf(8), mpf(14)] + [mpf(v) for v in (9, 10, 11, 12, 13)]))
print("// Ts of one scene's image")
for name, args in (
        ("8-14 energy curves read 400 K", (band_breaks, False, EPS, TAU, ld("293.15"), 288, 400)),
        ("8-14 photon curves read 650 K", (band_breaks, True, EPS, TAU, ld("293.15"), 288, 650)),
        ("8-14 photon grey read 320 K", (band_breaks, True, grey("0.9"), grey("0.8"), ld("293.15"), 288, 320))):
    pieces, photon, eps, tau, tb, tp, reading = args
    weight = (lambda x: x / (H * LC * mpf(10)**6)) if photon else (lambda x: mpf(1))
    signal = lambda f: quad(lambda x: weight(x) * f(x), pieces)
    read = signal(lambda x: planck(x, reading))
    least = signal(lambda x: tau(x) * (1 - eps(x)) * planck(x, tb) + (1 - tau(x)) * planck(x, tp))
    ts = findroot(lambda t: signal(lambda x: tau(x) * eps(x) * planck(x, t)) / (read - least) - 1,
                  mpf(reading))
    print(name, mp.nstr(ts, 22) + "L")
