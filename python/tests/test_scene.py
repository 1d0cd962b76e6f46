"""The whole measurement equation in lumivar: curve objects, a path, photon quantities and
bases, and the object temperature read back from a reading with its uncertainty budget. The
references are 30-digit values of the measurement equation (the model's own test references)."""
import copy
import pathlib
import pickle

import numpy as np
import pytest

import lumivar as lv

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "docs" / "examples"
CAMERA = lv.Responsivity.rectangular(11, 6)  # 8-14 µm


def paint():
    return lv.Emissivity.tabulated([5, 8, 10, 12, 20], [0.2, 0.95, 0.9, 0.85, 0.5])


def air():
    return lv.Transmittance.tabulated([7, 9, 11, 13, 15], [0.5, 0.8, 0.9, 0.7, 0.3])


def test_curves_are_values():
    for curve in (paint(), air(), lv.Emissivity.from_file(EXAMPLES / "paint-emissivity.csv")):
        assert pickle.loads(pickle.dumps(curve)) == curve
        assert copy.deepcopy(curve) == curve and hash(copy.copy(curve)) == hash(curve)
    assert paint() != lv.Emissivity.tabulated([5, 8, 10, 12, 20], [0.2, 0.95, 0.9, 0.85, 0.6])
    assert lv.Emissivity.tabulated([1, 2], [0.5, 0.5]) != lv.Transmittance.tabulated([1, 2],
                                                                                      [0.5, 0.5])
    read = lv.Transmittance.from_file(EXAMPLES / "air-100m-transmittance.csv")
    assert read.file.endswith("air-100m-transmittance.csv") and "from_file" in repr(read)


def test_curves_hold_their_ends_and_are_not_normalised():
    curve = paint()
    np.testing.assert_array_equal(curve([1, 5, 9, 20, 100]), [0.2, 0.2, 0.925, 0.5, 0.5])
    assert curve.band == (5.0, 20.0)
    wavenumber = lv.Emissivity.tabulated([500, 1000], [0.3, 0.6], scale="wavenumber")
    assert float(wavenumber(750)) == pytest.approx(0.45)


@pytest.mark.parametrize("make, message", [
    (lambda: lv.Emissivity.tabulated([1, 2], [0.5, 1.5]), r"emissivity 1.5 is not within \[0, 1\]"),
    (lambda: lv.Transmittance.tabulated([1, 2, 3], [0.5, 0.5]), "3 spectral values but 2"),
    (lambda: lv.Transmittance.tabulated([1, 1], [0.5, 0.5]), "1 occurs twice"),
    (lambda: lv.Emissivity.from_file("/nonexistent/e.csv"), "e.csv"),
    (lambda: lv.spectral_radiance(10, 300, emissivity=paint(), scale="wavenumber"),
     "emissivity is described in wavelength, not in wavenumber"),
    (lambda: lv.spectral_radiance(10, 300, path_transmittance=1.5, path_temperature=280),
     r"path_transmittance = 1.5 is not within \[0, 1\]"),
    (lambda: lv.spectral_radiance(10, 300, quantity="photons"), "quantity must be"),
    (lambda: lv.inband_radiance([300, 300], CAMERA, path_transmittance=0.5,
                                path_temperature=[1, -1]), r"path_temperature\[1\] = -1"),
])
def test_refusals_name_the_argument(make, message):
    with pytest.raises(ValueError, match=message):
        make()


def test_a_curve_file_out_of_range_is_refused_with_its_line(tmp_path):
    path = tmp_path / "e.csv"
    path.write_text("wavelength_um,emissivity\n8,0.9\n10,1.2\n")
    with pytest.raises(ValueError, match=r"e\.csv.*3"):
        lv.Emissivity.from_file(path)
    with pytest.raises(TypeError, match="Transmittance"):
        lv.spectral_radiance(10, 300, emissivity=air())


