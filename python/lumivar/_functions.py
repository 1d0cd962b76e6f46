"""The element-wise functions of lumivar, with numpy's conventions (see _arrays)."""
from . import _core, _scene
from ._arrays import Kernel, apply
from ._calling import (KELVIN_DIFFERENCE, LENGTH, public, radiance_unit,
                       spectral_radiance_unit, spectral_unit)
from ._checks import check_responsivity

_SCALE_UNITS = ("`scale` is the spectral variable: 'wavelength' (x in µm, spectral radiance in "
                "W/(m³·sr)), 'wavenumber' (1/cm; W·cm/(m²·sr)) or 'frequency' (THz; "
                "W/(Hz·m²·sr)).")

_CONVENTIONS = """out : ndarray of float32 or float64, optional
        Where to write the result (it is returned), as numpy's ufuncs take it.
    where : array_like of bool, optional
        Elements to compute; elsewhere `out` keeps its values (a new result holds NaN).
    dtype : float32 or float64, optional
        The result's type; by default float32 when the inputs are, else float64.
    errors : {'raise', 'nan'}, optional
        For an element outside the domain: raise ValueError naming its index and value, or
        give NaN there. NaN in gives NaN out either way."""

_SCENE = """emissivity : array_like or Emissivity, optional
        Source emissivity, 0 to 1, or a measured curve (`lumivar.Emissivity`) in the same
        spectral variable.
    background : array_like, optional
        Background temperature, K: what the source reflects, with weight 1 − emissivity.
    path_transmittance : array_like or Transmittance, optional
        Transmittance of the path between the scene and the detector, 0 to 1 (1: no path), or
        a measured curve (`lumivar.Transmittance`).
    path_temperature : array_like, optional
        The path's temperature, K: it adds (1 − path_transmittance)·Lb(x, path_temperature)."""


_CONSTANTS = """constants : {'codata2006', 'si2019'}, optional
        The physical constants: CODATA 2006 (the default, as the window and lumivar-cli), or
        the SI of 2019 (exact h, c and k, and every radiation constant derived from them). A
        choice of this call alone: calls on other threads keep their own."""


def _document(function):
    function.__doc__ = function.__doc__.replace("{conventions}", _CONVENTIONS).replace(
        "{scale}", _SCALE_UNITS).replace("{scene}", _SCENE).replace("{constants}", _CONSTANTS)
    return function


def constants_of(constants):
    """`constants` if it names a set of physical constants, else ValueError."""
    return _scene.choice("constants", constants, ("codata2006", "si2019"))


# The units of the inputs every scene takes (see _calling).
SCENE_UNITS = {"emissivity": "1", "background": "K", "path_transmittance": "1",
               "path_temperature": "K"}


def _scale_of(options):
    return options.get("scale") or "wavelength"


@public(("x", "T"), old_order=("x", "T", "scale", "emissivity", "background"),
        inputs={"x": lambda o: spectral_unit(_scale_of(o)), "T": "K", **SCENE_UNITS},
        result=lambda o: (spectral_radiance_unit(_scale_of(o), o["quantity"]),
                          "spectral photon radiance" if o["quantity"] == "photon"
                          else "spectral radiance"))
@_document
def spectral_radiance(x, T, *, scale="wavelength", emissivity=1.0, background=0.0,
                      path_transmittance=1.0, path_temperature=0.0, quantity="energy",
                      constants="codata2006", out=None, where=True, dtype=None, errors="raise"):
    """Spectral radiance of a source and the background it reflects, seen through a path.

    The measurement equation ``τ·[ε·Lb(x, T) + (1 − ε)·Lb(x, background)] + (1 − τ)·Lb(x,
    path_temperature)``, Lb being Planck's law, ε the emissivity and τ the path's
    transmittance, as the window's table shows it; by default a grey source before a black
    background without a path. Broadcasts like a numpy ufunc.

    Parameters
    ----------
    x : array_like
        Spectral value (µm, 1/cm or THz by `scale`); Lb is 0 for x <= 0 and for infinite x.
    T : array_like
        Source temperature, K (0 or more; infinite gives infinite radiance).
    scale : str, optional
        {scale}
    {scene}
    quantity : {'energy', 'photon'}, optional
        'photon' gives the spectral photon radiance: photons/s in place of W in the unit.
    {constants}
    {conventions}

    Returns
    -------
    ndarray or numpy scalar
        Spectral radiance (or photon radiance) in the unit of `scale`.

    Examples
    --------
    >>> import lumivar
    >>> float(lumivar.spectral_radiance(10, 300))
    9924087.50653542
    """
    constants_of(constants)
    if not (quantity == "energy" and
            _scene.is_default_scene(emissivity, path_transmittance, path_temperature)):
        return _scene.scene_spectral_radiance(
            spectral_radiance, x, T, scale,
            {"emissivity": emissivity, "background": background,
             "path_transmittance": path_transmittance, "path_temperature": path_temperature},
            quantity, out, where, dtype, errors, constants)
    kernel = Kernel(spectral_radiance, ("x", "T", "emissivity", "background"), scale=scale,
                    constants=constants, errors=errors)
    if type(emissivity) in (int, float) and emissivity == 1 and type(background) in (
            int, float) and background == 0:
        kernel.ufunc_name = ("spectral_radiance", scale, constants)
    return apply(kernel, (x, T, emissivity, background),
                 lambda *a: _core.spectral_radiance(*a[:4], scale, *a[4:], constants), out,
                 where, dtype, errors)


