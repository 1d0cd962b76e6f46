"""The model's functions over numpy arrays: values against the C++ tests' reference tables,
broadcasting, refusals and NaN, and the use of threads."""
import os

import numpy as np
import pytest

import lumivar as lv

ULP = 2.3e-16  # one unit of the last place of a double, relative

RECT = lv.Responsivity.rectangular(11, 6)  # 8 to 14 µm
GAUSS = lv.Responsivity.gaussian(10, 2)


@pytest.mark.parametrize(
    "x, T, scale, expected",
    [  # Planck's law to 25 digits with the program's constants (tests/model/PlanckTest.cpp)
        (10, 300, "wavelength", 9924087.506535419587891386),
        (1000, 300, "wavenumber", 0.09924088830950721184522389),
        (30, 300, "frequency", 3.306112904062792039690006e-12),
        (1, 1000, "wavelength", 67205729.19034402436469829),
        (0.01, 6000, "wavenumber", 4.966896969444785992664473e-9),
        (0.0009765625, 6000, "frequency", 1.75801248001746102415899e-18),
        (1e6, 6000, "wavelength", 4.966896834049895652007487e-11),
    ],
)
def test_spectral_radiance_is_plancks_law_to_the_last_digit(x, T, scale, expected):
    assert lv.spectral_radiance(x, T, scale=scale) == pytest.approx(expected, rel=ULP)


@pytest.mark.parametrize(
    "scale, x, T, expected",
    [  # Planck's law by mpmath at 40 digits with the program's constants, across Planck's
        # exponent y = K(x)/T from the Rayleigh–Jeans side to the end of the double range
        ("wavelength", 0.5, 300.0, 8.399794492579362463773729e-27),  # y = 95.9
        ("wavelength", 50.0, 300.0, 236793.002255308220961499),  # y = 0.959
        ("wavelength", 10000.0, 3000.0, 0.002482855920852343552392161),  # y = 0.00048
        ("wavelength", 300000.0, 6000.0, 6.131954245154451478115591e-9),  # y = 7.99e-6
        ("wavelength", 2.0, 10.8, 1.938134127538499415566761e-277),  # y = 666
        ("wavelength", 0.001, 1000000000.0, 8.218761980558145200025844e+30),  # y = 0.0144
        ("wavelength", 1e+20, 1e-10, 8.278165360223150991554392e-81),  # y = 1.44e-6
        ("wavelength", 1000.0, 0.0207, 1.640570724278818652404236e-303),  # y = 695
        ("wavenumber", 0.01, 100000.0, 8.278170945572299379257649e-8),  # y = 1.44e-7
        ("wavenumber", 50000.0, 103.0, 7.023749847522895267761484e-298),  # y = 698
        ("frequency", 0.001, 1.0, 2.999226213235829892173252e-22),  # y = 0.048
        ("frequency", 10000.0, 700.0, 2.594363289648035218613997e-300),  # y = 686
    ],
)
def test_spectral_radiance_is_the_nearest_double_in_every_layout(scale, x, T, expected):
    # Computed in double-double and rounded once (where the radiance nears the bottom of the
    # double range, in extended precision): the nearest double, or next to it at a tie. Alone,
    # in a long array, strided, against an array of temperatures and through the ufunc: the
    # same bits.
    values = [lv.spectral_radiance(x, T, scale=scale),
              lv.spectral_radiance(np.full(100, x), T, scale=scale)[37],
              lv.spectral_radiance(np.full(20, x)[::2], T, scale=scale)[3],
              lv.spectral_radiance(x, np.full(50, T), scale=scale)[49],
              lv.ufunc("spectral_radiance", scale)(np.full(9, x), T)[8]]
    assert abs(values[0] - expected) <= 0.5 * np.spacing(expected)
    assert all(value == values[0] for value in values)


def test_grey_source_before_a_warm_background_and_its_radiance_temperature():
    # 0.5·Lb(10 µm, 1000 K) + 0.5·Lb(10 µm, 300 K) has the radiance temperature 725.6179852... K
    # (tests/model/RadianceTemperatureTest.cpp).
    for x, scale, kelvin in [
        (10, "wavelength", 725.6179852132584162686739),
        (1000, "wavenumber", 725.617982275904771839183),
        (30, "frequency", 725.6914296228943722779135),
    ]:
        L = lv.spectral_radiance(x, 1000, scale=scale, emissivity=0.5, background=300)
        assert lv.radiance_temperature(x, L=L, scale=scale) == pytest.approx(kelvin, rel=4 * ULP)
    assert lv.radiance_temperature(10, L=0.0) == 0.0
    assert lv.spectral_radiance([0.0, -1.0], 300).tolist() == [0.0, 0.0]


