"""What a user sees of a running program, read from the accessibility tree (AT-SPI),
and real input to it (xdotool). Runs with the system Python (/usr/bin/python3, where
python3-pyatspi installs) inside with-desktop; see README.md beside this file.

Every wait has a time limit, so a test never hangs on a window that does not come or
a program that does not answer."""
import os
import re
import subprocess
import sys
import time

import pyatspi

# Roles of the controls a user reads or operates.
CONTROL_ROLES = {
    "push button", "toggle button", "radio button", "check box", "text", "label",
    "combo box", "progress bar", "spin button", "slider", "list", "tree table",
}
# Menus are shown only while they are opened.
MENU_ROLES = {"menu", "menu item", "separator", "popup menu", "check menu item", "radio menu item"}


class Box:
    """A rectangle in screen coordinates; right and bottom are exclusive."""

    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    @property
    def right(self):
        return self.x + self.w

    @property
    def bottom(self):
        return self.y + self.h

    @property
    def centre(self):
        return self.x + self.w // 2, self.y + self.h // 2

    def contains(self, other):
        return (self.x <= other.x and self.y <= other.y and
                other.right <= self.right and other.bottom <= self.bottom)

    def intersect(self, other):
        x, y = max(self.x, other.x), max(self.y, other.y)
        r, b = min(self.right, other.right), min(self.bottom, other.bottom)
        return Box(x, y, max(0, r - x), max(0, b - y))

    def __repr__(self):
        return "%dx%d+%d+%d" % (self.w, self.h, self.x, self.y)


# Instrumented builds (sanitizers) start and answer several times slower than a
# Release build; their test registration sets PXC_TIME_SCALE, which stretches every
# wait below, so a slower build or machine never fails on a limit sized for a fast one.
TIME_SCALE = max(1.0, float(os.environ.get("PXC_TIME_SCALE", "1") or 1))
# True in those builds: tests size the work they ask of the programs down there.
CHECK_BUILD = os.environ.get("PXC_CHECK_BUILD", "") == "1"


def wait_for(what, probe, timeout=20.0, interval=0.1):
    """Calls probe() until it returns something true and returns that; raises
    TimeoutError naming `what` after `timeout` seconds (times TIME_SCALE)."""
    timeout *= TIME_SCALE
    end = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # a window still being built answers with errors
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise TimeoutError("timed out after %gs waiting for %s" % (timeout, what))
        time.sleep(interval)


class Program:
    """A program under test, ended when the `with` block is left."""

    def __init__(self, args, **popen):
        self.args = [str(a) for a in args]
        self.popen = popen
        self.process = None

    def __enter__(self):
        self.process = subprocess.Popen(self.args, **self.popen)
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def running(self):
        return self.process is not None and self.process.poll() is None

    def stop(self, timeout=5):
        if not self.running():
            return
        self.process.terminate()
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(timeout)


