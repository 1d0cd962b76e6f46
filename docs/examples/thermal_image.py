"""A thermal camera's picture, radiance to temperature.

A synthetic 1000 x 1000 scene (a room-temperature wall, a warm pipe, a hot exhaust and a cold
window) is seen through an 8-14 µm rectangular band: its in-band radiance image, with the
camera's noise, is converted back to black-body temperatures by lumivar.inband_temperature,
which inverts all 10^6 pixels exactly to far below a millikelvin in a fraction of a second.

    PYTHONPATH=build/python /usr/bin/python3 docs/examples/thermal_image.py [picture.png]

writes thermal-image.png in the current folder unless another file is named.
"""
import pathlib
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.colors import LogNorm, PowerNorm  # noqa: E402
import numpy as np  # noqa: E402

import lumivar as lv  # noqa: E402

SIZE = 1000
FACET = 4  # the scene is computed on facets of 4 x 4 pixels, the camera's noise per pixel

band = lv.Responsivity.rectangular(11, 6)  # 8 to 14 µm

# The scene's temperatures (K) on a coarse grid of facets.
n = SIZE // FACET
y, x = np.mgrid[0:n, 0:n] / n
scene = 293.0 + 4.0 * y  # a wall, warmer towards the floor
scene += 60.0 * np.exp(-(((y - 0.3) / 0.04) ** 2)) * (x > 0.1) * (x < 0.9)  # a warm pipe
scene += 300.0 * np.exp(-(((x - 0.7) ** 2 + (y - 0.7) ** 2) / 0.006))  # a hot exhaust
scene -= 25.0 * ((abs(x - 0.25) < 0.1) & (abs(y - 0.7) < 0.15))  # a cold window

# Its in-band radiance (one integral per facet), spread over the pixels with 0.1 % noise.
start = time.perf_counter()
facets = lv.inband_radiance(scene, band)
radiance = np.kron(facets, np.ones((FACET, FACET)))
radiance *= 1 + 0.001 * np.random.default_rng(1).standard_normal(radiance.shape)
made = time.perf_counter() - start

start = time.perf_counter()
temperature = lv.inband_temperature(radiance, band)
converted = time.perf_counter() - start
print(f"scene: {radiance.size} pixels, radiance image made in {made:.2f} s")
print(f"converted to temperatures in {converted:.3f} s: "
      f"{temperature.min():.2f} K to {temperature.max():.2f} K")

# A few pixels checked against the exact solve.
sample = radiance.ravel()[:: radiance.size // 200]
worst = np.max(np.abs(lv.inband_temperature(sample, band)
                      - lv.inband_temperature(sample, band, exact=True)))
print(f"largest difference from the exact solve on {sample.size} pixels: {worst * 1e3:.6f} mK")

figure, (left, right) = plt.subplots(1, 2, figsize=(11, 4.6), constrained_layout=True)
shown = left.imshow(radiance, cmap="gray", norm=LogNorm())
left.set_title("In-band radiance, 8–14 µm")
figure.colorbar(shown, ax=left, label="W/(m²·sr)")
shown = right.imshow(temperature - 273.15, cmap="inferno", norm=PowerNorm(0.4))
right.set_title(f"Black-body temperature ({converted:.2f} s for {radiance.size:,} pixels)")
figure.colorbar(shown, ax=right, label="°C")
for axes in (left, right):
    axes.set_xticks([])
    axes.set_yticks([])

target = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "thermal-image.png")
figure.savefig(target, dpi=90)
print(f"saved {target}")
