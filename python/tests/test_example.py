"""The example the README shows still runs and draws its picture."""
import os
import pathlib
import subprocess
import sys

import pytest

EXAMPLE = pathlib.Path(__file__).resolve().parents[2] / "docs" / "examples" / "thermal_image.py"


SCREENSHOT = EXAMPLE.parents[1] / "screenshots" / "thermal-image.png"


@pytest.mark.parametrize("named", [True, False], ids=["a path given", "the current folder"])
def test_thermal_image_example_draws_its_picture_where_it_is_asked(tmp_path, named):
    pytest.importorskip("matplotlib")
    picture = tmp_path / ("thermal.png" if named else "thermal-image.png")
    tracked = SCREENSHOT.stat().st_mtime_ns if SCREENSHOT.exists() else None
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join(sys.path))
    run = subprocess.run([sys.executable, str(EXAMPLE)] + ([str(picture)] if named else []),
                         env=environment, cwd=tmp_path, capture_output=True, text=True,
                         timeout=300)
    assert run.returncode == 0, run.stderr
    assert "largest difference from the exact solve" in run.stdout
    assert picture.stat().st_size > 10000
    # The documentation's picture is not the example's to overwrite.
    assert (SCREENSHOT.stat().st_mtime_ns if SCREENSHOT.exists() else None) == tracked