@pytest.mark.parametrize(
    "scale, x, L, kelvin, ulps",
    [  # C2/(x·ln(1 + C1/(x⁵·L))) (C2·x/ln(1 + C1·x³/L) in 1/cm and THz) by mpmath at 40 digits
        ("wavelength", 10.0, 9924087.50653542, 300.0000000000000037905124, 0.55),  # A/L = 120.0
        ("wavelength", 0.3, 1e-60, 271.5910435908240785458428, 0.55),  # A/L = 4.9e+76
        ("wavelength", 3.0, 1000000.0, 366.0320885394120441878647, 0.55),  # A/L = 4.9e+5
        ("wavelength", 100000.0, 0.001, 12079962.6856067720056041, 0.55),  # A/L = 1.19e-8
        ("wavelength", 10000.0, 1000.0, 1207996262.086188789551489, 0.55),  # A/L = 1.19e-9
        ("wavelength", 1e-15, 1e+100, 1.207996261373995460376242e+30, 0.55),  # A/L = 1.19e-11
        ("wavelength", 100000.0, 1000000.0, 12079962613668011.96888169, 0.55),  # A/L = 1.19e-17
        ("wavelength", 1e-21, 1e+120, 1.278586111223494230400022e+26, 1.1),  # A/L = 0.119
        ("wavelength", 2.0, 3.7220086218749995e-187, 15.69980226279516403953017, 0.55),  # A/L = 1.0e+199
        ("wavelength", 2.0, 3.722008621875e-189, 15.54358532485690370433051, 1.1),  # A/L = 1.0e+201
        ("wavelength", 1e+19, 1e-249, 3.717677718037424597925796e-18, 0.55),  # A/L = 1.19e+168
        ("wavelength", 1e+19, 1e-251, 3.673959858891866036549343e-18, 1.1),  # A/L = 1.19e+170
        ("wavenumber", 1000.0, 0.099, 299.8493098841975921554724, 0.55),  # A/L = 120.0
        ("wavenumber", 50000.0, 1e-30, 863.7034834158974365480658, 0.55),  # A/L = 1.49e+36
        ("wavenumber", 1.0, 0.001, 120800.3422299045580204078, 0.55),  # A/L = 1.19e-5
        ("frequency", 30.0, 3.3e-12, 299.8853098006902580071336, 0.55),  # A/L = 121.0
        ("frequency", 1000.0, 1e-40, 592.6535763445191827614013, 0.55),  # A/L = 1.47e+35
        ("frequency", 0.01, 1e-20, 0.5296949106943375987974292, 0.55),  # A/L = 1.47
    ],
)
def test_radiance_temperature_is_the_nearest_double_or_next_to_it(scale, x, L, kelvin, ulps):
    # Computed in double-double (half an ulp and a little); where x, L or the ratio A/L is
    # extreme, in extended precision (an ulp). Alone, in a long array and strided: the same bits.
    values = [lv.radiance_temperature(x, L=L, scale=scale),
              lv.radiance_temperature(np.full(100, x), L=np.full(100, L), scale=scale)[37],
              lv.radiance_temperature(np.full(20, x)[::2], L=L, scale=scale)[3]]
    assert abs(values[0] - kelvin) <= ulps * np.spacing(kelvin)
    assert values[0] == values[1] == values[2]


def _float32_layouts(function, a, b, **scale):
    """function(a, b) for float32 operands in the layouts the vectorised float32 loops take
    (both arrays, either one repeated, numpy's ufunc) and one they leave to the element-wise
    path (strided)."""
    f32 = np.float32
    ufunc = lv.ufunc(function.__name__, scale["scale"])
    return [function(np.full(50, a, f32), np.full(50, b, f32), **scale)[17],
            function(np.full(50, a, f32), f32(b), **scale)[17],
            function(float(a), np.full(50, b, f32), **scale)[17],
            ufunc(np.full(50, a, f32), f32(b))[17],
            function(np.full(50, a, f32)[::3], np.full(50, b, f32)[::3], **scale)[11]]


