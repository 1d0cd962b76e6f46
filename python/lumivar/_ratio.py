"""The two-colour (ratio) temperature over images of two channels' readings, and its
uncertainty budget for one reading."""
from collections import namedtuple

from . import _core
from ._calling import KELVIN_DIFFERENCE, public, radiance_unit
from ._checks import check_responsivity
from ._scene import BudgetRow, _curve, _scalar, apply_scene, check_budget_values, choice

_KINDS = {"temperature": 0, "radiance": 1, "ratio": 2}

_SCENE_UNITS = {"emissivity": "1", "background": "K", "path_transmittance": "1",
                "path_temperature": "K"}


def _constants(constants):
    return choice("constants", constants, ("codata2006", "si2019"))


def _channels(responsivity1, responsivity2, reading2, reading_kind, basis, basis2):
    check_responsivity(responsivity1, None)
    check_responsivity(responsivity2, None)
    kind = _KINDS[choice("reading_kind", reading_kind, tuple(_KINDS))]
    photon1 = choice("basis", basis, ("energy", "photon")) == "photon"
    photon2 = choice("basis2", basis if basis2 is None else basis2,
                     ("energy", "photon")) == "photon"
    if kind == 2 and reading2 is not None:
        raise TypeError("a reading_kind='ratio' reading is reading1 alone: leave reading2 out")
    if kind != 2 and reading2 is None:
        raise TypeError(f"a reading_kind={reading_kind!r} reading needs reading2, channel 2's")
    return kind, photon1, photon2


def ratio_temperature(responsivity1, responsivity2, reading1, reading2=None, *, emissivity=1.0,
                      emissivity_ratio=1.0, background=0.0, path_transmittance=1.0,
                      path_temperature=0.0, reading_kind="temperature", basis="energy",
                      basis2=None, exact=False, constants="codata2006", out=None, where=True,
                      dtype=None, errors="raise"):
    kind, photon1, photon2 = _channels(responsivity1, responsivity2, reading2, reading_kind,
                                       basis, basis2)
    chosen = _constants(constants)
    scene = {"emissivity": emissivity, "background": background,
             "path_transmittance": path_transmittance, "path_temperature": path_temperature}
    leading = {"reading1": reading1, "reading2": 1.0 if kind == 2 else reading2,
               "emissivity_ratio": emissivity_ratio}
    return apply_scene(
        ratio_temperature, "ratio_temperature", leading, scene, responsivity1.scale,
        lambda *a: _core.ratio_temperature(*a[:7], responsivity1, responsivity2, *a[7:9],
                                           photon1, photon2, kind, bool(exact), *a[9:],
                                           chosen),
        out, where, dtype, errors, responsivity1=responsivity1, responsivity2=responsivity2,
        reading_kind=reading_kind, basis=basis, basis2=basis2, exact=exact, constants=chosen)


