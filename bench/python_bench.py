"""Speed of the Python module, measured side by side in one run (medians of repetitions; the
machine may be shared, so compare the columns of one run rather than runs).

    PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py [--quick]

1. spectral_radiance over 10^6 wavelengths against numpy's C1/x**5/np.expm1(C2/(x*T)), and
   radiance_temperature (the function on all threads and on one, and its numpy ufunc) against
   numpy's C2/(x*np.log1p(C1/(x**5*L))), each also against the peer: the same formula with
   one result array updated in place; both for float32 arrays beside the same peers on float32;
   a call on 2 elements.
2. inband_temperature of 10^6 radiances (200-2000 K) through the 8-14 µm rectangle and the
   Gaussian at 10 µm / FWHM 2 µm: tabulated (with the table's first build) beside the peer, a
   numpy lookup on a grid uniform in ln L, and the largest difference from the exact solve on
   10^4 random values; the exact solve (exact=True) beside its peer, two Newton steps from the
   lookup on a Gauss-Legendre rule as small as keeps it within 1e-7 K.
3. object_temperature of an apparent-temperature image of 10^6 pixels (300-1200 K; emissivity
   0.9, reflected 293.15 K, a path of 0.9 at 288 K) through the 8-14 µm rectangle, beside
   inband_temperature of as many radiances and the peer (numpy lookups on a forward grid uniform
   in ln T and an inverse one uniform in ln L), and its largest difference from the exact solve.
4. object_temperature of 10^6 pixels of one scene with an emissivity and a path curve (the
   8-14 µm rectangle; apparent temperatures per watt and per photon, and radiances), first
   call included (its tables and grids), beside the per-pixel solve the package made before
   (exact=True, timed on 10^3 pixels) and the peer: the whole measurement equation by fixed
   Gauss-Legendre panels split at the curves' samples, a Ts(reading) grid solved by vectorised
   Newton steps at its nodes, looked up by index arithmetic (its build timed too); the largest
   difference of each from the exact solve.
5. ratio_temperature of two 10^6-pixel apparent-temperature images (a silicon two-colour
   pyrometer, 0.85-0.95 µm and 1.00-1.10 µm; emissivity 0.7, k = 1.05, reflected 300 K, a path of
   0.9 at 290 K) beside the peer (numpy forward grids to the signals, the scene's log ratio
   interpolated on a grid uniform in ln T), and its largest difference from the exact solve.
6. The time `import lumivar` takes (after numpy, and with it).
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
x32 = x.astype(np.float32)
L32 = L300.astype(np.float32)


def one_thread_single(call):
    def run():
        lv.set_num_threads(1)
        call()
        lv.set_num_threads(threads)
    return run


show("float32, 10^6 wavelengths (the peers: the same in-place formulas on float32 arrays)",
     alternate({
         "lumivar.spectral_radiance(x32, 300), 1 thread":
             one_thread_single(lambda: lv.spectral_radiance(x32, 300)),
         "numpy in place, float32 (the peer)": lambda: numpy_radiance(x32, np.float32(300)),
         "lumivar.radiance_temperature(x32, L=L32), 1 thread":
             one_thread_single(lambda: lv.radiance_temperature(x32, L=L32)),
         "numpy in place, float32 (the peer) ": lambda: numpy_temperature(x32, L32),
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


class NumpyNewton:
    """The peer of exact=True: from the uniform-grid lookup, two Newton steps in u = 1/T on a
    fixed Gauss-Legendre rule over the band (panels of equal width, as few nodes as keep the
    result within `tolerance` K of the exact one), looping over the nodes with in-place ufuncs
    over all values."""

    def __init__(self, band, lookup, exact, radiances, tolerance):
        self.lookup = lookup
        low, high = band.band
        for panels, per_panel in [(1, 8), (1, 12), (1, 16), (2, 12), (2, 16), (4, 12), (4, 16),
                                  (8, 16)]:
            g, w = np.polynomial.legendre.leggauss(per_panel)
            edges = np.linspace(low, high, panels + 1)
            half = np.diff(edges)[:, None] / 2
            x = (edges[:-1, None] + half * (1 + g[None, :])).ravel()
            weight = (half * w[None, :]).ravel() * band(x)
            self.b = C2 / x  # Planck's exponent K(x), T·y
            self.a = weight * C1 / x**5 * 1e-6  # W/(m²·sr·µm) over µm
            self.nodes = x.size
            self.worst = np.max(np.abs(self(radiances) - exact))
            if self.worst <= tolerance:
                break

    def __call__(self, L):
        u = 1 / self.lookup(L)
        radiance, slope, y, e, term = (np.empty_like(u) for _ in range(5))
        for _ in range(2):
            radiance.fill(0)
            slope.fill(0)
            for a, b in zip(self.a, self.b):
                np.multiply(u, b, out=y)
                np.expm1(y, out=e)
                np.divide(a, e, out=term)
                radiance += term
                # d(a/(e^(bu) − 1))/du = −term·b·(1 + 1/(e^(bu) − 1))
                np.reciprocal(e, out=e)
                e += 1
                e *= term
                e *= b
                slope -= e
            radiance -= L
            radiance /= slope
            u -= radiance
        return np.divide(1, u, out=u)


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
    exact = lv.inband_temperature(sample, band, exact=True)
    worst = np.max(np.abs(lv.inband_temperature(sample, band) - exact))
    print(f"  largest difference from the exact solve on {checked} values: {worst * 1e3:.6f} mK")
    newton = NumpyNewton(band, peer, exact, sample, 1e-7)
    solved = L[: 10**5 if QUICK else 10**6]

    def one_thread_exact():
        lv.set_num_threads(1)
        lv.inband_temperature(solved, band, exact=True)
        lv.set_num_threads(threads)

    results = alternate({f"inband_temperature(exact=True), {solved.size} values, 1 thread":
                         one_thread_exact,
                         f"numpy lookup and two Newton steps (the peer, {newton.nodes} nodes)":
                         lambda: newton(solved)}, repeats=3)
    show(f"  exact in-band temperature beside the peer (its largest difference from the exact "
         f"solve: {newton.worst * 1e3:.6f} mK)", results)
    print()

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

H, LIGHT_C = 6.62606896e-34, 299792458.0  # the program's constants


class NumpySceneGrid:
    """The peer of object_temperature for one scene with curves: the in-band signals by fixed
    8-node Gauss-Legendre panels (at most 0.1 µm wide) split at every sample of the curves, and
    Ts on a grid uniform in ln(reading) (the image's range), solved at the nodes by vectorised
    Newton steps, cubic Hermite pieces with exact slopes, the piece by index arithmetic."""

    def __init__(self, low, high, emissivity, transmittance, background, path, photon,
                 radiance_reading, band=(8.0, 14.0), pieces=4096):
        breaks = np.unique(np.concatenate([[band[0], band[1]], emissivity[0], transmittance[0]]))
        breaks = breaks[(breaks >= band[0]) & (breaks <= band[1])]
        edges = np.concatenate([np.linspace(a, b, max(1, int(np.ceil((b - a) / 0.1))) + 1)[:-1]
                                for a, b in zip(breaks[:-1], breaks[1:])] + [breaks[-1:]])
        g, gw = np.polynomial.legendre.leggauss(8)
        half = np.diff(edges)[:, None] / 2
        x = ((edges[:-1, None] + edges[1:, None]) / 2 + half * g).ravel()
        w = (half * gw).ravel() * (x / (H * LIGHT_C * 1e6) if photon else 1.0)
        eps = np.interp(x, *emissivity)
        tau = np.interp(x, *transmittance)
        self.x, self.a = x, w * C1 / x**5 * 1e-6  # W/(m²·sr), as the package reads
        self.least = self.signal(tau * (1 - eps), background)[0] + self.signal(1 - tau, path)[0]
        self.share = tau * eps
        v = np.linspace(np.log(low), np.log(high), pieces + 1)
        reading = np.exp(v)
        if radiance_reading:
            target, rise = reading, np.ones_like(reading)
        else:
            target, rise = self.signal(1.0, reading)
        # Newton's steps on ln(signal) in 1/T, nearly a straight line in Wien's tail.
        u = 1 / (reading if not radiance_reading else np.full_like(reading, 600.0))
        goal = np.log(target - self.least)
        for _ in range(50):
            value, slope = self.signal(self.share, 1 / u)
            step = (np.log(value) - goal) / (-slope / (value * u * u))
            u -= np.clip(step, -0.2 * u, 0.2 * u)
            if np.max(np.abs(step) / u) < 1e-12:
                break
        value, slope = self.signal(self.share, 1 / u)  # once more: the error squared
        u -= (np.log(value) - goal) / (-slope / (value * u * u))
        ts = 1 / u
        slope = self.signal(self.share, ts)[1]
        h = v[1] - v[0]
        m = rise * reading / slope * h  # dTs/dv per piece
        self.low, self.inverse, self.last = v[0], 1 / h, pieces - 1
        self.c = np.stack([ts[:-1], m[:-1], 3 * (ts[1:] - ts[:-1]) - 2 * m[:-1] - m[1:],
                           2 * (ts[:-1] - ts[1:]) + m[:-1] + m[1:]], axis=1)

    def signal(self, share, t):
        """Σ share·A/(e^(C2/(x·T)) − 1) at each temperature, and its slope by T."""
        t = np.atleast_1d(np.asarray(t, dtype=float))
        y = C2 / np.outer(t, self.x)
        e = np.exp(y)
        r = 1 / (e - 1)
        weight = share * self.a
        return r @ weight, (y * e * r * r) @ weight / t

    def __call__(self, reading):
        at = np.log(reading)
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
        return out


paint_samples = ([7.0, 9.0, 11.0, 13.0, 15.0], [0.9, 0.95, 0.85, 0.92, 0.9])
air_samples = ([7.0, 8.5, 10.0, 12.0, 15.0], [0.8, 0.9, 0.95, 0.85, 0.7])
curves = dict(background=293.15, path_temperature=288)
checked = 100 if QUICK else 1000
for name, basis, kind in [("apparent temperatures, per watt", "energy", "temperature"),
                          ("apparent temperatures, per photon", "photon", "temperature"),
                          ("radiances, per watt", "energy", "radiance")]:
    def fresh():  # new curves: a new table and grid each time
        return dict(emissivity=lv.Emissivity.tabulated(*paint_samples),
                    path_transmittance=lv.Transmittance.tabulated(*air_samples), **curves)
    readings = image if kind == "temperature" else lv.inband_radiance(image, camera) * 0.95
    low, high = readings.min(), readings.max()

    def ours():
        return lv.object_temperature(readings, camera, basis=basis, reading_kind=kind, **fresh())

    def peer():
        grid = NumpySceneGrid(low, high, paint_samples, air_samples, 293.15, 288,
                              basis == "photon", kind == "radiance")
        return grid(readings)

    def one_thread_curves():
        lv.set_num_threads(1)
        ours()
        lv.set_num_threads(threads)

    kept = fresh()
    exact_call = lambda: lv.object_temperature(readings[:checked], camera, basis=basis,
                                                reading_kind=kind, exact=True, **kept)
    results = alternate({f"object_temperature, first call, {threads} threads": ours,
                         "object_temperature, first call, 1 thread": one_thread_curves,
                         "numpy grid built and looked up (the peer)": peer},
                        repeats=max(3, REPEATS // 3))
    _, per_pixel = timed(exact_call)
    show(f"object_temperature of 10^6 {name} through an emissivity and a path curve", results)
    print(f"  the per-pixel solve (exact=True, as every pixel before the grid): "
          f"{per_pixel / checked * 1e6:.1f} µs a pixel processor")
    exact = exact_call()
    for label, got in (("object_temperature", ours()[:checked]), ("the peer", peer()[:checked])):
        print(f"  {label}: largest difference from the exact solve "
              f"{np.max(np.abs(got - exact)) * 1e3:.6f} mK")
    print()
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