def test_default_scene_is_the_grey_formula_bit_for_bit():
    x = np.array([3.0, 10.0, 30.0])
    grey = lv.spectral_radiance(x, 500, emissivity=0.7, background=300)
    scene = lv.spectral_radiance(x, 500, emissivity=0.7, background=300,
                                 path_transmittance=np.ones(3), path_temperature=280)
    np.testing.assert_allclose(scene, grey, rtol=1e-15)
    assert lv.inband_radiance(500, CAMERA, emissivity=0.7, background=300,
                              path_transmittance=1.0, path_temperature=0.0) == \
        lv.inband_radiance(500, CAMERA, emissivity=0.7, background=300)


# A grey source (500 K, ε = 0.7, background 300 K) through a path (τ = 0.6, 280 K).
@pytest.mark.parametrize("scale, x, radiance, photons", [
    ("wavelength", 10, 34425880.55283294264977, 1.73303926767544221141e+27),
    ("wavenumber", 1000, 0.3442588369757486461412, 17330394259854447429.47),
    ("frequency", 30, 1.148072958685041758075e-11, 577553581.9783367493008),
])
def test_grey_path_against_references(scale, x, radiance, photons):
    scene = dict(scale=scale, emissivity=0.7, background=300, path_transmittance=0.6,
                 path_temperature=280)
    assert lv.spectral_radiance(x, 500, **scene) == pytest.approx(radiance, rel=1e-15)
    assert lv.spectral_radiance(x, 500, quantity="photon", **scene) == pytest.approx(
        photons, rel=1e-15)


def test_in_band_through_curves_in_both_bases_against_references():
    scene = dict(emissivity=paint(), background=293.15, path_transmittance=air(),
                 path_temperature=288)
    energy = lv.inband_radiance(310, CAMERA, **scene)
    photons = lv.inband_radiance(310, CAMERA, basis="photon", **scene)
    assert energy == pytest.approx(58.37834239811522828538, rel=1e-12)
    assert photons == pytest.approx(3184676193532247065585.0, rel=1e-12)
    assert lv.inband_temperature(energy, CAMERA, exact=True) == pytest.approx(
        304.037046510253614146, abs=1e-9)
    assert lv.inband_temperature(photons, CAMERA, basis="photon") == pytest.approx(
        303.8569992320526906018, abs=1e-9)


DETECTORS = [lv.Responsivity.rectangular(4, 2), lv.Responsivity.gaussian(10, 4),
             lv.Responsivity.tabulated([7.5, 9, 11, 12, 14], [0.2, 1, 0.8, 0.9, 0.1])]


@pytest.mark.parametrize("detector", DETECTORS, ids=["band", "gaussian", "curve"])
@pytest.mark.parametrize("basis", ["energy", "photon"])
def test_black_body_and_kirchhoff_read_back_their_temperature(detector, basis):
    def read(**scene):
        signal = lv.inband_radiance(300, detector, basis=basis, **scene)
        return lv.inband_temperature(signal, detector, basis=basis, exact=True)

    assert read() == pytest.approx(300, abs=1e-9)
    # A surface at the background's temperature, whatever its emissivity, with and without a
    # path at that temperature.
    for emissivity in (0.3, paint()):
        assert read(emissivity=emissivity, background=300) == pytest.approx(300, abs=1e-9)
        assert read(emissivity=emissivity, background=300, path_transmittance=air(),
                    path_temperature=300) == pytest.approx(300, abs=1e-9)
    assert lv.spectral_radiance([2, 9.5, 30], 300, emissivity=paint(), background=300,
                                quantity="photon") == pytest.approx(
        lv.spectral_radiance([2, 9.5, 30], 300, quantity="photon"), rel=1e-14)


