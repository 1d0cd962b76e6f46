"""numpy's conventions: any array layout, out=/where=/dtype=, masked arrays, errors=, refused
types, the worker threads, and the value semantics of Responsivity."""
import copy
import os
import pathlib
import pickle
import signal
import subprocess
import sys
import threading
import time
import warnings

import numpy as np
import pytest

import lumivar as lv

RECT = lv.Responsivity.rectangular(11, 6)
VALUES = np.array([8.0, 9.0, 10.0, 11.0, 12.0])


def _record_view():
    r = np.zeros(5, dtype=[("a", "f8"), ("b", "i4")])  # a 12-byte stride
    r["a"] = VALUES
    return r["a"]


def _unaligned():
    raw = np.zeros(5 * 8 + 1, dtype=np.uint8)
    view = raw[1:].view(np.float64)
    view[:] = VALUES
    return view


def _strided():
    wide = np.zeros((5, 3))
    wide[:, 1] = VALUES
    return wide[:, 1]


# Every layout numpy can make gives the values of its copy.
ODD_ARRAYS = {
    "record field (12-byte stride)": _record_view,
    "unaligned": _unaligned,
    "column of a 2-d array": _strided,
    "reversed": lambda: VALUES[::-1].copy()[::-1],
    "big-endian": lambda: VALUES.astype(">f8"),
    "float32": lambda: VALUES.astype(np.float32),
    "int16": lambda: VALUES.astype(np.int16),
    "Fortran 2-d": lambda: np.asfortranarray(np.tile(VALUES, (2, 1))),
    "list": lambda: VALUES.tolist(),
    "read-only": lambda: np.frombuffer(VALUES.tobytes()),
    "0-stride broadcast": lambda: np.broadcast_to(VALUES, (3, 5)),
}

FUNCTIONS = {
    "spectral_radiance": lambda a: lv.spectral_radiance(a, 300),
    "spectral_radiance mix": lambda a: lv.spectral_radiance(a, 900, emissivity=0.5,
                                                            background=250),
    "radiance_temperature": lambda a: lv.radiance_temperature(a, L=1e7),
    "inband_radiance": lambda a: lv.inband_radiance(a, RECT),
    "inband_temperature": lambda a: lv.inband_temperature(a, RECT),
    "view_factor_disc_to_disc": lambda a: lv.view_factor_disc_to_disc(a, 1, 2),
    "view_factor_point_to_disc": lambda a: lv.view_factor_point_to_disc(1, a, 2),
    "Responsivity.__call__": lambda a: lv.Responsivity.gaussian(10, 2)(a),
    "Emissivity.__call__": lambda a: lv.Emissivity.tabulated([8.5, 11.5], [0.2, 0.9])(a),
    "Transmittance.__call__": lambda a: lv.Transmittance.tabulated([8.5, 11.5], [0.2, 0.9])(a),
    "total_radiance": lambda a: lv.total_radiance(a, emissivity=0.5, background=250),
}


@pytest.mark.parametrize("layout", ODD_ARRAYS)
def test_every_array_layout_gives_the_values_of_its_copy(layout):
    for name, function in FUNCTIONS.items():
        odd = ODD_ARRAYS[layout]()
        expected = function(np.array(odd, dtype=np.float64, order="C"))
        got = function(odd)
        assert np.shape(got) == np.shape(expected), name
        assert np.array_equal(np.asarray(got, np.float64),
                              np.asarray(expected).astype(np.asarray(got).dtype), equal_nan=True), name


def test_out_where_and_dtype_as_numpys_ufuncs_take_them():
    x = np.linspace(1, 20, 7)
    full = lv.spectral_radiance(x, 300)
    out = np.full(7, -1.0)
    assert lv.spectral_radiance(x, 300, out=out) is out and np.array_equal(out, full)
    out32 = np.zeros(7, np.float32)
    lv.spectral_radiance(x, 300, out=out32)
    assert np.array_equal(out32, full.astype(np.float32))
    strided = np.zeros(14)[::2]
    lv.spectral_radiance(x, 300, out=strided)
    assert np.array_equal(strided, full)
    keep = x > 5
    out = np.full(7, -1.0)
    lv.spectral_radiance(x, 300, out=out, where=keep)
    assert np.array_equal(out[keep], full[keep]) and np.all(out[~keep] == -1)
    assert np.isnan(lv.spectral_radiance(x, 300, where=keep)[~keep]).all()
    assert lv.spectral_radiance(x.astype(np.float32), 300).dtype == np.float32
    assert lv.spectral_radiance(x, 300, dtype=np.float32).dtype == np.float32
    assert lv.spectral_radiance(x.astype(np.float32), 300.0, dtype="float64").dtype == np.float64
    assert isinstance(lv.spectral_radiance(np.float32(10), np.float32(300)), np.float32)
    with pytest.raises(ValueError, match="could not be broadcast"):
        lv.spectral_radiance(x, 300, out=np.zeros(3))
    with pytest.raises(TypeError, match="dtype must be float32 or float64"):
        lv.spectral_radiance(x, 300, dtype=np.int32)


