#!/usr/bin/python3
"""Reference values for the curves over many decades (SceneTest.cpp, WideCurves…), with mpmath.

An emissivity curve in µm (linear between its samples, ends held) before a background: the
scene's T⁴ over the whole spectrum (the shares of the radiation constants' own black body), and
its in-band radiance through a made-up camera curve, per watt, in µm. Run with Debian's
/usr/bin/python3 (numpy, mpmath)."""
import contextlib
import io

from mpmath import mp, mpf, quad, inf

with contextlib.redirect_stdout(io.StringIO()):  # the scene references print their own values
    from scene_references import C, planck, curve

mp.dps = 30

TS, TB = 300, 250
# first and last samples, values
FAMILY = [("1e-4", "20", "0.2", "0.9"), ("1e-6", "20", "0.2", "0.9"),
          ("1e-10", "1e10", "0.2", "0.9"), ("1", "1e300", "0.2", "0.9"),
          ("1", "20", "0", "0"), ("1", "20", "1", "1")]
NUMERATOR = {"WN": 10000.0, "FR": 299.792458}


def in_scale(scale, micrometres, values):
    """A curve given in µm as the program sees it in `scale`: each sample converted in double
    precision, linear in 1/x in wavenumber and frequency."""
    if scale == "WL":
        return curve([float(v) for v in micrometres], values)
    xs = [NUMERATOR[scale] / float(v) for v in micrometres][::-1]
    inverse = curve([1 / mpf(x) for x in xs][::-1], values)
    return lambda x: inverse(1 / x)


def breaks(scale, micrometres):
    """Break points of the whole spectrum in the variable of `scale`, from µm."""
    wl = sorted(set([mpf(v) for v in micrometres] + [mpf(10)**k for k in range(-3, 8)] +
                    [mpf(v) for v in (2, 5, 8, 9, 14, 20, 30, 50)]))
    if scale == "WL":
        return [mpf(0)] + [p for p in wl if p <= mpf(10)**7] + [inf]
    xs = sorted(NUMERATOR[scale] / mpf(float(p)) for p in wl if p >= mpf(10)**-4)
    return [mpf(0)] + xs + [inf]


for first, last, e0, e1 in FAMILY:
    for scale in ("WL", "WN", "FR"):
        c1, c2, factor = C[scale]
        black = c1 * factor * mp.pi**4 / 15 / c2**4  # ∫ Lb dx / T⁴ of the constants' black body
        eps = in_scale(scale, [first, last], [e0, e1])
        camera = in_scale(scale, [8, 9, 14], ["0.5", "1", "0.5"])

        def scene(x):
            e = eps(x)
            return e * planck(scale, x, TS) + (1 - e) * planck(scale, x, TB)

        total = quad(scene, breaks(scale, [first, last])) * factor / black
        ends = [float(v) if scale == "WL" else NUMERATOR[scale] / float(v) for v in (8, 9, 14)]
        lo, hi = min(ends), max(ends)
        band = quad(lambda x: camera(x) * scene(x),
                    sorted(set(ends + [lo + (hi - lo) * k / 6 for k in range(7)]))) * factor
        print(first, last, e0, e1, scale, "T4", mp.nstr(total, 22), "in-band", mp.nstr(band, 22))
