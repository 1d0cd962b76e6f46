"""lumivar's element-wise functions without an object argument as true numpy ufuncs.

Each is a `numpy.ufunc` with float32 and float64 loops, so numpy itself gives it ``out=``,
``where=``, ``dtype=``, ``casting=``, masked arrays, ``ufunc.at`` and the dispatch to dask,
xarray and pandas objects; its loop runs without the GIL, on the calling thread. An element
outside the domain gives NaN and numpy's floating-point "invalid" report, as ``np.errstate``
asks (a RuntimeWarning by default), as numpy's own ufuncs do.

The functions of the package itself (`lumivar.radiance_temperature` and the others) add what a
ufunc cannot take: ``errors="raise"`` naming the first bad element, a spectral scale by name,
NaN where ``where=`` leaves a new result out, and large arrays split between the cores with
Ctrl+C heard. Their values are the same, bit for bit.

One ufunc for each spectral scale (named ``<function>_<scale>``, so that it pickles by name),
with the CODATA 2006 constants, and one more with the exact SI 2019 ones
(``<function>_<scale>_si2019``):

- ``spectral_radiance_<scale>(x, T)``: a black body's spectral radiance (Planck's law);
- ``radiance_temperature_<scale>(x, L)``: the black body's temperature, K;
- ``peak_<scale>(T) -> (position, radiance)``: where a black body's spectral radiance peaks;

and ``view_factor_disc_to_disc(r1, r2, h)``, ``view_factor_point_to_disc(r, a, h)``.
`ufunc` picks one by the function's name, the scale and the constants.

Examples
--------
>>> import numpy as np, lumivar
>>> planck = lumivar.ufunc("spectral_radiance", "wavenumber")
>>> isinstance(planck, np.ufunc), planck.types
(True, ['ff->f', 'dd->d'])
"""
from ._core import ufuncs as _compiled

_SCALED = ("spectral_radiance", "radiance_temperature", "peak")
_PLAIN = ("view_factor_disc_to_disc", "view_factor_point_to_disc")
_SCALES = ("wavelength", "wavenumber", "frequency")
_SUFFIXES = {"codata2006": "", "si2019": "_si2019"}

_NAMES = [f"{f}_{s}{suffix}" for suffix in _SUFFIXES.values() for f in _SCALED for s in _SCALES]
for _name in _NAMES + list(_PLAIN):
    globals()[_name] = getattr(_compiled, _name)
# The ufuncs are this module's: pickle finds them here by their names.
__all__ = _NAMES + list(_PLAIN) + ["ufunc"]


def ufunc(name, scale="wavelength", constants="codata2006"):
    """The numpy ufunc of a lumivar function.

    Parameters
    ----------
    name : str
        'spectral_radiance', 'radiance_temperature', 'peak', 'view_factor_disc_to_disc' or
        'view_factor_point_to_disc'.
    scale : str, optional
        The spectral variable of the first three: 'wavelength' (µm), 'wavenumber' (1/cm) or
        'frequency' (THz); the view factors have none.
    constants : {'codata2006', 'si2019'}, optional
        The physical constants of the first three: CODATA 2006, or the exact SI 2019 h, c, k.

    Returns
    -------
    numpy.ufunc
    """
    if name in _PLAIN:
        return globals()[name]
    if name not in _SCALED:
        listed = ", ".join(repr(n) for n in _SCALED + _PLAIN)
        raise ValueError(f"name must be one of {listed}, not {name!r}")
    if scale not in _SCALES:
        raise ValueError(f"scale must be 'wavelength', 'wavenumber' or 'frequency', not {scale!r}")
    if constants not in _SUFFIXES:
        raise ValueError(f"constants must be 'codata2006' or 'si2019', not {constants!r}")
    return globals()[f"{name}_{scale}{_SUFFIXES[constants]}"]