@pytest.mark.parametrize(
    "scale, x, T, expected",
    [  # Planck's law by mpmath at 40 digits with the program's constants (as above), for
        # operands that are float32 numbers and a radiance inside the float32 range
        ("wavelength", 0.5, 300.0, 8.399794492579362463773729e-27),
        ("wavelength", 50.0, 300.0, 236793.002255308220961499),
        ("wavelength", 10000.0, 3000.0, 0.002482855920852343552392161),
        ("wavelength", 300000.0, 6000.0, 6.131954245154451478115591e-9),
        ("wavenumber", 1000.0, 300.0, 0.09924088830950721184522389),
        ("frequency", 30.0, 300.0, 3.306112904062792039690006e-12),
    ],
)
def test_float32_spectral_radiance_is_within_a_float_ulp_in_every_layout(scale, x, T, expected):
    spectral_radiance = lambda x, T, scale: lv.spectral_radiance(x, T, scale=scale)
    spectral_radiance.__name__ = "spectral_radiance"
    for value in _float32_layouts(spectral_radiance, x, T, scale=scale):
        assert value.dtype == np.float32
        assert abs(float(value) - expected) <= np.spacing(np.float32(expected))


@pytest.mark.parametrize(
    "scale, x, L, kelvin",
    [  # C2/(x·ln(1 + C1/(x⁵·L))) (C2·x/ln(1 + C1·x³/L)) by mpmath at 40 digits for the float32
        # radiance L
        ("wavelength", 10.0, 9924088.0, 300.0000030846883610494829),
        ("wavelength", 3.0, 1000000.0, 366.0320885394120441934685),
        ("wavelength", 100000.0, 0.0010000000474974513, 12079963.25937420776794522),
        ("wavelength", 0.5, 9.999999682655225e-21, 351.2272121478044542800273),
        ("wavenumber", 1000.0, 0.0989999994635582, 299.8493095483782979572168),
        ("wavenumber", 50000.0, 1.0000000031710769e-30, 863.7034834487805674927444),
        ("frequency", 30.0, 3.3000000301819377e-12, 299.8853103672751871652616),
        ("frequency", 1000.0, 1.0000000031710769e-30, 828.126557611896986263207),
    ],
)
def test_float32_radiance_temperature_is_within_a_float_ulp_in_every_layout(scale, x, L, kelvin):
    radiance_temperature = lambda x, L, scale: lv.radiance_temperature(x, L=L, scale=scale)
    radiance_temperature.__name__ = "radiance_temperature"
    for value in _float32_layouts(radiance_temperature, x, L, scale=scale):
        assert value.dtype == np.float32
        assert abs(float(value) - kelvin) <= np.spacing(np.float32(kelvin))


def test_peak_position_and_height():
    position, radiance = lv.peak(1000)
    assert position == 2.8977685
    assert radiance == pytest.approx(4095697818.316323251023107, rel=ULP)
    assert lv.peak(1000, scale="wavenumber")[0] == pytest.approx(1961.000891752056312996998, rel=ULP)
    assert lv.peak(1000, scale="frequency")[0] == pytest.approx(58.78932774785408886181258, rel=ULP)
    positions, heights = lv.peak([0.0, 1000.0])
    assert positions[0] == np.inf and heights[0] == 0


@pytest.mark.parametrize(
    "band, T, background, emissivity, radiance, kelvin",
    [  # tests/model/InBandTest.cpp: 20-digit quadrature and the root of the black body's
        (RECT, 300, 0, 1, 54.933744585945874783, 300),
        (RECT, 400, 300, 0.5, 115.93473859913339047, 357.58268018253305618),
        (RECT, 1000, 300, 0.9, 1737.1635166412846327, 948.36475508701641524),
        (GAUSS, 300, 0, 1, 20.78412774689952985, 300),
    ],
)
def test_inband_radiance_and_temperature(band, T, background, emissivity, radiance, kelvin):
    L = lv.inband_radiance(T, band, emissivity=emissivity, background=background)
    assert L == pytest.approx(radiance, rel=1e-12)
    # The solve stops within 2e-9 of the root, relative; the table agrees with it.
    assert lv.inband_temperature(radiance, band, exact=True) == pytest.approx(kelvin, rel=4e-9)
    assert lv.inband_temperature(radiance, band) == pytest.approx(kelvin, rel=4e-9)


