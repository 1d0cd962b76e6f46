"""How the functions are called: what is positional, the call an older order is told to write,
the type stubs beside the functions, and astropy Quantities in and out."""
import ast
import inspect
import pathlib
import re
import subprocess
import sys

import numpy as np
import pytest

import lumivar as lv

CAMERA = lv.Responsivity.rectangular(11, 6)

# Calls in the order of earlier releases, and the keyword call they meant.
OLD_ORDER_CASES = [
    ("spectral_radiance", (10, 300, "wavenumber"), dict(scale="wavenumber")),
    ("spectral_radiance", (10, 300, "wavelength", 0.5, 250),
     dict(scale="wavelength", emissivity=0.5, background=250)),
    ("peak", (1000, "frequency"), dict(scale="frequency")),
    ("radiance_temperature", (1000, 0.1, "wavenumber"), dict(scale="wavenumber")),
    ("inband_radiance", (300, CAMERA, None, 0.9, 293.15),
     dict(scale=None, emissivity=0.9, background=293.15)),
    ("inband_temperature", (50.0, CAMERA, None, True), dict(scale=None, exact=True)),
    ("object_temperature", (300, CAMERA, 0.9, 293.15), dict(emissivity=0.9, background=293.15)),
    ("object_temperature_budget", (300, CAMERA, 0.9, 293.15),
     dict(emissivity=0.9, background=293.15)),
    ("Responsivity.rectangular", (1000, 200, "wavenumber"), dict(scale="wavenumber")),
    ("Responsivity.gaussian", (10, 2, "frequency"), dict(scale="frequency")),
    ("Responsivity.tabulated", ([8, 10], [1, 1], "wavenumber"), dict(scale="wavenumber")),
    ("Emissivity.tabulated", ([8, 10], [0.5, 0.6], "frequency"), dict(scale="frequency")),
    ("Transmittance.tabulated", ([8, 10], [0.5, 0.6], "wavenumber"), dict(scale="wavenumber")),
]


def _function(name):
    function = lv
    for part in name.split("."):
        function = getattr(function, part)
    return function


def _same(a, b):
    if isinstance(a, tuple):
        return all(_same(x, y) for x, y in zip(a, b))
    return a == b if not isinstance(a, np.ndarray) else np.array_equal(a, b)


@pytest.mark.parametrize("name, args, meant", OLD_ORDER_CASES,
                         ids=[f"{c[0]}/{len(c[1])}" for c in OLD_ORDER_CASES])
def test_a_call_in_an_older_order_is_refused_with_the_call_to_write(name, args, meant):
    function = _function(name)
    with pytest.raises(TypeError, match="by name only: write ") as refused:
        function(*args)
    suggested = re.search(r"write (.*)$", str(refused.value)).group(1)
    # The call it suggests, with the positional arguments by their names, means the old call.
    positional = [p.name for p in inspect.signature(function).parameters.values()
                  if p.kind is p.POSITIONAL_OR_KEYWORD]
    namespace = dict(zip(positional, args), **{n: getattr(lv, n) for n in dir(lv)})
    assert suggested.startswith(name + "(")
    expected = function(*args[:len(positional)], **meant)
    assert _same(eval(suggested, namespace), expected)


def test_a_call_beyond_any_order_and_an_array_in_the_suggestion():
    with pytest.raises(TypeError, match=r"takes 2 positional arguments \(x, T\) but 6 were given"):
        lv.spectral_radiance(1, 2, "wavelength", 0.5, 250, 3)
    with pytest.raises(TypeError, match=r"write object_temperature\(reading, responsivity, "
                                        r"emissivity=\.\.\., out=\.\.\.\)"):
        lv.object_temperature([300, 310], CAMERA, np.array([0.9, 0.8]), out=np.zeros(2))
    with pytest.raises(TypeError, match=r"Emissivity.__call__\(\) takes 1 positional arguments "
                                        r"\(x\) but 2 were given"):
        lv.Emissivity.tabulated([1, 2], [0.5, 0.6])(1.5, np.zeros(1))


STUBS = pathlib.Path(lv.__file__).with_name("__init__.pyi")


