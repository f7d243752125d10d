#!/usr/bin/python3
"""A new user's run, started from another folder: `pxc-gui FOLDER/EXPERIMENT` from the
shell's folder opens the experiment, Save finds its relative matrix as after File ->
Open (no "File is not opened", no "Matrix is not valid"), Start runs it, and once the
run has completed the gauge is drawn full on the screen, not left at the share of its
last temperature until the window is repainted."""
import os
import shutil
import tempfile
import time

import desktop
from run_test import COMPLETED, SOURCE, TITLE, save_as

MATRIX = "three_groups_60.txt"
EXPERIMENT = "spmc_three_groups.txt"


def write_experiment(folder):
    """examples/spmc_four_groups.txt on the small matrix of the examples, whose path
    the file holds relative to its own folder."""
    os.makedirs(folder)
    shutil.copy(os.path.join(SOURCE, MATRIX), folder)
    with open(os.path.join(SOURCE, "spmc_four_groups.txt")) as f:
        lines = f.read().splitlines()
    lines[13] = MATRIX
    with open(os.path.join(folder, EXPERIMENT), "w") as f:
        f.write("\n".join(lines) + "\n")


def filled_share(rows):
    """The share of the gauge's width drawn in the theme's filled colour (a blue, where
    the trough is grey), in the row where most of it is filled."""
    most = max(sum(1 for (r, g, b) in row if b - r > 50) for row in rows)
    return most / len(rows[0])


def main():
    checks = desktop.Checks()
    scratch = tempfile.mkdtemp(prefix="pxc-desktop-startup-")
    try:
        folder = os.path.join(scratch, "experiments")
        write_experiment(folder)
        gui = os.path.abspath(os.path.join(desktop.bin_dir(), "pxc-gui"))
        with desktop.Program([gui, os.path.join("experiments", EXPERIMENT)], cwd=scratch):
            window = desktop.find_window(TITLE, timeout=60)
            desktop.settled(window)
            desktop.find(window, "label", os.path.join(folder, EXPERIMENT), timeout=30)
            checks.expect(True, "the experiment named relative to the shell's folder is open")

            target = os.path.join(folder, "run.txt")
            save_as(checks, window, target)
            checks.expect(not [w for w in desktop.top_windows() if desktop.name(w) == "Message"],
                          "Save showed no message")

            desktop.click(desktop.find(window, "push button", "Start"))
            desktop.find(window, "label", COMPLETED, timeout=120)
            gauge = desktop.find(window, "progress bar")
            checks.expect(desktop.value(gauge) == 1.0, "the gauge's value is full (%s)" % desktop.value(gauge))
            # A repaint may follow the run's end by a moment; it is looked at a few times.
            end = time.monotonic() + 3 * desktop.TIME_SCALE
            share = filled_share(desktop.screen_pixels(desktop.settled(gauge)))
            while share <= 0.9 and time.monotonic() < end:
                time.sleep(0.2)
                share = filled_share(desktop.screen_pixels(desktop.extents(gauge)))
            checks.expect(share > 0.9, "the finished gauge is drawn full (%.2f of its width)" % share)
    except TimeoutError as e:
        checks.expect(False, str(e))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    checks.done()


if __name__ == "__main__":
    main()
