"""Lumivar's thermal radiometry for numpy.

Planck's law, radiance temperature, in-band radiance and its temperature, view factors, and
whole calculations as ``lumivar-cli`` runs them. Every function takes numpy arrays or scalars
and broadcasts them like a numpy ufunc (``out=``, ``where=``, ``dtype=``, masked arrays; dask,
xarray and pandas objects keep their type); those without an object argument are also true
numpy ufuncs (`ufunc`, `lumivar.ufuncs`). The arithmetic is done in 80-bit extended
precision. Temperatures are in kelvins. NaN in gives NaN out; an element outside a function's
domain raises ValueError naming its index and value (``errors="nan"`` gives NaN there), and
anything that is not a number (a bool neither) raises TypeError. Large arrays are computed on
the cores this process may use (see `set_num_threads`) without holding the GIL; Ctrl+C
interrupts them.

What a function cannot do without (the spectral value, the temperature or reading, the
radiance, the responsivity, the lengths) is positional; every other argument is keyword-only,
and a call in an older order is refused with the call to write. An xarray Dataset goes variable
by variable and a pandas DataFrame column by column, as through numpy's ufuncs; an xarray
result carries its own ``units`` and ``long_name``. Where astropy is installed, Quantities are
converted to each function's units on the way in (nm, °C, ...) and the results are Quantities.

Physical constants
------------------
By default the model uses CODATA 2006 values, as the desktop program does, so that both give
the same digits: h = 6.62606896e-34 J·s, c = 299792458 m/s, k = 1.3806504e-23 J/K; the wavelength
radiation constants are the rounded pair c1 = 1.191042759e-16 W·m²/sr (1.191042759e14 with x
in µm) and c2 = 14387.752 µm·K; σ = 5.6704e-8 W/(m²·K⁴); Wien's constant 2897.7685 µm·K.
CODATA 2018 (scipy.constants) has h = 6.62607015e-34 and k = 1.380649e-23 exactly: c1 differs
by 1.8e-7 and c2 by 1.2e-6 relative, σ by 4.5e-6, so spectral radiances far in Wien's tail
(c2/(λT) ≈ 15) differ by up to about 1.7e-5 relative. `CONSTANTS` holds the values used and
`CODATA_2018` the newer ones. Every function that depends on them takes ``constants="si2019"``
to compute with the exact SI 2019 h, c and k instead (every radiation constant, Wien's and σ
derived from them in extended precision, in each spectral variable): a choice of that call
alone, which calls on other threads do not share. ``calculate()`` takes it too, and its
summary then says ``Physical Constants = SI 2019 (exact h, c, k)``.

In-band temperature table
-------------------------
`inband_temperature` interpolates a table that is certified to within `TABLE_TOLERANCE` K of
the solve at every interval's middle; ``exact=True`` solves each value instead.
"""
import os as _os

from . import _core
from . import _objects
from ._core import Calculation, Emissivity, Responsivity, Transmittance  # noqa: F401
from ._objects import calculate  # noqa: F401
from ._scene import BudgetRow, ObjectTemperatureBudget  # noqa: F401
from . import ufuncs  # noqa: F401
from .ufuncs import ufunc  # noqa: F401
from ._functions import (  # noqa: F401
    inband_radiance,
    inband_temperature,
    object_temperature,
    object_temperature_budget,
    peak,
    radiance_temperature,
    spectral_radiance,
    view_factor_disc_to_disc,
    view_factor_point_to_disc,
)
from ._totals import exitance, radiation_temperature, total_radiance  # noqa: F401
from ._sensor import SensorSignal, sensor_signal  # noqa: F401
# The two-colour (ratio) temperature and its budget.
from . import _ratio
from ._functions import _document
from ._ratio import RatioTemperatureBudget  # noqa: F401
ratio_temperature, ratio_temperature_budget = _ratio.install(_document)

