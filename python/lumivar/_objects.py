"""Documentation, signatures and path handling of the compiled classes Responsivity and
Calculation, and of calculate()."""
import os

from . import _core

_Responsivity = _core.Responsivity

_RESPONSIVITY_DOC = """A detector's relative spectral responsivity, in one spectral variable.

Made by one of the factories: `uniform`, `rectangular`, `gaussian`, `tabulated` (measured
samples) or `from_file` (a curve file). Call it on x (in its scale's unit) for the relative
responsivity, 0 to 1. It is a value: equal to another of the same kind, scale, parameters and
samples, hashable, picklable (so it travels to process pools and dask clusters) and copyable.

Attributes
----------
kind : str
    'uniform', 'rectangular', 'gaussian' or 'tabulated'.
scale : str or None
    The spectral variable of its parameters: 'wavelength' (µm), 'wavenumber' (1/cm) or
    'frequency' (THz); None for the uniform one.
band : tuple of float or None
    The interval (from, to) the in-band integrals cover.
file : str or None
    The curve file it was read from.

Examples
--------
>>> import lumivar
>>> band = lumivar.Responsivity.rectangular(11, 6)
>>> band.band
(8.0, 14.0)
>>> band([7.9, 10.0])
array([0., 1.])
"""


def uniform():
    """1 everywhere. It has no band, so in-band quantities refuse it.

    Returns
    -------
    Responsivity
    """
    return _core_factories["uniform"]()


def rectangular(mean, width, scale="wavelength"):
    """1 on [mean − width/2, mean + width/2] (both edges included), 0 elsewhere.

    Parameters
    ----------
    mean, width : float
        Centre and full width, in µm, 1/cm or THz by `scale`; width positive.
    scale : {'wavelength', 'wavenumber', 'frequency'}, optional

    Returns
    -------
    Responsivity

    Examples
    --------
    >>> lumivar.Responsivity.rectangular(11, 6).band
    (8.0, 14.0)
    """
    return _core_factories["rectangular"](mean, width, scale)


def gaussian(mean, fwhm, scale="wavelength"):
    """exp(−(x − mean)²/(2σ²)) with σ = fwhm/(2·√(2·ln 2)) for x >= 0, 0 below.

    In-band integrals cover mean ± 5.2565·σ, where it has fallen to 1e-6.

    Parameters
    ----------
    mean, fwhm : float
        Centre and full width at half maximum, in µm, 1/cm or THz by `scale`.
    scale : {'wavelength', 'wavenumber', 'frequency'}, optional

    Returns
    -------
    Responsivity

    Examples
    --------
    >>> float(lumivar.Responsivity.gaussian(10, 2)(11))
    0.5
    """
    return _core_factories["gaussian"](mean, fwhm, scale)


def tabulated(x, values, scale="wavelength"):
    """A measured curve from its samples.

    Normalised to a maximum of 1, as the window reads a curve file; linear between samples, 0
    outside them. The in-band integrals cover the samples.

    Parameters
    ----------
    x : array_like
        Spectral values in µm, 1/cm or THz by `scale`: positive, all different, any order.
    values : array_like
        The responsivity at each, 0 or more, not all 0.
    scale : {'wavelength', 'wavenumber', 'frequency'}, optional

    Returns
    -------
    Responsivity

    Examples
    --------
    >>> lumivar.Responsivity.tabulated([8, 10, 14], [0, 2, 0])(9)
    0.5
    """
    return _core_factories["tabulated"](x, values, scale)


def from_file(path, scale="wavelength", unit=None):
    """A curve file as the window's "From File" choice reads it.

    Two columns and an optional header naming the unit, seen in the variable of `scale`. A
    file the window would refuse raises ValueError with its message.

    Parameters
    ----------
    path : str, bytes or os.PathLike
        The file.
    scale : {'wavelength', 'wavenumber', 'frequency'}, optional
        The spectral variable the curve is used in.
    unit : {'um', 'nm', 'cm-1', 'THz'}, optional
        The unit of the file's first column, over its header; without either, µm.

    Returns
    -------
    Responsivity
    """
    return _core_factories["from_file"](os.fsdecode(os.fspath(path)), scale, unit)


_core_factories = {name: getattr(_Responsivity, name)
                   for name in ("uniform", "rectangular", "gaussian", "tabulated", "from_file")}


def calculate(output, **options):
    """One whole calculation as lumivar-cli runs it, through the same inputs and checks.

    Parameters
    ----------
    output : {'spectral-radiance', 'radiance-temperature', 'irradiance', 'object-temperature'}
    **options
        lumivar-cli's options with underscores for dashes (the list below). Paths may be
        os.PathLike; numbers may be 0-d or one-element arrays and keep all their digits;
        switches are booleans. Omitted inputs keep the window's start-up values.

{keywords}

    Returns
    -------
    Calculation
        Its table (`columns`, `units`) and its summary (`summary`, `summary_units`) as the
        calculation computed them, in full precision; the printed summary (`summary_lines`)
        and the bytes lumivar-cli writes (`text()`). It pickles.

    Raises
    ------
    ValueError
        For a value beyond its input's limits, naming the input and the limits, and for
        inputs the window refuses, with its message.
    TypeError
        For an option value that is neither a number nor a text.

    Examples
    --------
    >>> c = lumivar.calculate("spectral-radiance", source_temperature=1500, points=31)
    >>> round(c.summary["Radiance"], 1)
    86806.5
    """
    options = {name: (os.fsdecode(os.fspath(value)) if isinstance(value, os.PathLike) else value)
               for name, value in options.items()}
    return _core.calculate(output, **options)