# Object temperatures and their sensitivities ∂Ts/∂(reading, ε, Tb, τ, Tp) (references).
OBJECT_CASES = [
    (dict(reading=300, responsivity=CAMERA, emissivity=0.9, background=293.15,
          path_transmittance=0.8, path_temperature=288),
     303.822931059187242901, [1.342074409294474373526, -11.30187820520449201414,
                              -0.1006967323656874064139, -19.03675027846875100456,
                              -0.2393153792661889396472]),
    (dict(reading=800, responsivity=lv.Responsivity.rectangular(3.9, 0.4), emissivity=0.85,
          background=300, basis="photon"),
     828.8725382096104682903, [1.071541320014251001417, -216.3495554404908937,
                               -0.0005230793903553154607029, -183.9827312052748044836, 0.0]),
    (dict(reading=40, responsivity=CAMERA, emissivity=paint(), background=293.15,
          path_transmittance=air(), path_temperature=288, reading_kind="radiance"),
     275.9971300907974239585, [2.213849276561079289589, 21.39065213141726474385,
                               -0.1610744675723123190099, 15.32463238950983857699,
                               -0.3625308370584531640664]),
]
INPUTS = ["reading", "emissivity", "background", "path_transmittance", "path_temperature"]


@pytest.mark.parametrize("case, ts, sensitivities", OBJECT_CASES)
def test_object_temperature_and_budget_against_references(case, ts, sensitivities):
    case = dict(case)
    reading, responsivity = case.pop("reading"), case.pop("responsivity")
    assert lv.object_temperature(reading, responsivity, exact=True, **case) == pytest.approx(
        ts, abs=1e-9)
    assert lv.object_temperature(reading, responsivity, **case) == pytest.approx(ts, abs=1e-6)
    u = {"u_reading": 0.5, "u_emissivity": 0.01, "u_background": 1.0,
         "u_path_transmittance": 0.01, "u_path_temperature": 1.0}
    budget = lv.object_temperature_budget(reading, responsivity, **case, **u)
    assert budget.temperature == pytest.approx(ts, abs=1e-9) and budget.accurate
    by_input = {row.input: row for row in budget.rows}
    for name, expected in zip(INPUTS, sensitivities):
        if expected == 0:
            continue
        assert by_input[name].sensitivity == pytest.approx(expected, rel=1e-6), name
        assert by_input[name].contribution == pytest.approx(
            abs(expected) * u["u_" + name], rel=1e-6)
    combined = np.sqrt(sum(row.contribution ** 2 for row in budget.rows))
    assert budget.uncertainty == pytest.approx(combined, rel=1e-12)


# Images of one scene, through the Ts(reading) grid of their curves or basis, against the
# references of tests/model/object_temperature_references.py (mpmath): each pixel within the
# tables' tolerance at the object temperature and at the reading (amplified by ∂Ts/∂reading).
SCENE_GRID_CASES = [
    (400, dict(emissivity=paint(), path_transmittance=air(), background=293.15,
               path_temperature=288), 433.7224742537962553876),
    (650, dict(emissivity=paint(), path_transmittance=air(), background=293.15,
               path_temperature=288, basis="photon"), 755.3560414092129808062),
    (320, dict(emissivity=0.9, path_transmittance=0.8, background=293.15, path_temperature=288,
               basis="photon"), 330.126372186129572646),
]


@pytest.mark.parametrize("reading, scene, ts", SCENE_GRID_CASES)
def test_object_temperature_of_one_scene_against_references(reading, scene, ts):
    def tolerance(t):
        return 1.001 * (lv.TABLE_TOLERANCE + lv.TABLE_RELATIVE_TOLERANCE * t)

    image = np.full(1000, float(reading))
    sensitivity = lv.object_temperature_budget(reading, CAMERA, u_reading=1, **scene).rows[0]
    bound = tolerance(ts) + abs(sensitivity.sensitivity) * tolerance(reading)
    assert np.all(np.abs(lv.object_temperature(image, CAMERA, **scene) - ts) <= bound)
    assert lv.object_temperature(reading, CAMERA, exact=True, **scene) == pytest.approx(ts,
                                                                                       abs=1e-9)
    # The same scene read as its in-band signal.
    signal = lv.inband_radiance(reading, CAMERA, basis=scene.get("basis", "energy"))
    got = lv.object_temperature(np.full(1000, signal), CAMERA, reading_kind="radiance", **scene)
    assert np.all(np.abs(got - ts) <= bound)


