"""How lumivar's public functions are called, and what their results say they are.

One rule for arguments: what a function cannot do without (the spectral value, the
temperature or reading, the radiance, the responsivity, a view factor's lengths, a file's path)
is positional; everything else is keyword-only, so that a third positional argument never means
one thing in one function and another in the next. A call in an earlier order (more positional
arguments) is refused with the call to write instead.

Each function also declares the unit of each input and of its result: an xarray result gets its
own ``units`` and ``long_name`` (not its first input's), and astropy Quantities (where astropy
is installed and imported) are converted to the function's units on the way in, with astropy's
equivalencies (nm to µm, °C to K), and the result comes back as a Quantity.
"""
import functools
import inspect
import sys

import numpy as np

modules = sys.modules
# The results that are never labelled: numpy's own (most calls).
_UNLABELLED = frozenset({np.ndarray, np.float64, np.float32, float})

#: A temperature difference (an uncertainty): kelvins, or °C without the offset of 273.15.
KELVIN_DIFFERENCE = "K difference"

# The unit texts lumivar writes (as `Calculation.units`), in astropy's notation.
_ASTROPY_UNITS = {
    "1": "",
    "K": "K",
    KELVIN_DIFFERENCE: "K",
    "µm": "um",
    "1/cm": "1 / cm",
    "THz": "THz",
    "W/(m³·sr)": "W / (m3 sr)",
    "W·cm/(m²·sr)": "W cm / (m2 sr)",
    "W/(m²·sr·Hz)": "W / (m2 sr Hz)",
    "photons/(s·m³·sr)": "ph / (s m3 sr)",
    "photons·cm/(s·m²·sr)": "ph cm / (s m2 sr)",
    "photons/(s·m²·sr·Hz)": "ph / (s m2 sr Hz)",
    "W/(m²·sr)": "W / (m2 sr)",
    "photons/(s·m²·sr)": "ph / (s m2 sr)",
    "W/m²": "W / m2",
    "photons/(s·m²)": "ph / (s m2)",
}

_SPECTRAL_UNITS = {"wavelength": "µm", "wavenumber": "1/cm", "frequency": "THz"}
_SPECTRAL_RADIANCE_UNITS = {
    ("wavelength", "energy"): "W/(m³·sr)",
    ("wavenumber", "energy"): "W·cm/(m²·sr)",
    ("frequency", "energy"): "W/(m²·sr·Hz)",
    ("wavelength", "photon"): "photons/(s·m³·sr)",
    ("wavenumber", "photon"): "photons·cm/(s·m²·sr)",
    ("frequency", "photon"): "photons/(s·m²·sr·Hz)",
}
#: Lengths in one unit, whichever: the first length given as a Quantity sets it.
LENGTH = "length"


def spectral_unit(scale):
    return _SPECTRAL_UNITS.get(scale, "µm")


def spectral_radiance_unit(scale, quantity="energy"):
    return _SPECTRAL_RADIANCE_UNITS.get((scale, quantity), "W/(m³·sr)")


def radiance_unit(basis):
    """Of a radiance over a band or the whole spectrum, in energy or photons."""
    return "photons/(s·m²·sr)" if basis == "photon" else "W/(m²·sr)"


def _shown(value):
    """How a value is written in a suggested call: its repr when short and plain."""
    if isinstance(value, (int, float, str, type(None))) and len(repr(value)) <= 24:
        return repr(value)
    return "..."


def _refuse_order(name, positional, old_order, args, kwargs):
    named = [f"{n}={_shown(v)}" for n, v in zip(old_order[len(positional):], args[len(positional):])]
    # A method's own object is not an argument its caller writes.
    written = [p for p in positional if p != "self"]
    given = len(args) - (len(positional) - len(written))
    if len(named) < len(args) - len(positional):
        raise TypeError(f"{name}() takes {len(written)} positional arguments "
                        f"({', '.join(written)}) but {given} were given")
    shown = written + named + [f"{k}=..." for k in kwargs]
    raise TypeError(f"{name}() takes its arguments after {', '.join(written)} by name only: "
                    f"write {name}({', '.join(shown)})")


class _Signature:
    """What the calling layer knows of one function: its positional names, its defaults, the
    unit of each input and its result's unit and name."""

    def __init__(self, function, positional, old_order, inputs, result):
        self.positional = tuple(positional)
        self.old_order = tuple(old_order or positional)
        self.inputs = inputs or {}
        self.result = result
        self.defaults = {p.name: p.default
                         for p in inspect.signature(function).parameters.values()
                         if p.default is not inspect.Parameter.empty}

    def options(self, args, kwargs):
        """Every argument by name, the defaults included."""
        options = dict(self.defaults)
        options.update(zip(self.positional, args))
        options.update(kwargs)
        return options

    def described(self, options):
        """[(unit, long name)] of each result."""
        described = self.result(options) if callable(self.result) else self.result
        return described if isinstance(described, list) else [described]


