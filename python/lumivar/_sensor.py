"""What an instrument delivers for the scene: the power on its detector, its signal and noise,
the signal-to-noise ratio, the NEP and the NETD, over an array of source temperatures."""
from collections import namedtuple

import numpy as np

from . import _core, _scene
from ._calling import public

SensorSignal = namedtuple(
    "SensorSignal",
    "detector_power signal noise signal_to_noise nep netd irradiance units accurate")
SensorSignal.__doc__ = """The figures of `sensor_signal`, each an array of the temperatures'
shape (a numpy scalar for one temperature), in the units `units` names:

detector_power
    P on the detector, W (photons/s for the photon basis).
signal, noise
    V with a gain, electrons with an integration time, else A (the detector's current).
signal_to_noise
    signal / noise (inf without noise).
nep
    Noise-equivalent power, W, with the detectivity's noise (NaN for counted electrons).
netd
    Noise-equivalent temperature difference, K: noise / (∂signal/∂T), the derivative taken
    under the in-band integral (inf where the signal does not grow with T).
irradiance
    P over the radiometer's aperture or the camera's detector, W/m² (photons/(s·m²)).
units
    The unit of each figure, by its name.
accurate
    Whether every integral converged."""

# The instrument's keywords, lumivar-cli's options with underscores for dashes.
_INSTRUMENT = ("f_number", "detector_size", "aperture_area", "field_of_view", "fill_factor",
               "peak_responsivity", "peak_quantum_efficiency", "gain", "integration_time",
               "detectivity", "bandwidth", "read_noise", "dark_current")


def _curve_or_value(name, value, wanted, scale):
    """(the curve, None) for a curve of class `wanted` described in `scale`, else (None, the
    value)."""
    if isinstance(value, (_core.Emissivity, _core.Transmittance)):
        if not isinstance(value, wanted):
            raise TypeError(f"{name} must be a number or a lumivar.{wanted.__name__}, not a "
                            f"lumivar.{type(value).__name__}")
        if value.scale != scale:
            raise ValueError(f"{name} is described in {value.scale}, not in {scale}: describe "
                             f"it in {scale}")
        return value, None
    return None, value


def sensor_signal(T, responsivity, *, emissivity=1.0, background=0.0, path_transmittance=1.0,
                  path_temperature=0.0, basis="energy", f_number=None, detector_size=None,
                  aperture_area=None, field_of_view=None, fill_factor=1.0,
                  optics_transmittance=1.0, peak_responsivity=None,
                  peak_quantum_efficiency=None, gain=None, integration_time=None,
                  detectivity=None, bandwidth=None, read_noise=None, dark_current=None,
                  constants="codata2006"):
    if not isinstance(responsivity, _core.Responsivity):
        raise TypeError(f"responsivity must be a lumivar.Responsivity, not "
                        f"{type(responsivity).__name__}")
    scale = responsivity.scale
    emissivity_curve, emissivity = _curve_or_value("emissivity", emissivity, _core.Emissivity,
                                                   scale)
    path_curve, path_transmittance = _curve_or_value("path_transmittance", path_transmittance,
                                                     _core.Transmittance, scale)
    optics_curve, optics_transmittance = _curve_or_value(
        "optics_transmittance", optics_transmittance, _core.Transmittance, scale)
    given = dict(zip(_INSTRUMENT, (
        f_number, detector_size, aperture_area, field_of_view, fill_factor, peak_responsivity,
        peak_quantum_efficiency, gain, integration_time, detectivity, bandwidth, read_noise,
        dark_current)))
    options = {k: v for k, v in given.items() if v is not None}
    options.update(background_temperature=background, path_temperature=path_temperature,
                   responsivity_basis=basis, constants=_scene.choice("constants", constants, ("codata2006", "si2019")))
    for name, value in (("emissivity", emissivity), ("path_transmittance", path_transmittance),
                        ("optics_transmittance", optics_transmittance)):
        if value is not None:
            options[name] = value
    temperatures = np.asarray(T, dtype=np.float64)
    values, units, accurate = _core.sensor_signal(temperatures, responsivity, emissivity_curve,
                                                  path_curve, optics_curve, options)
    if temperatures.ndim == 0:
        values = {n: v[()] for n, v in values.items()}
    return SensorSignal(units=units, accurate=accurate, **values)


