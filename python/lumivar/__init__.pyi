"""Type stubs of lumivar: thermal radiometry for numpy."""
import os
from typing import Any, List, Literal, NamedTuple, Optional, Tuple, Union

import numpy as np
import numpy.typing as npt

from . import ufuncs as ufuncs

_Scale = Literal["wavelength", "wavenumber", "frequency"]
_Errors = Literal["raise", "nan"]
_Array = npt.ArrayLike
# ndarray, numpy scalar, or the caller's type (dask, xarray, pandas; an astropy Quantity)
_Result = Any
_Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
_Basis = Literal["energy", "photon"]
_ReadingKind = Literal["temperature", "radiance"]
_Constants = Literal["codata2006", "si2019"]

__version__: str
HIGHEST_TEMPERATURE: float
TABLE_TOLERANCE: float
TABLE_RELATIVE_TOLERANCE: float
HIGHEST_OBJECT_TEMPERATURE: float
CONSTANTS: dict[str, float]
CODATA_2018: dict[str, float]

class Responsivity:
    @staticmethod
    def uniform() -> Responsivity: ...
    @staticmethod
    def rectangular(mean: float, width: float, *, scale: _Scale = ...) -> Responsivity: ...
    @staticmethod
    def gaussian(mean: float, fwhm: float, *, scale: _Scale = ...) -> Responsivity: ...
    @staticmethod
    def tabulated(x: _Array, values: _Array, *, scale: _Scale = ...) -> Responsivity: ...
    @staticmethod
    def from_file(path: _Path, *, scale: _Scale = ...,
                  unit: Optional[str] = ...) -> Responsivity: ...
    @property
    def kind(self) -> Literal["uniform", "rectangular", "gaussian", "tabulated"]: ...
    @property
    def scale(self) -> Optional[_Scale]: ...
    @property
    def band(self) -> Optional[Tuple[float, float]]: ...
    @property
    def file(self) -> Optional[str]: ...
    def __call__(self, x: _Array, *, out: Optional[np.ndarray] = ..., where: _Array = ...,
                 dtype: Any = ...) -> _Result: ...
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...

class _FactorCurve:
    @property
    def scale(self) -> _Scale: ...
    @property
    def x(self) -> np.ndarray: ...
    @property
    def values(self) -> np.ndarray: ...
    @property
    def band(self) -> Tuple[float, float]: ...
    @property
    def file(self) -> Optional[str]: ...
    def __call__(self, x: _Array, *, out: Optional[np.ndarray] = ..., where: _Array = ...,
                 dtype: Any = ...) -> _Result: ...
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...

class Emissivity(_FactorCurve):
    @staticmethod
    def tabulated(x: _Array, values: _Array, *, scale: _Scale = ...) -> Emissivity: ...
    @staticmethod
    def from_file(path: _Path, *, scale: _Scale = ...,
                  unit: Optional[str] = ...) -> Emissivity: ...

class Transmittance(_FactorCurve):
    @staticmethod
    def tabulated(x: _Array, values: _Array, *, scale: _Scale = ...) -> Transmittance: ...
    @staticmethod
    def from_file(path: _Path, *, scale: _Scale = ...,
                  unit: Optional[str] = ...) -> Transmittance: ...

class BudgetRow(NamedTuple):
    input: str
    value: Union[float, Emissivity, Transmittance]
    uncertainty: float
    sensitivity: float
    contribution: float

class ObjectTemperatureBudget(NamedTuple):
    temperature: float
    uncertainty: float
    rows: List[BudgetRow]
    accurate: bool

class RatioTemperatureBudget(NamedTuple):
    temperature: float
    uncertainty: float
    rows: List[BudgetRow]
    amplification: Tuple[float, float]
    accurate: bool

class Calculation:
    @property
    def output(self) -> str: ...
    @property
    def columns(self) -> dict[str, np.ndarray]: ...
    @property
    def units(self) -> dict[str, str]: ...
    @property
    def summary(self) -> dict[str, float]: ...
    @property
    def summary_units(self) -> dict[str, str]: ...
    @property
    def summary_lines(self) -> list[str]: ...
    @property
    def messages(self) -> list[str]: ...
    def text(self, locale: Optional[str] = ...) -> bytes: ...