ratio_temperature.__doc__ = """Ratio (two-colour) temperature: the object temperature whose scene gives the two channels' ratio.

    Two band detectors look at one scene; the object's temperature Ts is the one at which the
    scene gives the ratio of their in-band signals that they read, S1(Ts)/S2(Ts) = S1/S2,
    solved exactly through the whole scene (not Wien's approximation). The source's emissivity
    is ε in channel 1 and ε/k in channel 2 (k = `emissivity_ratio`, 1 for a grey body), or one
    emissivity curve both see. With a cold background and a clear path a grey ε cancels.

    For one grey scene for the whole image (single values of ε, k, the background and the
    path) read per watt, the scene's log ratio comes from fine grids drawn from each channel's
    certified in-band table (as `object_temperature`; built once per responsivity): a
    million pixels take a few tenths of a second. Each result then lies within the tables'
    tolerance, ``TABLE_TOLERANCE + TABLE_RELATIVE_TOLERANCE·T`` K, at the ratio temperature and
    at each apparent temperature, times the error amplification |∂Ts/∂Ti| (see
    `ratio_temperature_budget`), of the exact solve. Curves, the photon basis, a scene given
    per pixel and ``exact=True`` solve each element exactly (tens of microseconds each).

    Parameters
    ----------
    responsivity1, responsivity2 : Responsivity
        The two channels' relative spectral responsivities (bands, in one spectral variable).
    reading1, reading2 : array_like
        The channels' apparent temperatures, K (each the black body giving its channel its
        signal), or (``reading_kind='radiance'``) their in-band radiances, W/(m²·sr) or
        photons/(s·m²·sr) per photon; or (``reading_kind='ratio'``) reading1 is the signal
        ratio S1/S2 and reading2 is left out.
    emissivity : array_like or Emissivity, optional
        Channel 1's emissivity (0 to 1), or a curve both channels see.
    emissivity_ratio : array_like, optional
        k = ε1/ε2 of a grey source (1); channel 2's emissivity ε/k must not exceed 1.
    background, path_transmittance, path_temperature : optional
        As for `object_temperature`.
    reading_kind : {'temperature', 'radiance', 'ratio'}, optional
    basis : {'energy', 'photon'}, optional
        How channel 1's responsivity is given (see `inband_radiance`).
    basis2 : {'energy', 'photon'}, optional
        Channel 2's; by default channel 1's.
    exact : bool, optional
        Solve every element instead of using the tables.
    {constants}
    {conventions}

    Returns
    -------
    ndarray or numpy scalar
        Ratio temperature, K.

    Raises
    ------
    ValueError
        For an element whose ratio no object temperature in 0 to
        ``lumivar.HIGHEST_OBJECT_TEMPERATURE`` K gives, several do, or the channels' ratio
        does not change with the temperature (``errors='nan'`` gives NaN there).

    Examples
    --------
    >>> import lumivar
    >>> si1 = lumivar.Responsivity.rectangular(0.9, 0.1)
    >>> si2 = lumivar.Responsivity.rectangular(1.05, 0.1)
    >>> round(float(lumivar.ratio_temperature(si1, si2, 1500, 1480)), 3)
    1634.706
    """

RatioTemperatureBudget = namedtuple("RatioTemperatureBudget",
                                    "temperature uncertainty rows amplification accurate")
RatioTemperatureBudget.__doc__ = """The ratio temperature (K), its combined standard
uncertainty (K), the budget's rows (BudgetRow, one per input with an uncertainty above 0), the
error amplification (K of Ts per K of T1, per K of T2) and whether every integral and solve
converged."""


def ratio_temperature_budget(responsivity1, responsivity2, reading1, reading2=None, *,
                             emissivity=1.0, emissivity_ratio=1.0, background=0.0,
                             path_transmittance=1.0, path_temperature=0.0,
                             reading_kind="temperature", basis="energy", basis2=None,
                             u_reading1=0.0, u_reading2=0.0, u_emissivity_ratio=0.0,
                             u_emissivity=0.0, u_background=0.0, u_path_transmittance=0.0,
                             u_path_temperature=0.0, constants="codata2006"):
    chosen = _constants(constants)
    kind, photon1, photon2 = _channels(responsivity1, responsivity2, reading2, reading_kind,
                                       basis, basis2)
    scale = responsivity1.scale
    curves = {n: _curve(n, v, scale) for n, v in
              (("emissivity", emissivity), ("path_transmittance", path_transmittance))}
    values = {"reading1": reading1, "reading2": 1.0 if kind == 2 else reading2,
              "emissivity_ratio": emissivity_ratio, "emissivity": emissivity,
              "background": background, "path_transmittance": path_transmittance,
              "path_temperature": path_temperature}
    numbers = {n: (None if curves.get(n) is not None else _scalar(n, v))
               for n, v in values.items()}
    check_budget_values("ratio_temperature_budget", numbers,
                        ("reading1", "reading2", "emissivity_ratio"))
    given = {"reading1": u_reading1, "reading2": 0.0 if kind == 2 else u_reading2,
             "emissivity_ratio": u_emissivity_ratio, "emissivity": u_emissivity,
             "background": u_background, "path_transmittance": u_path_transmittance,
             "path_temperature": u_path_temperature}
    if kind == 2 and _scalar("u_reading2", u_reading2) != 0:
        raise TypeError("a reading_kind='ratio' reading has no u_reading2: its uncertainty is "
                        "u_reading1")
    uncertainties = []
    for n, u in given.items():
        u = _scalar("u_" + n, u)
        if not 0 <= u < float("inf"):
            raise ValueError(f"ratio_temperature_budget: u_{n} = {u!r} is not an uncertainty "
                             f"of 0 or more")
        uncertainties.append(u)
    grey = [1.0 if numbers[n] is None else numbers[n] for n in values]
    temperature, combined, accurate, amplification, rows = _core.ratio_temperature_budget(
        grey, responsivity1, responsivity2, curves["emissivity"], curves["path_transmittance"],
        photon1, photon2, kind, uncertainties, chosen)
    return RatioTemperatureBudget(
        temperature, combined,
        [BudgetRow(n, curves.get(n) or numbers[n], u, s, c) for n, u, s, c in rows],
        amplification, accurate)