@pytest.mark.parametrize("band", [RECT, GAUSS], ids=["rect 8-14 um", "gauss 10 um/2 um"])
def test_tabulated_inband_temperature_is_the_exact_solve_within_a_microkelvin(band):
    T = np.random.default_rng(7).uniform(200, 2000, 400)
    L = lv.inband_radiance(T, band)
    fast = lv.inband_temperature(L, band)
    exact = lv.inband_temperature(L, band, exact=True)
    # The exact solve stops within 2e-9 of the root (4 µK at 2000 K); the table within 1e-7 K.
    assert np.max(np.abs(fast - exact)) < 1e-5
    assert np.max(np.abs(fast - T)) < 1e-6


def test_view_factors():
    # tests/model/ViewFactorsTest.cpp
    assert lv.view_factor_disc_to_disc(1, 1, 1) == pytest.approx(0.38196601125010515, rel=ULP)
    assert lv.view_factor_disc_to_disc(1, 1, 1e5) == pytest.approx(9.999999998e-11, rel=ULP)
    assert lv.view_factor_disc_to_disc(2, 1, 0) == 0.25
    assert lv.view_factor_point_to_disc(1, 1, 1) == pytest.approx(
        0.27639320225002103035908263312687237646, rel=ULP)
    assert lv.view_factor_point_to_disc(0, 1, 100) == pytest.approx(
        0.0000999900009999000099990000999900009999, rel=ULP)


def test_responsivities_as_functions_of_x():
    assert RECT([7.99, 8, 11, 14, 14.01]).tolist() == [0, 1, 1, 1, 0]
    assert GAUSS([10, 11]) == pytest.approx([1, 0.5], rel=1e-15)
    assert lv.Responsivity.uniform()(np.arange(3.0)).tolist() == [1, 1, 1]
    assert GAUSS.band == pytest.approx((5.5355214672568786582, 14.46447853274312223), rel=ULP)
    assert RECT.band == (8.0, 14.0) and RECT.kind == "rectangular" and RECT.scale == "wavelength"
    assert repr(GAUSS) == "Responsivity.gaussian(10, 2, scale='wavelength')"


def test_broadcasting_follows_numpy():
    x = np.linspace(1, 20, 7)
    T = np.array([300.0, 1000.0, 2000.0])
    grid = lv.spectral_radiance(x[:, None], T)
    assert grid.shape == (7, 3) and grid.dtype == np.float64
    for i in range(7):
        for j in range(3):
            assert grid[i, j] == lv.spectral_radiance(x[i], T[j])
    # Strided, transposed and integer inputs, lists, and three-way broadcasts.
    assert np.array_equal(lv.spectral_radiance(x[::2], 300), grid[::2, 0])
    assert np.array_equal(lv.spectral_radiance(x[:, None].T, T[:, None]), grid.T)
    assert np.array_equal(lv.spectral_radiance([1, 2], [300]), lv.spectral_radiance([1.0, 2.0], 300.0))
    e = np.array([[0.5], [1.0]])
    mix = lv.spectral_radiance(x, 1000, emissivity=e[:, :, None], background=T[:, None])
    assert mix.shape == (2, 3, 7)
    assert mix[0, 1, 2] == lv.spectral_radiance(x[2], 1000, emissivity=0.5, background=1000)
    # Scalars give numpy scalars, empty arrays empty results.
    assert isinstance(lv.spectral_radiance(10, 300), np.float64)
    assert lv.inband_temperature(np.zeros((0, 4)), RECT).shape == (0, 4)
    with pytest.raises(ValueError, match=r"could not be broadcast together with shapes \(2,\) \(3,\)"):
        lv.spectral_radiance([1, 2], [300, 400, 500])


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: lv.spectral_radiance(10, -1), r"spectral_radiance: T = -1.0 is below absolute zero"),
        (lambda: lv.spectral_radiance(10, [300, -1]), r"T\[1\] = -1.0 is below absolute zero"),
        (lambda: lv.spectral_radiance(10, 300, emissivity=1.5), r"emissivity = 1.5 is not within \[0, 1\]"),
        (lambda: lv.spectral_radiance(10, 300, background=-3), "background = -3.0 is below absolute zero"),
        (lambda: lv.inband_radiance(300, RECT, emissivity=-0.1), r"inband_radiance: emissivity = -0.1 is not within"),
        (lambda: lv.peak(-2), "peak: T = -2.0 is below absolute zero"),
        (lambda: lv.spectral_radiance(10, 300, scale="colour"), "scale must be 'wavelength'"),
        (lambda: lv.inband_radiance(300, lv.Responsivity.uniform()), "uniform responsivity has no band"),
        (lambda: lv.inband_temperature(10, RECT, scale="frequency"), "described in wavelength"),
        (lambda: lv.inband_temperature(1e20, RECT), r"L = 1e\+20 exceeds .* the in-band radiance of a black body at"),
        (lambda: lv.inband_temperature(1e20, GAUSS, exact=True), "L = 1e\\+20 exceeds"),
        (lambda: lv.inband_temperature(-1, RECT), "L = -1.0 is negative"),
        (lambda: lv.radiance_temperature(0, L=1), "x = 0.0 is not a positive finite number"),
        (lambda: lv.Responsivity.gaussian(10, 0), r"Responsivity.gaussian: fwhm = 0.0 is not positive"),
        (lambda: lv.view_factor_disc_to_disc(1, -1, 1), "r2 = -1.0 is negative"),
    ],
)
def test_inputs_outside_the_domain_raise_value_error_naming_the_element(call, message):
    with pytest.raises(ValueError, match=message):
        call()


