"""Radiance images to temperatures with lumivar, dask and xarray.

A stack of in-band radiance images (here simulated: scenes between 250 and 1500 K seen through
a Gaussian band at 10 µm, FWHM 2 µm) is converted to in-band radiance temperatures three ways:

1. as a dask array, block by block on the cores of this machine;
2. with xarray.apply_ufunc on a labelled, dask-backed DataArray;
3. on a dask.distributed cluster of worker processes (a LocalCluster here; the same code runs
   on a real cluster given its scheduler's address).

    python3 docs/examples/dask_xarray.py
"""
import dask.array as da
import numpy as np
import xarray as xr

import lumivar

BAND = lumivar.Responsivity.gaussian(10, 2)


def simulated_images(frames=8, size=64):
    """In-band radiance images (W/(m²·sr)) of scenes between 250 and 1500 K, and those scenes."""
    rows, cols = np.mgrid[0:size, 0:size]
    scene = 250 + 1250 * (rows + cols) / (2 * size - 2)
    kelvin = np.stack([scene + 5 * k for k in range(frames)])
    return lumivar.inband_radiance(kelvin, BAND), kelvin


def with_dask(radiance):
    stack = da.from_array(radiance, chunks=(1, -1, -1))  # one frame per block
    return lumivar.inband_temperature(stack, BAND)  # lazy: a dask array


def with_xarray(radiance):
    images = xr.DataArray(da.from_array(radiance, chunks=(2, -1, -1)), dims=("frame", "y", "x"),
                          attrs={"units": "W/(m²·sr)"})
    kelvin = xr.apply_ufunc(lumivar.inband_temperature, images, kwargs={"responsivity": BAND},
                            dask="parallelized", output_dtypes=[np.float64])
    return kelvin.assign_attrs(units="K")


def with_a_cluster(radiance):
    import distributed

    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None, silence_logs=50) as cluster, \
            distributed.Client(cluster):
        return with_dask(radiance).compute()


def check(cluster=False):
    """The largest difference (K) between the scenes and their temperatures, every way."""
    radiance, kelvin = simulated_images(frames=4, size=16)
    results = [with_dask(radiance).compute(), with_xarray(radiance).values]
    if cluster:
        results.append(with_a_cluster(radiance))
    return max(float(np.max(np.abs(result - kelvin))) for result in results)


if __name__ == "__main__":
    radiance, kelvin = simulated_images()
    lazy = with_dask(radiance)
    print(f"dask: {lazy.shape} images in {lazy.npartitions} blocks, "
          f"largest error {np.max(np.abs(lazy.compute() - kelvin)):.2e} K")
    labelled = with_xarray(radiance)
    print(f"xarray.apply_ufunc: dims {labelled.dims}, units {labelled.attrs['units']}, "
          f"largest error {np.max(np.abs(labelled.values - kelvin)):.2e} K")
    print(f"dask.distributed LocalCluster: largest error "
          f"{np.max(np.abs(with_a_cluster(radiance) - kelvin)):.2e} K")