def calculate(output: str, **options: Any) -> Calculation: ...
def ufunc(name: str, scale: Optional[_Scale] = ...,
          constants: _Constants = ...) -> np.ufunc: ...
def spectral_radiance(x: _Array, T: _Array, *, scale: _Scale = ...,
                      emissivity: Union[_Array, Emissivity] = ..., background: _Array = ...,
                      path_transmittance: Union[_Array, Transmittance] = ...,
                      path_temperature: _Array = ...,
                      quantity: _Basis = ..., constants: _Constants = ...,
                      out: Optional[np.ndarray] = ...,
                      where: _Array = ..., dtype: Any = ..., errors: _Errors = ...) -> _Result: ...
def peak(T: _Array, *, scale: _Scale = ..., constants: _Constants = ...,
         errors: _Errors = ...) -> Tuple[_Result, _Result]: ...
def radiance_temperature(x: _Array, L: _Array, *, scale: _Scale = ...,
                         constants: _Constants = ...,
                         out: Optional[np.ndarray] = ..., where: _Array = ..., dtype: Any = ...,
                         errors: _Errors = ...) -> _Result: ...
def inband_radiance(T: _Array, responsivity: Responsivity, *, scale: Optional[_Scale] = ...,
                    emissivity: Union[_Array, Emissivity] = ..., background: _Array = ...,
                    path_transmittance: Union[_Array, Transmittance] = ...,
                    path_temperature: _Array = ..., basis: _Basis = ...,
                    constants: _Constants = ...,
                    out: Optional[np.ndarray] = ..., where: _Array = ..., dtype: Any = ...,
                    errors: _Errors = ...) -> _Result: ...
def inband_temperature(L: _Array, responsivity: Responsivity, *, scale: Optional[_Scale] = ...,
                       exact: bool = ..., basis: _Basis = ...,
                       constants: _Constants = ...,
                       out: Optional[np.ndarray] = ..., where: _Array = ...,
                       dtype: Any = ..., errors: _Errors = ...) -> _Result: ...
def object_temperature(reading: _Array, responsivity: Responsivity, *,
                       emissivity: Union[_Array, Emissivity] = ..., background: _Array = ...,
                       path_transmittance: Union[_Array, Transmittance] = ...,
                       path_temperature: _Array = ..., reading_kind: _ReadingKind = ...,
                       basis: _Basis = ..., exact: bool = ..., constants: _Constants = ...,
                       out: Optional[np.ndarray] = ...,
                       where: _Array = ..., dtype: Any = ...,
                       errors: _Errors = ...) -> _Result: ...
def object_temperature_budget(reading: float, responsivity: Responsivity, *,
                              emissivity: Union[float, Emissivity] = ...,
                              background: float = ...,
                              path_transmittance: Union[float, Transmittance] = ...,
                              path_temperature: float = ..., reading_kind: _ReadingKind = ...,
                              basis: _Basis = ..., u_reading: float = ...,
                              u_emissivity: float = ..., u_background: float = ...,
                              u_path_transmittance: float = ...,
                              u_path_temperature: float = ...,
                              constants: _Constants = ...) -> ObjectTemperatureBudget: ...
def ratio_temperature(responsivity1: Responsivity, responsivity2: Responsivity,
                      reading1: _Array, reading2: Optional[_Array] = ..., *,
                      emissivity: Union[_Array, Emissivity] = ...,
                      emissivity_ratio: _Array = ..., background: _Array = ...,
                      path_transmittance: Union[_Array, Transmittance] = ...,
                      path_temperature: _Array = ...,
                      reading_kind: Literal["temperature", "radiance", "ratio"] = ...,
                      basis: _Basis = ..., basis2: Optional[_Basis] = ..., exact: bool = ...,
                      constants: _Constants = ..., out: Optional[np.ndarray] = ..., where: _Array = ..., dtype: Any = ...,
                      errors: _Errors = ...) -> _Result: ...