def test_object_temperature_of_an_image_is_certified_against_the_exact_solve():
    rng = np.random.default_rng(7)
    image = rng.uniform(300, 1200, size=(40, 50))
    scene = dict(emissivity=rng.uniform(0.5, 1, size=(40, 1)), background=293.15,
                 path_transmittance=0.9, path_temperature=285)
    fast = lv.object_temperature(image, CAMERA, **scene)
    exact = lv.object_temperature(image, CAMERA, exact=True, **scene)
    # The table's tolerance at the reading and at the object temperature, the reading's
    # amplified by ∂Ts/∂reading (below 2 here).
    bound = 3 * (lv.TABLE_TOLERANCE + lv.TABLE_RELATIVE_TOLERANCE * exact)
    assert np.all(np.abs(fast - exact) <= bound)
    # A black body without a path reads back its apparent temperature.
    np.testing.assert_allclose(lv.object_temperature(image, CAMERA), image, rtol=1e-12)
    radiance = lv.inband_radiance(image[:2], CAMERA)
    np.testing.assert_allclose(
        lv.object_temperature(radiance, CAMERA, reading_kind="radiance"), image[:2], rtol=1e-9)


@pytest.mark.parametrize("detector", [
    CAMERA, lv.Responsivity.gaussian(10, 2), lv.Responsivity.rectangular(3.9, 0.2),
    lv.Responsivity.rectangular(1000, 200, scale="wavenumber"),
    lv.Responsivity.tabulated([8, 9, 10, 12, 14], [0, 1, 0.5, 0.8, 0])])
@pytest.mark.parametrize("scene", [
    dict(emissivity=0.8, background=290.0, path_transmittance=0.95, path_temperature=280.0),
    dict(emissivity=0.3, background=0.0),
    # One scene's curves and a detector given per photon: the Ts(reading) grid of the scene.
    dict(emissivity=paint(), background=290.0, path_transmittance=air(), path_temperature=280.0),
    dict(emissivity=0.8, background=290.0, path_transmittance=0.95, path_temperature=280.0,
         basis="photon"),
    dict(emissivity=paint(), background=0.0, path_transmittance=0.9, path_temperature=250.0,
         basis="photon")], ids=["grey", "no-path", "curves", "photon", "photon-curve"])
def test_object_temperatures_of_an_image_are_certified_at_every_temperature(detector, scene):
    # From a few kelvins to beyond the top (refused as the exact solve refuses): each pixel within the table's tolerance (a thousandth more
    # for the grids the image goes through) at every temperature read, each amplified by its
    # sensitivity, of the exact solve.
    curves = [v for v in scene.values() if isinstance(v, (lv.Emissivity, lv.Transmittance))]
    if any(curve.scale != detector.scale for curve in curves):
        pytest.skip("the curves are described in µm")
    apparent = np.geomspace(6, 3e4, 23)
    fast = lv.object_temperature(apparent, detector, errors="nan", **scene)
    exact = lv.object_temperature(apparent, detector, exact=True, errors="nan", **scene)
    # A 3.9 µm band sees the curves' held ends (an emissivity of 0.2 through half the path): an
    # object below 10000 K gives it fewer of the readings.
    solved = 6 if isinstance(scene["emissivity"], lv.Emissivity) else 8
    assert np.array_equal(np.isnan(fast), np.isnan(exact)) and np.isfinite(fast).sum() >= solved

    def tolerance(t):
        return 1.001 * (lv.TABLE_TOLERANCE + lv.TABLE_RELATIVE_TOLERANCE * t)

    for reading, got, expected in zip(apparent, fast, exact):
        if np.isnan(expected):
            continue
        budget = lv.object_temperature_budget(reading, detector, u_reading=1, u_background=1,
                                              u_path_temperature=1, **scene)
        read = {"reading": reading, "background": scene["background"],
                "path_temperature": scene.get("path_temperature", 0.0)}
        bound = tolerance(expected) + sum(abs(row.sensitivity) * tolerance(read[row.input])
                                          for row in budget.rows)
        assert abs(got - expected) <= bound, (reading, got, expected)