def test_nan_in_nan_out():
    nan = np.nan
    assert np.isnan(lv.spectral_radiance(nan, 300))
    assert np.isnan(lv.spectral_radiance(10, [nan])[0])
    assert all(np.isnan(v) for v in lv.peak(nan))
    assert np.isnan(lv.radiance_temperature(10, L=nan))
    assert np.isnan(lv.inband_radiance(nan, RECT))
    T = lv.inband_temperature([54.933744585945874783, nan], RECT)
    assert T[0] == pytest.approx(300, rel=4e-9) and np.isnan(T[1])
    assert np.isnan(lv.inband_temperature(nan, GAUSS, exact=True))
    assert np.isnan(lv.view_factor_point_to_disc(nan, 1, 1))
    assert np.isnan(RECT(nan))


def test_large_arrays_give_the_same_values_on_one_thread_and_on_several():
    previous = lv.get_num_threads()
    try:
        L = lv.inband_radiance(np.linspace(250, 1500, 200), GAUSS)
        lv.set_num_threads(2)
        together = lv.inband_temperature(L, GAUSS, exact=True)
        x = np.linspace(0.5, 50, 100001)
        several = lv.spectral_radiance(x, 700)
        lv.set_num_threads(1)
        assert np.array_equal(lv.inband_temperature(L, GAUSS, exact=True), together)
        assert np.array_equal(lv.spectral_radiance(x, 700), several)
    finally:
        lv.set_num_threads(previous)
    with pytest.raises(ValueError):
        lv.set_num_threads(-1)


EXAMPLE_CURVE = os.path.join(os.path.dirname(__file__), "..", "..", "docs", "examples",
                             "pyrometer-8-14um.csv")


