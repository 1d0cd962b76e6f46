"""The two-colour (ratio) temperature: images of two channels' readings against mpmath's
apparent temperatures of known scenes, the grids' fast path against the exact solve, the budget,
the refusals and calculate()'s output. References: 40-digit mpmath, Planck's law with the
program's c1 and c2, the bands integrated exactly, the apparent temperatures solved."""
import numpy as np
import pytest

import lumivar as lv

SI1 = lv.Responsivity.rectangular(0.9, 0.1)  # 0.85 … 0.95 µm
SI2 = lv.Responsivity.rectangular(1.05, 0.1)  # 1.00 … 1.10 µm

# Ts, ε (channel 1's), k = ε1/ε2, Tb, τ, Tp, and the two channels' apparent temperatures.
SCENES = [
    (1800.0, 0.4, 1.0, 0.0, 1.0, 0.0, 1631.1530121601338, 1606.4055347431853),
    (1800.0, 0.05, 1.0, 0.0, 1.0, 0.0, 1344.485700168565, 1290.8920578885794),
    (1200.0, 0.5, 1.1, 0.0, 1.0, 0.0, 1140.2144664418629, 1122.1778658518852),
    (2500.0, 0.3, 0.9, 0.0, 1.0, 0.0, 2103.8656139447985, 2083.4478689342959),
    (1400.0, 0.6, 1.0, 300.0, 0.9, 290.0, 1327.9251008521935, 1316.8448988352826),
]


def scene_of(eps, k, tb, tau, tp):
    return dict(emissivity=eps, emissivity_ratio=k, background=tb, path_transmittance=tau,
                path_temperature=tp)


@pytest.mark.parametrize("exact", [False, True])
@pytest.mark.parametrize("ts, eps, k, tb, tau, tp, t1, t2", SCENES)
def test_a_known_scene_returns_its_temperature(ts, eps, k, tb, tau, tp, t1, t2, exact):
    scene = scene_of(eps, k, tb, tau, tp)
    got = lv.ratio_temperature(SI1, SI2, t1, t2, exact=exact, **scene)
    if exact:
        assert got == pytest.approx(ts, rel=1e-9)
        return
    # The grids: the tables' tolerance at T1, T2 and Ts, amplified.
    a1, a2 = lv.ratio_temperature_budget(SI1, SI2, t1, t2, **scene).amplification
    tolerance = 1.001 * (lv.TABLE_TOLERANCE + lv.TABLE_RELATIVE_TOLERANCE * ts)
    assert abs(got - ts) <= 2 * (abs(a1) + abs(a2)) * tolerance


def test_radiances_and_the_ratio_read_as_the_temperatures_do():
    # The object at 1800 K, ε = 0.4: each channel's in-band radiance, and their ratio.
    s1, s2 = 1122.6464246917625, 1843.363430889212
    assert lv.ratio_temperature(SI1, SI2, s1, s2, reading_kind="radiance") == pytest.approx(
        1800, rel=1e-9)
    assert lv.ratio_temperature(SI1, SI2, s1 / s2, reading_kind="ratio") == pytest.approx(
        1800, rel=1e-9)


def test_an_image_through_the_grids_stands_within_the_tables_tolerance_of_the_exact_solve():
    rng = np.random.default_rng(11)
    t2 = rng.uniform(900, 2500, size=(30, 40))
    t1 = t2 + rng.uniform(10, 40, size=t2.shape)
    for scene in (scene_of(0.5, 1.0, 0.0, 1.0, 0.0), scene_of(0.7, 1.05, 300.0, 0.9, 290.0)):
        fast = lv.ratio_temperature(SI1, SI2, t1, t2, errors="nan", **scene)
        exact = lv.ratio_temperature(SI1, SI2, t1, t2, exact=True, errors="nan", **scene)
        assert np.array_equal(np.isnan(fast), np.isnan(exact)) and np.isfinite(fast).sum() > 1000

        def tolerance(t):
            return 1.001 * (lv.TABLE_TOLERANCE + lv.TABLE_RELATIVE_TOLERANCE * t)

        for (i, j) in [(0, 0), (7, 13), (29, 39), (15, 2)]:
            budget = lv.ratio_temperature_budget(SI1, SI2, t1[i, j], t2[i, j], **scene)
            a1, a2 = budget.amplification
            # The grids' error at each apparent temperature and at Ts, amplified.
            bound = (abs(a1) * tolerance(t1[i, j]) + abs(a2) * tolerance(t2[i, j])
                     + (abs(a1) + abs(a2)) * tolerance(exact[i, j]))
            assert abs(fast[i, j] - exact[i, j]) <= bound
        assert np.nanmax(np.abs(fast - exact) / exact) < 1e-7


