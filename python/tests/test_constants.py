"""constants='si2019' on every function that depends on the physical constants: each computes
with the exact SI 2019 h, c and k (references from tests/model/si2019_references.py, mpmath),
the default stays CODATA 2006, other names are refused, and the choice belongs to the call, not
to the thread or the process."""
import math
import threading

import numpy as np
import pytest

import lumivar as lv

SIGMA_SI = 5.670374419184429453970997e-8
CAMERA = lv.Responsivity.rectangular(11, 6)  # 8…14 µm
FLAT_06 = lv.Emissivity.tabulated([1e-3, 1e5], [0.6, 0.6])
FLAT_09 = lv.Emissivity.tabulated([1e-3, 1e5], [0.9, 0.9])
T_INBAND = 485.6170464934923422182574  # the black body giving 337.70234430422399819... in band
T_OBJECT = 307.2187864908639543247428  # ε = 0.9 before 293.15 K reading 60 W/(m²·sr)
TABLE = lv.TABLE_TOLERANCE + lv.TABLE_RELATIVE_TOLERANCE * 500


def _first(value):
    return float(np.asarray(value[0] if isinstance(value, tuple) else value).ravel()[0])


# (name, call(constants) -> result, SI 2019 reference, relative tolerance, SI/CODATA − 1 or None
# for a result that does not depend on the constants).
CASES = [
    ("spectral_radiance", lambda c: lv.spectral_radiance(4, 1000, constants=c),
     3277663518.959552273252442, 1e-15, -4.1327622e-6),
    ("spectral_radiance, wavenumber",
     lambda c: lv.spectral_radiance([2500, 2500], 1000, scale="wavenumber", constants=c),
     5.244261630335283637203908, 1e-15, -4.2347229e-6),
    ("spectral_radiance of a measured emissivity, read back",
     lambda c: lv.radiance_temperature(
         4, lv.spectral_radiance(4, 1000, emissivity=FLAT_06, background=300, constants=c),
         constants=c), 878.0311133747279221020318, 1e-15, 1.3052096e-7),
    ("radiance_temperature", lambda c: lv.radiance_temperature(4, 3277663518.959552273252442,
                                                                constants=c),
     1000, 1e-15, 1.1174788e-6),
    ("peak", lambda c: lv.peak(1000, constants=c), 2.897771955185172661478605, 1e-15, 1.1923607e-6),
    ("inband_radiance",
     lambda c: lv.inband_radiance(500, CAMERA, emissivity=0.9, background=300, constants=c),
     337.7023443042239981957321, 1e-14, -3.3639493e-6),
    ("inband_radiance of a measured emissivity",
     lambda c: lv.inband_radiance(500, CAMERA, emissivity=FLAT_09, background=300, constants=c),
     337.7023443042239981957321, 1e-12, -3.3639493e-6),
    ("inband_temperature", lambda c: lv.inband_temperature(
        np.full(3, 337.7023443042239981957321), CAMERA, constants=c), T_INBAND, TABLE / 485,
     1.1078020e-6),
    ("inband_temperature, exact", lambda c: lv.inband_temperature(
        337.7023443042239981957321, CAMERA, exact=True, constants=c), T_INBAND, 1e-14,
     1.1078020e-6),
    ("object_temperature", lambda c: lv.object_temperature(
        np.full(3, 60.0), CAMERA, emissivity=0.9, background=293.15, reading_kind="radiance",
        constants=c), T_OBJECT, 1.001 * TABLE / 300, 1.2311527e-6),
    ("object_temperature, exact", lambda c: lv.object_temperature(
        60, CAMERA, emissivity=0.9, background=293.15, reading_kind="radiance", exact=True,
        constants=c), T_OBJECT, 1e-13, 1.2311527e-6),
    ("object_temperature of a measured emissivity", lambda c: lv.object_temperature(
        60, CAMERA, emissivity=FLAT_09, background=293.15, reading_kind="radiance",
        constants=c), T_OBJECT, 1e-12, 1.2311527e-6),
    ("object_temperature_budget", lambda c: lv.object_temperature_budget(
        60, CAMERA, emissivity=0.9, background=293.15, reading_kind="radiance",
        u_emissivity=0.01, constants=c).temperature, T_OBJECT, 1e-13, 1.2311527e-6),
    ("total_radiance", lambda c: lv.total_radiance(1000, constants=c), SIGMA_SI * 1e12 / math.pi,
     1e-15, SIGMA_SI / 5.6704e-8 - 1),
    ("exitance", lambda c: lv.exitance(1000, constants=c), SIGMA_SI * 1e12, 1e-15,
     SIGMA_SI / 5.6704e-8 - 1),
    ("exitance of a measured emissivity",
     lambda c: lv.exitance(1000, emissivity=FLAT_09, constants=c), 0.9 * SIGMA_SI * 1e12, 1e-12,
     SIGMA_SI / 5.6704e-8 - 1),
    # The black body of the same exitance, whichever σ both are formed with.
    ("radiation_temperature", lambda c: lv.radiation_temperature(1000, emissivity=FLAT_09,
                                                                 constants=c),
     1000 * 0.9 ** 0.25, 1e-12, None),
    ("calculate", lambda c: lv.calculate("spectral-radiance", source_temperature=1000,
                                         emissivity=1, constants=c).summary["Radiant Exitance"],
     SIGMA_SI * 1e12, 1e-15, SIGMA_SI / 5.6704e-8 - 1),
    ("ufunc", lambda c: lv.ufunc("spectral_radiance", "wavelength", c)(4.0, 1000.0),
     3277663518.959552273252442, 1e-15, -4.1327622e-6),
    ("ufunc radiance_temperature",
     lambda c: lv.ufunc("radiance_temperature", "wavelength", c)(4.0, 3277663518.959552273252442),
     1000, 1e-15, 1.1174788e-6),
]