ratio_temperature_budget.__doc__ = """The ratio temperature of one reading and its uncertainty budget (GUM, first order).

    For each input with a standard uncertainty above 0: its sensitivity coefficient ∂Ts/∂x
    (implicit differentiation of ln S1 − ln S2) and its contribution |∂Ts/∂x|·u; the
    contributions add in quadrature to the combined standard uncertainty. The error
    amplification is ∂Ts/∂T1 and ∂Ts/∂T2 at the reading's apparent temperatures.

    Parameters
    ----------
    responsivity1, responsivity2, reading1, reading2, emissivity, emissivity_ratio,
    background, path_transmittance, path_temperature, reading_kind, basis, basis2
        As for `ratio_temperature`, each a single value.
    u_reading1, u_reading2 : float, optional
        Standard uncertainties of the readings (K, or their signal unit; a ratio's in
        u_reading1).
    u_emissivity_ratio, u_emissivity, u_path_transmittance : float, optional
        Standard uncertainties of k, the emissivity (a shift of the whole curve when it is one)
        and the transmittance.
    u_background, u_path_temperature : float, optional
        Standard uncertainties of the background's and the path's temperatures, K.
    {constants}

    Returns
    -------
    RatioTemperatureBudget
        ``(temperature, uncertainty, rows, amplification, accurate)``.

    Examples
    --------
    >>> import lumivar
    >>> si1 = lumivar.Responsivity.rectangular(0.9, 0.1)
    >>> si2 = lumivar.Responsivity.rectangular(1.05, 0.1)
    >>> b = lumivar.ratio_temperature_budget(si1, si2, 1500, 1480, u_emissivity_ratio=0.02)
    >>> [r.input for r in b.rows]
    ['emissivity_ratio']
    """


def _reading_unit(options):
    if options["reading_kind"] == "temperature":
        return "K"
    return "1" if options["reading_kind"] == "ratio" else radiance_unit(options["basis"])


def _reading2_unit(options):
    if options["reading_kind"] == "temperature":
        return "K"
    basis2 = options["basis2"] or options["basis"]
    return "1" if options["reading_kind"] == "ratio" else radiance_unit(basis2)


def _difference(unit):
    return lambda o: KELVIN_DIFFERENCE if unit(o) == "K" else unit(o)


_POSITIONAL = ("responsivity1", "responsivity2", "reading1", "reading2")
_INPUTS = {"reading1": _reading_unit, "reading2": _reading2_unit, "emissivity_ratio": "1",
           **_SCENE_UNITS}


def install(document):
    """The public functions, their documentation completed by `document`."""
    temperature = public(_POSITIONAL, inputs=_INPUTS, result=("K", "ratio temperature"))(
        document(ratio_temperature))
    budget = public(_POSITIONAL, inputs={
        **_INPUTS, "u_reading1": _difference(_reading_unit),
        "u_reading2": _difference(_reading2_unit), "u_emissivity_ratio": "1",
        "u_emissivity": "1", "u_path_transmittance": "1", "u_background": KELVIN_DIFFERENCE,
        "u_path_temperature": KELVIN_DIFFERENCE})(document(ratio_temperature_budget))
    return temperature, budget