def _stub_functions():
    """(qualified name, [(argument, kind)]) of every function the stubs declare."""
    tree = ast.parse(STUBS.read_text())
    declared = {}

    def arguments(node):
        a = node.args
        listed = [(x.arg, "positional") for x in a.posonlyargs + a.args]
        if a.vararg:
            listed.append((a.vararg.arg, "*"))
        listed += [(x.arg, "keyword") for x in a.kwonlyargs]
        if a.kwarg:
            listed.append((a.kwarg.arg, "**"))
        return [item for item in listed if item[0] != "self"]

    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            declared[node.name] = arguments(node)
        elif isinstance(node, ast.ClassDef):
            for item in node.body:
                if isinstance(item, ast.FunctionDef) and not any(
                        getattr(d, "id", "") == "property" for d in item.decorator_list):
                    declared[f"{node.name}.{item.name}"] = arguments(item)
    return declared


KINDS = {inspect.Parameter.POSITIONAL_ONLY: "positional",
         inspect.Parameter.POSITIONAL_OR_KEYWORD: "positional",
         inspect.Parameter.VAR_POSITIONAL: "*", inspect.Parameter.KEYWORD_ONLY: "keyword",
         inspect.Parameter.VAR_KEYWORD: "**"}


@pytest.mark.parametrize("name", [n for n in _stub_functions()
                                  if not n.startswith("_") and not n.split(".")[-1].startswith("__")
                                  or n.endswith(".__call__")])
def test_the_type_stubs_declare_the_arguments_the_functions_take(name):
    stub = _stub_functions()[name]
    owner, _, method = name.rpartition(".")
    if owner == "_FactorCurve":
        owner = "Emissivity"
    runtime = getattr(_function(owner), method) if owner else getattr(lv, name)
    try:
        signature = inspect.signature(runtime)
    except ValueError:
        pytest.skip("a compiled method without a signature to compare")
    got = [(p.name, KINDS[p.kind]) for p in signature.parameters.values() if p.name != "self"]
    assert got == stub


def test_public_functions_take_only_their_obvious_arguments_positionally():
    functions = {"spectral_radiance": ["x", "T"], "peak": ["T"], "radiance_temperature": ["x", "L"],
                 "inband_radiance": ["T", "responsivity"],
                 "inband_temperature": ["L", "responsivity"],
                 "object_temperature": ["reading", "responsivity"],
                 "object_temperature_budget": ["reading", "responsivity"],
                 "total_radiance": ["T"], "exitance": ["T"], "radiation_temperature": ["T"],
                 "view_factor_disc_to_disc": ["r1", "r2", "h"],
                 "view_factor_point_to_disc": ["r", "a", "h"],
                 "sensor_signal": ["T", "responsivity"]}
    for name, positional in functions.items():
        parameters = inspect.signature(getattr(lv, name)).parameters.values()
        assert [p.name for p in parameters if p.kind is p.POSITIONAL_OR_KEYWORD] == positional


u = pytest.importorskip("astropy.units")
SPECTRAL_RADIANCE = u.W / (u.m ** 2 * u.sr * u.um)