def test_measured_curves_from_samples_and_from_a_file():
    # A curve that is 1 from 8 to 14 µm is the rectangular band (the C++ tests' reference),
    # whatever the order of its samples and the scale of its values.
    x = np.linspace(8, 14, 1001)
    flat = lv.Responsivity.tabulated(x[::-1], np.full(x.size, 5.0))
    assert flat.kind == "tabulated" and flat.band == (8.0, 14.0)
    assert flat([7.9, 8, 11, 14, 14.1]).tolist() == [0, 1, 1, 1, 0]
    assert lv.inband_radiance(300, flat) == pytest.approx(54.933744585945874783, rel=1e-12)
    T = np.array([300, 357.58268018253305618, 948.36475508701641524])
    assert lv.inband_temperature(lv.inband_radiance(T, RECT), flat) == pytest.approx(T, rel=4e-9)

    # A file reads as the window's "From File" reads it: the same in-band radiance as the
    # window's summary, and the same curve in every spectral variable (the wavelength form's own
    # rounded radiation constants move it by about 1e-7).
    curve = lv.Responsivity.from_file(EXAMPLE_CURVE)
    assert repr(curve) == f"Responsivity.from_file({EXAMPLE_CURVE!r}, scale='wavelength')"
    shown = lv.calculate("spectral-radiance", source_temperature=500, emissivity=0.6,
                         background_temperature=300, responsivity="file",
                         responsivity_file=EXAMPLE_CURVE).summary["In-band Radiance"]
    assert lv.inband_radiance(500, curve, emissivity=0.6, background=300) == pytest.approx(
        shown, rel=5e-6)
    in_wavenumbers = lv.Responsivity.from_file(EXAMPLE_CURVE, scale="wavenumber")
    in_frequency = lv.Responsivity.from_file(EXAMPLE_CURVE, scale="frequency")
    assert lv.inband_radiance(500, in_wavenumbers) == pytest.approx(
        lv.inband_radiance(500, curve), rel=3e-7)
    assert lv.inband_radiance(500, in_wavenumbers) == pytest.approx(
        lv.inband_radiance(500, in_frequency), rel=1e-12)
    assert lv.inband_temperature(lv.inband_radiance(500, curve), curve) == pytest.approx(
        500, rel=4e-9)


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: lv.Responsivity.tabulated([1, 2, 3], [1, 1]), "3 spectral values but 2"),
        (lambda: lv.Responsivity.tabulated([1], [1]), "a curve needs at least 2"),
        (lambda: lv.Responsivity.tabulated([1, 1], [1, 1]), "occurs twice"),
        (lambda: lv.Responsivity.tabulated([0, 1], [1, 1]), "not a positive number"),
        (lambda: lv.Responsivity.tabulated([1, 2], [-1, 1]), "not a number of 0 or more"),
        (lambda: lv.Responsivity.tabulated([1, 2], [0, 0]), "every responsivity is 0"),
        (lambda: lv.Responsivity.tabulated([[1, 2]], [[1, 1]]), "one-dimensional"),
        (lambda: lv.Responsivity.from_file(EXAMPLE_CURVE, unit="mm"), "unit must be"),
        (lambda: lv.Responsivity.from_file(__file__), "line 2: 3 columns where a sample has 2"),
    ],
)
def test_refused_curves_raise_value_error(call, message):
    with pytest.raises(ValueError, match=message):
        call()


GAUSS_10 = lv.Responsivity.gaussian(10, 2)
RECT_8_14 = lv.Responsivity.rectangular(11, 6)
FLAT_8_14 = lv.Responsivity.tabulated(np.linspace(8, 14, 1001), np.ones(1001))


@pytest.mark.parametrize(
    "band, radiance, kelvin",
    [  # the root for this double radiance, by mpmath's quadrature and findroot at 40 digits
        (RECT_8_14, 2.0741362882259293e-07, "49.999999999999999953953383191"),
        (RECT_8_14, 54.933744585945874, "299.999999999999999010589894772"),
        (RECT_8_14, 2810.8110047949463, "1234.50000000000002724908643245"),
        (RECT_8_14, 84470.20837239762, "19999.9999999999983604883147276"),
        (RECT_8_14, 4380579.281982842, "999999.999999999921026279506939"),
        (GAUSS_10, 3.3122598732499156e-09, "49.9999999999999998908703609159"),
        (GAUSS_10, 20.78412774689953, "299.999999999999996562770094889"),
        (GAUSS_10, 1207.1041279580747, "1234.50000000000001043672402892"),
        (GAUSS_10, 36598.28661672694, "19999.9999999999985617357876016"),
        (GAUSS_10, 1898629.961376312, "999999.999999999961952597122857"),
        # one per octave of the vectorised solve's quadratures
        (RECT_8_14, 0.0005337441028002112, "77.7000000000000032036074554479"),
        (RECT_8_14, 0.7495602917831711, "150.249999999999999208832155221"),
        (RECT_8_14, 470.1933564922098, "543.210000000000032764068157679"),
        (RECT_8_14, 10175.444424253543, "2999.90000000000016842871569539"),
        (RECT_8_14, 537972.0565773023, "123456.699999999995685626930809"),
        (GAUSS_10, 3.644698973560831e-05, "77.7000000000000028072823638926"),
        (GAUSS_10, 0.18016843037812447, "150.250000000000000637147061373"),
        (GAUSS_10, 196.08777364461764, "543.210000000000041636611895564"),
        (GAUSS_10, 4397.881339012395, "2999.90000000000013690505318045"),
        (GAUSS_10, 233156.25135626836, "123456.700000000000289325953344"),
        # a measured curve that is 1 over 8-14 µm: the rectangle's root
        (FLAT_8_14, 54.933744585945874, "299.999999999999999010589894772"),
        (FLAT_8_14, 470.1933564922098, "543.210000000000032764068157679"),
    ],
)
def test_exact_inband_temperature_is_the_root_to_4_ulp_up_to_a_million_kelvin(band, radiance,
                                                                              kelvin):
    reference = float(kelvin)
    exact = lv.inband_temperature(radiance, band, exact=True)
    assert abs(exact - reference) <= 4 * np.spacing(reference)
    # Solved with others of every octave, and strided: the same bits.
    others = lv.inband_radiance(np.geomspace(60, 9e5, 63), band)
    together = lv.inband_temperature(np.insert(others, 17, radiance), band, exact=True)
    strided = lv.inband_temperature(np.full(40, radiance)[::7], band, exact=True)
    assert together[17] == strided[3] == exact
    # The table (read from its grid uniform in ln L) agrees within its certified tolerance;
    # alone, in a long array and strided: the same bits.
    tolerance = lv.TABLE_TOLERANCE + lv.TABLE_RELATIVE_TOLERANCE * reference
    tabulated = [lv.inband_temperature(radiance, band),
                 lv.inband_temperature(np.full(64, radiance), band)[41],
                 lv.inband_temperature(np.full(20, radiance)[::3], band)[5]]
    assert abs(tabulated[0] - reference) <= 1.001 * tolerance
    assert tabulated[0] == tabulated[1] == tabulated[2]


