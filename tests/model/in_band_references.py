#!/usr/bin/python3
"""Reference in-band radiance temperatures for the model tests, to 25 digits with mpmath: the
black body whose in-band radiance equals that of the scene, whichever side the radiance comes
from. Uses the quadrature and constants of weak_signal_references.py.
Run with Debian's /usr/bin/python3 (numpy, mpmath)."""
from mpmath import mp, mpf, log, findroot

from weak_signal_references import in_band, ld, show

mp.dps = 40


def scene(scale, kind, p, q, ts, tbg, eps):
    """The in-band radiance of a grey source before a black background; a side at 0 K sends
    nothing."""
    total = mpf(0)
    if ld(ts) > 0 and ld(eps) > 0:
        total += ld(eps) * in_band(scale, kind, p, q, ts, "0", "1")
    if ld(tbg) > 0 and ld(eps) < 1:
        total += (1 - ld(eps)) * in_band(scale, kind, p, q, tbg, "0", "1")
    return total


def temperature(scale, kind, p, q, target, guess):
    g = lambda t: log(in_band(scale, kind, p, q, t, "0", "1")) - log(target)
    return findroot(g, (mpf(guess) * 0.97, mpf(guess) * 1.03), solver="secant",
                    tol=mpf(10) ** -30, verify=False)


if __name__ == "__main__":
    cases = [("WL", "rect", "8", "14", "400", "300", "0.5", 350),
             ("WL", "rect", "8", "14", "1000", "300", "0.9", 950),
             ("WL", "rect", "8", "14", "0", "300", "0.5", 260),
             ("WL", "rect", "8", "14", "300", "0", "0.5", 260),
             ("WL", "gauss", "10", "2", "400", "300", "0.5", 350),
             ("WL", "gauss", "10", "2", "0", "300", "0.5", 260),
             ("WL", "rect", "4.275", "5.225", "0", "300", "0.5", 270),
             ("WN", "rect", "714.28571", "1250", "1500", "300", "0.9", 1400),
             ("FR", "gauss", "29.979", "6", "77", "20", "0.3", 60),
             ("WL", "rect", "2", "3", "3000", "1000", "0.2", 2000)]
    for scale, kind, p, q, ts, tbg, eps, guess in cases:
        target = scene(scale, kind, p, q, ts, tbg, eps)
        show(f"in-band {scale} {kind} {p}..{q} Ts={ts} Tbg={tbg} eps={eps}", target)
        show("  its temperature", temperature(scale, kind, p, q, target, guess))