def _peak_position(T, scale="wavelength", errors="raise", dtype=None, constants="codata2006"):
    kernel = Kernel(_peak_position, ("T",), scale=scale, errors=errors, constants=constants)
    kernel.__name__ = "peak"
    return apply(kernel, (T,), lambda t, *o: _core.peak(t, scale, False, *o, constants),
                 dtype=dtype, errors=errors)


def _peak_radiance(T, scale="wavelength", errors="raise", dtype=None, constants="codata2006"):
    kernel = Kernel(_peak_radiance, ("T",), scale=scale, errors=errors, constants=constants)
    kernel.__name__ = "peak"
    return apply(kernel, (T,), lambda t, *o: _core.peak(t, scale, True, *o, constants),
                 dtype=dtype, errors=errors)


@public(("T",), old_order=("T", "scale"), inputs={"T": "K"},
        result=lambda o: [(spectral_unit(_scale_of(o)), "position of the spectral radiance peak"),
                          (spectral_radiance_unit(_scale_of(o)), "peak spectral radiance")])
@_document
def peak(T, *, scale="wavelength", constants="codata2006", errors="raise"):
    """Where a black body's spectral radiance peaks, and its value there.

    Parameters
    ----------
    T : array_like
        Temperature, K. At 0 K the wavelength position is inf; at an infinite temperature it is
        0 µm (inf in 1/cm and THz) and the radiance is inf.
    scale : str, optional
        {scale} The wavenumber peak is that of the per-frequency curve, as a wavenumber.
    {constants}
    errors : {'raise', 'nan'}, optional
        For a negative temperature: raise ValueError, or give NaN.

    Returns
    -------
    position, radiance : tuple of ndarray or numpy scalars
        The peak's position (µm, 1/cm or THz) and the spectral radiance there.

    Examples
    --------
    >>> import lumivar
    >>> position, radiance = lumivar.peak(300)
    >>> round(float(position), 4)
    9.6592
    """
    constants_of(constants)
    return (_peak_position(T, scale, errors, constants=constants),
            _peak_radiance(T, scale, errors, constants=constants))


@public(("x", "L"), old_order=("x", "L", "scale"),
        inputs={"x": lambda o: spectral_unit(_scale_of(o)),
                "L": lambda o: spectral_radiance_unit(_scale_of(o))},
        result=("K", "radiance temperature"))
@_document
def radiance_temperature(x, L, *, scale="wavelength", constants="codata2006", out=None,
                         where=True, dtype=None, errors="raise"):
    """Temperature of the black body whose spectral radiance at x is L (Planck's law inverted).

    The spectral variable comes first, as everywhere in lumivar: ``radiance_temperature(x, L)``.

    Each value is within about half a unit of the last place of the exact temperature (in
    double-double arithmetic, vectorised over contiguous arrays; where x, L or C1/(x⁵·L) is
    extreme, in extended precision, within an ulp).

    Parameters
    ----------
    x : array_like
        Spectral value (µm, 1/cm or THz by `scale`), positive and finite.
    L : array_like
        Spectral radiance in the unit of `scale`, 0 or more (0 gives 0 K, inf gives inf).
    scale : str, optional
        {scale}
    {constants}
    {conventions}

    Returns
    -------
    ndarray or numpy scalar
        Temperature, K.

    Examples
    --------
    >>> import lumivar
    >>> float(lumivar.radiance_temperature(10, lumivar.spectral_radiance(10, 300)))
    300.0
    """
    return _radiance_temperature(x, L, scale, constants=constants_of(constants), out=out,
                                 where=where, dtype=dtype, errors=errors)


