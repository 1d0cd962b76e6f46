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
PAINT = lv.Emissivity.tabulated([2, 8, 14], [0.3, 0.9, 0.95])
AIR = lv.Transmittance.tabulated([2, 8, 14], [0.4, 0.8, 0.7], scale="wavenumber")
X = np.linspace(1, 20, 12)

# Each function on one container of X, and what its result is: (call, units, long_name).
FUNCTIONS = {
    "spectral_radiance": (lambda a: lv.spectral_radiance(a, 300, emissivity=0.9, background=250),
                          "W/(m³·sr)", "spectral radiance"),
    "spectral photon radiance in 1/cm": (
        lambda a: lv.spectral_radiance(a * 100, 300, scale="wavenumber", quantity="photon"),
        "photons·cm/(s·m²·sr)", "spectral photon radiance"),
    "radiance_temperature": (lambda a: lv.radiance_temperature(a, 1e7), "K",
                             "radiance temperature"),
    "peak": (lambda a: lv.peak(a * 100, scale="frequency")[0], "THz",
             "position of the spectral radiance peak"),
    "inband_radiance": (lambda a: lv.inband_radiance(a * 30, GAUSS), "W/(m²·sr)",
                        "in-band radiance"),
    "inband_temperature": (lambda a: lv.inband_temperature(a, GAUSS), "K",
                           "in-band radiance temperature"),
    "object_temperature": (lambda a: lv.object_temperature(a * 20 + 200, GAUSS, emissivity=0.9),
                           "K", "object temperature"),
    "Responsivity(x)": (lambda a: GAUSS(a), "1", "relative spectral responsivity"),
    "Emissivity(x)": (lambda a: PAINT(a), "1", "emissivity"),
    "Transmittance(x)": (lambda a: AIR(a), "1", "transmittance"),
    "view_factor_disc_to_disc": (lambda a: lv.view_factor_disc_to_disc(a, 1, 2), "1",
                                 "view factor"),
    "total_radiance": (lambda a: lv.total_radiance(a * 50, emissivity=0.8, background=250,
                                                   path_transmittance=0.9, path_temperature=280),
                       "W/(m²·sr)", "radiance"),
    "exitance": (lambda a: lv.exitance(a * 50, quantity="photon"), "photons/(s·m²)",
                 "photon exitance"),
    "radiation_temperature": (lambda a: lv.radiation_temperature(a * 50, emissivity=0.5),
                              "K", "radiation temperature"),
}


# The containers numpy's ufuncs go through, each made from X, and back to a numpy array.
CONTAINERS = {
    "dask array": (lambda x: da.from_array(x, chunks=5), da.Array,
                   lambda r: r.compute()),
    "xarray DataArray": (lambda x: xr.DataArray(x, dims="wavelength", coords={"wavelength": x},
                                                attrs={"units": "um", "long_name": "wavelength"}),
                         xr.DataArray, lambda r: r.values),
    "xarray DataArray of dask": (lambda x: xr.DataArray(da.from_array(x, chunks=4), dims="w"),
                                 xr.DataArray, lambda r: r.compute().values),
    "xarray Dataset": (lambda x: xr.Dataset({"a": ("w", x), "b": ("w", x[::-1])},
                                            attrs={"title": "two"}),
                       xr.Dataset, lambda r: np.stack([r["a"].values, r["b"].values[::-1]])),
    "pandas Series": (lambda x: pd.Series(x, index=[f"p{k}" for k in range(x.size)]), pd.Series,
                      lambda r: r.to_numpy()),
    "pandas DataFrame": (lambda x: pd.DataFrame({"a": x, "b": x[::-1]}), pd.DataFrame,
                         lambda r: np.stack([r["a"].to_numpy(), r["b"].to_numpy()[::-1]])),
}


@pytest.mark.parametrize("container", CONTAINERS)
@pytest.mark.parametrize("function", FUNCTIONS)
def test_every_container_keeps_its_type_and_gets_numpys_values(function, container):
    call, units, long_name = FUNCTIONS[function]
    make, kind, values = CONTAINERS[container]
    expected = call(X)
    got = call(make(X))
    assert isinstance(got, kind)
    assert np.array_equal(values(got), np.broadcast_to(expected, values(got).shape))
    if kind is xr.DataArray:
        # Its own unit and name, not those of its input.
        assert got.attrs == {"units": units, "long_name": long_name}
    if kind is xr.Dataset:
        assert all(v.attrs == {"units": units, "long_name": long_name}
                   for v in got.data_vars.values())
        assert got.attrs == {"title": "two"}
    if kind is pd.Series:
        assert got.index[3] == "p3"


def test_a_dataset_and_a_dataframe_keep_each_variables_type_as_numpy_does():
    single = X.astype(np.float32)
    frame = pd.DataFrame({"single": single, "double": X})
    got = lv.spectral_radiance(frame, 300)
    assert dict(got.dtypes) == dict(np.sin(frame).dtypes)
    assert np.array_equal(got["single"], lv.spectral_radiance(single, 300))
    dataset = xr.Dataset({"single": ("w", single), "double": ("w", X)})
    got = lv.radiance_temperature(dataset, np.float32(1e7))
    assert got["single"].dtype == np.float32 and got["double"].dtype == np.float64


@pytest.mark.parametrize("chunks, bad, message", [
    (4, (9,), r"x\[9\] = -2.0"),
    ((2, 3), (3, 5), r"x\[3, 5\] = -2.0"),
    ((1, 1), (2, 0), r"x\[2, 0\] = -2.0"),
])
def test_an_error_in_a_dask_chunk_names_the_index_in_the_whole_array(chunks, bad, message):
    x = np.full((12,) if len(bad) == 1 else (4, 6), 10.0)
    x[bad] = -2
    with pytest.raises(ValueError, match=message):
        lv.radiance_temperature(da.from_array(x, chunks=chunks), 1e7).compute()
    # Broadcast against a dask array of other chunks, the element keeps its own index.
    T = np.full((3, 1, 6), 300.0)
    T[2, 0, 4] = -1
    with pytest.raises(ValueError, match=r"T\[2, 0, 4\] = -1.0"):
        lv.spectral_radiance(da.from_array(np.ones((5, 1)), chunks=2),
                             da.from_array(T, chunks=(1, 1, 2))).compute()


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
        lv.radiance_temperature(da.from_array(x, chunks=2), 1e7).compute()
