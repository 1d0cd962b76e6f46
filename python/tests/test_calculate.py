"""calculate(): one whole calculation as lumivar-cli runs it, its file byte for byte, its table
and summary as numbers."""
import os
import pathlib
import subprocess

import numpy as np
import pytest

import lumivar as lv

CLI = os.environ.get("LUMIVAR_CLI") or str(
    pathlib.Path(__file__).resolve().parents[2] / "build" / "cli" / "lumivar-cli")

CASES = [
    ("spectral-radiance", dict(spectral_scale="wavelength", responsivity="rectangular",
                               temperature_scale="kelvin", source_temperature=1500,
                               background_temperature=300, emissivity=0.9, points=31)),
    ("radiance-temperature", dict(spectral_scale="wavenumber", responsivity="gaussian",
                                  temperature_scale="celsius", source_temperature=1000,
                                  background_temperature=20, emissivity=0.9, points=31)),
    ("radiance-temperature", dict(spectral_scale="frequency", responsivity="rectangular",
                                  source_temperature=800, auto_range=True, threshold=0.00001,
                                  rect_mean=30, rect_width=12.5)),
    ("irradiance", dict(source_radius=2.5, distance=25.5, source_temperature=900,
                        background_temperature=300, emissivity=0.95, irradiance_points=50)),
    ("spectral-radiance", dict()),  # the window's start-up values
]


def command_line(output, options):
    args = ["--output", output]
    for name, value in options.items():
        flag = "--" + name.replace("_", "-")
        if value is True:
            args.append(flag)
        elif name == "threshold":
            args += [flag, f"{value:.6f}".rstrip("0")]
        else:
            args += [flag, str(value)]
    return args


def cli_bytes(args, locale):
    environment = dict(os.environ, LC_ALL=locale)
    run = subprocess.run([CLI, *args], env=environment, capture_output=True, check=True)
    return run.stdout


needs_cli = pytest.mark.skipif(not os.access(CLI, os.X_OK), reason="lumivar-cli is not built")


@needs_cli
@pytest.mark.parametrize("output, options", CASES)
def test_text_is_the_bytes_lumivar_cli_writes(output, options):
    calculation = lv.calculate(output, **options)
    args = command_line(output, options)
    assert calculation.text(locale="C") == cli_bytes(args, "C")
    assert calculation.text(locale="de_DE.UTF-8") == cli_bytes(args, "de_DE.UTF-8")


@needs_cli
def test_text_follows_the_environments_locale_like_lumivar_cli(monkeypatch):
    output, options = CASES[3]
    monkeypatch.setenv("LC_ALL", "de_DE.UTF-8")
    text = lv.calculate(output, **options).text()
    assert b"0,95" in text
    assert text == cli_bytes(command_line(output, options), "de_DE.UTF-8")


def test_table_and_summary_as_numbers():
    output, options = CASES[0]
    calculation = lv.calculate(output, **options)
    assert calculation.output == "spectral-radiance"
    assert list(calculation.columns) == ["wavelength", "spectral_radiance", "responsivity"]
    x = calculation.columns["wavelength"]
    assert x.shape == (31,) and x[0] == 0.5 and x[-1] == pytest.approx(10)
    # The table's numbers in full precision: Planck's law at each point.
    assert np.allclose(calculation.columns["spectral_radiance"],
                       lv.spectral_radiance(x, 1500, emissivity=0.9, background=300), rtol=1e-15)
    assert calculation.units["spectral_radiance"] == "W/(m³·sr)"
    assert calculation.units["wavelength"] == "µm"
    summary = calculation.summary
    assert summary["Radiance"] == pytest.approx(82252.4, rel=2e-6)
    assert summary["Max. Spectral Radiance for Source"] == pytest.approx(2.79915e10, rel=2e-6)
    assert summary["Max. Spectral Radiance for Source at"] == pytest.approx(1.93185, rel=3e-6)
    assert summary["In-band Radiant Exitance %"] == pytest.approx(7.94, rel=1e-3)
    assert calculation.summary_units["In-band Radiance"] == "W/(m²·sr)"
    assert calculation.summary_lines[0] == "Source Temperature = 1500.000 K"

    output, options = CASES[3]
    irradiance = lv.calculate(output, **options)
    assert list(irradiance.columns) == ["offset", "from_source", "from_background", "irradiance"]
    columns = irradiance.columns
    assert np.allclose(columns["from_source"] + columns["from_background"],
                       columns["irradiance"], rtol=1e-15)
    assert irradiance.summary["Source-to-Detector View Factor"] == pytest.approx(0.00152093, rel=4e-6)