def _radiance_temperature(x, L, scale="wavelength", *, constants="codata2006", out=None,
                          where=True, dtype=None, errors="raise"):
    kernel = Kernel(_radiance_temperature, ("x", "L"), scale=scale, constants=constants,
                    errors=errors)
    kernel.__name__ = "radiance_temperature"
    kernel.ufunc_name = ("radiance_temperature", scale, constants)
    return apply(kernel, (x, L),
                 lambda *a: _core.radiance_temperature(*a[:2], scale, *a[2:], constants), out,
                 where, dtype, errors)


@public(("T", "responsivity"),
        old_order=("T", "responsivity", "scale", "emissivity", "background"),
        inputs={"T": "K", **SCENE_UNITS},
        result=lambda o: (radiance_unit(o["basis"]), "in-band photon radiance"
                          if o["basis"] == "photon" else "in-band radiance"))
@_document
def inband_radiance(T, responsivity, *, scale=None, emissivity=1.0, background=0.0,
                    path_transmittance=1.0, path_temperature=0.0, basis="energy",
                    constants="codata2006", out=None, where=True, dtype=None, errors="raise"):
    """In-band radiance: the radiance a detector of the given responsivity collects.

    The integral over the responsivity's band of ``responsivity × L(x)``, L the measurement
    equation (see `spectral_radiance`); each value is an adaptive Gauss–Kronrod integral (tens
    of µs; with curves, exact piece by piece between the merged samples of all curves),
    computed on all cores for an array.

    Parameters
    ----------
    T : array_like
        Source temperature, K.
    responsivity : Responsivity
        The detector's relative spectral responsivity (not the uniform one).
    scale : str, optional
        The responsivity's own scale; may be left out.
    {scene}
    basis : {'energy', 'photon'}, optional
        How the responsivity is given: per watt, or per photon (quantum efficiency, as for
        InSb, MCT or silicon detectors); 'photon' integrates the photon radiance.
    {constants}
    {conventions}

    Returns
    -------
    ndarray or numpy scalar
        In-band radiance, W/(m²·sr), or photons/(s·m²·sr) for the photon basis.

    Examples
    --------
    >>> import lumivar
    >>> band = lumivar.Responsivity.rectangular(11, 6)
    >>> round(float(lumivar.inband_radiance(300, band)), 6)
    54.933745
    """
    check_responsivity(responsivity, scale)
    constants_of(constants)
    if not (basis == "energy" and
            _scene.is_default_scene(emissivity, path_transmittance, path_temperature)):
        return _scene.scene_inband_radiance(
            inband_radiance, T, responsivity,
            {"emissivity": emissivity, "background": background,
             "path_transmittance": path_transmittance, "path_temperature": path_temperature},
            basis, out, where, dtype, errors, constants)
    kernel = Kernel(inband_radiance, ("T", "emissivity", "background"),
                    responsivity=responsivity, constants=constants, errors=errors)
    return apply(kernel, (T, emissivity, background),
                 lambda *a: _core.inband_radiance(*a[:3], responsivity, *a[3:], constants), out,
                 where, dtype, errors)


@public(("L", "responsivity"), old_order=("L", "responsivity", "scale", "exact"),
        inputs={"L": lambda o: radiance_unit(o["basis"])},
        result=("K", "in-band radiance temperature"))