# Quantities in, each beside the call in the function's own units, and the result's unit.
QUANTITY_CASES = [
    ("nm and °C", lambda: lv.spectral_radiance(10000 * u.nm, 26.85 * u.deg_C),
     lambda: lv.spectral_radiance(10, 300.0), u.W / (u.m ** 3 * u.sr)),
    ("a frequency in a wavenumber function",
     lambda: lv.spectral_radiance(29.9792458 * u.THz, 300 * u.K, scale="wavenumber"),
     lambda: lv.spectral_radiance(1000.0, 300, scale="wavenumber"), u.W * u.cm / (u.m ** 2 * u.sr)),
    ("photons", lambda: lv.spectral_radiance(10 * u.um, 300 * u.K, quantity="photon"),
     lambda: lv.spectral_radiance(10, 300, quantity="photon"), u.ph / (u.s * u.m ** 3 * u.sr)),
    ("radiance per µm", lambda: lv.radiance_temperature(10 * u.um, 9.924 * SPECTRAL_RADIANCE),
     lambda: lv.radiance_temperature(10, 9.924e6), u.K),
    ("percent emissivity", lambda: lv.inband_radiance([300, 310] * u.K, CAMERA,
                                                      emissivity=90 * u.percent,
                                                      background=20 * u.deg_C),
     lambda: lv.inband_radiance([300, 310], CAMERA, emissivity=0.9, background=293.15),
     u.W / (u.m ** 2 * u.sr)),
    ("in-band radiance", lambda: lv.inband_temperature(54.9 * u.W / (u.m ** 2 * u.sr), CAMERA),
     lambda: lv.inband_temperature(54.9, CAMERA), u.K),
    ("object temperature", lambda: lv.object_temperature(26.85 * u.deg_C, CAMERA,
                                                         emissivity=0.9, background=293.15 * u.K),
     lambda: lv.object_temperature(300.0, CAMERA, emissivity=0.9, background=293.15), u.K),
    ("lengths in any one unit", lambda: lv.view_factor_disc_to_disc(1 * u.m, 50 * u.cm, 2 * u.m),
     lambda: lv.view_factor_disc_to_disc(1, 0.5, 2), u.dimensionless_unscaled),
    ("a curve in nm", lambda: CAMERA([7500, 9000] * u.nm), lambda: CAMERA([7.5, 9.0]),
     u.dimensionless_unscaled),
    ("exitance", lambda: lv.exitance(1000 * u.K), lambda: lv.exitance(1000), u.W / u.m ** 2),
]


@pytest.mark.parametrize("case, call, plain, unit", QUANTITY_CASES,
                         ids=[c[0] for c in QUANTITY_CASES])
def test_quantities_are_converted_on_the_way_in_and_given_back(case, call, plain, unit):
    got = call()
    assert isinstance(got, u.Quantity) and got.unit == unit
    np.testing.assert_allclose(got.value, plain(), rtol=1e-13)


def test_a_peak_gives_two_quantities_and_a_wrong_dimension_astropys_message():
    position, radiance = lv.peak(300 * u.K, scale="wavenumber")
    assert position.unit == 1 / u.cm and radiance.unit == u.W * u.cm / (u.m ** 2 * u.sr)
    with pytest.raises(u.UnitConversionError) as expected:
        (10 * u.kg).to(u.um, equivalencies=u.spectral())
    with pytest.raises(u.UnitConversionError, match=re.escape(str(expected.value))):
        lv.spectral_radiance(10 * u.kg, 300)
    with pytest.raises(u.UnitConversionError, match="temperature"):
        lv.radiance_temperature(10 * u.um, 300 * u.K)
    with pytest.raises(u.UnitConversionError):
        lv.view_factor_point_to_disc(0, 1 * u.m, 1 * u.m)
    with pytest.raises(TypeError, match="out must be a plain array"):
        lv.spectral_radiance([10, 11] * u.um, 300, out=np.zeros(2) * u.W / (u.m ** 3 * u.sr))


def test_without_astropy_nothing_changes():
    code = ("import sys; sys.modules['astropy'] = None\n"
            "import numpy as np, lumivar as lv\n"
            "r = lv.spectral_radiance(np.array([10.0]), 300)\n"
            "assert type(r) is np.ndarray and lv.peak(300)[0] > 9\n"
            "print('astropy.units' in sys.modules)")
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                         env={"PYTHONPATH": ":".join(sys.path)}, timeout=120)
    assert run.returncode == 0, run.stderr
    assert run.stdout.strip() == "False"


def test_a_budget_takes_quantities_and_its_uncertainties_as_differences():
    plain = lv.object_temperature_budget(300, CAMERA, emissivity=0.9, background=293.15,
                                         u_reading=0.5, u_background=2)
    given = lv.object_temperature_budget(26.85 * u.deg_C, CAMERA, emissivity=90 * u.percent,
                                         background=20 * u.deg_C, u_reading=0.5 * u.deg_C,
                                         u_background=2 * u.K)
    assert given.temperature == pytest.approx(plain.temperature, rel=1e-13)
    assert given.uncertainty == pytest.approx(plain.uncertainty, rel=1e-12)
    with pytest.raises(u.UnitConversionError):
        lv.object_temperature_budget(300, CAMERA, u_reading=1 * u.m)
