"""Beyond one machine: dask, xarray and pandas objects keep their type, and the functions run
unchanged on the worker processes of a dask.distributed cluster."""
import pathlib
import runpy

import numpy as np
import pytest

import lumivar as lv

da = pytest.importorskip("dask.array")
xr = pytest.importorskip("xarray")
pd = pytest.importorskip("pandas")

GAUSS = lv.Responsivity.gaussian(10, 2)
X = np.linspace(1, 20, 12)


@pytest.mark.parametrize(
    "call",
    [
        lambda a: lv.spectral_radiance(a, 300, emissivity=0.9, background=250),
        lambda a: lv.radiance_temperature(a, L=1e7),
        lambda a: lv.peak(a * 100)[0],
        lambda a: lv.inband_radiance(a * 30, GAUSS),
        lambda a: lv.inband_temperature(a, GAUSS),
        lambda a: GAUSS(a),
        lambda a: lv.view_factor_disc_to_disc(a, 1, 2),
    ],
)
def test_dask_xarray_and_pandas_keep_their_types_and_the_values(call):
    expected = call(X)
    lazy = call(da.from_array(X, chunks=5))
    assert isinstance(lazy, da.Array)
    assert np.array_equal(lazy.compute(), expected)
    labelled = call(xr.DataArray(X, dims="wavelength", coords={"wavelength": X}))
    assert isinstance(labelled, xr.DataArray) and labelled.dims == ("wavelength",)
    assert np.array_equal(labelled.values, expected)
    lazy_labelled = call(xr.DataArray(da.from_array(X, chunks=4), dims="w"))
    assert isinstance(lazy_labelled.data, da.Array)
    series = call(pd.Series(X, index=[f"p{k}" for k in range(X.size)]))
    assert isinstance(series, pd.Series) and series.index[3] == "p3"
    assert np.array_equal(series.to_numpy(), expected)


def test_float32_dask_arrays_give_float32():
    lazy = lv.spectral_radiance(da.from_array(X.astype(np.float32), chunks=6), np.float32(300))
    assert lazy.dtype == np.float32 and lazy.compute().dtype == np.float32


def test_a_local_cluster_of_worker_processes_runs_the_functions():
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None, silence_logs=50) as cluster, \
            distributed.Client(cluster) as client:
        images = da.from_array(np.linspace(200, 2000, 64).reshape(4, 4, 4), chunks=(1, 4, 4))
        radiance = lv.inband_radiance(images, GAUSS)
        kelvin = lv.inband_temperature(radiance, GAUSS).compute()
        assert np.allclose(kelvin, images.compute(), rtol=1e-9)
        # A responsivity travels to the workers by value.
        assert client.submit(lambda r: r.kind, GAUSS).result() == "gaussian"


def test_the_example_runs():
    example = pathlib.Path(__file__).resolve().parents[2] / "docs" / "examples" / "dask_xarray.py"
    result = runpy.run_path(str(example), run_name="lumivar_example")
    assert result["check"]() < 1e-6


# Computed later, the ufunc's report of the bad element follows numpy's settings then.
@pytest.mark.filterwarnings("ignore:invalid value:RuntimeWarning")
def test_without_errors_to_raise_the_libraries_apply_numpys_ufunc():
    x = np.array([1.0, -2.0, 10.0, 20.0])
    expected = lv.radiance_temperature(x, L=1e7, errors="nan")
    lazy = lv.radiance_temperature(da.from_array(x, chunks=2), L=1e7, errors="nan")
    assert isinstance(lazy, da.Array)
    assert np.array_equal(lazy.compute(), expected, equal_nan=True)
    series = lv.radiance_temperature(pd.Series(x), L=1e7, errors="nan")
    assert isinstance(series, pd.Series) and np.array_equal(series, expected, equal_nan=True)
    labelled = lv.view_factor_disc_to_disc(xr.DataArray(x, dims="r"), 1, 2, errors="nan")
    assert np.array_equal(labelled.values, lv.view_factor_disc_to_disc(x, 1, 2, errors="nan"),
                          equal_nan=True)
    with pytest.raises(ValueError, match=r"x\[1\] = -2.0"):
        lv.radiance_temperature(da.from_array(x, chunks=2), L=1e7).compute()