def ratio_temperature_budget(responsivity1: Responsivity, responsivity2: Responsivity,
                             reading1: float, reading2: Optional[float] = ..., *,
                             emissivity: Union[float, Emissivity] = ...,
                             emissivity_ratio: float = ..., background: float = ...,
                             path_transmittance: Union[float, Transmittance] = ...,
                             path_temperature: float = ...,
                             reading_kind: Literal["temperature", "radiance", "ratio"] = ...,
                             basis: _Basis = ..., basis2: Optional[_Basis] = ...,
                             u_reading1: float = ..., u_reading2: float = ...,
                             u_emissivity_ratio: float = ..., u_emissivity: float = ...,
                             u_background: float = ..., u_path_transmittance: float = ...,
                             u_path_temperature: float = ...,
                             constants: _Constants = ...) -> RatioTemperatureBudget: ...
def total_radiance(T: _Array, *, emissivity: Union[_Array, Emissivity] = ...,
                   background: _Array = ..., path_transmittance: Union[_Array, Transmittance] = ...,
                   path_temperature: _Array = ..., scale: Optional[_Scale] = ...,
                   quantity: _Basis = ..., constants: _Constants = ...,
                   out: Optional[np.ndarray] = ..., where: _Array = ...,
                   dtype: Any = ..., errors: _Errors = ...) -> _Result: ...
def exitance(T: _Array, *, emissivity: Union[_Array, Emissivity] = ...,
             background: _Array = ..., path_transmittance: Union[_Array, Transmittance] = ...,
             path_temperature: _Array = ..., scale: Optional[_Scale] = ...,
             quantity: _Basis = ..., constants: _Constants = ...,
             out: Optional[np.ndarray] = ..., where: _Array = ...,
             dtype: Any = ..., errors: _Errors = ...) -> _Result: ...
def radiation_temperature(T: _Array, *, emissivity: Union[_Array, Emissivity] = ...,
                          background: _Array = ...,
                          path_transmittance: Union[_Array, Transmittance] = ...,
                          path_temperature: _Array = ..., scale: Optional[_Scale] = ...,
                          constants: _Constants = ...,
                          out: Optional[np.ndarray] = ..., where: _Array = ...,
                          dtype: Any = ..., errors: _Errors = ...) -> _Result: ...
def view_factor_disc_to_disc(r1: _Array, r2: _Array, h: _Array, *,
                             out: Optional[np.ndarray] = ..., where: _Array = ...,
                             dtype: Any = ..., errors: _Errors = ...) -> _Result: ...
def view_factor_point_to_disc(r: _Array, a: _Array, h: _Array, *,
                              out: Optional[np.ndarray] = ..., where: _Array = ...,
                              dtype: Any = ..., errors: _Errors = ...) -> _Result: ...
class SensorSignal(NamedTuple):
    detector_power: _Result
    signal: _Result
    noise: _Result
    signal_to_noise: _Result
    nep: _Result
    netd: _Result
    irradiance: _Result
    units: dict[str, str]
    accurate: bool
def sensor_signal(T: _Array, responsivity: Responsivity, *,
                  emissivity: Union[float, Emissivity] = ..., background: float = ...,
                  path_transmittance: Union[float, Transmittance] = ...,
                  path_temperature: float = ..., basis: _Basis = ...,
                  f_number: Optional[float] = ..., detector_size: Optional[float] = ...,
                  aperture_area: Optional[float] = ..., field_of_view: Optional[float] = ...,
                  fill_factor: float = ...,
                  optics_transmittance: Union[float, Transmittance] = ...,
                  peak_responsivity: Optional[float] = ...,
                  peak_quantum_efficiency: Optional[float] = ..., gain: Optional[float] = ...,
                  integration_time: Optional[float] = ..., detectivity: Optional[float] = ...,
                  bandwidth: Optional[float] = ..., read_noise: Optional[float] = ...,
                  dark_current: Optional[float] = ...,
                  constants: _Constants = ...) -> SensorSignal: ...
def set_num_threads(n: int) -> None: ...
def get_num_threads() -> int: ...
