#!/usr/bin/python3
"""Reference values for the sensor signal tests (SensorSignalTest.cpp), with mpmath.

Planck's law with the program's radiation constants (their exact extended values), h and c of
CODATA 2006 for the photon energy, and its derivative by the temperature taken analytically:
no finite differences. Curves are linear between their samples and hold their end values
outside. Run with Debian's /usr/bin/python3 (numpy, mpmath)."""
import numpy as np
from mpmath import mp, mpf, quad, expm1, exp, sqrt, log, pi

mp.dps = 30


def ld(text):  # exact value of an extended-precision literal
    n, d = np.longdouble(text).as_integer_ratio()
    return mpf(n) / d


C1, C2 = ld("1.191042759e14"), ld("14387.752")  # µm, W/(m³·sr)
H, LC = ld("6.62606896e-34"), ld("299792458")
Q = ld("1.602176487e-19")
PER_UM = mpf("1e-6")  # an integral over µm in W/(m²·sr)


def planck(x, t):
    return C1 / x**5 / expm1(C2 / (x * t))


def planck_by_t(x, t):
    y = C2 / (x * t)
    return planck(x, t) * y * exp(y) / expm1(y) / t


def photon_energy(x):
    return H * LC * mpf(10)**6 / x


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


def integral(f, a, b, breaks=()):
    points = [mpf(a)] + [mpf(p) for p in breaks if a < p < b] + [mpf(b)]
    return quad(f, points) * PER_UM


def show(name, value):
    print(f"  {name} = {mp.nstr(value, 20)}")


print("// A: D*-limited camera, per watt, 8-12 um, Ts 300, Tb 293.15, eps 0.95, tau_o 0.85,")
print("//    N 1.2, d 17 um, 1.5 A/W, 1e7 V/A, D* 2e9 cm Hz^1/2/W, 60 Hz")
eps, ts, tb = mpf("0.95"), mpf(300), ld("293.15")
tau_o, n, d = mpf("0.85"), mpf("1.2"), mpf(17) * mpf("1e-6")
resp, gain, dstar, band = mpf("1.5"), mpf("1e7"), mpf("2e9"), mpf(60)
L = integral(lambda x: eps * planck(x, ts) + (1 - eps) * planck(x, tb), 8, 12)
dL = integral(lambda x: eps * planck_by_t(x, ts), 8, 12)
throughput = tau_o * pi * d**2 / (1 + 4 * n**2)
P = throughput * L
nep = d * 100 * sqrt(band) / dstar
show("power W", P)
show("signal V", gain * resp * P)
show("noise V", gain * resp * nep)
show("NEP W", nep)
show("NETD K", nep / (throughput * dL))
show("irradiance W/m2", P / d**2)

print("// B: electron-counting camera, per photon, Gaussian 4 um FWHM 1 um, Ts 310, Tb 290,")
print("//    eps 0.9, path 0.8 at 280 K, tau_o curve, N 2, d 15 um, eta 0.7, 5 ms, 1e6 e/s, 50 e")
ts, tb, tp, eps, tau = mpf(310), mpf(290), mpf(280), mpf("0.9"), mpf("0.8")
optics = curve([3.0, 3.8, 4.6, 5.5], ["0.6", "0.9", "0.75", "0.5"])
mean, fwhm = mpf(4), mpf(1)
sigma = fwhm / (2 * sqrt(2 * log(2)))
half = sqrt(-2 * log(mpf("1e-6"))) * sigma
lo, hi = mean - half, mean + half


def gauss(x):
    return exp(-(x - mean)**2 / (2 * sigma**2))


def scene(x):
    return tau * (eps * planck(x, ts) + (1 - eps) * planck(x, tb)) + (1 - tau) * planck(x, tp)


brk = (3.0, 3.8, 4.6, 5.5)
Lph = integral(lambda x: gauss(x) * optics(x) * scene(x) / photon_energy(x), lo, hi, brk)
dLph = integral(lambda x: gauss(x) * optics(x) * tau * eps * planck_by_t(x, ts) /
                photon_energy(x), lo, hi, brk)
n, d, eta, t = mpf(2), mpf(15) * mpf("1e-6"), mpf("0.7"), mpf("5e-3")
throughput = pi * d**2 / (1 + 4 * n**2)
P = throughput * Lph
N = eta * t * P
noise = sqrt(N + mpf("1e6") * t + 50**2)
show("power photons/s", P)
show("signal electrons", N)
show("noise electrons", noise)
show("NETD K", noise / (eta * t * throughput * dLph))
show("irradiance photons/(s m2)", P / d**2)

print("// C: radiometer, per watt, 3.5-4.8 um, Ts 1273.16, Tb 300, eps 0.5, path 0.7 at 288 K,")
print("//    tau_o 0.9, 78 cm2, 1e-4 sr, fill 0.01, 2.5 A/W, 1e4 V/A, D* 1e10, 100 Hz, d 1000 um")
ts, tb, tp, eps, tau = ld("1273.16"), mpf(300), mpf(288), mpf("0.5"), mpf("0.7")
L = integral(lambda x: tau * (eps * planck(x, ts) + (1 - eps) * planck(x, tb)) +
             (1 - tau) * planck(x, tp), ld("3.5"), ld("4.8"))
Lsur = integral(lambda x: tau * planck(x, tb) + (1 - tau) * planck(x, tp), ld("3.5"), ld("4.8"))
dL = integral(lambda x: tau * eps * planck_by_t(x, ts), ld("3.5"), ld("4.8"))
tau_o, area, omega, fill = mpf("0.9"), mpf(78) * mpf("1e-4"), mpf("1e-4"), mpf("0.01")
resp, gain, dstar, band, d = mpf("2.5"), mpf("1e4"), mpf("1e10"), mpf(100), mpf("1e-3")
P = tau_o * area * omega * (fill * L + (1 - fill) * Lsur)
nep = d * 100 * sqrt(band) / dstar
show("power W", P)
show("signal V", gain * resp * P)
show("NETD K", nep / (tau_o * area * omega * fill * dL))
show("irradiance W/m2", P / area)