def _keyword_lines():
    """calculate()'s keywords as its docstring lists them, from the inputs' description."""
    lines = []
    for row in _core.input_description():
        if row["keyword"] == "output":  # calculate()'s first argument
            continue
        if row["items"]:
            what = " | ".join(repr(item) for item in row["items"])
        elif row["kind"] == "switch":
            what = "bool"
        elif row["kind"] == "file":
            what = "str or os.PathLike"
        else:
            what = "int" if row["kind"] == "count" else "float"
        text = row["help"]
        unit = f" {row['unit']}" if row["unit"] else ""
        if row["min"] is not None:
            text += f"; {row['min']:g} to {row['max']:g}{unit}"
        if row["default"] is not None:
            default = row["default"]
            text += f" (default {default:g}{unit})" if isinstance(default, float) else \
                f" (default {default!r})"
        lines.append(f"        {row['keyword']} : {what}")
        lines.append(f"            {text}")
    return "\n".join(lines)


calculate.__doc__ = calculate.__doc__.replace("{keywords}", _keyword_lines())


_FACTOR_DOC = """The {what} as a measured curve, in one spectral variable.

Its values lie in 0…1 and are kept as given (not normalised, unlike a responsivity's); linear
between samples, and outside them it holds its end values. Made by `tabulated` (samples) or
`from_file` (a curve file in the responsivity's format, read by the same reader). Pass it as
``{keyword}=`` to `spectral_radiance`, `inband_radiance`, `object_temperature`, ...; call it
on x for its value. Like `Responsivity` it is a value: equal by its samples, hashable,
picklable and copyable.

Attributes
----------
scale : str
    'wavelength' (µm), 'wavenumber' (1/cm) or 'frequency' (THz): the functions it is passed
    to must use the same.
x, values : ndarray
    The samples, by increasing x.
band : tuple of float
    The first and the last sample.
file : str or None
    The curve file it was read from.

Examples
--------
>>> import lumivar
>>> curve = lumivar.{name}.tabulated([8, 14], [0.9, 0.95])
>>> float(curve(20))
0.95
"""


def _factor_factories(cls, what):
    tabulated_core, from_file_core = cls.tabulated, cls.from_file

    def tabulated(x, values, scale="wavelength"):
        return tabulated_core(x, values, scale)

    def from_file(path, scale="wavelength", unit=None):
        return from_file_core(os.fsdecode(os.fspath(path)), scale, unit)

    tabulated.__doc__ = f"""A measured {what} from its samples.

    Parameters
    ----------
    x : array_like
        Spectral values in µm, 1/cm or THz by `scale`: positive, all different, any order.
    values : array_like
        The {what} at each, 0 to 1.
    scale : {{'wavelength', 'wavenumber', 'frequency'}}, optional

    Returns
    -------
    {cls.__name__}
    """
    from_file.__doc__ = f"""A {what} curve file, read as the window reads it.

    Two columns and an optional header naming the unit, as a responsivity file; values
    outside 0…1 and anything the responsivity reader refuses raise ValueError naming the file
    and the line.

    Parameters
    ----------
    path : str, bytes or os.PathLike
    scale : {{'wavelength', 'wavenumber', 'frequency'}}, optional
        The spectral variable the curve is used in.
    unit : {{'um', 'nm', 'cm-1', 'THz'}}, optional
        The unit of the file's first column, over its header; without either, µm.

    Returns
    -------
    {cls.__name__}
    """
    return (("tabulated", tabulated), ("from_file", from_file))


def install():
    """Puts the documented factories on Responsivity, Emissivity and Transmittance."""
    for cls, what, keyword in ((_core.Emissivity, "emissivity", "emissivity"),
                               (_core.Transmittance, "transmittance", "path_transmittance")):
        for name, function in _factor_factories(cls, what):
            function.__qualname__ = f"{cls.__name__}.{name}"
            setattr(cls, name, staticmethod(function))
        try:
            cls.__doc__ = _FACTOR_DOC.format(what=what, keyword=keyword, name=cls.__name__)
        except (AttributeError, TypeError):
            pass
        cls.__module__ = "lumivar"
    for name, function in (("uniform", uniform), ("rectangular", rectangular),
                           ("gaussian", gaussian), ("tabulated", tabulated),
                           ("from_file", from_file)):
        function.__qualname__ = f"Responsivity.{name}"
        setattr(_Responsivity, name, staticmethod(function))
    try:
        _Responsivity.__doc__ = _RESPONSIVITY_DOC
    except (AttributeError, TypeError):
        pass