@pytest.mark.parametrize("name, call, reference, tolerance, shift", CASES,
                         ids=[c[0] for c in CASES])
def test_every_function_computes_with_the_constants_chosen(name, call, reference, tolerance,
                                                           shift):
    si = _first(call("si2019"))
    default = _first(call("codata2006"))
    assert abs(si / reference - 1) < tolerance
    if shift is None:
        assert abs(si / default - 1) < tolerance
    else:
        # A path that kept the CODATA 2006 constants would give the default's value.
        assert abs((si / default - 1) - shift) < 1e-3 * abs(shift) + 2 * tolerance


@pytest.mark.parametrize("name, call", [(c[0], c[1]) for c in CASES], ids=[c[0] for c in CASES])
def test_the_default_is_codata2006_and_other_names_are_refused(name, call):
    if not name.startswith("calculate"):
        with pytest.raises(ValueError, match=r"constants must be 'codata2006' or 'si2019', "
                                             r"not 'SI2019'"):
            call("SI2019")
    else:
        with pytest.raises(ValueError, match="'SI2019' for --constants"):
            call("SI2019")
    assert lv.spectral_radiance(4, 1000) == lv.spectral_radiance(4, 1000, constants="codata2006")


def test_each_set_has_its_own_table():
    band = lv.Responsivity.gaussian(10, 2)
    radiance = lv.inband_radiance(700, band, constants="si2019")
    assert lv.inband_temperature(radiance, band, constants="si2019") == pytest.approx(700, abs=1e-6)
    # The table of the other set, kept beside it, answers for its own constants.
    default = lv.inband_temperature(radiance, band)
    assert default == pytest.approx(lv.inband_temperature(radiance, band, exact=True), abs=1e-6)
    assert default != pytest.approx(700, abs=1e-4)
    assert lv.inband_temperature(radiance, band, constants="si2019") == pytest.approx(700,
                                                                                     abs=1e-6)


def test_two_threads_calling_with_different_constants_each_get_their_own():
    x = np.linspace(1, 20, 200_000)
    radiances = {c: lv.spectral_radiance(x, 1000, constants=c) for c in ("codata2006", "si2019")}
    band = lv.Responsivity.rectangular(4, 1)
    inband = {c: lv.inband_radiance(np.linspace(300, 1500, 2000), band, constants=c)
              for c in ("codata2006", "si2019")}
    temperatures = {c: lv.inband_temperature(inband[c], band, constants=c) for c in inband}
    barrier = threading.Barrier(2)
    failures = []

    def work(constants):
        barrier.wait()
        for _ in range(5):
            if not np.array_equal(lv.spectral_radiance(x, 1000, constants=constants),
                                  radiances[constants]):
                failures.append(("spectral_radiance", constants))
            if not np.array_equal(lv.inband_temperature(inband[constants], band,
                                                        constants=constants),
                                  temperatures[constants]):
                failures.append(("inband_temperature", constants))

    threads = [threading.Thread(target=work, args=(c,)) for c in ("codata2006", "si2019")]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert failures == []
    assert not np.array_equal(radiances["codata2006"], radiances["si2019"])


def test_dask_and_xarray_blocks_keep_the_choice():
    da = pytest.importorskip("dask.array")
    xr = pytest.importorskip("xarray")
    x = np.linspace(2, 14, 40)
    expected = lv.spectral_radiance(x, 1000, constants="si2019")
    lazy = lv.spectral_radiance(da.from_array(x, chunks=7), 1000, constants="si2019")
    assert np.array_equal(lazy.compute(), expected)
    # errors='nan' hands an xarray object to the numpy ufunc of the same constants.
    labelled = lv.spectral_radiance(xr.DataArray(x, dims="x"), 1000, constants="si2019",
                                    errors="nan")
    assert np.array_equal(labelled.values, expected)
    temperatures = lv.radiance_temperature(xr.DataArray(x, dims="x"), expected,
                                           constants="si2019", errors="nan")
    assert np.allclose(temperatures.values, 1000, rtol=1e-15)