CURVE_5 = lv.Responsivity.tabulated([7.5, 9, 11, 12, 14], [0.2, 1, 0.8, 0.9, 0.1])


@pytest.mark.parametrize(
    "radiance, kelvin",
    [  # tests/model/curve_table_references.py: mpmath's root for this double radiance
        (7.699919984786636e-08, "49.9999999999999974964085594364"),
        (42.52464934232621, "299.999999999999972070481905502"),
        (2392.7882342508096, "1234.49999999999985910000073116"),
        (73279.46144959731, "19999.9999999999980026250737563"),
        (3804092.0374241048, "999999.00000000011959624814591"),
    ],
)
def test_exact_inband_temperature_of_a_measured_curve_is_the_root_to_4_ulp(radiance, kelvin):
    # The table's product weights (from Legendre moments of each piece) keep the root's bits.
    reference = float(kelvin)
    assert abs(lv.inband_temperature(radiance, CURVE_5, exact=True) - reference) <= 4 * np.spacing(
        reference)
    tolerance = lv.TABLE_TOLERANCE + lv.TABLE_RELATIVE_TOLERANCE * reference
    assert abs(lv.inband_temperature(radiance, CURVE_5) - reference) <= 1.001 * tolerance


@pytest.mark.parametrize("exact", [False, True])
def test_default_and_exact_agree_at_the_ends_of_the_domain(exact):
    far = lv.Responsivity.tabulated([1e299, 1e300], [1, 1])
    assert lv.inband_temperature(0.0, far, exact=exact) == 0
    assert lv.inband_temperature(0.0, RECT_8_14, exact=exact) == 0
    top = lv.inband_radiance(lv.HIGHEST_TEMPERATURE, RECT_8_14)
    assert lv.inband_temperature(top, RECT_8_14, exact=exact) == pytest.approx(1e6, rel=1e-12)
    with pytest.raises(ValueError, match="exceeds"):
        lv.inband_temperature(top * 1.001, RECT_8_14, exact=exact)
    # A faint radiance far below the table still has its temperature.
    faint = lv.inband_radiance(2.0, RECT_8_14)
    assert lv.inband_temperature(faint, RECT_8_14, exact=exact) == pytest.approx(2.0, rel=1e-8)
    # Radiances far below a double's digits of the window are solved and, past the top, named
    # with every digit.
    narrow = lv.Responsivity.rectangular(0.01, 0.001)
    kelvin = lv.inband_temperature(1e-6, narrow, exact=exact)
    assert lv.inband_radiance(kelvin, narrow) == pytest.approx(1e-6, rel=1e-9)
    beyond = lv.inband_radiance(lv.HIGHEST_TEMPERATURE, narrow) * 1.5
    with pytest.raises(ValueError, match=rf"L\[1\] = {beyond!r} exceeds \d+\.\d+"):
        lv.inband_temperature([1e-6, beyond], narrow, exact=exact)