sensor_signal.__doc__ = """What a sensor delivers for the scene at each source temperature.

    The scene is the measurement equation's (see `spectral_radiance`); L is its in-band
    radiance through the detector's relative responsivity R and the optics' transmittance τo,
    ``L = ∫ R·τo·L(x) dx`` (a photon radiance for ``basis='photon'``, and every power below a
    photon rate). The optics give the power on the detector:

    camera (``f_number``, ``detector_size``)
        ``P = τo·π·d²·L / (1 + 4N²)``, an extended scene filling the detector's view;
    radiometer (``aperture_area``, ``field_of_view``, ``fill_factor``)
        ``P = τo·A·Ω·[f·L + (1 − f)·Lsur]``, Lsur a black body at the background's
        temperature through the same path.

    The detector gives the current ``I = ℜ·P`` (``peak_responsivity``, per watt) or ``q·η·P``
    (``peak_quantum_efficiency``, per photon); the read-out the signal ``G·I`` volts (``gain``)
    or ``I·t/q`` electrons (``integration_time``), else I amperes. The noise is ``G·ℜ·NEP``
    with ``NEP = √(d²·Δf)/D*`` (``detectivity``, ``bandwidth``, ``detector_size``), or the
    counted electrons' ``√(N + i_d·t + r²)`` (``dark_current``, ``read_noise``). The NETD is
    the noise over the signal's derivative by the source temperature, taken under the integral
    in the same pass.

    Refusals are lumivar-cli's and calculate()'s, naming the input (ValueError).

    Parameters
    ----------
    T : array_like
        Source temperatures, K: an image of temperatures gives images of the figures.
    responsivity : Responsivity
        The detector's relative spectral responsivity (the uniform one: the whole spectrum).
    emissivity, path_transmittance : float or Emissivity / Transmittance, optional
        The source's emissivity and the path's transmittance (1: no path), grey or curves.
    background, path_temperature : float, optional
        The background's and the path's temperatures, K.
    basis : {'energy', 'photon'}, optional
        How the responsivity is given (see `inband_radiance`).
    f_number : float, optional
        Camera optics: the f-number, at least 0.5.
    detector_size : float, optional
        The square detector's side, µm (a camera's; the area of the detectivity's noise).
    aperture_area, field_of_view : float, optional
        Radiometer optics: the aperture's area, cm², and the field of view, sr.
    fill_factor : float, optional
        The share of the radiometer's field the source fills, 0…1.
    optics_transmittance : float or Transmittance, optional
        The optics' transmittance, grey (0…1) or a filter's curve (inside the integral).
    peak_responsivity : float, optional
        A/W at the responsivity's peak (energy basis).
    peak_quantum_efficiency : float, optional
        Electrons per photon at the peak (photon basis).
    gain : float, optional
        Transimpedance gain, V/A.
    integration_time : float, optional
        ms.
    detectivity : float, optional
        D*, cm·Hz½/W at the responsivity's peak; with ``bandwidth`` (Hz).
    bandwidth : float, optional
        The noise bandwidth, Hz.
    read_noise, dark_current : float, optional
        Counted noise: electrons (rms) and electrons/s, each 0 when not given.
    constants : {'codata2006', 'si2019'}, optional
        The physical constants: CODATA 2006 (the default, as the window and lumivar-cli), or
        the SI of 2019 (exact h, c and k, and every radiation constant derived from them). A
        choice of this call alone: calls on other threads keep their own.

    Returns
    -------
    SensorSignal
        ``(detector_power, signal, noise, signal_to_noise, nep, netd, irradiance, units,
        accurate)``: arrays of T's shape and the unit of each.

    Examples
    --------
    >>> import lumivar
    >>> camera = lumivar.Responsivity.rectangular(11, 6)
    >>> s = lumivar.sensor_signal([300, 310], camera, emissivity=0.95, f_number=1,
    ...                           detector_size=25, peak_responsivity=2.5, gain=1e7,
    ...                           detectivity=1e10, bandwidth=30)
    >>> s.units["signal"], s.units["netd"]
    ('V', 'K')
    """

sensor_signal = public(
    ("T", "responsivity"),
    inputs={"T": "K", "emissivity": "1", "background": "K", "path_transmittance": "1",
            "path_temperature": "K"})(sensor_signal)
