"""A private desktop for one system test: Xvfb, openbox, isolated home folders, and helpers
to start Sorvani and look at its windows the way a user's desktop would.

Each test script runs `with Desktop() as desk:` and asserts with `check`. Nothing here
touches the caller's own X display, home or audio server.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BUILD_DIR = os.environ.get("SORVANI_BUILD_DIR", os.path.abspath("build/dev"))
SOURCE_DIR = os.environ.get("SORVANI_SOURCE_DIR", os.path.abspath("."))
SORVANI = os.path.join(BUILD_DIR, "bin", "sorvani")
SCREENSHOT_DIR = os.path.join(BUILD_DIR, "screenshots")


class TestFailure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def wait_until(predicate, timeout=10.0, interval=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TestFailure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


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
        self.spawn(["openbox", "--sm-disable"], quiet=True)
        wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check_rc=False),
            what="the window manager")
        for name, x, y, w, h in self.monitors:
            self.run(["xrandr", "--setmonitor", name, f"{w}/{w // 4}x{h}/{h // 4}+{x}+{y}", "none"])
        if self.monitors:
            listed = self.run(["xrandr", "--listmonitors"])
            check(all(name in listed for name, *_ in self.monitors), f"monitors missing: {listed}")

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


def main(test):
    """Runs test() and turns its outcome into an exit code and a closing line for CTest."""
    try:
        test()
    except TestFailure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
    print("PASS")


# --- reading and using a window the way a person does ----------------------------------
# Texts are read from screenshots with tesseract (OCR) and controls are found by the words
# on them, so a test presses what a user would see rather than coordinates of a layout.
OCR_SCALE = 3


def _normalise(word):
    """OCR reads some glyphs alike: a capital I as a bar, an en dash as a hyphen."""
    return word.replace("|", "I").replace("–", "-").replace("—", "-").strip().lower()


def ocr_passes(desk, window):
    """The words the window shows now, read twice: as it is, and with its contrast raised,
    which brings out light text on coloured buttons. Each pass is a list of (text, centre x,
    centre y, line) in window coordinates, in reading order."""
    shot = os.path.join(desk.root, "ocr.png")
    desk.run(["import", "-window", window, shot])
    passes = []
    for treatment in ([], ["-colorspace", "Gray", "-level", "30%,70%"]):
        scaled = os.path.join(desk.root, "ocr-scaled.png")
        desk.run(["convert", shot, "-resize", f"{OCR_SCALE * 100}%", *treatment, scaled])
        words = []
        # One thread: tesseract's OpenMP threads slow it down by orders of magnitude here.
        tsv = desk.run(["tesseract", scaled, "stdout", "tsv"],
                       env=dict(desk.env, OMP_THREAD_LIMIT="1"))
        for line in tsv.splitlines()[1:]:
            fields = line.split("\t")
            if len(fields) == 12 and fields[0] == "5" and fields[11].strip():
                left, top, width, height = (int(v) for v in fields[6:10])
                words.append((fields[11], (left + width / 2) / OCR_SCALE,
                              (top + height / 2) / OCR_SCALE, tuple(fields[2:5])))
        passes.append(words)
    return passes


def screen_text(desk, window):
    """What the window shows: one line of words per reading pass."""
    return "\n".join(" ".join(word for word, *_ in words) for words in ocr_passes(desk, window))


def shows(desk, window, phrase):
    return _normalise(phrase) in _normalise(screen_text(desk, window))


def wait_shown(desk, window, phrase, timeout=15.0):
    """Waits until the phrase can be read in the window; returns all text read then."""
    last = [""]

    def seen():
        last[0] = screen_text(desk, window)
        return _normalise(phrase) in _normalise(last[0])
    try:
        wait_until(seen, timeout=timeout, interval=0.2, what=f'"{phrase}" on screen')
    except TestFailure as failure:
        raise TestFailure(f"{failure}; the window shows: {last[0]}") from None
    return last[0]


def find_phrase(desk, window, phrase):
    """Centre of the words of the phrase on one line, or None."""
    wanted = [_normalise(w) for w in phrase.split()]
    for words in ocr_passes(desk, window):
        for i in range(len(words) - len(wanted) + 1):
            run = words[i:i + len(wanted)]
            if [_normalise(w[0]) for w in run] == wanted and len({w[3] for w in run}) == 1:
                return (sum(w[1] for w in run) / len(run), sum(w[2] for w in run) / len(run))
    return None


def read_line(desk, window, top, height):
    """The one line of light text on a dark bar in a band of the window (from `top`, `height`
    pixels high), such as a short message at the bottom. OCR's page analysis skips such text,
    so the page around the bar is filled dark, the text is made black on white and the band
    is read as a single line."""
    shot = os.path.join(desk.root, "ocr-window.png")
    band = os.path.join(desk.root, "ocr-line.png")
    width = desk.geometry(window)[2]
    desk.run(["import", "-window", window, shot])
    desk.run(["convert", shot, "-crop", f"{width}x{height}+0+{top}", "+repage",
              "-colorspace", "Gray", "-fill", "black", "-fuzz", "10%",
              "-draw", "color 0,0 floodfill", "-threshold", "50%", "-negate",
              "-resize", f"{OCR_SCALE * 100}%", band])
    return desk.run(["tesseract", band, "stdout", "--psm", "7"],
                    env=dict(desk.env, OMP_THREAD_LIMIT="1")).strip()


def click_at(desk, window, x, y):
    desk.run(["xdotool", "mousemove", "--window", window, str(int(x)), str(int(y)),
              "click", "1"])


def click_text(desk, window, phrase, timeout=15.0):
    """Clicks the middle of the words of the phrase once they can be read."""
    spot = wait_until(lambda: find_phrase(desk, window, phrase), timeout=timeout, interval=0.2,
                      what=f'"{phrase}" to click')
    click_at(desk, window, *spot)


def activate(desk, window):
    desk.run(["xdotool", "windowactivate", "--sync", window])


def type_text(desk, text):
    desk.run(["xdotool", "type", "--delay", "20", text])


def press(desk, *keys):
    desk.run(["xdotool", "key", *keys])


def clipboard(desk):
    """The text on the clipboard (not the primary selection)."""
    return desk.run(["xclip", "-o", "-selection", "clipboard"], check_rc=False)