def test_object_temperature_refusals():
    with pytest.raises(ValueError, match=r"reading\[1\] = 250.0 is below what the background"):
        lv.object_temperature([300, 250], CAMERA, emissivity=0.5, background=293.15)
    # One scene's curves and the photon basis (their grids) refuse as the grey scene's.
    for scene in (dict(emissivity=paint(), path_transmittance=air(), path_temperature=288),
                  dict(emissivity=0.5, basis="photon")):
        with pytest.raises(ValueError, match=r"reading\[1\] = 200.0 is below what the background"):
            lv.object_temperature([300, 200], CAMERA, background=293.15, **scene)
        with pytest.raises(ValueError, match=r"reading\[1\] = 100000.0 exceeds"):
            lv.object_temperature([300, 1e5], CAMERA, background=293.15, **scene)
    with pytest.raises(ValueError, match=r"emissivity = 0.0 leaves no object signal"):
        lv.object_temperature(300, CAMERA, emissivity=0.0, background=293.15)
    with pytest.raises(ValueError, match=r"reading = 0.0 is not a positive"):
        lv.object_temperature(0.0, CAMERA)
    got = lv.object_temperature([300, 250, np.nan], CAMERA, emissivity=0.5, background=293.15, errors="nan")
    assert np.isfinite(got[0]) and np.isnan(got[1:]).all()
    with pytest.raises(ValueError, match="least in-band signal"):
        lv.object_temperature_budget(250, CAMERA, emissivity=0.5, background=293.15)
    with pytest.raises(ValueError, match="u_emissivity = -0.1"):
        lv.object_temperature_budget(300, CAMERA, emissivity=0.9, background=293.15, u_emissivity=-0.1)
    with pytest.raises(TypeError):
        lv.object_temperature_budget("300", CAMERA, emissivity=0.9, background=293.15)
    for flag in (True, np.bool_(True), np.array([True])):
        with pytest.raises(TypeError, match="reading must be a real number"):
            lv.object_temperature(flag, CAMERA)
        with pytest.raises(TypeError, match="reading must be a real number, not a bool"):
            lv.object_temperature_budget(flag, CAMERA)
        with pytest.raises(TypeError, match="u_background must be a real number, not a bool"):
            lv.object_temperature_budget(300, CAMERA, u_background=flag)


def test_calculate_takes_the_scene_and_the_object_temperature():
    wall = lv.calculate("radiance-temperature", source_temperature=300, background_temperature=293.15,
                        emissivity_file=EXAMPLES / "paint-emissivity.csv",
                        path_transmittance_file=EXAMPLES / "air-100m-transmittance.csv",
                        path_temperature=288, responsivity="rectangular", rect_mean=11,
                        rect_width=6)
    assert wall.summary["In-band Radiance Temperature"] == pytest.approx(
        lv.inband_temperature(lv.inband_radiance(
            300, CAMERA, emissivity=lv.Emissivity.from_file(EXAMPLES / "paint-emissivity.csv"),
            background=293.15, path_transmittance=lv.Transmittance.from_file(
                EXAMPLES / "air-100m-transmittance.csv"), path_temperature=288), CAMERA),
        abs=1e-3)
    photons = lv.calculate("spectral-radiance", source_temperature=1000, quantity="photon")
    assert "In-band Photon Radiance" in photons.summary or "photons" in str(
        photons.summary_units)
    reading = lv.calculate("object-temperature", reading_temperature=300, emissivity=0.9,
                           background_temperature=293.15, responsivity="rectangular",
                           rect_mean=11, rect_width=6, emissivity_uncertainty=0.02)
    assert reading.output == "object-temperature"
    assert reading.summary["Object Temperature"] == pytest.approx(
        lv.object_temperature(300, CAMERA, emissivity=0.9, background=293.15), abs=5e-4)
    assert set(reading.columns) == {"emissivity", "object_temperature", "uncertainty"}