def top_windows():
    """Every top-level window of every application on the accessibility bus."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            if window is not None:
                yield window


def find_window(title, timeout=20.0):
    """The top-level window named `title` once it is shown."""
    def probe():
        for window in top_windows():
            if window.name == title and showing(window):
                return window
        return None
    return wait_for("a window titled %r" % title, probe, timeout)


def walk(root):
    """`root` and everything below it, depth first, in the order of the tree."""
    stack = [root]
    while stack:
        acc = stack.pop()
        if acc is None:
            continue
        yield acc
        try:
            children = [acc.getChildAtIndex(i) for i in range(acc.childCount)]
        except Exception:
            continue
        stack.extend(reversed(children))


def role(acc):
    return acc.getRoleName()


def name(acc):
    return (acc.name or "").strip()


def text(acc):
    """The text a control shows: its name, or the content of a field."""
    if role(acc) == "text":
        try:
            return acc.queryText().getText(0, -1)
        except NotImplementedError:
            pass
    return acc.name or ""


def find_all(root, role_name=None, name_text=None):
    """Everything below `root` with this role (a role name such as "push button") and
    this name (compared without surrounding blanks), either left out for any."""
    return [acc for acc in walk(root)
            if (role_name is None or role(acc) == role_name) and
            (name_text is None or name(acc) == name_text.strip())]


def find(root, role_name, name_text=None, timeout=10.0):
    """The first control with this role and name; waits for it to appear."""
    what = "%s %r" % (role_name, name_text) if name_text is not None else role_name
    return wait_for(what, lambda: (find_all(root, role_name, name_text) or [None])[0], timeout)


def extents(acc):
    x, y, w, h = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return Box(x, y, w, h)


def has_state(acc, state):
    return acc.getState().contains(state)


def showing(acc):
    return has_state(acc, pyatspi.STATE_SHOWING)


def enabled(acc):
    return has_state(acc, pyatspi.STATE_ENABLED)


def checked(acc):
    return has_state(acc, pyatspi.STATE_CHECKED)


def value(acc):
    """The current value of a gauge, slider or spin button (a gauge's fraction 0 ... 1
    under GTK)."""
    return acc.queryValue().currentValue


def screen_size():
    out = subprocess.run(["xdpyinfo"], capture_output=True, text=True, timeout=10 * TIME_SCALE).stdout
    m = re.search(r"dimensions:\s+(\d+)x(\d+) pixels", out)
    return int(m.group(1)), int(m.group(2))


def hidden_controls(window):
    """The controls of `window` that a user cannot see whole: meant to be visible but not
    shown (for instance pushed out of a toolbar), or not wholly inside the window, every
    container around them and the screen. Returns one line per fault. Controls the
    program itself hid, empty labels and menus (shown only when opened) are left out."""
    faults = []
    sw, sh = screen_size()

    def visit(acc, clip):
        try:
            r, box, is_showing = role(acc), extents(acc), showing(acc)
            is_visible = has_state(acc, pyatspi.STATE_VISIBLE)
            children = [acc.getChildAtIndex(i) for i in range(acc.childCount)]
        except Exception:
            return
        if r in MENU_ROLES or not is_visible:
            return
        if r in CONTROL_ROLES:
            label = text(acc)
            if r == "label" and not label.strip():
                return
            what = "%s %r" % (r, label.strip())
            if not is_showing:
                faults.append("%s is not shown" % what)
            elif not clip.contains(box):
                faults.append("%s at %r is cut off by %r" % (what, box, clip))
            return
        if is_showing:
            clip = clip.intersect(box)
        for child in children:
            visit(child, clip)

    visit(window, extents(window).intersect(Box(0, 0, sw, sh)))
    return faults


def controls(window):
    """Every visible control of `window` as (role, text) pairs, in the order of the tree."""
    return [(role(acc), text(acc)) for acc in walk(window)
            if role(acc) in CONTROL_ROLES and has_state(acc, pyatspi.STATE_VISIBLE)]


# ---------------------------------------------------------------------------------
# X11 side: window ids, size hints, real pointer input.

def _run(args, timeout=10):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout * TIME_SCALE,
                          check=True).stdout


def x_window(title, timeout=10.0):
    """The X11 id of the top-level window titled exactly `title`."""
    pattern = "^" + re.escape(title) + "$"

    def probe():
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                             capture_output=True, text=True, timeout=10 * TIME_SCALE).stdout.split()
        return ids[-1] if ids else None
    return wait_for("the X window titled %r" % title, probe, timeout)


def min_size_hint(xid):
    """The minimum size the window asks the window manager for, or None."""
    out = _run(["xprop", "-id", str(xid), "WM_NORMAL_HINTS"])
    m = re.search(r"program specified minimum size: (\d+) by (\d+)", out)
    return (int(m.group(1)), int(m.group(2))) if m else None


def resize(xid, w, h):
    """Asks the window manager for another size (it keeps to the window's size hints).
    Returns without waiting: the manager may refuse any change."""
    _run(["xdotool", "windowsize", str(xid), str(w), str(h)])


def settled(acc, quiet=0.5, timeout=10.0):
    """The extents of `acc` once they have not changed for `quiet` seconds."""
    last, since = None, time.monotonic()
    end = since + timeout * TIME_SCALE
    while time.monotonic() < end:
        box = extents(acc)
        now = time.monotonic()
        if last is None or repr(box) != repr(last):
            last, since = box, now
        elif now - since >= quiet:
            return box
        time.sleep(0.05)
    raise TimeoutError("the extents of %s %r kept changing" % (role(acc), name(acc)))


def screen_pixels(box):
    """The colours the screen shows in `box` (screen coordinates), as rows of (r, g, b),
    read from the X server's root window (xwd), as a user sees them."""
    import struct
    data = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, timeout=30 * TIME_SCALE,
                          check=True).stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, byte_order, bits_per_pixel, bytes_per_line, ncolors = (
        fields[0], fields[7], fields[11], fields[12], fields[19])
    if bits_per_pixel not in (24, 32):
        raise RuntimeError("xwd gave %d bits per pixel; 24 or 32 expected" % bits_per_pixel)
    size = bits_per_pixel // 8
    image = data[header_size + 12 * ncolors:]
    rows = []
    for y in range(box.y, box.bottom):
        row = []
        for x in range(box.x, box.right):
            start = y * bytes_per_line + size * x
            value = int.from_bytes(image[start:start + size], "little" if byte_order == 0 else "big")
            row.append(((value >> 16) & 255, (value >> 8) & 255, value & 255))
        rows.append(row)
    return rows


def click(acc):
    """A real left click at the centre of the control. The accessibility action is not
    used: a handler that opens a modal dialog would keep the accessibility bridge
    inside that call, and every later query would wait until the dialog closes."""
    x, y = extents(acc).centre
    click_at(x, y)


def click_at(x, y):
    _run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])


def type_text(text_to_type):
    """Types into the control that has the keyboard focus."""
    _run(["xdotool", "type", "--delay", "20", text_to_type])


def key(*keys):
    """Presses keys such as "Return" or "ctrl+a" on the focused window."""
    _run(["xdotool", "key"] + list(keys))


# ---------------------------------------------------------------------------------
# Test programs: a plain main() of checks that prints what failed.

class Checks:
    """Collects failures, so one run reports every fault, and ends the process with
    status 1 when any was found:

        checks = Checks()
        checks.expect(condition, "what went wrong")
        checks.done()
    """

    def __init__(self):
        self.failures = []
        self.count = 0

    def expect(self, condition, message):
        self.count += 1
        if not condition:
            self.failures.append(message)
            print("FAILED: " + message, flush=True)
        return condition

    def done(self):
        passed = self.count - len(self.failures)
        print("%d passed, %d failed" % (passed, len(self.failures)), flush=True)
        sys.exit(1 if self.failures else 0)


def bin_dir():
    """The folder of the built programs (PXC_BIN_DIR, set by the test registration)."""
    return os.environ.get("PXC_BIN_DIR", os.path.join(os.getcwd(), "bin"))
