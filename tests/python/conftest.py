# Shared fixtures of the Python module's tests: the build's pxc program, the example
# matrices, and a way to run pxc in a folder.
import os
import pathlib
import shutil
import subprocess

import numpy as np
import pytest

SOURCE = pathlib.Path(os.environ.get("PXC_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
BIN = pathlib.Path(os.environ.get("PXC_BIN_DIR", SOURCE / "build" / "bin"))


@pytest.fixture
def pxc_cli():
    """Runs the build's pxc with the given arguments in a folder; returns the process."""
    def run(*args, cwd, check=True):
        done = subprocess.run([str(BIN / "pxc"), *map(str, args)], cwd=cwd, capture_output=True, text=True)
        if check and done.returncode != 0:
            raise AssertionError(f"pxc {' '.join(map(str, args))} failed: {done.stderr}")
        return done
    return run


@pytest.fixture
def example(tmp_path):
    """Copies an example file into the test's folder; returns its path there."""
    def copy(name):
        target = tmp_path / name
        shutil.copy(SOURCE / "examples" / name, target)
        return target
    return copy


@pytest.fixture
def matrix60():
    """The 60-point example matrix of three groups."""
    return np.loadtxt(SOURCE / "examples" / "three_groups_60.txt")


def records(text):
    """The records of an experiment's text: everything after its 16 input lines."""
    return "".join(text.splitlines(keepends=True)[16:])
