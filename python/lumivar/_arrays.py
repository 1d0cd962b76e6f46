"""numpy's conventions for lumivar's element-wise functions.

Each function is a kernel of the compiled part that maps arrays element by element and reports
the first element it cannot compute. This layer turns the arguments into arrays of numbers
(TypeError for anything else), applies ``out=``, ``where=`` and ``dtype=`` as numpy's ufuncs
do, keeps the mask of masked arrays, hands arrays of other libraries (dask, xarray, pandas) to
their own ``__array_ufunc__`` so that they keep their type, and words the first bad element's
index and value.
"""
import contextvars
import numbers

import numpy as np

from . import _core

# What a bad element is, by the kernel's reason code.
_REASONS = {
    1: "is below absolute zero",
    2: "is not within [0, 1]",
    3: "is negative",
    4: "is not a positive finite number",
    5: "exceeds the in-band radiance of a black body at the top of the temperatures solved for",
    6: "is infinite where a temperature is infinite too (no limit)",
    7: "is not finite",
    8: "exceeds the in-band photon radiance of a black body at the top of the temperatures "
       "solved for",
    9: "leaves no object signal: emissivity × path transmittance is 0",
    10: "is below what the background's reflection and the path's emission alone give",
    11: "exceeds the reading of an object at the top of the temperatures solved for",
    # The ratio temperature's.
    12: "gives a ratio that no object temperature up to the top of the temperatures solved for "
        "gives",
    13: "is read by two channels whose ratio does not change with the temperature: their bands "
        "must differ",
    14: "gives a ratio that several object temperatures give (an object cooler than its "
        "background or path)",
    15: "makes channel 2's emissivity, emissivity / emissivity_ratio, exceed 1",
}


def _describe(value):
    if isinstance(value, np.ndarray):
        return f"an array of {value.dtype}"
    kind = type(value)
    return kind.__name__ if kind.__module__ == "builtins" else f"{kind.__module__}.{kind.__name__}"


def as_numbers(name, value):
    """`value` as a numpy array of real numbers (not copied where it is one), else TypeError."""
    array = np.asarray(value)
    kind = array.dtype.kind
    if kind in "iuf":
        return array
    # A bool is a number to Python, but True as a temperature or a radiance is a slip.
    if kind == "O" and all(isinstance(v, numbers.Real) and not isinstance(v, (bool, np.bool_))
                           for v in array.flat):
        return array.astype(np.float64)
    raise TypeError(f"{name} must be a real number or an array of real numbers, "
                    f"not {_describe(value)}")


def _float32(inputs, arrays, dtype):
    """Whether the result is float32: as `dtype` asks, else when the inputs that are not plain
    Python numbers are float32 (Python's numbers take the arrays' type, as in numpy 2)."""
    if dtype is not None:
        dtype = np.dtype(dtype)
        if dtype not in (np.float32, np.float64):
            raise TypeError(f"dtype must be float32 or float64, not {dtype}")
        return dtype == np.float32
    typed = [a for a, v in zip(arrays, inputs) if not isinstance(v, (int, float))]
    return bool(typed) and np.result_type(*typed) in (np.float16, np.float32)


_PLAIN_SCALARS = (float, int, np.float64)


def _plain(inputs):
    """For numpy arrays of numbers and plain numbers only (the common call, taken without the
    general path's cost): whether the result is float32; None for anything else."""
    typed = False
    single = True
    for value in inputs:
        kind = type(value)
        if kind is np.ndarray:
            char = value.dtype.char
            if char not in "efdgbBhHiIlLqQ":
                return None
            typed = True
            single = single and char in "ef"
        elif kind in _PLAIN_SCALARS:
            if kind is np.float64:
                typed, single = True, False
        else:
            return None
    return typed and single


def _element_types(value):
    """The numpy types of a value's elements: one for an array, one per variable of an xarray
    Dataset or column of a pandas DataFrame."""
    dtype = getattr(value, "dtype", None)
    if isinstance(dtype, np.dtype):
        return [dtype]
    dtypes = getattr(value, "dtypes", None)
    if dtypes is None:
        return []
    listed = dtypes.values() if callable(getattr(dtypes, "values", None)) else dtypes
    return [d for d in listed if isinstance(d, np.dtype)]


