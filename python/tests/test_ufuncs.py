"""The true numpy ufuncs: the package's values bit for bit, and numpy's own conventions."""
import pickle
import warnings

import numpy as np
import pytest

import lumivar as lv

X = np.linspace(0.5, 40, 41)
T = np.geomspace(3, 3e4, 41)

# Each ufunc beside the package's function, on the same inputs.
PAIRS = [
    (lv.ufunc("spectral_radiance", s), lambda *a, s=s: lv.spectral_radiance(*a, scale=s), (X, T))
    for s in ("wavelength", "wavenumber", "frequency")
] + [
    (lv.ufunc("radiance_temperature", s),
     lambda x, L, s=s: lv.radiance_temperature(x, L=L, scale=s),
     (X, lv.spectral_radiance(X, T, scale=s)))
    for s in ("wavelength", "wavenumber", "frequency")
] + [
    (lv.ufunc("view_factor_disc_to_disc"), lv.view_factor_disc_to_disc, (X, X[::-1], T / 100)),
    (lv.ufunc("view_factor_point_to_disc"), lv.view_factor_point_to_disc, (X, X[::-1], T / 100)),
]


@pytest.mark.parametrize("ufunc, function, inputs", PAIRS, ids=lambda p: getattr(p, "__name__", ""))
def test_each_ufunc_gives_the_functions_values_bit_for_bit(ufunc, function, inputs):
    assert isinstance(ufunc, np.ufunc) and ufunc.types[-2:] == [
        "f" * ufunc.nin + "->" + "f", "d" * ufunc.nin + "->" + "d"]
    expected = function(*inputs)
    assert np.array_equal(ufunc(*inputs), expected)
    strided = [np.repeat(a, 2)[::2] for a in inputs]
    assert np.array_equal(ufunc(*strided), expected)
    single = [a.astype(np.float32) for a in inputs]
    assert ufunc(*single).dtype == np.float32
    assert np.array_equal(ufunc(*single), function(*single), equal_nan=True)


def test_peak_has_two_outputs():
    position, radiance = lv.ufuncs.peak_wavelength(np.array([1000.0, np.inf]))
    assert np.array_equal(position, lv.peak([1000.0, np.inf])[0])
    assert np.array_equal(radiance, lv.peak([1000.0, np.inf])[1])


def test_numpy_gives_out_where_dtype_casting_and_masks():
    planck = lv.ufunc("spectral_radiance")
    full = lv.spectral_radiance(X, 300)
    out = np.full(X.size, -1.0)
    keep = X > 10
    assert planck(X, 300, out=out, where=keep) is out
    assert np.array_equal(out[keep], full[keep]) and np.all(out[~keep] == -1)
    assert planck(X, 300, dtype=np.float32).dtype == np.float32
    assert planck(np.arange(1, 5), 300).dtype == np.float64  # integers cast by numpy
    with pytest.raises(TypeError):
        planck(X, 300, out=np.zeros(X.size, np.int64))
    masked = planck(10, np.ma.masked_array([300.0, 400.0], mask=[False, True]))
    assert masked.mask.tolist() == [False, True] and masked[0] == lv.spectral_radiance(10, 300)


def test_an_element_outside_the_domain_is_nan_and_reported_as_numpy_reports_it():
    kelvin = lv.ufunc("radiance_temperature")
    with pytest.warns(RuntimeWarning, match="invalid value"):
        values = kelvin([10.0, -1.0, 10.0], 1e6)
    assert np.isnan(values[1]) and values[0] == values[2] == lv.radiance_temperature(10, L=1e6)
    with np.errstate(invalid="raise"), pytest.raises(FloatingPointError):
        kelvin(10.0, -1.0)
    # Limits are no error, nor what the arithmetic meets on the way.
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        limits = kelvin(np.array([10.0, 10, 10, 1e-30]), np.array([0.0, np.inf, np.nan, 1e-300]))
        assert limits[:2].tolist() == [0.0, np.inf] and np.isnan(limits[2])
        lv.ufunc("spectral_radiance")(np.array([1e-3, 1e9, np.inf]), 300.0)


def test_ufuncs_pickle_by_name_and_are_chosen_by_name():
    for ufunc, _, _ in PAIRS:
        assert pickle.loads(pickle.dumps(ufunc)) is ufunc
    assert lv.ufunc("peak", "frequency") is lv.ufuncs.peak_frequency
    with pytest.raises(ValueError, match="name must be one of"):
        lv.ufunc("planck")
    with pytest.raises(ValueError, match="scale must be"):
        lv.ufunc("peak", "metres")
