"""What the scene gives over the whole spectrum, as the window's summary prints it: the
radiance, the exitance and the radiation temperature."""
from . import _core, _scene
from ._arrays import Kernel, apply
from ._calling import public, radiance_unit
from ._functions import SCENE_UNITS, _document

_PARAMETERS = """T : array_like
        Source temperature, K (finite, 0 or more).
    {scene}
    scale : str, optional
        The spectral variable the curves given are described in; may be left out (a grey
        scene has none)."""


def _scale(scale, emissivity, path_transmittance):
    """The spectral variable of the curves given (which `scale` may name again), else `scale`
    or the wavelength."""
    for curve in (emissivity, path_transmittance):
        if isinstance(curve, (_core.Emissivity, _core.Transmittance)):
            return scale or curve.scale
    return scale or "wavelength"


def _total(name, total, T, scene, scale, photon, out, where, dtype, errors, constants,
           **fixed):
    scale = _scale(scale, scene["emissivity"], scene["path_transmittance"])
    _scene.choice("constants", constants, ("codata2006", "si2019"))
    return _scene.apply_scene(
        globals()[name], name, {"T": T}, scene, scale,
        lambda *a: _core.scene_total(*a[:5], scale, *a[5:7], total, photon, *a[7:], constants),
        out, where, dtype, errors, scale=scale, constants=constants, **fixed)


def _scene_of(emissivity, background, path_transmittance, path_temperature):
    return {"emissivity": emissivity, "background": background,
            "path_transmittance": path_transmittance, "path_temperature": path_temperature}


@public(("T",), inputs={"T": "K", **SCENE_UNITS},
        result=lambda o: (radiance_unit(o["quantity"]), "photon radiance"
                          if o["quantity"] == "photon" else "radiance"))
def total_radiance(T, *, emissivity=1.0, background=0.0, path_transmittance=1.0,
                   path_temperature=0.0, scale=None, quantity="energy", constants="codata2006",
                   out=None, where=True, dtype=None, errors="raise"):
    """The scene's radiance over the whole spectrum, as the window's summary prints it.

    The integral over every spectral value of the measurement equation (see
    `spectral_radiance`): σ·T⁴/π for a black body, ``τ·[ε·σ·T⁴ + (1 − ε)·σ·Tb⁴]/π + (1 −
    τ)·σ·Tp⁴/π`` for grey factors; a curve weights each black body by its share of the
    spectrum (an integral per element), holding its end values beyond its samples.

    Parameters
    ----------
    {parameters}
    quantity : {'energy', 'photon'}, optional
        'photon' gives the photon radiance, photons/(s·m²·sr).
    {constants}
    {conventions}

    Returns
    -------
    ndarray or numpy scalar
        Radiance, W/(m²·sr) (or photons/(s·m²·sr)).

    Examples
    --------
    >>> import lumivar
    >>> round(float(lumivar.total_radiance(1000)), 6)
    18049.443786
    """
    photon = _scene.choice("quantity", quantity, ("energy", "photon")) == "photon"
    return _total("total_radiance", 0, T, _scene_of(emissivity, background, path_transmittance,
                                                     path_temperature),
                  scale, photon, out, where, dtype, errors, constants, quantity=quantity)


@public(("T",), inputs={"T": "K", **SCENE_UNITS},
        result=lambda o: ("photons/(s·m²)", "photon exitance") if o["quantity"] == "photon"
        else ("W/m²", "radiant exitance"))
def exitance(T, *, emissivity=1.0, background=0.0, path_transmittance=1.0,
             path_temperature=0.0, scale=None, quantity="energy", constants="codata2006",
             out=None, where=True, dtype=None, errors="raise"):
    """The scene's exitance: π times its radiance over the whole spectrum (`total_radiance`).

    Parameters
    ----------
    {parameters}
    quantity : {'energy', 'photon'}, optional
        'photon' gives the photon exitance, photons/(s·m²).
    {constants}
    {conventions}

    Returns
    -------
    ndarray or numpy scalar
        Radiant exitance, W/m² (or photons/(s·m²)).

    Examples
    --------
    >>> import lumivar
    >>> float(lumivar.exitance(1000))
    56704.0
    """
    photon = _scene.choice("quantity", quantity, ("energy", "photon")) == "photon"
    return _total("exitance", 1, T, _scene_of(emissivity, background, path_transmittance,
                                               path_temperature),
                  scale, photon, out, where, dtype, errors, constants, quantity=quantity)


@public(("T",), inputs={"T": "K", **SCENE_UNITS}, result=("K", "radiation temperature"))
def radiation_temperature(T, *, emissivity=1.0, background=0.0, path_transmittance=1.0,
                          path_temperature=0.0, scale=None, constants="codata2006", out=None,
                          where=True, dtype=None, errors="raise"):
    """The black body whose exitance is the scene's (`exitance`): its radiation temperature.

    ``(exitance/σ)^¼``: for grey factors ``(τ·[ε·T⁴ + (1 − ε)·Tb⁴] + (1 − τ)·Tp⁴)^¼``.

    Parameters
    ----------
    {parameters}
    {constants}
    {conventions}

    Returns
    -------
    ndarray or numpy scalar
        Temperature, K.

    Examples
    --------
    >>> import lumivar
    >>> round(float(lumivar.radiation_temperature(300, emissivity=0.5)), 6)
    252.268925
    """
    return _total("radiation_temperature", 2, T,
                  _scene_of(emissivity, background, path_transmittance, path_temperature),
                  scale, False, out, where, dtype, errors, constants)


for _function in (total_radiance, exitance, radiation_temperature):
    _function.__doc__ = _function.__doc__.replace("{parameters}", _PARAMETERS)
    _document(_function)