# Every curve object is called as a ufunc is: float32 in gives float32 out, out= and where=.
CURVES = {
    "Responsivity": lv.Responsivity.tabulated([8, 10, 14], [0, 1, 0.5]),
    "Emissivity": lv.Emissivity.tabulated([8, 10, 14], [0.1, 0.9, 0.5]),
    "Transmittance": lv.Transmittance.tabulated([8, 10, 14], [0.1, 0.9, 0.5], scale="frequency"),
}


@pytest.mark.parametrize("curve", CURVES)
def test_curves_take_float32_out_and_where_as_numpys_ufuncs(curve):
    curve = CURVES[curve]
    x = np.linspace(7, 15, 9)
    full = curve(x)
    assert curve(x.astype(np.float32)).dtype == np.float32
    assert np.array_equal(curve(x.astype(np.float32)), curve(x.astype(np.float32), dtype="f8")
                          .astype(np.float32))
    assert curve(x, dtype=np.float32).dtype == np.float32
    out = np.full(9, -1.0)
    assert curve(x, out=out) is out and np.array_equal(out, full)
    out[:] = -1
    curve(x, out=out, where=x > 10)
    assert np.array_equal(out[x > 10], full[x > 10]) and np.all(out[x <= 10] == -1)
    masked = curve(np.ma.masked_greater(x, 12))
    assert isinstance(masked, np.ma.MaskedArray) and masked.mask.sum() == 3


def test_masked_arrays_keep_their_mask_and_skip_what_it_hides():
    T = np.ma.masked_array([300.0, -5.0, 400.0], mask=[False, True, False])
    L = lv.spectral_radiance(10, T)
    assert isinstance(L, np.ma.MaskedArray) and L.mask.tolist() == [False, True, False]
    assert L[0] == lv.spectral_radiance(10, 300) and L[2] == lv.spectral_radiance(10, 400)
    T = lv.inband_temperature(np.ma.masked_invalid([54.933744585945874783, np.nan]), RECT)
    assert T.mask.tolist() == [False, True] and T[0] == pytest.approx(300, rel=4e-9)


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda **o: lv.spectral_radiance([[1, 2], [3, 4]], [[300, 300], [300, -1]], **o),
         r"T\[1, 1\] = -1.0 is below absolute zero"),
        (lambda **o: lv.spectral_radiance(10, [300, 0.1, -1e-300], **o),
         r"T\[2\] = -1e-300 is below absolute zero"),
        (lambda **o: lv.inband_radiance([300, 300], RECT, emissivity=[[0.5], [1.25]], **o),
         r"emissivity\[1, 0\] = 1.25 is not within \[0, 1\]"),
        (lambda **o: lv.radiance_temperature([1, -2], L=1, **o), r"x\[1\] = -2.0 is not a positive"),
        (lambda **o: lv.radiance_temperature(np.inf, L=1, **o), "x = inf is not a positive finite"),
        (lambda **o: lv.spectral_radiance(np.inf, np.inf, **o), "x = inf is infinite where"),
    ],
)
def test_the_first_bad_element_is_named_or_gives_nan(call, message):
    with pytest.raises(ValueError, match=message):
        call()
    values = np.atleast_1d(call(errors="nan"))
    assert np.isnan(values).any() and not np.isnan(values).all() or values.size == 1


def test_errors_nan_computes_every_element_after_a_bad_one():
    # Integrals go one element per chunk: each chunk after the bad one is still computed.
    T = [-1.0, 300.0, 400.0, -2.0, 500.0]
    got = lv.inband_radiance(T, RECT, errors="nan")
    assert np.isnan(got[[0, 3]]).all()
    assert np.array_equal(got[[1, 2, 4]], lv.inband_radiance([300.0, 400.0, 500.0], RECT))
    L = np.full(100000, 1e7)
    L[0] = -1
    assert np.isnan(lv.radiance_temperature(10, L=L, errors="nan")).sum() == 1


@pytest.mark.parametrize("bad", [None, "10", np.datetime64("2020-01-01"), 1 + 2j, object(),
                                 [1, None], np.array(["a"]), np.timedelta64(3, "s"), True,
                                 np.bool_(True), np.array([True, False]),
                                 np.array([True, 300.0], dtype=object)])
def test_anything_but_a_number_raises_type_error(bad):
    for call in (lambda: lv.spectral_radiance(bad, 300), lambda: lv.spectral_radiance(10, bad),
                 lambda: lv.inband_temperature(bad, RECT), lambda: RECT(bad)):
        with pytest.raises(TypeError, match="must be a real number"):
            call()


def test_limits_at_infinity():
    assert lv.peak(np.inf) == (0.0, np.inf)
    assert lv.peak(np.inf, scale="wavenumber") == (np.inf, np.inf)
    assert lv.spectral_radiance(np.inf, 300) == 0.0
    assert lv.spectral_radiance(10, np.inf) == np.inf
    assert lv.radiance_temperature(10, L=np.inf) == np.inf
    assert lv.inband_radiance(np.inf, RECT) == np.inf


