"""Speed of the Python module, measured side by side in one run (medians of repetitions; the
machine may be shared, so compare the columns of one run rather than runs).

    PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py [--quick]

1. spectral_radiance over 10^6 wavelengths against numpy's C1/x**5/np.expm1(C2/(x*T)), and
   radiance_temperature (the function on all threads and on one, and its numpy ufunc) against
   numpy's C2/(x*np.log1p(C1/(x**5*L))), each also against the peer: the same formula with
   one result array updated in place; a call on 2 elements.
2. inband_temperature of 10^6 radiances (200-2000 K) through the 8-14 µm rectangle and the
   Gaussian at 10 µm / FWHM 2 µm: tabulated (with the table's first build) against the per-value
   exact solve, and the largest difference between the two on 10^4 random values; beside the
   peer, a numpy lookup on a grid uniform in ln L.
3. object_temperature of an apparent-temperature image of 10^6 pixels (300-1200 K; emissivity
   0.9, reflected 293.15 K, a path of 0.9 at 288 K) through the 8-14 µm rectangle, beside
   inband_temperature of as many radiances and the peer (numpy lookups on a forward grid uniform
   in ln T and an inverse one uniform in ln L), and its largest difference from the exact solve.
4. ratio_temperature of two 10^6-pixel apparent-temperature images (a silicon two-colour
   pyrometer, 0.85-0.95 µm and 1.00-1.10 µm; emissivity 0.7, k = 1.05, reflected 300 K, a path of
   0.9 at 290 K) beside the peer (numpy forward grids to the signals, the scene's log ratio
   interpolated on a grid uniform in ln T), and its largest difference from the exact solve.
5. The time `import lumivar` takes (after numpy, and with it).
"""
import statistics
import subprocess
import sys
import time

import numpy as np

import lumivar as lv

QUICK = "--quick" in sys.argv
REPEATS = 3 if QUICK else 9
C1, C2 = 1.191042759e14, 14387.752  # the program's wavelength constants


def timed(call):
    """Wall and processor seconds of one call."""
    wall, cpu = time.perf_counter(), time.process_time()
    call()
    return time.perf_counter() - wall, time.process_time() - cpu


def alternate(calls, repeats=REPEATS):
    """Runs the calls in turn `repeats` times; the median wall and processor times of each."""
    times = {name: [] for name in calls}
    for _ in range(repeats):
        for name, call in calls.items():
            times[name].append(timed(call))
    return {name: (statistics.median(t[0] for t in runs), statistics.median(t[1] for t in runs))
            for name, runs in times.items()}


def show(title, results):
    print(title)
    for name, (wall, cpu) in results.items():
        print(f"  {name:<50} {wall * 1e3:9.1f} ms wall {cpu * 1e3:9.1f} ms processor")


print(f"lumivar {lv.__version__}, numpy {np.__version__}, {lv.get_num_threads()} threads, "
      f"Python {sys.version.split()[0]} ({sys.executable})\n")

x = np.linspace(0.5, 50, 10**6)
threads = lv.get_num_threads()


def one_thread():
    lv.set_num_threads(1)
    lv.spectral_radiance(x, 300)
    lv.set_num_threads(threads)


def numpy_radiance(x, T):
    """The peer: Planck's law as a skilled numpy user writes it, one result array updated in
    place (no temporaries)."""
    out = np.multiply(x, T)
    np.divide(C2, out, out=out)
    np.expm1(out, out=out)
    for _ in range(5):
        np.multiply(out, x, out=out)
    return np.divide(C1, out, out=out)


def numpy_temperature(x, L):
    """The peer: C2/(x·ln(1 + C1/(x⁵·L))) in place."""
    out = np.multiply(x, x)
    np.multiply(out, out, out=out)
    np.multiply(out, x, out=out)
    np.multiply(out, L, out=out)
    np.divide(C1, out, out=out)
    np.log1p(out, out=out)
    np.multiply(out, x, out=out)
    return np.divide(C2, out, out=out)


