#!/usr/bin/python3
"""Reference in-band signals and in-band radiance temperatures of scenes with a grey path, per
watt and per photon, for SceneTest.SolvesTheSceneSignalInEveryVariable, to 40 digits with mpmath.

The band ends and the responsivities are those of weak_signal_references.py; h and c for the
photon energy as in scene_references.py. Run with Debian's /usr/bin/python3 (numpy, mpmath)."""
from mpmath import mp, mpf, quad, log, findroot

from weak_signal_references import C, band, ld, planck, show

mp.dps = 40

H, LC = ld("6.62606896e-34"), ld("299792458")


def energy(scale, x):
    return {"WL": H * LC * mpf(10)**6 / x, "WN": H * LC * 100 * x, "FR": H * mpf(10)**12 * x}[scale]


def curve(xs, ys):
    xs = [mpf(v) for v in xs]
    ys = [mpf(v) for v in ys]

    def at(x):
        for i in range(len(xs) - 1):
            if xs[i] <= x <= xs[i + 1]:
                return ys[i] + (x - xs[i]) / (xs[i + 1] - xs[i]) * (ys[i + 1] - ys[i])
        return mpf(0)
    return at, xs[0], xs[-1], xs


def detector(kind, p, q):
    if kind == "curve":
        r, lo, hi, samples = curve([7.5, 9, 11, 12, 14], ["0.2", "1", "0.8", "0.9", "0.1"])
        return r, lo, hi, samples
    r, lo, hi = band(kind, p, q)
    return r, lo, hi, []


def signal(scale, kind, p, q, photon, spectral, cold):
    r, lo, hi, samples = detector(kind, p, q)
    w = (lambda x: 1 / energy(scale, x)) if photon else (lambda x: 1)
    u = (lambda x: 1 / x) if scale == "WL" else (lambda x: x)
    n = 40 + int(abs(C[scale][1] * (u(hi) - u(lo)) / cold) * 0.2)
    points = sorted(set([1 / (u(lo) + (u(hi) - u(lo)) * k / n) if scale == "WL" else
                         lo + (hi - lo) * k / n for k in range(n + 1)] +
                        [s for s in samples if lo < s < hi]))
    f = lambda x: r(x) * w(x) * spectral(x)
    s = max(f(x) for x in points)
    return quad(lambda x: f(x) / s, points) * s * C[scale][2]


def scene(scale, ts, tb, eps, tau, tp):
    ts, tb, eps, tau, tp = ld(ts), ld(tb), ld(eps), ld(tau), ld(tp)
    return lambda x: tau * (eps * planck(scale, x, ts) + (1 - eps) * planck(scale, x, tb)) + \
        (1 - tau) * planck(scale, x, tp)


if __name__ == "__main__":
    # scale, detector, p, q, basis, Ts, Tb, eps, tau, Tp
    cases = [("WL", "rect", "3", "5", "photon", "600", "300", "0.5", "0.8", "250"),
             ("WL", "gauss", "4", "1", "photon", "600", "300", "0.5", "0.8", "250"),
             ("WN", "rect", "2000", "3300", "photon", "600", "300", "0.5", "0.8", "250"),
             ("WN", "gauss", "2500", "600", "photon", "600", "300", "0.5", "0.8", "250"),
             ("FR", "rect", "60", "100", "photon", "600", "300", "0.5", "0.8", "250"),
             ("FR", "gauss", "75", "20", "photon", "600", "300", "0.5", "0.8", "250"),
             ("WL", "curve", "", "", "photon", "400", "300", "0.6", "0.7", "280"),
             # Below the double range: every temperature under 1.5 K at 8-14 um.
             ("WL", "rect", "8", "14", "energy", "1.2", "1", "0.5", "0.8", "0.9"),
             ("WL", "rect", "8", "14", "photon", "1.2", "1", "0.5", "0.8", "0.9")]
    for scale, kind, p, q, basis, ts, tb, eps, tau, tp in cases:
        photon = basis == "photon"
        cold = min(ld(ts), ld(tb), ld(tp))
        target = signal(scale, kind, p, q, photon, scene(scale, ts, tb, eps, tau, tp), cold)
        show(f"{scale} {kind} {p}..{q} {basis} Ts={ts} Tb={tb} eps={eps} tau={tau} Tp={tp}", target)
        g = lambda t: log(signal(scale, kind, p, q, photon, lambda x: planck(scale, x, t), t)) - \
            log(target)
        guess = (ld(ts) + ld(tb)) / 2
        show("  its temperature", findroot(g, (guess * 0.97, guess * 1.03), solver="secant",
                                           tol=mpf(10) ** -30, verify=False))
