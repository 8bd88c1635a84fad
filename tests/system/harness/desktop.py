"""The private desktop of one test: Xvfb with openbox, a fresh HOME/XDG tree, the processes
the test starts on it, its windows (finding, geometry, activation) and screenshots of them.
Nothing here touches the caller's own X display or home."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

from .checks import TestFailure, check, wait_until
from .paths import DOCS_SCREENSHOT_DIR, SCREENSHOT_DIR, SORVANI


class Desktop:
    """Xvfb with openbox and a fresh HOME/XDG tree; optional monitors on one screen."""

    def __init__(self, width=1920, height=1080, monitors=None, name=None):
        self.width, self.height = width, height
        self.monitors = monitors or []
        self.name = name or os.path.splitext(os.path.basename(sys.argv[0]))[0]
        self.processes = []

    # --- set-up and tear-down -------------------------------------------------------
    def __enter__(self):
        self.root = tempfile.mkdtemp(prefix="sorvani-system-")
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        for folder in (home, runtime):
            os.makedirs(folder, mode=0o700)
        self.env = dict(os.environ)
        for key in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS"):
            self.env.pop(key, None)
        # Xvfb offers no direct rendering, so the program picks Qt Quick's software renderer.
        # The screens are read by OCR, which reads the OpenGL (llvmpipe) drawing reliably and
        # misses some small light-on-dark text of the software one, so the tests draw with
        # OpenGL; the sanitizer build (waits scaled) keeps the software renderer, as llvmpipe
        # under the sanitizers takes longer than any wait to draw a first frame.
        if os.environ.get("SORVANI_WAIT_SCALE", "1") == "1":
            self.env["QSG_RHI_BACKEND"] = "opengl"
        self.env.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": runtime,
            "XDG_SESSION_TYPE": "x11",
            "QT_QPA_PLATFORM": "xcb",
        })
        self._start_x()
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.root, ignore_errors=True)
        return False

    def _start_x(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.width}x{self.height}x24", "-nolisten", "tcp", "+extension", "RANDR"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        check(number, "Xvfb did not start")
        self.display = f":{number}"
        self.env["DISPLAY"] = self.display
        self._start_window_manager()
        for name, x, y, w, h in self.monitors:
            self.run(["xrandr", "--setmonitor", name, f"{w}/{w // 4}x{h}/{h // 4}+{x}+{y}", "none"])
        if self.monitors:
            listed = self.run(["xrandr", "--listmonitors"])
            check(all(name in listed for name, *_ in self.monitors), f"monitors missing: {listed}")

    def _start_window_manager(self):
        """openbox, started again should it end before it manages the screen; what it said
        goes into the failure when it never does."""
        log_path = os.path.join(self.root, "openbox.log")
        log = open(log_path, "a")
        openbox = [None]

        def managing():
            if openbox[0] is None or openbox[0].poll() is not None:
                openbox[0] = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                              stdout=log, stderr=log)
                self.processes.append(openbox[0])
            return "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check_rc=False)
        try:
            wait_until(managing, what="the window manager")
        except TestFailure as failure:
            with open(log_path, errors="replace") as said:
                raise TestFailure(f"{failure}; openbox said: {said.read()[-2000:]}") from None
        finally:
            log.close()

    # --- processes ------------------------------------------------------------------
    def run(self, argv, check_rc=True, input=None, env=None):
        result = subprocess.run(argv, env=env or self.env, capture_output=True, text=True,
                                input=input, timeout=60)
        if check_rc and result.returncode != 0:
            raise TestFailure(f"{argv} failed ({result.returncode}): {result.stderr.strip()}")
        return result.stdout

    def spawn(self, argv, quiet=False, env=None, **kwargs):
        process = subprocess.Popen(
            argv, env=env or self.env,
            stdout=subprocess.DEVNULL if quiet else subprocess.PIPE,
            stderr=subprocess.DEVNULL if quiet else subprocess.PIPE, text=True, **kwargs)
        self.processes.append(process)
        return process

    def start_sorvani(self, args=(), env=None):
        return self.spawn([SORVANI, *args], env=env)

    # --- paths of the application's own files ---------------------------------------
    @property
    def app_data_dir(self):
        return os.path.join(self.env["XDG_DATA_HOME"], "Velmora", "Sorvani")

    @property
    def preferences_path(self):
        return os.path.join(self.app_data_dir, "preferences.json")

    # --- windows --------------------------------------------------------------------
    def find_window(self, name="^Sorvani$", pid=None, timeout=15.0):
        """The visible top-level window whose title matches (and, if given, of that pid)."""
        def search():
            argv = ["xdotool", "search", "--onlyvisible", "--name", name]
            if pid is not None:
                argv[2:2] = ["--pid", str(pid)]
            ids = self.run(argv, check_rc=False).split()
            return ids[0] if ids else None
        return wait_until(search, timeout=timeout, what=f"a visible window named {name}")

    def geometry(self, window):
        """(x, y, width, height) of the window's client area in root coordinates."""
        info = self.run(["xwininfo", "-id", window])
        value = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"),
                value("Width"), value("Height"))

    def wait_geometry(self, window, expected, timeout=10.0):
        wait_until(lambda: self.geometry(window) == expected, timeout=timeout,
                   what=f"geometry {expected} (now {self.geometry(window)})")

    def xprop(self, window, *props):
        return self.run(["xprop", "-id", window, *props])

    def colours(self, window):
        """How many distinct colours the window shows now (1 before its first frame)."""
        return int(self.run(["import", "-window", window, "-format", "%k", "info:"]).strip())

    def wait_painted(self, window, timeout=10.0):
        wait_until(lambda: self.colours(window) > 1, timeout=timeout, what="the window's first frame")

    def screenshot(self, name, window=None):
        """Saves a PNG of the window (or the whole screen) once it shows something."""
        folder = os.path.join(SCREENSHOT_DIR, self.name)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + ".png")
        if window:
            self.wait_painted(window)
        self.run(["import", "-window", window or "root", path])
        return path


def active_window(desk):
    """The window _NET_ACTIVE_WINDOW names, as a decimal id string ("0" when none)."""
    value = desk.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check_rc=False)
    found = re.search(r"window id # (0x[0-9a-f]+)", value)
    return str(int(found.group(1), 16)) if found else "0"


def activate(desk, window):
    """Activates the window as a user's click would, and waits until it is active."""
    desk.run(["xdotool", "windowactivate", "--sync", str(window)])
    wait_until(lambda: active_window(desk) == str(window), what=f"window {window} to be active")


def docs_screenshot(desk, name, window):
    """Saves a screenshot both with the test's own and as <name>.png among the README's
    pictures in the build tree (DOCS_SCREENSHOT_DIR), which scripts/refresh-screenshots.sh
    copies to docs/<name>.png, so the README shows what a test run made."""
    path = desk.screenshot(name, window)
    os.makedirs(DOCS_SCREENSHOT_DIR, exist_ok=True)
    shutil.copyfile(path, os.path.join(DOCS_SCREENSHOT_DIR, name + ".png"))
    return path
