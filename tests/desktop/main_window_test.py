#!/usr/bin/python3
"""The main window under a real window manager: it opens wholly on the screen, every
control of its layout is shown whole, and it tells the window manager its minimum
size, so a window made as small as the manager allows still shows every control."""
import os

import desktop

TITLE = "PXC-Clustering Tool "
# What the window must show; a missing control counts as a fault as well.
EXPECTED = [
    ("radio button", "Superparamagnetic clustering"),
    ("radio button", "Sequential clustering"),
    ("label", "k nearest neighbors"),
    ("label", "Minimal cluster detection size"),
    ("label", "Input distance matrix:"),
    ("push button", "Load matrix"),
    ("label", "Matrix-File:"),
    ("label", "Experiment-File:"),
    ("label", "Calculations in progress"),
    ("progress bar", ""),
    ("label", "min_steps"),
    ("label", "Number of Potts spin values (q)"),
    ("label", "Number of Monte-Carlo steps (MC)"),
    ("label", "Detection threshold (th)"),
    ("label", "T_min"),
    ("label", "T_max"),
    ("label", "NT_Steps"),
    ("label", "Delta T_min"),
    ("label", "Tolerance in percent"),
    ("check box", "Change values"),
    ("push button", "Save"),
    ("push button", "Start"),
    ("push button", "Results"),
    ("push button", "Close"),
]
TEXT_FIELDS = 12  # eleven parameters and the matrix path


def check_visible(checks, window, when):
    faults = desktop.hidden_controls(window)
    for fault in faults:
        checks.expect(False, "%s: %s" % (when, fault))
    checks.expect(not faults, "%s: every control shown whole" % when)


def main():
    checks = desktop.Checks()
    gui = os.path.join(desktop.bin_dir(), "pxc-gui")
    with desktop.Program([gui]):
        window = desktop.find_window(TITLE)
        xid = desktop.x_window(TITLE)
        shown = [(role, text.strip()) for role, text in desktop.controls(window)]
        for control in EXPECTED:
            checks.expect(control in shown, "the window has the %s %r" % control)
        fields = sum(1 for role, _ in shown if role == "text")
        checks.expect(fields == TEXT_FIELDS, "%d text fields, expected %d" % (fields, TEXT_FIELDS))

        # As it opens: on the screen, every control whole.
        sw, sh = desktop.screen_size()
        frame = desktop.settled(window)
        checks.expect(desktop.Box(0, 0, sw, sh).contains(frame),
                      "window %r lies on the %dx%d screen" % (frame, sw, sh))
        check_visible(checks, window, "as opened")

        # The window tells the manager its minimum; the smallest window it then allows
        # still shows everything.
        hint = desktop.min_size_hint(xid)
        checks.expect(hint is not None, "the window gives the window manager a minimum size")
        if hint:
            checks.expect(hint[0] <= frame.w and hint[1] <= frame.h,
                          "the window opens at least at its minimum size %r (opened %r)" % (hint, frame))
            desktop.resize(xid, 100, 100)
            smallest = desktop.settled(window)
            checks.expect(smallest.w >= hint[0] and smallest.h >= hint[1],
                          "the window manager keeps to the minimum %r (got %r)" % (hint, smallest))
            check_visible(checks, window, "at the smallest size")
    checks.done()


if __name__ == "__main__":
    main()