# The scene over the whole spectrum against 20-digit mpmath values (σ = 5.6704e-8, the
# wavelength scale's c1 and c2; the curve's shares integrated piece by piece, its ends held).
RISING = lv.Emissivity.tabulated([1, 20], [0.2, 0.9])
WHOLE_SPECTRUM_CASES = [
    ("black body", dict(T=1000), 18049.443786165665549, 1000.0),
    ("grey through a warm path", dict(T=1500, emissivity=0.6, background=300,
                                      path_transmittance=0.8, path_temperature=280),
     43929.120956515969255, 1249.027994770627346),
    ("rising emissivity curve", dict(T=300, emissivity=RISING, background=250),
     117.73175314929168129, 284.18911985362567523),
]


@pytest.mark.parametrize("case, scene, radiance, kelvin", WHOLE_SPECTRUM_CASES)
def test_total_radiance_exitance_and_radiation_temperature_against_references(
        case, scene, radiance, kelvin, tmp_path):
    scene = dict(scene)
    T = scene.pop("T")
    assert lv.total_radiance(T, **scene) == pytest.approx(radiance, rel=1e-14)
    assert lv.exitance(T, **scene) == pytest.approx(np.pi * radiance, rel=1e-14)
    assert lv.radiation_temperature(T, **scene) == pytest.approx(kelvin, rel=1e-14)
    # The values the window's summary prints for the same scene, to their printed digits.
    options = {"source_temperature": T, "points": 2,
               "background_temperature": scene.pop("background", 0)}
    emissivity = scene.pop("emissivity", 1.0)
    if isinstance(emissivity, lv.Emissivity):
        curve = tmp_path / "emissivity.csv"
        curve.write_text("um,e\n" + "".join(f"{x},{e}\n" for x, e in zip(emissivity.x,
                                                                          emissivity.values)))
        options["emissivity_file"] = curve
    else:
        options["emissivity"] = emissivity
    options.update(scene)
    summary = lv.calculate("spectral-radiance", **options).summary
    assert summary["Radiance"] == pytest.approx(radiance, rel=5e-6)
    summary = lv.calculate("radiance-temperature", **options).summary
    assert summary["Radiation Temperature"] == pytest.approx(kelvin, abs=5e-4)


def test_photon_radiance_over_the_whole_spectrum_and_refusals():
    # 4·ζ(3)·k³·T³/(h³·c²) with the model's h, k and c, by mpmath.
    assert lv.total_radiance(300, quantity="photon") == pytest.approx(1.3067445315886570658e+22,
                                                                      rel=1e-14)
    assert lv.exitance([300, 300], quantity="photon")[1] == pytest.approx(
        np.pi * 1.3067445315886570658e+22, rel=1e-14)
    with pytest.raises(ValueError, match=r"total_radiance: T\[1\] = -1.0 is below absolute zero"):
        lv.total_radiance([300, -1])
    with pytest.raises(ValueError, match=r"background = inf is not finite"):
        lv.exitance(300, background=np.inf)
    with pytest.raises(ValueError, match="emissivity is described in wavelength, not in frequency"):
        lv.radiation_temperature(300, emissivity=RISING, scale="frequency")
    assert np.isnan(lv.radiation_temperature([np.nan, -1.0], errors="nan")).all()
