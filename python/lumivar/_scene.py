"""The whole measurement equation in lumivar's element-wise functions, and the object
temperature read back from an instrument's reading with its uncertainty budget."""
from collections import namedtuple

from . import _core
from ._arrays import Kernel, apply
from ._checks import check_responsivity

_SCENE_NAMES = ("emissivity", "background", "path_transmittance", "path_temperature")
_CURVE_CLASSES = {"emissivity": _core.Emissivity, "path_transmittance": _core.Transmittance}


def choice(name, value, choices):
    """`value` if it is one of `choices`, else ValueError naming the argument."""
    if value not in choices:
        listed = " or ".join(repr(c) for c in choices)
        raise ValueError(f"{name} must be {listed}, not {value!r}")
    return value


def is_default_scene(emissivity, path_transmittance, path_temperature):
    """Whether the scene is the grey source before its background, without a path."""
    plain = (int, float)
    return (not isinstance(emissivity, _core.Emissivity)
            and type(path_transmittance) in plain and path_transmittance == 1
            and type(path_temperature) in plain and path_temperature == 0)


def _curve(name, value, scale):
    """The curve given for the scene's factor `name` (checked against `scale`), or None."""
    wanted = _CURVE_CLASSES.get(name)
    if wanted is None:
        return None
    other = [c for c in _CURVE_CLASSES.values() if c is not wanted]
    if isinstance(value, tuple(other)):
        raise TypeError(f"{name} must be a number, an array or a lumivar.{wanted.__name__}, "
                        f"not a lumivar.{type(value).__name__}")
    if not isinstance(value, wanted):
        return None
    if value.scale != scale:
        raise ValueError(f"{name} is described in {value.scale}, not in {scale}: describe it in "
                         f"{scale}")
    return value


def check_budget_values(name, numbers, positive):
    """ValueError naming the first single value of the budget `name` outside its domain: those
    named in `positive` must be positive and finite; the scene's factors (None for a curve) lie
    in [0, 1] and its temperatures are 0 K or more."""
    for n in positive:
        if not 0 < numbers[n] < float("inf"):
            raise ValueError(f"{name}: {n} = {numbers[n]!r} is not a positive finite number")
    for n in ("emissivity", "path_transmittance"):
        if numbers[n] is not None and not 0 <= numbers[n] <= 1:
            raise ValueError(f"{name}: {n} = {numbers[n]!r} is not within [0, 1]")
    for n in ("background", "path_temperature"):
        if not 0 <= numbers[n] < float("inf"):
            raise ValueError(f"{name}: {n} = {numbers[n]!r} is not a temperature of 0 K or more")


def apply_scene(function, name, leading, scene, curve_scale, run, out, where, dtype, errors,
                **fixed):
    """Maps `run` over the arrays `leading` (name → value) and the scene's four inputs: a curve
    given for the emissivity or the transmittance is fixed (not an array) and its grey input is 1.
    `run(*arrays, emissivity_curve, transmittance_curve, out, where, float32, raise_)`."""
    curves = {n: _curve(n, scene[n], curve_scale) for n in _CURVE_CLASSES}
    arrays = dict(leading)
    arrays.update((n, scene[n]) for n in _SCENE_NAMES)
    names = [n for n in arrays if curves.get(n) is None]
    kept = {n: c for n, c in curves.items() if c is not None}
    kernel = Kernel(function, names, **kept, **fixed, errors=errors)
    kernel.__name__ = name

    def call(*values):
        given = iter(values[:len(names)])
        full = [1.0 if curves.get(n) is not None else next(given) for n in arrays]
        return run(*full, curves["emissivity"], curves["path_transmittance"],
                   *values[len(names):])

    return apply(kernel, [arrays[n] for n in names], call, out, where, dtype, errors)


def scene_spectral_radiance(function, x, T, scale, scene, quantity, out, where, dtype, errors,
                            constants):
    photon = choice("quantity", quantity, ("energy", "photon")) == "photon"
    return apply_scene(
        function, "spectral_radiance", {"x": x, "T": T}, scene, scale,
        lambda *a: _core.scene_spectral_radiance(*a[:6], scale, *a[6:8], photon, *a[8:],
                                                 constants),
        out, where, dtype, errors, scale=scale, quantity=quantity, constants=constants)


def scene_inband_radiance(function, T, responsivity, scene, basis, out, where, dtype, errors,
                          constants):
    photon = choice("basis", basis, ("energy", "photon")) == "photon"
    return apply_scene(
        function, "inband_radiance", {"T": T}, scene, responsivity.scale,
        lambda *a: _core.scene_inband_radiance(*a[:5], responsivity, *a[5:7], photon, *a[7:],
                                               constants),
        out, where, dtype, errors, responsivity=responsivity, basis=basis, constants=constants)