@_document
def inband_temperature(L, responsivity, *, scale=None, exact=False, basis="energy",
                       constants="codata2006", out=None, where=True, dtype=None,
                       errors="raise"):
    """In-band radiance temperature: the black body whose in-band radiance is L.

    By default the black body's in-band radiance is tabulated once per responsivity (kept for
    later calls; about 15 ms of processor time to build) and inverted by cubic Hermite
    interpolation of 1/T against ln L with exact slopes. The table is certified: it is refined
    until it agrees with the solve to within ``lumivar.TABLE_TOLERANCE`` K at every interval's
    middle, and radiances outside it are solved one by one. Arrays read it from a grid uniform
    in ln L, each piece checked at its middle (about 15 ns a value). A few values of a new responsivity are solved
    one by one rather than paying for a table. ``exact=True`` gives every value to within a few
    units of its last place: from the table's value, one Halley step on a fixed quadrature of
    the band (chosen per octave of temperature), vectorised over the values (a few hundred ns a
    value).

    Parameters
    ----------
    L : array_like
        In-band radiance, W/(m²·sr), 0 or more, at most that of a black body at
        ``lumivar.HIGHEST_TEMPERATURE`` K.
    responsivity : Responsivity
        The detector's relative spectral responsivity (not the uniform one).
    scale : str, optional
        The responsivity's own scale; may be left out.
    exact : bool, optional
        Solve every value to the last bits instead of interpolating the table.
    basis : {'energy', 'photon'}, optional
        'photon': L is an in-band photon radiance, photons/(s·m²·sr), of a responsivity given
        per photon, and the black body giving the same photon signal is solved for each value.
    {constants} Each set has its own table.
    {conventions}

    Returns
    -------
    ndarray or numpy scalar
        Temperature, K.

    Examples
    --------
    >>> import lumivar
    >>> band = lumivar.Responsivity.rectangular(11, 6)
    >>> round(float(lumivar.inband_temperature(54.933744585945874783, band)), 6)
    300.0
    >>> float(lumivar.inband_temperature(54.933744585945874783, band, exact=True))
    300.0
    """
    check_responsivity(responsivity, scale)
    constants_of(constants)
    if _scene.choice("basis", basis, ("energy", "photon")) == "photon":
        kernel = Kernel(inband_temperature, ("L",), responsivity=responsivity, basis=basis,
                        constants=constants, errors=errors)
        return apply(kernel, (L,),
                     lambda l, *o: _core.photon_inband_temperature(l, responsivity, *o,
                                                                   constants),
                     out, where, dtype, errors)
    kernel = Kernel(inband_temperature, ("L",), responsivity=responsivity, exact=exact,
                    constants=constants, errors=errors)
    return apply(kernel, (L,),
                 lambda l, *o: _core.inband_temperature(l, responsivity, bool(exact), *o,
                                                        constants),
                 out, where, dtype, errors)


@public(("r1", "r2", "h"), inputs={"r1": LENGTH, "r2": LENGTH, "h": LENGTH},
        result=("1", "view factor"))
@_document
def view_factor_disc_to_disc(r1, r2, h, *, out=None, where=True, dtype=None, errors="raise"):
    """View factor from a disc of radius r1 to a coaxial parallel disc of radius r2.

    Parameters
    ----------
    r1, r2 : array_like
        The discs' radii, 0 or more, in one unit of length (taken within [1e-9, 1e9]).
    h : array_like
        The distance between the discs' planes, 0 or more, in the same unit.
    {conventions}

    Returns
    -------
    ndarray or numpy scalar
        The fraction of what leaves the first disc that reaches the second.

    Examples
    --------
    >>> import lumivar
    >>> float(lumivar.view_factor_disc_to_disc(1, 1, 1))
    0.38196601125010515
    """
    kernel = Kernel(view_factor_disc_to_disc, ("r1", "r2", "h"), errors=errors)
    kernel.ufunc_name = ("view_factor_disc_to_disc", None)
    return apply(kernel, (r1, r2, h), _core.view_factor_disc_to_disc, out, where, dtype, errors)


@public(("r", "a", "h"), inputs={"r": LENGTH, "a": LENGTH, "h": LENGTH},
        result=("1", "view factor"))
@_document
def view_factor_point_to_disc(r, a, h, *, out=None, where=True, dtype=None, errors="raise"):
    """View factor from a small area parallel to a disc, to that disc.

    Parameters
    ----------
    r : array_like
        The small area's distance from the disc's axis, 0 or more.
    a : array_like
        The disc's radius, 0 or more.
    h : array_like
        The distance from the disc's plane, 0 or more; all in one unit of length.
    {conventions}

    Returns
    -------
    ndarray or numpy scalar
        The view factor.

    Examples
    --------
    >>> import lumivar
    >>> float(lumivar.view_factor_point_to_disc(0, 1, 100))
    9.99900009999...e-05
    """
    kernel = Kernel(view_factor_point_to_disc, ("r", "a", "h"), errors=errors)
    kernel.ufunc_name = ("view_factor_point_to_disc", None)
    return apply(kernel, (r, a, h), _core.view_factor_point_to_disc, out, where, dtype, errors)


