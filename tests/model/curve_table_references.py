#!/usr/bin/python3
"""Reference roots for test_model.py: the temperature whose in-band radiance through a measured
curve (linear between its samples) is the double the package gives at T, by mpmath's quadrature
of each piece and findroot at 40 digits, with the program's constants. Run with Debian's
/usr/bin/python3 and the built package on PYTHONPATH (PYTHONPATH=build/python)."""
import numpy as np
import lumivar as lv
from mpmath import mp, mpf, quad, expm1, findroot
mp.dps = 40
def ld(text):
    n, d = np.longdouble(text).as_integer_ratio(); return mpf(n) / d
C1, C2 = ld("1.191042759e14"), ld("14387.752")
xs = [7.5, 9, 11, 12, 14]; rs = [0.2, 1, 0.8, 0.9, 0.1]
curve = lv.Responsivity.tabulated(xs, rs)
def signal(t):
    total = mpf(0)
    for i in range(len(xs) - 1):
        x0, x1, r0, r1 = mpf(xs[i]), mpf(xs[i+1]), ld(repr(rs[i])), ld(repr(rs[i+1]))
        total += quad(lambda x: (r0 + (x - x0) / (x1 - x0) * (r1 - r0)) * C1 / x**5 / expm1(C2 / (x * t)), [x0, x1])
    return total * mpf("1e-6")
for t in (50, 300, 1234.5, 20000, 999999):
    L = float(lv.inband_radiance(t, curve))
    root = findroot(lambda T: signal(T) / mpf(L) - 1, mpf(t))
    print(f'(CURVE, {L!r}, "{mp.nstr(root, 30)}"),', float(lv.inband_temperature(L, curve, exact=True)))