def test_summary_holds_the_computations_own_values():
    band = lv.Responsivity.rectangular(11, 6)
    scene = dict(emissivity=0.7, background=300)
    cases = [
        (dict(output="radiance-temperature", responsivity="rectangular", rect_mean=11,
              rect_width=6, source_temperature=1000, emissivity=0.7, background_temperature=300),
         "In-band Radiance Temperature",
         lv.inband_temperature(lv.inband_radiance(1000, band, **scene), band, exact=True)),
        (dict(output="spectral-radiance", responsivity="rectangular", rect_mean=11, rect_width=6,
              source_temperature=1000, emissivity=0.7, background_temperature=300),
         "In-band Radiance", lv.inband_radiance(1000, band, **scene)),
        (dict(output="spectral-radiance", source_temperature=1234.56789, emissivity=1),
         "Max. Spectral Radiance", lv.peak(1234.56789)[1]),
        (dict(output="spectral-radiance", source_temperature=1234.56789, emissivity=1),
         "Max. Spectral Radiance at", lv.peak(1234.56789)[0]),
        (dict(output="object-temperature", responsivity="rectangular", rect_mean=11,
              rect_width=6, reading_temperature=295.123456, emissivity=0.93,
              background_temperature=293.15),
         "Object Temperature",
         lv.object_temperature(295.123456, band, emissivity=0.93, background=293.15,
                               exact=True)),
        (dict(output="spectral-radiance", source_temperature=1234.56789),
         "Source Temperature", 1234.56789),
    ]
    for options, name, direct in cases:
        options = dict(options)
        summary = lv.calculate(options.pop("output"), **options).summary
        assert summary[name] == pytest.approx(float(direct), rel=1e-12, abs=0), name


def test_values_beyond_their_limits_are_refused_naming_the_input():
    cases = [
        (dict(source_temperature=-5), "Source Temperature must be between 0 and 10000 K"),
        (dict(temperature_scale="celsius", background_temperature=-300),
         "Background Temperature must be between -273.15 and 9726.85 °C"),
        (dict(emissivity=1.7), "Source Emissivity must be between 0 and 1"),
        (dict(points=20000), "Number of Points must be between 2 and 10001"),
        (dict(spectral_scale="wavenumber", min=0.5), "Min. Wavenumber must be between 1 and "
                                                     "1000000 1/cm"),
    ]
    for options, message in cases:
        with pytest.raises(ValueError, match=message.replace("(", r"\(").replace(".", r"\.")):
            lv.calculate("spectral-radiance", **options)
    with pytest.raises(ValueError, match="Emissivity Uncertainty must not be negative"):
        lv.calculate("object-temperature", reading_temperature=300, emissivity_uncertainty=-0.01)
    # The same values at the limits are taken.
    assert lv.calculate("spectral-radiance", source_temperature=0, emissivity=1,
                        points=10001).summary["Source Temperature"] == 0


def test_a_calculation_pickles_with_its_numbers_and_its_file():
    import pickle

    output, options = CASES[2]
    calculation = lv.calculate(output, **options)
    copy = pickle.loads(pickle.dumps(calculation))
    assert copy.output == calculation.output
    assert copy.summary == calculation.summary
    assert copy.summary_lines == calculation.summary_lines
    for name, column in calculation.columns.items():
        assert np.array_equal(copy.columns[name], column, equal_nan=True)
    assert copy.text("C") == calculation.text("C")
    assert copy.text("de_DE.UTF-8") == calculation.text("de_DE.UTF-8")
    assert repr(copy) == repr(calculation)


def test_the_keywords_are_the_inputs_description():
    rows = lv._core.input_description()
    keywords = [row["keyword"] for row in rows]
    assert "source_temperature" in keywords and "reading_radiance" in keywords
    for keyword in keywords:
        if keyword != "output":
            assert f"        {keyword} : " in lv.calculate.__doc__, keyword


def test_refused_inputs_raise_value_error_with_the_windows_message():
    with pytest.raises(ValueError, match="Max. Wavelength must be greater than Min. Wavelength"):
        lv.calculate("spectral-radiance", min=10, max=5)
    with pytest.raises(ValueError, match="Max. Frequency must be greater than Min. Frequency"):
        lv.calculate("radiance-temperature", spectral_scale="frequency", min=100, max=100)
    with pytest.raises(ValueError, match="unknown option '--colour'"):
        lv.calculate("spectral-radiance", colour="red")
    with pytest.raises(ValueError, match="unknown value 'light' for --output"):
        lv.calculate("light")
    with pytest.raises(ValueError, match="takes no option 'o'"):
        lv.calculate("irradiance", o="file.txt")
    with pytest.raises(ValueError, match="not installed"):
        lv.calculate("irradiance").text(locale="xx_YY.UTF-8")


def test_numpy_numbers_are_options_like_pythons():
    output, options = CASES[0]
    as_numpy = {name: np.float64(value) if isinstance(value, float) else
                np.int64(value) if isinstance(value, int) else value
                for name, value in options.items()}
    assert lv.calculate(output, **as_numpy).text("C") == lv.calculate(output, **options).text("C")