def test_the_budget_against_its_rows_and_the_error_amplification():
    budget = lv.ratio_temperature_budget(SI1, SI2, 1631.1530121601338, 1606.4055347431853,
                                         emissivity=0.4, u_reading1=1, u_reading2=1,
                                         u_emissivity_ratio=0.01)
    assert budget.temperature == pytest.approx(1800, rel=1e-9)
    assert [r.input for r in budget.rows] == ["reading1", "reading2", "emissivity_ratio"]
    a1, a2 = budget.amplification
    # Kelvins of Ts per kelvin of T1 and of T2: large and of opposite signs.
    assert a1 > 3 and a2 < -3
    assert budget.rows[0].sensitivity == pytest.approx(a1, rel=1e-9)
    combined = np.sqrt(sum(r.contribution ** 2 for r in budget.rows))
    assert budget.uncertainty == pytest.approx(combined, rel=1e-12)


def test_refusals_and_the_calling_rules():
    with pytest.raises(ValueError, match=r"reading1\[1\] = 1000000.0 gives a ratio that no"):
        lv.ratio_temperature(SI1, SI2, [1631.0, 1e6], [1606.0, 1606.0])
    got = lv.ratio_temperature(SI1, SI2, [1631.0, 1e6, np.nan], [1606.0, 1606.0, 1606.0],
                               errors="nan")
    assert np.isfinite(got[0]) and np.isnan(got[1:]).all()
    with pytest.raises(ValueError, match="emissivity_ratio = 0.8 makes channel 2's emissivity"):
        lv.ratio_temperature(SI1, SI2, 1631.0, 1606.0, emissivity=0.9, emissivity_ratio=0.8)
    with pytest.raises(ValueError, match="bands must differ|does not change"):
        lv.ratio_temperature_budget(SI1, SI1, 1631.0, 1606.0)
    with pytest.raises(TypeError, match="needs reading2"):
        lv.ratio_temperature(SI1, SI2, 1631.0)
    with pytest.raises(TypeError, match="leave reading2 out"):
        lv.ratio_temperature(SI1, SI2, 0.6, 0.7, reading_kind="ratio")
    with pytest.raises(TypeError, match="takes 4 positional arguments"):
        lv.ratio_temperature(SI1, SI2, 1631.0, 1606.0, 0.4)
    with pytest.raises(ValueError, match="describe both in one scale"):
        lv.ratio_temperature(SI1, lv.Responsivity.rectangular(9500, 900, scale="wavenumber"),
                             1631.0, 1606.0)


def test_channel_two_takes_channel_ones_basis_unless_given_its_own():
    photon = lv.ratio_temperature(SI1, SI2, 1631.0, 1606.0, basis="photon")
    assert lv.ratio_temperature(SI1, SI2, 1631.0, 1606.0, basis="photon",
                                basis2="photon") == photon
    assert lv.ratio_temperature(SI1, SI2, 1631.0, 1606.0, basis="photon",
                                basis2="energy") != photon


def test_calculate_gives_the_ratio_temperature_as_lumivar_cli_does():
    result = lv.calculate("ratio-temperature", responsivity="rectangular", rect_mean=0.9,
                          rect_width=0.1, responsivity_2="rectangular", rect_mean_2=1.05,
                          rect_width_2=0.1, emissivity=0.4, reading_temperature=1631.1530121601338,
                          reading_temperature_2=1606.4055347431853,
                          emissivity_ratio_uncertainty=0.01)
    assert result.output == "ratio-temperature"
    assert result.summary["Ratio Temperature"] == pytest.approx(1800, abs=5e-4)
    assert set(result.columns) == {"emissivity_ratio", "ratio_temperature", "uncertainty"}


def test_the_constants_chosen_reach_the_solve_and_the_budget():
    # The in-band radiances of a grey source at 1800 K under one set of constants: solved under
    # that set the source comes back; under the other it lies about 2 mK away (its second
    # radiation constant differs by 1.2e-6; the first cancels in the ratio).
    bands = (lv.Responsivity.rectangular(0.9, 0.1), lv.Responsivity.rectangular(1.05, 0.1))
    for chosen, other in (("si2019", "codata2006"), ("codata2006", "si2019")):
        readings = [0.4 * lv.inband_radiance(1800.0, b, constants=chosen) for b in bands]
        for exact in (False, True):
            same = lv.ratio_temperature(*bands, *readings, emissivity=0.4, exact=exact,
                                        reading_kind="radiance", constants=chosen)
            assert same == pytest.approx(1800.0, abs=1e-6)
            crossed = lv.ratio_temperature(*bands, *readings, emissivity=0.4, exact=exact,
                                           reading_kind="radiance", constants=other)
            assert abs(crossed - 1800.0) > 1e-3
        budget = lv.ratio_temperature_budget(*bands, *readings, emissivity=0.4, u_reading1=1,
                                             reading_kind="radiance", constants=chosen)
        assert budget.temperature == pytest.approx(1800.0, abs=1e-6)
    with pytest.raises(ValueError, match="constants"):
        lv.ratio_temperature(*bands, 1700.0, 1690.0, constants="codata2018")
