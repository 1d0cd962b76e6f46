"""sensor_signal: an instrument's figures over arrays of source temperatures, against mpmath
and against the whole calculation lumivar-cli runs."""
import re

import numpy as np
import pytest

import lumivar as lv

# 20-digit values of tests/model/sensor_references.py (mpmath: Planck's law with the program's
# constants, its temperature derivative taken analytically).
CAMERA_DSTAR = dict(
    call=lambda T: lv.sensor_signal(
        T, lv.Responsivity.rectangular(10, 4), emissivity=0.95, background=293.15,
        f_number=1.2, detector_size=17, optics_transmittance=0.85, peak_responsivity=1.5,
        gain=1e7, detectivity=2e9, bandwidth=60),
    T=300,
    expected={"detector_power": 4.3715130577973969977e-9, "signal": 0.065572695866960954965,
              "noise": 0.000098761075328289130572, "nep": 6.5840716885526087048e-12,
              "netd": 0.096407841183944679469, "irradiance": 15.126342760544626289},
    units={"detector_power": "W", "signal": "V", "noise": "V", "nep": "W", "netd": "K",
           "irradiance": "W/m²"})


def _counting_camera(T):
    optics = lv.Transmittance.tabulated([3.0, 3.8, 4.6, 5.5], [0.6, 0.9, 0.75, 0.5])
    return lv.sensor_signal(
        T, lv.Responsivity.gaussian(4, 1), emissivity=0.9, background=290,
        path_transmittance=0.8, path_temperature=280, basis="photon", f_number=2,
        detector_size=15, optics_transmittance=optics, peak_quantum_efficiency=0.7,
        integration_time=5, dark_current=1e6, read_noise=50)


CAMERA_COUNTING = dict(
    call=_counting_camera,
    T=310,
    expected={"detector_power": 743804755.77843142079, "signal": 2603316.6452245099728,
              "noise": 1615.8021677249074581, "netd": 0.019978439158996889477,
              "irradiance": 3305798914570806314.6},
    units={"detector_power": "photons/s", "signal": "electrons", "noise": "electrons",
           "netd": "K", "irradiance": "photons/(s·m²)"})

RADIOMETER = dict(
    call=lambda T: lv.sensor_signal(
        T, lv.Responsivity.rectangular(4.15, 1.3), emissivity=0.5, background=300,
        path_transmittance=0.7, path_temperature=288, aperture_area=78, field_of_view=1e-4,
        fill_factor=0.01, optics_transmittance=0.9, detector_size=1000,
        peak_responsivity=2.5, gain=1e4, detectivity=1e10, bandwidth=100),
    T=1273.16,
    expected={"detector_power": 0.000022899595573371844728, "signal": 0.5724898893342961182,
              "netd": 0.001937043028903977365, "irradiance": 0.0029358455863297236831},
    units={"signal": "V", "irradiance": "W/m²"})


@pytest.mark.parametrize("case", [CAMERA_DSTAR, CAMERA_COUNTING, RADIOMETER],
                         ids=["camera-dstar", "camera-counting", "radiometer"])
def test_figures_match_mpmath(case):
    figures = case["call"](case["T"])
    assert figures.accurate
    for name, value in case["expected"].items():
        assert float(getattr(figures, name)) == pytest.approx(value, rel=1e-6), name
    for name, unit in case["units"].items():
        assert figures.units[name] == unit, name


def test_an_image_of_temperatures_gives_images_of_the_figures():
    image = np.array([[280.0, 300.0, 320.0], [np.nan, 0.0, 1000.0]])
    figures = CAMERA_DSTAR["call"](image)
    for name in ("detector_power", "signal", "noise", "signal_to_noise", "nep", "netd",
                 "irradiance"):
        values = getattr(figures, name)
        assert values.shape == image.shape, name
        assert np.isnan(values[1, 0]), name
        for index in [(0, 0), (0, 1), (0, 2), (1, 2)]:
            one = getattr(CAMERA_DSTAR["call"](image[index]), name)
            assert values[index] == one, (name, index)
    # The signal grows with the source; the noise of D* does not depend on it.
    assert np.all(np.diff(figures.signal[0]) > 0)
    assert np.all(figures.noise[0] == figures.noise[0, 0])
    # A source at 0 K still sends the background's reflection; its signal does not grow there.
    assert figures.signal[1, 1] > 0 and figures.netd[1, 1] == np.inf


