#!/usr/bin/python3
"""A run in the main window as a user makes it: the experiment named on the command
line opens at start-up, Save and Start are pressed with real clicks and the save
dialog is answered by typing, and while the run goes on the window answers the
accessibility tree within a second each time with a gauge that rises. The run ends
with "Calculations have been completed" and the same file `pxc run` writes.

The experiment sits in a folder of long names, so its path is far wider than the
window: the window shows it shortened (every control stays whole) and the status
line is shown whole as it changes."""
import os
import shutil
import subprocess
import tempfile
import time

import pyatspi

import desktop

TITLE = "PXC-Clustering Tool "
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
EXPERIMENT = "spmc_four_groups.txt"
MATRIX = "four_groups_300.txt"
# The example experiment on a finer ladder (T_max 0.2 in 100 steps, about 50
# temperatures before the points fall apart) with more Monte Carlo samples (line 6),
# so that the run lasts a few seconds and the gauge moves many times. An instrumented
# build runs some twenty times slower: a tenth of the samples gives it a run of about
# the same length.
CHANGED_LINES = {6: "300" if desktop.CHECK_BUILD else "3000", 9: "0.2", 10: "100"}
COMPLETED = "Calculations have been completed"
ANSWER_WITHIN = 1.0  # seconds; a desktop calls a window that takes longer frozen


def run_limit(reference_seconds):
    """How long the window's run may take: the same run by pxc on this machine and
    build, with room for the window's own work and a loaded machine, never a fixed
    time that a slower machine could miss. Like every wait of desktop.py, it is
    stretched by desktop.TIME_SCALE where it is used."""
    return 60.0 + 10.0 * reference_seconds


def write_experiment(folder):
    os.makedirs(folder, exist_ok=True)
    shutil.copy(os.path.join(SOURCE, MATRIX), folder)
    with open(os.path.join(SOURCE, EXPERIMENT)) as f:
        lines = f.read().splitlines()
    for number, text in CHANGED_LINES.items():
        lines[number - 1] = text
    path = os.path.join(folder, EXPERIMENT)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def timed(query):
    start = time.monotonic()
    result = query()
    return result, time.monotonic() - start


def check_shown_whole(checks, window, when):
    faults = desktop.hidden_controls(window)
    for fault in faults:
        checks.expect(False, "%s: %s" % (when, fault))
    checks.expect(not faults, "%s: every control shown whole" % when)


def save_as(checks, window, target):
    """Presses Save and answers the save dialog by typing the target's path."""
    desktop.click(desktop.find(window, "push button", "Save"))
    dialog = desktop.find_window("Save file dialog", timeout=60)
    name_field = desktop.wait_for("the dialog's focused name field", lambda: [
        acc for acc in desktop.walk(dialog)
        if desktop.role(acc) == "text" and desktop.has_state(acc, pyatspi.STATE_FOCUSED)])[0]
    desktop.click(name_field)
    desktop.key("ctrl+a")
    desktop.type_text(target)
    desktop.wait_for("the typed path in the dialog", lambda: desktop.text(name_field) == target)
    desktop.key("Return")
    desktop.wait_for("the save dialog to close", lambda: not desktop.showing(dialog), timeout=30)
    desktop.wait_for("the saved experiment's path in the window",
                     lambda: desktop.find_all(window, "label", target), timeout=30)
    checks.expect(True, "Save wrote %s" % target)


def watch_run(checks, window, start_button, gauge, limit):
    """Reads the gauge while the run goes on, timing each answer; returns the values
    read while the Start button read "Stop"."""
    values = []
    slow = []
    slowest = 0.0
    started = time.monotonic()
    end = time.monotonic() + limit * desktop.TIME_SCALE
    while time.monotonic() < end:
        label, took_label = timed(lambda: desktop.name(start_button))
        value, took_value = timed(lambda: desktop.value(gauge))
        slow += [t for t in (took_label, took_value) if t >= ANSWER_WITHIN]
        slowest = max(slowest, took_label, took_value)
        if label != "Stop":
            break
        values.append(value)
        time.sleep(0.1)  # the pace of the readings; nothing waits on this
    print("run watched for %.1fs: %d readings, slowest answer %.3fs, gauge %s" %
          (time.monotonic() - started, len(values), slowest, " ".join("%.2f" % v for v in values)), flush=True)
    checks.expect(not slow, "every query answered within %gs (slow: %s)" %
                  (ANSWER_WITHIN, ", ".join("%.2fs" % t for t in slow)))
    return values


def main():
    checks = desktop.Checks()
    scratch = tempfile.mkdtemp(prefix="pxc-desktop-run-")
    try:
        # A path of about 250 characters, wider than the window can show.
        folder = os.path.join(scratch, *["a-folder-with-a-long-name-for-the-experiments-%d" % i for i in range(4)])
        experiment = write_experiment(folder)
        target = os.path.join(folder, "run.txt")
        reference = write_experiment(os.path.join(scratch, "reference"))
        input_lines = read_bytes(experiment)
        # The reference run is bounded by the test's own limit only; its time sizes
        # the wait for the window's run.
        reference_start = time.monotonic()
        subprocess.run([os.path.join(desktop.bin_dir(), "pxc"), "run", "-q", reference], check=True)
        limit = run_limit(time.monotonic() - reference_start)
        print("pxc run took %.1fs; the window's run may take %.0fs" %
              (time.monotonic() - reference_start, limit), flush=True)

        gui = os.path.abspath(os.path.join(desktop.bin_dir(), "pxc-gui"))
        # The path on the command line is relative to the program's current folder.
        with desktop.Program([gui, EXPERIMENT], cwd=folder):
            window = desktop.find_window(TITLE, timeout=60)
            desktop.settled(window)
            path_label = desktop.find(window, "label", experiment, timeout=30)
            checks.expect(True, "the experiment named on the command line is open")
            # The long path is shortened inside the window, not cut off and not
            # widening the window beyond the screen.
            frame, shown = desktop.extents(window), desktop.extents(path_label)
            checks.expect(frame.contains(shown), "the path %r lies inside the window %r" % (shown, frame))
            checks.expect(shown.w < 3 * len(experiment),
                          "the path of %d characters is shown shortened (%d pixels wide)" %
                          (len(experiment), shown.w))
            check_shown_whole(checks, window, "with the long path")

            save_as(checks, window, target)
            checks.expect(read_bytes(target) == input_lines, "Save wrote the experiment's 16 input lines")

            gauge = desktop.find(window, "progress bar")
            start_button = desktop.find(window, "push button", "Start")
            desktop.click(start_button)
            desktop.wait_for('"Stop" on the Start button', lambda: desktop.name(start_button) == "Stop",
                             timeout=30)
            values = watch_run(checks, window, start_button, gauge, limit)
            checks.expect(len(values) >= 3, "the gauge was read %d times during the run" % len(values))
            checks.expect(all(a <= b for a, b in zip(values, values[1:])),
                          "the gauge never goes back (%s)" % values)
            checks.expect(values and values[-1] > values[0], "the gauge rises during the run (%s)" % values)

            desktop.find(window, "label", COMPLETED, timeout=limit)
            checks.expect(True, "the status line says %r" % COMPLETED)
            check_shown_whole(checks, window, "after the run")
            checks.expect(read_bytes(target) == read_bytes(reference),
                          "the run's file equals the file of pxc run, byte for byte")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    checks.done()


if __name__ == "__main__":
    main()