def _result_type(inputs):
    """float32 where every typed input holds float32 (or float16) numbers, else float64."""
    typed = [d for v in inputs for d in _element_types(v)]
    single = bool(typed) and np.result_type(*typed) in (np.float16, np.float32)
    return np.dtype(np.float32 if single else np.float64)


def _is_frame(value):
    return type(value).__module__.startswith("pandas.") and hasattr(value, "columns")


def _is_dask(value):
    return type(value).__module__.startswith("dask.") and hasattr(value, "chunks")


#: The block a dask chunk's kernel runs on: where it starts in the whole result, and the whole
#: shape of each input by name, so that a bad element is named by its index in its whole array.
_BLOCK = contextvars.ContextVar("lumivar_block", default=None)


class _BlockKernel:
    """A kernel run on one block of dask arrays, knowing the block's place in the whole."""

    def __init__(self, kernel, shapes):
        self.kernel = kernel
        self.shapes = shapes

    def __call__(self, *blocks, block_info=None):
        location = block_info[None]["array-location"] if block_info else []
        token = _BLOCK.set(([start for start, _ in location], self.shapes))
        try:
            return self.kernel(*blocks)
        finally:
            _BLOCK.reset(token)


def _map_dask_blocks(kernel, inputs, dtype):
    """The kernel over the blocks of dask arrays (the other inputs broadcast against them)."""
    import dask.array as da

    shapes = {name: tuple(np.shape(v)) for name, v in zip(kernel.names, inputs)}
    ndim = max(len(shape) for shape in shapes.values())
    operands = [v if np.ndim(v) == 0 and not _is_dask(v) else da.asarray(v) for v in inputs]
    return da.map_blocks(_BlockKernel(kernel, shapes), *operands, dtype=dtype,
                         meta=np.empty((0,) * ndim, dtype))


def _foreign(inputs):
    """The first input whose type handles numpy's ufunc protocol itself (dask, xarray, pandas)."""
    for value in inputs:
        hook = getattr(type(value), "__array_ufunc__", None)
        if hook is not None and hook is not np.ndarray.__array_ufunc__:
            yield value


class Kernel:
    """One lumivar function with its non-array arguments fixed, as numpy's ufunc protocol sees it.

    A library that handles ufuncs itself (dask, xarray, pandas) receives this object in its
    ``__array_ufunc__`` and calls it back on its own blocks or values; it pickles by value, so
    a dask cluster's worker processes can run it.
    """

    nout = 1
    signature = None
    #: The numpy ufunc that computes the same, as (name, scale) for lumivar.ufunc, or None.
    ufunc_name = None

    def __init__(self, function, names, **fixed):
        self.function = function
        self.names = tuple(names)
        self.fixed = fixed
        self.nin = len(names)
        self.__name__ = function.__name__

    def __call__(self, *inputs, **options):
        return self.function(**dict(zip(self.names, inputs)), **self.fixed, **options)

    def __reduce__(self):
        return (_make_kernel, (self.function, self.names, self.fixed))

    def __repr__(self):
        return f"<lumivar kernel {self.__name__}>"


def _make_kernel(function, names, fixed):
    return Kernel(function, names, **fixed)