def test_the_sweep_of_the_whole_calculation_gives_the_same_figures():
    calculation = lv.calculate(
        "sensor-signal", responsivity="rectangular", rect_mean=10, rect_width=4,
        emissivity=0.95, background_temperature=293.15, path_temperature=0,
        source_temperature=300, f_number=1.2, detector_size=17, optics_transmittance=0.85,
        peak_responsivity=1.5, gain=1e7, detectivity=2e9, bandwidth=60, sweep_points=7)
    columns = calculation.columns
    figures = CAMERA_DSTAR["call"](columns["source_temperature"])
    for column, name in (("detector_power", "detector_power"), ("signal", "signal"),
                         ("noise", "noise"), ("signal_to_noise", "signal_to_noise"),
                         ("netd", "netd")):
        np.testing.assert_allclose(getattr(figures, name), columns[column], rtol=1e-15)
    assert calculation.units["signal"] == "V" and calculation.units["netd"] == "K"
    assert calculation.units["detector_power"] == "W"
    assert calculation.summary["Signal"] == pytest.approx(CAMERA_DSTAR["expected"]["signal"],
                                                          rel=1e-12)


BASE = dict(f_number=2, detector_size=20, peak_responsivity=2.5, gain=1e6, detectivity=1e10,
            bandwidth=100)


@pytest.mark.parametrize("changes, message", [
    (dict(f_number=None), "The optics needs F-number (a camera) or Aperture Area (a radiometer)"),
    (dict(aperture_area=1), "Give F-number (a camera) or Aperture Area (a radiometer), not both"),
    (dict(f_number=0.4), "F-number must be at least 0.5"),
    (dict(detector_size=0), "Detector Size must be above 0"),
    (dict(optics_transmittance=1.5), "Optics Transmittance must lie between 0 and 1"),
    (dict(f_number=None, aperture_area=1, field_of_view=0.01, fill_factor=-0.5),
     "Fill Factor must lie between 0 and 1"),
    (dict(gain=None, detectivity=None, bandwidth=None),
     "The noise needs Detectivity and Bandwidth, or an Integration Time to count electrons"),
    (dict(gain=None, detectivity=None, bandwidth=None, integration_time=1, read_noise=-1),
     "Read Noise must not be negative"),
    (dict(emissivity=1.5), "Source Emissivity must be between 0 and 1"),
], ids=lambda v: v if isinstance(v, str) and len(v) < 20 else None)
def test_refuses_with_the_messages_of_the_command_line(changes, message):
    kwargs = {**BASE, **changes}
    kwargs = {k: v for k, v in kwargs.items() if v is not None}
    with pytest.raises(ValueError, match="^" + re.escape(message)):
        lv.sensor_signal(300, lv.Responsivity.rectangular(4, 2), **kwargs)


def test_takes_the_temperatures_and_the_responsivity_positionally_only():
    band = lv.Responsivity.rectangular(4, 2)
    with pytest.raises(TypeError, match=r"takes 2 positional arguments \(T, responsivity\)"):
        lv.sensor_signal(300, band, 0.9, **BASE)
    with pytest.raises(ValueError, match="not a temperature of 0 K or more"):
        lv.sensor_signal([300, -1], band, **BASE)
    with pytest.raises(ValueError, match="described in wavenumber"):
        lv.sensor_signal(300, band, **BASE, optics_transmittance=lv.Transmittance.tabulated(
            [2000, 3000], [0.5, 0.5], scale="wavenumber"))


def test_the_constants_chosen_reach_the_signal():
    # The signal is the in-band radiance times the instrument: the two sets of constants give
    # signals that stand as their in-band radiances do, and they differ.
    band = lv.Responsivity.rectangular(10, 6)
    camera = dict(f_number=2, detector_size=25, peak_responsivity=1, gain=1e5, detectivity=1e10,
                  bandwidth=100)
    signals = {c: lv.sensor_signal(300.0, band, constants=c, **camera).signal
               for c in ("codata2006", "si2019")}
    radiances = {c: lv.inband_radiance(300.0, band, constants=c)
                 for c in ("codata2006", "si2019")}
    assert signals["si2019"] != signals["codata2006"]
    assert signals["si2019"] / signals["codata2006"] == pytest.approx(
        radiances["si2019"] / radiances["codata2006"], rel=1e-12)
    # A detector per watt that integrates counts ℜ·P·t/q electrons, by the set's elementary
    # charge: exact 1.602176634e-19 C in SI 2019, 1.602176487e-19 C in CODATA 2006.
    counting = dict(f_number=2, detector_size=25, peak_responsivity=1, integration_time=1,
                    read_noise=10)
    electrons = {c: lv.sensor_signal(300.0, band, constants=c, **counting).signal
                 for c in ("codata2006", "si2019")}
    assert electrons["si2019"] / electrons["codata2006"] == pytest.approx(
        radiances["si2019"] / radiances["codata2006"] * (1.602176487 / 1.602176634), rel=1e-12)
    with pytest.raises(ValueError, match="constants"):
        lv.sensor_signal(300.0, band, constants="codata2018", **camera)
