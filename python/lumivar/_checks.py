"""Checks of arguments that the element-wise functions and the scene's functions share."""
from . import _core


def check_responsivity(responsivity, scale):
    """TypeError unless `responsivity` is a Responsivity with a band, ValueError when it is
    described in another spectral variable than `scale` (None: any)."""
    if not isinstance(responsivity, _core.Responsivity):
        raise TypeError(f"responsivity must be a lumivar.Responsivity, not "
                        f"{type(responsivity).__name__}")
    if responsivity.kind == "uniform":
        raise ValueError("the uniform responsivity has no band: in-band quantities need "
                         "Responsivity.rectangular, .gaussian, .tabulated or .from_file")
    if scale is not None and scale != responsivity.scale:
        raise ValueError(f"the responsivity is described in {responsivity.scale}, not in "
                         f"{scale}: describe it in {scale} or leave scale out")