def apply(kernel, inputs, run, out=None, where=True, dtype=None, errors="raise", **fixed):
    """Calls ``run(*arrays, out, where, float32, raise_)`` of the compiled part over `inputs`
    (named kernel.names) with numpy's conventions, and raises for the first bad element."""
    if errors not in ("raise", "nan"):
        raise ValueError(f"errors must be 'raise' or 'nan', not {errors!r}")
    if out is None and where is True and dtype is None:
        fast = _plain(inputs)
        if fast is not None:
            result, bad = run(*inputs, None, None, fast, errors == "raise")
            if bad is not None and errors == "raise":
                _refuse(kernel, [np.asarray(v) for v in inputs], bad)
            return result
    foreign = list(_foreign(inputs))
    if foreign:
        # The result's type given, so that the library need not try the kernel on an array of
        # arbitrary values to learn it.
        wanted = np.dtype(dtype) if dtype is not None else _result_type(inputs)
        # A Dataset's variables and a DataFrame's columns each keep their own type, as numpy's
        # ufuncs give them.
        typed = {"dtype": wanted}
        if dtype is None and any(not isinstance(getattr(v, "dtype", None), np.dtype)
                                 for v in foreign):
            typed = {}
        if errors == "nan" and kernel.ufunc_name is not None and out is None and where is True:
            # Nothing to raise: numpy's own ufunc, which every library knows how to apply.
            from .ufuncs import ufunc

            numpy_ufunc = ufunc(*kernel.ufunc_name)
            with np.errstate(invalid="ignore"):
                return numpy_ufunc(*inputs[:numpy_ufunc.nin], **typed)
    for value in foreign:
        if _is_dask(value) and out is None and where is True:
            return _map_dask_blocks(kernel, inputs, wanted)
        if _is_frame(value) and out is None and where is True and all(
                v is value or np.ndim(v) == 0 for v in inputs):
            # Column by column, as numpy's ufuncs go through a DataFrame of one argument.
            return value.apply(lambda column: kernel(
                *(column if v is value else v for v in inputs), **typed))
        result = type(value).__array_ufunc__(value, kernel, "__call__", *inputs, **typed)
        if result is not NotImplemented:
            return result
    masks = [np.ma.getmask(v) for v in inputs if isinstance(v, np.ma.MaskedArray)]
    if isinstance(out, tuple):
        out = out[0] if len(out) == 1 else out
    arrays = [as_numbers(name, np.ma.getdata(value) if isinstance(value, np.ma.MaskedArray)
                         else value) for name, value in zip(kernel.names, inputs)]
    mask = None
    if masks:
        mask = np.logical_or.reduce(np.broadcast_arrays(*masks, *arrays)[: len(masks)])
    keep = None if where is True else np.asarray(where, dtype=bool)
    if mask is not None:
        keep = ~mask if keep is None else keep & ~mask
    target = np.ma.getdata(out) if out is not None else None
    result, bad = run(*arrays, target, keep, _float32(inputs, arrays, dtype), errors == "raise")
    if bad is not None and errors == "raise":
        _refuse(kernel, arrays, bad)
    if mask is not None:
        if isinstance(out, np.ma.MaskedArray):
            out.mask = mask
            return out
        return np.ma.masked_array(result, mask=mask)
    return out if out is not None else result


def _refuse(kernel, arrays, bad):
    index, which, reason, value = bad
    shape = np.broadcast_shapes(*(a.shape for a in arrays))
    position = np.unravel_index(index, shape) if shape else ()
    extents = arrays[which].shape
    block = _BLOCK.get()
    if block is not None:
        # A dask chunk: the element's place in the whole result and its whole argument.
        starts, shapes = block
        starts = starts[len(starts) - len(position):] if position else []
        position = tuple(int(i) + start for i, start in zip(position, starts))
        extents = shapes.get(kernel.names[which], extents)
    # The element's index in its own argument (broadcast axes at 0).
    own = position[len(position) - len(extents):] if extents else ()
    own = tuple(0 if extent == 1 else int(i) for i, extent in zip(own, extents))
    where = f"[{', '.join(map(str, own))}]" if own else ""
    why = _REASONS.get(reason, "is out of the domain")
    if reason == 5 and "responsivity" in kernel.fixed:
        top = _core.HIGHEST_TEMPERATURE
        radiance = _core.inband_radiance(np.float64(top), 1.0, 0.0, kernel.fixed["responsivity"],
                                         None, None, False, True,
                                         kernel.fixed.get("constants", "codata2006"))[0]
        why = f"exceeds {radiance!r} W/(m²·sr), the in-band radiance of a black body at {top:g} K"
    raise ValueError(f"{kernel.__name__}: {kernel.names[which]}{where} = {value!r} {why}")