show("spectral_radiance, 10^6 wavelengths at 300 K", alternate({
    f"lumivar.spectral_radiance(x, 300), {threads} threads": lambda: lv.spectral_radiance(x, 300),
    "lumivar.spectral_radiance(x, 300), 1 thread": one_thread,
    "numpy C1/x**5/np.expm1(C2/(x*T))": lambda: C1 / x**5 / np.expm1(C2 / (x * 300)),
    "numpy in place (the peer)": lambda: numpy_radiance(x, 300),
}, repeats=3 * REPEATS))
ours = lv.spectral_radiance(x, 300)
theirs = C1 / x**5 / np.expm1(C2 / (x * 300))
print(f"  largest relative difference: {np.max(np.abs(ours / theirs - 1)):.2e}\n")

L300 = lv.spectral_radiance(x, 300)
kelvin = lv.ufunc("radiance_temperature")


def one_thread_temperature():
    lv.set_num_threads(1)
    lv.radiance_temperature(x, L=L300)
    lv.set_num_threads(threads)


show("radiance_temperature, 10^6 wavelengths", alternate({
    f"lumivar.radiance_temperature(x, L=L), {threads} threads":
        lambda: lv.radiance_temperature(x, L=L300),
    "lumivar.radiance_temperature(x, L=L), 1 thread": one_thread_temperature,
    "the ufunc lumivar.ufunc('radiance_temperature')": lambda: kelvin(x, L300),
    "numpy C2/(x*np.log1p(C1/(x**5*L)))": lambda: C2 / (x * np.log1p(C1 / (x**5 * L300))),
    "numpy in place (the peer)": lambda: numpy_temperature(x, L300),
}, repeats=3 * REPEATS))
two = np.array([8.0, 12.0])
calls = 2000
small = alternate({
    f"lumivar.spectral_radiance on 2 elements, {calls} calls":
        lambda: [lv.spectral_radiance(two, 300) for _ in range(calls)],
    f"numpy expm1 formula on 2 elements, {calls} calls":
        lambda: [C1 / two**5 / np.expm1(C2 / (two * 300)) for _ in range(calls)],
})
show("one small call (divide by the calls for one)", small)
print()

class NumpyGrid:
    """The peer of the tabulated in-band temperature: 1/T on a grid uniform in ln L, a cubic
    Hermite piece per interval (values and slopes taken from lumivar's table at the nodes, which
    costs nothing here: only the lookup is timed), the piece found by index arithmetic."""

    def __init__(self, band, low, high, pieces=65536):
        v = np.linspace(np.log(low), np.log(high), pieces + 1)
        h = v[1] - v[0]
        u = 1 / lv.inband_temperature(np.exp(v), band)
        du = np.gradient(u, h)
        self.low, self.inverse, self.last = v[0], 1 / h, pieces - 1
        m0, m1 = du[:-1] * h, du[1:] * h
        self.c = np.stack([u[:-1], m0, 3 * (u[1:] - u[:-1]) - 2 * m0 - m1,
                           2 * (u[:-1] - u[1:]) + m0 + m1], axis=1)

    def __call__(self, L):
        at = np.log(L)
        at -= self.low
        at *= self.inverse
        k = at.astype(np.intp)
        np.clip(k, 0, self.last, out=k)
        at -= k
        c = self.c[k]
        out = c[:, 3] * at
        out += c[:, 2]
        out *= at
        out += c[:, 1]
        out *= at
        out += c[:, 0]
        return np.divide(1, out, out=out)


class NumpyForwardGrid:
    """The peer of the forward direction: ln L on a grid uniform in ln T, cubic Hermite pieces
    found by index arithmetic."""

    def __init__(self, band, low, high, pieces=65536):
        w = np.linspace(np.log(low), np.log(high), pieces + 1)
        h = w[1] - w[0]
        v = np.log(lv.inband_radiance(np.exp(w), band))
        dv = np.gradient(v, h)
        self.low, self.inverse, self.last = w[0], 1 / h, pieces - 1
        m0, m1 = dv[:-1] * h, dv[1:] * h
        self.c = np.stack([v[:-1], m0, 3 * (v[1:] - v[:-1]) - 2 * m0 - m1,
                           2 * (v[:-1] - v[1:]) + m0 + m1], axis=1)

    def __call__(self, T):
        at = np.log(T)
        at -= self.low
        at *= self.inverse
        k = at.astype(np.intp)
        np.clip(k, 0, self.last, out=k)
        at -= k
        c = self.c[k]
        out = c[:, 3] * at
        out += c[:, 2]
        out *= at
        out += c[:, 1]
        out *= at
        out += c[:, 0]
        return np.exp(out, out=out)