_scene.object_temperature.__doc__ = """Object temperature: the source temperature whose scene gives the reading.

    The inverse of the in-band temperature: an instrument (responsivity, basis) reads the scene
    of the measurement equation (see `spectral_radiance`), and the object's own temperature Ts
    is the one whose scene gives the reading's in-band signal. The reading is the instrument's
    apparent temperature (the black body giving the same signal: emissivity 1, no path
    correction) or the in-band signal itself.

    For a grey emissivity and transmittance with the energy basis, the object's signal is an
    affine map of the reading's, ``(S − τ·(1 − ε)·S(background) − (1 − τ)·S(path)) / (τ·ε)``,
    and every black-body signal S(T) and its inverse come from fine grids drawn from the
    responsivity's certified in-band table (as `inband_temperature`; each grid checked against
    the table when it is built, about 0.2 s once per responsivity): a million pixels take
    about 0.04 s of processor time. Each result then lies within 1.001 times the table's
    tolerance, ``TABLE_TOLERANCE + TABLE_RELATIVE_TOLERANCE·T`` K, at the object temperature,
    plus that at each temperature read (reading, background, path) times |∂Ts/∂x|, of the
    exact solve. With curves or the photon basis and one scene for the whole image (ε, Tb, τ, Tp
    single values), the object temperature is a function of the reading alone: the object's
    signal comes from a table weighted by the curves and the basis, checked against the scene's
    quadrature (its first build some tens of milliseconds, once per set of curves), and its
    inverse from that table's grid; the reading's signal from the black body's table in the
    basis. The same certification then holds, and a million pixels with the first call take
    about 0.1 s of processor time. A scene given per pixel and ``exact=True`` solve each
    element exactly.

    Parameters
    ----------
    reading : array_like
        The apparent temperature, K, or (``reading_kind='radiance'``) the in-band radiance,
        W/(m²·sr) or photons/(s·m²·sr) for the photon basis; positive.
    responsivity : Responsivity
        The instrument's relative spectral responsivity (not the uniform one).
    {scene}
    reading_kind : {'temperature', 'radiance'}, optional
    basis : {'energy', 'photon'}, optional
        How the responsivity is given (see `inband_radiance`).
    exact : bool, optional
        Solve every element instead of using the table.
    {constants}
    {conventions}

    Returns
    -------
    ndarray or numpy scalar
        Object temperature, K.

    Raises
    ------
    ValueError
        For an element whose reading is below what the background's reflection and the path's
        emission alone give, whose emissivity × transmittance is 0, or beyond an object at
        ``lumivar.HIGHEST_OBJECT_TEMPERATURE`` K (``errors='nan'`` gives NaN there).

    Examples
    --------
    >>> import lumivar
    >>> camera = lumivar.Responsivity.rectangular(11, 6)
    >>> round(float(lumivar.object_temperature(300, camera, emissivity=0.9,
    ...                                        background=293.15)), 4)
    300.735
    """


def _reading_unit(options):
    return "K" if options["reading_kind"] == "temperature" else radiance_unit(options["basis"])


object_temperature = public(
    ("reading", "responsivity"),
    old_order=("reading", "responsivity", "emissivity", "background"),
    inputs={"reading": _reading_unit, **SCENE_UNITS},
    result=("K", "object temperature"))(_document(_scene.object_temperature))

_scene.object_temperature_budget.__doc__ = """The object temperature of one reading and its uncertainty budget (GUM, first order).

    For each input with a standard uncertainty above 0: its sensitivity coefficient ∂Ts/∂x
    (implicit differentiation of the in-band signal) and its contribution |∂Ts/∂x|·u; the
    contributions add in quadrature to the combined standard uncertainty.

    Parameters
    ----------
    reading, responsivity, emissivity, background, path_transmittance, path_temperature,
    reading_kind, basis, constants
        As for `object_temperature`, each a single value.
    u_reading : float, optional
        Standard uncertainty of the reading (K, or the reading's signal unit).
    u_emissivity, u_path_transmittance : float, optional
        Standard uncertainties of the emissivity and the transmittance (a shift of the whole
        curve when one is given).
    u_background, u_path_temperature : float, optional
        Standard uncertainties of the background's and the path's temperatures, K.

    Returns
    -------
    ObjectTemperatureBudget
        ``(temperature, uncertainty, rows, accurate)``: K, K, a list of
        ``BudgetRow(input, value, uncertainty, sensitivity, contribution)`` and whether every
        integral and solve converged.

    Examples
    --------
    >>> import lumivar
    >>> camera = lumivar.Responsivity.rectangular(11, 6)
    >>> b = lumivar.object_temperature_budget(300, camera, emissivity=0.9, background=293.15,
    ...                                    u_emissivity=0.02)
    >>> [r.input for r in b.rows]
    ['emissivity']
    """
object_temperature_budget = public(
    ("reading", "responsivity"),
    old_order=("reading", "responsivity", "emissivity", "background"),
    inputs={"reading": _reading_unit, **SCENE_UNITS,
            "u_reading": lambda o: (KELVIN_DIFFERENCE if o["reading_kind"] == "temperature"
                                    else radiance_unit(o["basis"])),
            "u_emissivity": "1", "u_path_transmittance": "1", "u_background": KELVIN_DIFFERENCE,
            "u_path_temperature": KELVIN_DIFFERENCE})(_scene.object_temperature_budget)