__version__ = _core.__version__
#: The highest temperature (K) the in-band temperature is solved for.
HIGHEST_TEMPERATURE = _core.HIGHEST_TEMPERATURE
#: Kelvins: the largest difference between the in-band table and the solve at its check points.
TABLE_TOLERANCE = _core.TABLE_TOLERANCE
#: Part of the temperature added to TABLE_TOLERANCE at high temperatures.
TABLE_RELATIVE_TOLERANCE = _core.TABLE_RELATIVE_TOLERANCE
#: The highest object temperature (K) solved for.
HIGHEST_OBJECT_TEMPERATURE = _core.HIGHEST_OBJECT_TEMPERATURE

CONSTANTS = {
    "h": 6.62606896e-34,  # J·s
    "c": 299792458.0,  # m/s
    "k": 1.3806504e-23,  # J/K
    "c1": 1.191042759e-16,  # W·m²/sr, 2·h·c² rounded
    "c2": 1.4387752e-2,  # m·K, h·c/k rounded
    "sigma": 5.6704e-8,  # W/(m²·K⁴)
    "wien": 2.8977685e-3,  # m·K
}
CODATA_2018 = {
    "h": 6.62607015e-34,
    "c": 299792458.0,
    "k": 1.380649e-23,
    "c1": 1.191042972e-16,
    "c2": 1.438776877e-2,
    "sigma": 5.670374419e-8,
    "wien": 2.897771955e-3,
}

__all__ = [
    "Calculation", "Responsivity", "Emissivity", "Transmittance", "calculate",
    "object_temperature", "object_temperature_budget", "ObjectTemperatureBudget", "BudgetRow",
    "HIGHEST_OBJECT_TEMPERATURE", "inband_radiance", "inband_temperature", "peak",
    "radiance_temperature", "spectral_radiance", "view_factor_disc_to_disc",
    "view_factor_point_to_disc", "total_radiance", "exitance", "radiation_temperature",
    "set_num_threads", "get_num_threads", "CONSTANTS",
    "sensor_signal", "SensorSignal",
    "ratio_temperature", "ratio_temperature_budget", "RatioTemperatureBudget",
    "CODATA_2018", "HIGHEST_TEMPERATURE", "TABLE_TOLERANCE", "ufunc", "ufuncs",
]


def set_num_threads(n):
    """Use at most `n` threads for a large array.

    Parameters
    ----------
    n : int
        1 or more; 0 returns to the default, the cores of this process's CPU affinity.
    """
    if isinstance(n, bool) or not isinstance(n, int):
        raise TypeError(f"n must be an int, not {type(n).__name__}")
    _core.set_num_threads(n)


def get_num_threads():
    """The most threads a large array is split between (the CPU affinity's cores by default).

    Returns
    -------
    int
    """
    return _core.get_num_threads()


def _curve_at(x, curve, *, out=None, where=True, dtype=None):
    from ._arrays import Kernel, apply

    kernel = Kernel(_curve_at, ("x",), curve=curve)
    kernel.__name__ = f"{type(curve).__name__}.__call__"
    at = _core.responsivity_at if isinstance(curve, Responsivity) else _core.factor_at
    return apply(kernel, (x,), lambda v, *o: at(curve, v, *o[:3]), out, where, dtype)


def _curve_call(what, long_name):
    from ._calling import public, spectral_unit

    @public(("self", "x"), inputs={"x": lambda o: spectral_unit(o["self"].scale)},
            result=("1", long_name))
    def __call__(self, x, *, out=None, where=True, dtype=None):
        return _curve_at(x, self, out=out, where=where, dtype=dtype)

    __call__.__doc__ = f"""The {what} at x, in the unit of the curve's scale.

    Parameters
    ----------
    x : array_like
        Spectral value, µm, 1/cm or THz by the curve's `scale`.
    out, where, dtype : optional
        As numpy's ufuncs take them: the result is float32 for float32 x.

    Returns
    -------
    ndarray or numpy scalar
    """
    return __call__


_objects.install()
for _class, _what, _long_name in (
        (Responsivity, "relative responsivity (0 to 1)", "relative spectral responsivity"),
        (Emissivity, "emissivity (0 to 1)", "emissivity"),
        (Transmittance, "transmittance (0 to 1)", "transmittance")):
    _class.__call__ = _curve_call(_what, _long_name)
    _class.__call__.__qualname__ = f"{_class.__name__}.__call__"
Responsivity.__module__ = "lumivar"
Calculation.__module__ = "lumivar"