random = np.random.default_rng(2026)
for name, make in [("rectangular 8-14 µm", lambda: lv.Responsivity.rectangular(11, 6)),
                   ("Gaussian 10 µm, FWHM 2 µm", lambda: lv.Responsivity.gaussian(10, 2))]:
    band = make()
    pool = lv.inband_radiance(random.uniform(200, 2000, 20000), band)
    L = random.choice(pool, 10**6)
    first, _ = timed(lambda: lv.inband_temperature(pool[:1], band))  # builds the table
    again, _ = timed(lambda: lv.inband_temperature(pool[:1], make()))  # a new table
    peer = NumpyGrid(band, pool.min(), pool.max())

    def one_thread_inband():
        lv.set_num_threads(1)
        lv.inband_temperature(L, band)
        lv.set_num_threads(threads)

    results = alternate({"inband_temperature, 10^6 values": lambda: lv.inband_temperature(L, band),
                         "inband_temperature, 10^6 values, 1 thread": one_thread_inband,
                         "numpy uniform-grid lookup (the peer)": lambda: peer(L)},
                        repeats=max(3, REPEATS // 2))
    show(f"inband_temperature, {name} (first call with its table: {first * 1e3:.1f} ms, "
         f"{again * 1e3:.1f} ms again)", results)
    checked = 1000 if QUICK else 10**4
    sample = pool[:checked]
    start = time.perf_counter()
    exact = lv.inband_temperature(sample, band, exact=True)
    wall = time.perf_counter() - start
    per_value = wall / checked
    print(f"  exact solve, per value: {per_value * 1e3:.3f} ms wall "
          f"(10^6 values: about {per_value * 1e6:.0f} s)")
    worst = np.max(np.abs(lv.inband_temperature(sample, band) - exact))
    print(f"  largest difference from the exact solve on {checked} values: {worst * 1e3:.6f} mK\n")

camera = lv.Responsivity.rectangular(11, 6)
image = np.random.default_rng(3).uniform(300, 1200, 10**6)
scene = dict(emissivity=0.9, background=293.15, path_transmittance=0.9, path_temperature=288)
built, _ = timed(lambda: lv.object_temperature(image[:2], camera, **scene))  # builds the grids
radiances = lv.inband_radiance(image[:1000], camera)
radiances = np.resize(radiances, image.size)


def one_thread_object():
    lv.set_num_threads(1)
    lv.object_temperature(image, camera, **scene)
    lv.set_num_threads(threads)


forward_peer = NumpyForwardGrid(camera, 250, 1300)
inverse_peer = NumpyGrid(camera, lv.inband_radiance(100, camera), lv.inband_radiance(1500, camera))
surroundings = 0.9 * 0.1 * lv.inband_radiance(293.15, camera) + 0.1 * lv.inband_radiance(288, camera)


def numpy_object(apparent):
    """The peer: the reading's signal from the forward grid, the affine map in place, the object
    temperature from the inverse grid."""
    signal = forward_peer(apparent)
    signal -= surroundings
    signal /= 0.9 * 0.9
    return inverse_peer(signal)


show(f"object_temperature of a 10^6-pixel apparent-temperature image (first call with its "
     f"table and grids: {built * 1e3:.0f} ms)",
     alternate({f"object_temperature, 10^6 pixels, {threads} threads":
                lambda: lv.object_temperature(image, camera, **scene),
                "object_temperature, 10^6 pixels, 1 thread": one_thread_object,
                "numpy forward and inverse grids (the peer)": lambda: numpy_object(image),
                "inband_temperature, 10^6 radiances": lambda: lv.inband_temperature(radiances,
                                                                                   camera)}))
checked = 300 if QUICK else 3000
fast = lv.object_temperature(image[:checked], camera, **scene)
exact = lv.object_temperature(image[:checked], camera, exact=True, **scene)
at = np.argmax(np.abs(fast - exact))
print(f"  largest difference from the exact solve on {checked} pixels: "
      f"{abs(fast[at] - exact[at]) * 1e3:.6f} mK")
# Which of the two gives the reading back: the scene's in-band radiance at each, against the
# black body's at the apparent temperature.
reading = lv.inband_radiance(image[at], camera)
misses = [abs(lv.inband_radiance(t, camera, **scene) / reading - 1) for t in (fast[at], exact[at])]
print(f"  there ({image[at]:.3f} K read) the scene's signal misses the reading's by "
      f"{misses[0]:.1e} (table) and {misses[1]:.1e} (exact solve)\n")

si1, si2 = lv.Responsivity.rectangular(0.9, 0.1), lv.Responsivity.rectangular(1.05, 0.1)
pyrometer = dict(emissivity=0.7, emissivity_ratio=1.05, background=300.0,
                 path_transmittance=0.9, path_temperature=290.0)
second = np.random.default_rng(5).uniform(900, 2500, 10**6)
first = second + np.random.default_rng(6).uniform(10, 40, 10**6)
built, _ = timed(lambda: lv.ratio_temperature(si1, si2, first[:2], second[:2], **pyrometer))


def one_thread_ratio():
    lv.set_num_threads(1)
    lv.ratio_temperature(si1, si2, first, second, **pyrometer)
    lv.set_num_threads(threads)


class NumpyRatio:
    """The peer: each channel's signal from a forward grid, the scene's log ratio F(T) on nodes
    uniform in ln T (from lumivar's in-band radiances; not timed), np.interp back to T."""

    def __init__(self, scene):
        self.forward = [NumpyForwardGrid(band, 500, 3500) for band in (si1, si2)]
        t = np.geomspace(500, 10000, 65536)
        eps = (scene["emissivity"], scene["emissivity"] / scene["emissivity_ratio"])
        tau = scene["path_transmittance"]
        signals = [tau * e * lv.inband_radiance(t, band)
                   + tau * (1 - e) * lv.inband_radiance(scene["background"], band)
                   + (1 - tau) * lv.inband_radiance(scene["path_temperature"], band)
                   for e, band in zip(eps, (si1, si2))]
        f = np.log(signals[0]) - np.log(signals[1])
        self.sign = 1.0 if f[-1] > f[0] else -1.0
        self.f, self.t = self.sign * f, t

    def __call__(self, t1, t2):
        rho = np.log(self.forward[0](t1))
        rho -= np.log(self.forward[1](t2))
        rho *= self.sign
        return np.interp(rho, self.f, self.t)


ratio_peer = NumpyRatio(pyrometer)
show(f"ratio_temperature of two 10^6-pixel images (first call with its tables and grids: "
     f"{built * 1e3:.0f} ms)",
     alternate({f"ratio_temperature, 10^6 pixels, {threads} threads":
                lambda: lv.ratio_temperature(si1, si2, first, second, **pyrometer),
                "ratio_temperature, 10^6 pixels, 1 thread": one_thread_ratio,
                "numpy grids and np.interp (the peer)": lambda: ratio_peer(first, second)}))
checked = 100 if QUICK else 1000
fast = lv.ratio_temperature(si1, si2, first[:checked], second[:checked], **pyrometer)
exact = lv.ratio_temperature(si1, si2, first[:checked], second[:checked], exact=True, **pyrometer)
print(f"  largest difference from the exact solve on {checked} pixels: "
      f"{np.max(np.abs(fast - exact)) * 1e3:.6f} mK; the peer's: "
      f"{np.max(np.abs(ratio_peer(first[:checked], second[:checked]) - exact)) * 1e3:.6f} mK\n")

code = "import numpy, time; t = time.perf_counter(); import lumivar; print(time.perf_counter() - t)"
alone = [float(subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                              check=True).stdout) for _ in range(REPEATS)]
whole = "import time; t = time.perf_counter(); import lumivar, numpy; print(time.perf_counter() - t)"
both = [float(subprocess.run([sys.executable, "-c", whole], capture_output=True, text=True,
                             check=True).stdout) for _ in range(REPEATS)]
print(f"import lumivar: {statistics.median(alone) * 1e3:.1f} ms after numpy, "
      f"{statistics.median(both) * 1e3:.1f} ms with numpy's own import (medians of {REPEATS})")
