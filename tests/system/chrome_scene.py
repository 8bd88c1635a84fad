"""Helpers for the system tests of the window chrome: the chrome-scene fixture, which shows the
title bar, the compact strip or an information page in a real window driven by the real
window-manager service, and ways to read what it reports and shows."""
import os
import queue
import subprocess
import threading

from harness import TestFailure, check, wait_until
from harness.checks import WAIT_SCALE

SCENE = os.path.join(os.environ.get("SORVANI_FIXTURES_DIR", ""), "chrome-scene")
BRAND = (215, 38, 61)


class Scene:
    """One running chrome-scene with its window and the lines it prints."""

    def __init__(self, desk, *args):
        self.desk = desk
        env = dict(desk.env)
        # Drawn as the program draws on this display: where the desktop does not ask for
        # OpenGL (the sanitizer build), the program picks Qt Quick's software renderer, and
        # llvmpipe under the sanitizers takes longer than any wait to draw a first frame.
        if "QSG_RHI_BACKEND" not in env:
            env["QT_QUICK_BACKEND"] = "software"
        self.process = desk.spawn([SCENE, *args], env=env)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.window = desk.find_window("^Chrome scene$", pid=self.process.pid)
        desk.wait_painted(self.window)

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.strip())

    def expect(self, prefix, timeout=10.0):
        """The next printed line, which must start with prefix."""
        try:
            line = self.lines.get(timeout=timeout * WAIT_SCALE)
        except queue.Empty:
            raise TestFailure(f"the scene printed nothing; expected {prefix!r}") from None
        check(line.startswith(prefix), f"expected {prefix!r}, got {line!r}")
        return line

    def running(self):
        return self.process.poll() is None

    def stop(self):
        if self.running():
            self.process.terminate()
            self.process.wait(timeout=10 * WAIT_SCALE)


def make_icon(desk):
    """A square test icon: white with a dark border, so rounded corners show."""
    path = os.path.join(desk.root, "icon.png")
    desk.run(["convert", "-size", "256x256", "xc:#1E3A8A", "-fill", "white",
              "-draw", "rectangle 24,24 231,231", "-fill", "#1E3A8A",
              "-draw", "circle 128,128 128,70", path])
    return path


def pixel(path, x, y):
    """(r, g, b) of one pixel of a PNG."""
    out = subprocess.run(["convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                          f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in out.split(","))


def close_to(colour, expected, tolerance=6):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def net_wm_state(desk, window):
    return desk.xprop(window, "_NET_WM_STATE")


def is_maximized(desk, window):
    state = net_wm_state(desk, window)
    return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state


def is_iconic(desk, window):
    return "Iconic" in desk.xprop(window, "WM_STATE")


def click(desk, x, y, repeat=1):
    desk.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "--repeat", str(repeat),
              "--delay", "80", "1"])


def drag(desk, window, grab, by):
    """Drags with the left button from grab (root x, y) by (dx, dy), as a hand does, and
    returns the window's new top-left corner. The program hands the drag to openbox once the
    pointer has gone past the drag distance, with the pointer's position at the moment it
    handles that motion; a slow build handles it late, and a window manager that takes over
    from a later point moves the window by less. So the pointer first goes just past the drag
    distance and stays there, nudged by a pixel, until openbox moves the window; then the rest
    of the way in ten steps, and it is nudged again at the end until the window has followed."""
    x, y = desk.geometry(window)[:2]
    (gx, gy), (dx, dy) = grab, by
    start = 12  # past Qt's default drag distance of 10 pixels
    sx, sy = gx + (start if dx >= 0 else -start), gy
    desk.run(["xdotool", "mousemove", "--sync", str(gx), str(gy), "mousedown", "1"])
    try:
        nudge = [0]

        def moved_with(px, py, target):
            nudge[0] ^= 1
            desk.run(["xdotool", "mousemove", "--sync", str(px + nudge[0]), str(py)])
            return target(desk.geometry(window)[:2])
        desk.run(["xdotool", "mousemove", "--sync", str(sx), str(sy)])
        wait_until(lambda: moved_with(sx, sy, lambda now: now != (x, y)), interval=0.3,
                   what="the window manager to take the move")
        x, y = desk.geometry(window)[:2]
        for step in range(1, 11):
            desk.run(["xdotool", "mousemove", "--sync", str(sx + (gx + dx - sx) * step // 10),
                      str(sy + (gy + dy - sy) * step // 10)])
        # Where the window should end: moved with the pointer from where it was just now.
        ex, ey = x + gx + dx - sx - nudge[0], y + gy + dy - sy

        def followed(now):
            return abs(now[0] - ex) <= 20 and abs(now[1] - ey) <= 20
        try:
            wait_until(lambda: moved_with(gx + dx, gy + dy, followed), interval=0.3,
                       what="the window to follow the drag")
        except TestFailure:
            raise TestFailure(f"dragged by {(dx, dy)}: moved from {(x, y)} to "
                              f"{desk.geometry(window)[:2]}") from None
    finally:
        desk.run(["xdotool", "mouseup", "1"])
    return desk.geometry(window)[:2]