def object_temperature(reading, responsivity, *, emissivity=1.0, background=0.0,
                       path_transmittance=1.0, path_temperature=0.0, reading_kind="temperature",
                       basis="energy", exact=False, constants="codata2006", out=None, where=True,
                       dtype=None, errors="raise"):
    check_responsivity(responsivity, None)
    choice("constants", constants, ("codata2006", "si2019"))
    radiance = choice("reading_kind", reading_kind, ("temperature", "radiance")) == "radiance"
    photon = choice("basis", basis, ("energy", "photon")) == "photon"
    scene = {"emissivity": emissivity, "background": background,
             "path_transmittance": path_transmittance, "path_temperature": path_temperature}
    return apply_scene(
        object_temperature, "object_temperature", {"reading": reading}, scene,
        responsivity.scale,
        lambda *a: _core.object_temperature(*a[:5], responsivity, *a[5:7], photon, radiance,
                                            bool(exact), *a[7:], constants),
        out, where, dtype, errors, responsivity=responsivity, reading_kind=reading_kind,
        basis=basis, exact=exact, constants=constants)


BudgetRow = namedtuple("BudgetRow", "input value uncertainty sensitivity contribution")
BudgetRow.__doc__ = """One uncertain input: its value, standard uncertainty, sensitivity
coefficient ∂Ts/∂x (K per the input's unit) and contribution |∂Ts/∂x|·u (K)."""
ObjectTemperatureBudget = namedtuple("ObjectTemperatureBudget",
                                     "temperature uncertainty rows accurate")
ObjectTemperatureBudget.__doc__ = """The object temperature (K), its combined standard
uncertainty (K), the budget's rows (BudgetRow, one per input with an uncertainty above 0) and
whether every integral and solve converged."""


def _scalar(name, value):
    import numpy as np

    array = np.asarray(value)
    # A bool, Python's or numpy's, is no reading of 1 K.
    if array.dtype.kind == "b" or isinstance(value, bool):
        raise TypeError(f"{name} must be a real number, not a bool")
    if array.dtype.kind not in "iuf" or array.size != 1:
        if array.dtype.kind in "iuf":
            raise TypeError(f"{name} must be one number, not an array of shape {array.shape}")
        raise TypeError(f"{name} must be a real number, not {type(value).__name__}")
    return float(array.reshape(()))


def object_temperature_budget(reading, responsivity, *, emissivity=1.0, background=0.0,
                              path_transmittance=1.0, path_temperature=0.0,
                              reading_kind="temperature", basis="energy", u_reading=0.0,
                              u_emissivity=0.0, u_background=0.0, u_path_transmittance=0.0,
                              u_path_temperature=0.0, constants="codata2006"):
    check_responsivity(responsivity, None)
    choice("constants", constants, ("codata2006", "si2019"))
    radiance = choice("reading_kind", reading_kind, ("temperature", "radiance")) == "radiance"
    photon = choice("basis", basis, ("energy", "photon")) == "photon"
    scale = responsivity.scale
    curves = {n: _curve(n, v, scale) for n, v in
              (("emissivity", emissivity), ("path_transmittance", path_transmittance))}
    values = {"reading": reading, "emissivity": emissivity, "background": background,
              "path_transmittance": path_transmittance, "path_temperature": path_temperature}
    numbers = {n: (None if curves.get(n) is not None else _scalar(n, v))
               for n, v in values.items()}
    check_budget_values("object_temperature_budget", numbers, ("reading",))
    given = {"reading": u_reading, "emissivity": u_emissivity, "background": u_background,
             "path_transmittance": u_path_transmittance, "path_temperature": u_path_temperature}
    uncertainties = []
    for n, u in given.items():
        u = _scalar("u_" + n, u)
        if not 0 <= u < float("inf"):
            raise ValueError(f"object_temperature_budget: u_{n} = {u!r} is not an uncertainty "
                             f"of 0 or more")
        uncertainties.append(u)
    grey = {n: (1.0 if numbers[n] is None else numbers[n]) for n in values}
    temperature, combined, accurate, rows = _core.object_temperature_budget(
        grey["reading"], grey["emissivity"], grey["background"], grey["path_transmittance"],
        grey["path_temperature"], responsivity, curves["emissivity"],
        curves["path_transmittance"], photon, radiance, uncertainties, constants)
    return ObjectTemperatureBudget(
        temperature, combined,
        [BudgetRow(n, curves.get(n) or numbers[n], u, s, c) for n, u, s, c in rows], accurate)