def public(positional, *, old_order=None, inputs=None, result=None):
    """Makes `function` a public function of lumivar: positional arguments only as many as
    `positional` names (an older, longer order in `old_order` is refused with the call to write),
    Quantities in and out by `inputs` (name → unit text, or a function of the call's options
    giving it) and `result` ((unit text, long name), a list of them for several results, or a
    function of the options giving that; None: the result is given back as it is), and xarray
    results labelled with it."""

    def wrap(function):
        signature = _Signature(function, positional, old_order, inputs, result)
        count = len(signature.positional)

        @functools.wraps(function)
        def call(*args, **kwargs):
            if len(args) > count:
                _refuse_order(call.__qualname__, signature.positional, signature.old_order, args,
                              kwargs)
            if "astropy.units" in modules and signature.inputs:
                units = modules["astropy.units"]
                if _any_quantity(units, args, kwargs):
                    return _with_quantities(units, function, signature, args, kwargs)
            value = function(*args, **kwargs)
            if type(value) in _UNLABELLED or signature.result is None:
                return value
            if _is_xarray(value) or isinstance(value, tuple) and value and _is_xarray(value[0]):
                return _labelled(value, signature.described(signature.options(args, kwargs)))
            return value

        call.__signature__ = inspect.signature(function)
        return call

    return wrap


def _is_xarray(value):
    return type(value).__module__.startswith("xarray")


def _labelled(value, described):
    """An xarray result (or a tuple of them) with each result's own units and long name."""
    values = value if isinstance(value, tuple) else (value,)
    for one, (unit, long_name) in zip(values, described):
        attrs = {"units": unit, "long_name": long_name}
        if hasattr(one, "data_vars"):
            for name in one.data_vars:
                one.variables[name].attrs = dict(attrs)
        elif hasattr(one, "attrs"):
            one.attrs = attrs
    return value


def _any_quantity(units, args, kwargs):
    return any(isinstance(v, units.Quantity) for v in args) or any(
        isinstance(v, units.Quantity) for v in kwargs.values())


def _astropy_unit(units, text):
    return units.Unit(_ASTROPY_UNITS[text])


def _plain_value(units, quantity, unit, difference=False):
    """The numbers of `quantity` in `unit` (astropy raises for another dimension)."""
    if difference:
        equivalencies = [(units.deg_C, units.K, lambda v: v, lambda v: v)]
    elif unit.physical_type == "temperature":
        equivalencies = units.temperature()
    elif unit.physical_type in ("length", "wavenumber", "frequency"):
        equivalencies = units.spectral()
    else:
        equivalencies = []
    return quantity.to_value(unit, equivalencies=equivalencies)


def _with_quantities(units, function, signature, args, kwargs):
    """Calls `function` on the numbers of the Quantities given, in its units, and returns its
    results as Quantities."""
    if isinstance(kwargs.get("out"), units.Quantity):
        raise TypeError("out must be a plain array (the result comes back as a Quantity of the "
                        "function's unit), not a Quantity")
    options = signature.options(args, kwargs)
    named = dict(zip(signature.positional, args))
    named.update(kwargs)
    lengths = [v.unit for n, v in named.items()
               if signature.inputs.get(n) == LENGTH and isinstance(v, units.Quantity)]
    for name, value in named.items():
        wanted = signature.inputs.get(name)
        if wanted is None:
            continue
        text = wanted(options) if callable(wanted) else wanted
        if text == LENGTH:
            # Lengths in one unit: plain numbers beside a Quantity are refused by astropy.
            unit = lengths[0]
            named[name] = units.Quantity(value).to_value(unit)
        elif isinstance(value, units.Quantity):
            named[name] = _plain_value(units, value, _astropy_unit(units, text),
                                       text == KELVIN_DIFFERENCE)
    positional = [named.pop(n) for n in signature.positional if n in named]
    value = function(*positional, **named)
    if signature.result is None:
        return value
    values = value if isinstance(value, tuple) else (value,)
    dressed = tuple(units.Quantity(v, _astropy_unit(units, unit), copy=False)
                    for v, (unit, _) in zip(values, signature.described(options)))
    return dressed if isinstance(value, tuple) else dressed[0]
