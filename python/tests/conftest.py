import os
import pathlib
import sys

# The module built beside the tests when PYTHONPATH does not name it (CTest sets it).
_build = pathlib.Path(__file__).resolve().parents[2] / "build" / "python"
if "PYTHONPATH" not in os.environ and _build.is_dir():
    sys.path.insert(0, str(_build))