def test_radiance_temperature_reads_its_positional_arguments_as_its_signature_says():
    L = lv.spectral_radiance(10, 300)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert lv.radiance_temperature(10, L) == 300
        assert lv.radiance_temperature(10, L=L) == lv.radiance_temperature(L=L, x=10) == 300
        assert lv.radiance_temperature(1000, lv.spectral_radiance(1000, 300, scale="wavenumber"),
                                       scale="wavenumber") == 300


def test_calculate_takes_0d_and_one_element_arrays_as_numbers():
    plain = lv.calculate("spectral-radiance", source_temperature=300.0, points=11)
    for value in (np.array(300.0), np.array([300.0]), np.float32(300)):
        same = lv.calculate("spectral-radiance", source_temperature=value, points=np.int64(11))
        assert same.text(locale="C") == plain.text(locale="C")
    with pytest.raises(TypeError):
        lv.calculate("spectral-radiance", source_temperature=np.array([300.0, 400.0]))
    with pytest.raises(TypeError):
        lv.calculate("spectral-radiance", source_temperature=np.datetime64("2020"))
    assert repr(plain).startswith("<lumivar.Calculation 'spectral-radiance': 11 rows of wavelength")


def test_responsivity_is_a_value(tmp_path):
    curve = tmp_path / "curve.csv"
    curve.write_text("wavelength (um),responsivity\n8,0\n10,1\n14,0\n")
    for r in (RECT, lv.Responsivity.gaussian(10, 2, scale="wavenumber"), lv.Responsivity.uniform(),
              lv.Responsivity.tabulated([8, 10, 14], [0, 2, 0]),
              lv.Responsivity.from_file(curve, scale="frequency")):
        for twin in (pickle.loads(pickle.dumps(r)), copy.deepcopy(r), copy.copy(r)):
            assert twin == r and hash(twin) == hash(r) and repr(twin) == repr(r)
            assert np.array_equal(twin([8.5, 9, 12]), r([8.5, 9, 12]))
    assert RECT == lv.Responsivity.rectangular(11, 6) != lv.Responsivity.rectangular(11, 5)
    assert lv.Responsivity.from_file(curve) == lv.Responsivity.from_file(str(curve))
    assert lv.Responsivity.from_file(os.fsencode(curve)).file == str(curve)
    with pytest.raises(ValueError, match="embedded null byte"):
        lv.Responsivity.from_file(str(curve) + "\0.txt")


def test_a_worker_that_cannot_be_started_leaves_the_work_to_the_others():
    previous = lv.get_num_threads()
    x = np.linspace(0.5, 50, 200001)
    expected = lv.spectral_radiance(x, 700)
    try:
        lv._core.restart_workers(fail_to_start=True)
        lv.set_num_threads(4)
        assert np.array_equal(lv.spectral_radiance(x, 700), expected)
        assert lv._core.worker_count() == 0
    finally:
        lv._core.restart_workers(fail_to_start=False)
        lv.set_num_threads(previous)


@pytest.mark.skipif(not hasattr(os, "sched_setaffinity"), reason="needs CPU affinity")
def test_the_default_thread_count_follows_the_cpu_affinity():
    code = "import lumivar; print(lumivar.get_num_threads())"
    run = subprocess.run(["taskset", "-c", "0", sys.executable, "-c", code], capture_output=True,
                         text=True, env=dict(os.environ), check=False)
    if run.returncode != 0:
        pytest.skip("taskset is not available")
    assert run.stdout.strip() == "1"


@pytest.mark.skipif(threading.current_thread() is not threading.main_thread(),
                    reason="signals reach the main thread")
def test_ctrl_c_interrupts_a_long_call():
    gauss = lv.Responsivity.gaussian(10, 2)
    readings = np.full(100000, 500.0)  # several seconds of exact solves of a grey scene
    timer = threading.Timer(0.3, lambda: os.kill(os.getpid(), signal.SIGINT))
    start = time.perf_counter()
    timer.start()
    with pytest.raises(KeyboardInterrupt):
        lv.object_temperature(readings, gauss, emissivity=0.9, background=293.15, exact=True)
    timer.join()
    assert time.perf_counter() - start < 0.3 + 1.0  # a test machine may be loaded


def test_the_documentation_examples_run_and_every_function_has_a_signature():
    import doctest
    import inspect

    from lumivar import _functions, _objects

    for module in (_functions, _objects):
        failures, _ = doctest.testmod(module, extraglobs={"lumivar": lv},
                                      optionflags=doctest.ELLIPSIS)
        assert failures == 0, module.__name__
    for name in lv.__all__:
        item = getattr(lv, name)
        if callable(item) and not isinstance(item, type):
            assert "Parameters" in item.__doc__ or "Returns" in item.__doc__, name
            inspect.signature(item)
    text = lv.__doc__
    assert "CODATA 2006" in text and "CODATA 2018" in text and "TABLE_TOLERANCE" in text


def test_python_m_lumivar_prints_the_version_the_constants_and_a_self_check():
    run = subprocess.run([sys.executable, "-m", "lumivar"], capture_output=True, text=True,
                         env=dict(os.environ), check=True)
    assert run.stdout.startswith(f"lumivar {lv.__version__}")
    assert "c2     0.014387752      -1.17e-06" in run.stdout
    assert "self-check: passed" in run.stdout
