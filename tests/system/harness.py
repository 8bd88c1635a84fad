"""A private desktop for one system test: Xvfb, openbox, isolated home folders, and helpers
to start Sorvani and look at its windows the way a user's desktop would.

Each test script runs `with Desktop() as desk:` and asserts with `check`. Nothing here
touches the caller's own X display, home or audio server.
"""
import os
import re
import select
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


def type_text(desk, text):
    desk.run(["xdotool", "type", "--delay", "20", text])


def press(desk, *keys):
    desk.run(["xdotool", "key", *keys])


def scroll(desk, window, down=True, notches=15):
    """Turns the mouse wheel over the middle of the window, far enough to reach an end of a
    screen's scrolling column."""
    width, height = desk.geometry(window)[2:]
    desk.run(["xdotool", "mousemove", "--window", window, str(width // 2), str(height // 2),
              "click", "--repeat", str(notches), "--delay", "20", "5" if down else "4"])


# --- the desktop a dictation pastes into -----------------------------------------------
# A real target window, the clipboard as other programs see it, a rival client for the
# global shortcut, and desktop-driver, which runs the X11 services and the paste.
import itertools
import threading

FIXTURES_DIR = os.environ.get("SORVANI_FIXTURES_DIR", os.path.join(BUILD_DIR, "fixtures"))
_fixture_numbers = itertools.count(1)


def fixture(name):
    return os.path.join(FIXTURES_DIR, name)


def active_window(desk):
    """The window _NET_ACTIVE_WINDOW names, as a decimal id string ("0" when none)."""
    value = desk.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check_rc=False)
    found = re.search(r"window id # (0x[0-9a-f]+)", value)
    return str(int(found.group(1), 16)) if found else "0"


def activate(desk, window):
    """Activates the window as a user's click would, and waits until it is active."""
    desk.run(["xdotool", "windowactivate", "--sync", str(window)])
    wait_until(lambda: active_window(desk) == str(window), what=f"window {window} to be active")


def clipboard_text(desk):
    """The clipboard's text as another program gets it when pasting."""
    return desk.run([fixture("clipboard-text")])


def shortcut_is_free(desk):
    """Whether another client could grab Ctrl+Alt+K right now (it lets go at once)."""
    result = subprocess.run([fixture("key-grabber"), "--probe"], env=desk.env,
                            capture_output=True, text=True, timeout=30)
    check(result.returncode in (0, 3), f"key-grabber failed: {result.stderr.strip()}")
    return result.returncode == 0


class LineChannel:
    """Collects a fixture's output lines as they come; expect() waits for the next match."""

    def __init__(self, process):
        self.process = process
        self.lines = []
        self._cursor = 0
        self._changed = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            with self._changed:
                self.lines.append(line.rstrip("\n"))
                self._changed.notify_all()
        with self._changed:
            self.lines.append(None)  # end of output
            self._changed.notify_all()

    def expect(self, pattern, timeout=10.0):
        """The first line after the last expected one that matches; skips the others."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                while self._cursor < len(self.lines):
                    line = self.lines[self._cursor]
                    self._cursor += 1
                    if line is None:
                        raise TestFailure(f"the program ended while waiting for /{pattern}/")
                    found = re.fullmatch(pattern, line)
                    if found:
                        return found
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TestFailure(f"timed out waiting for /{pattern}/; got {self.lines}")
                self._changed.wait(left)

    def count(self, pattern):
        """How many lines so far match."""
        with self._changed:
            return sum(1 for line in self.lines if line is not None and re.fullmatch(pattern, line))


class TargetApp:
    """A window with one text field (target-app); text() is what the field holds now."""

    def __init__(self, desk, title=None):
        number = next(_fixture_numbers)
        self.title = title or f"Target {number}"
        self.report = os.path.join(desk.root, f"target-{number}.txt")
        self.process = desk.spawn([fixture("target-app"), self.report, self.title], quiet=True)
        wait_until(lambda: os.path.exists(self.report), what=f"{self.title} to start")
        self.window = desk.find_window(f"^{re.escape(self.title)}$", pid=self.process.pid)

    def text(self):
        with open(self.report, encoding="utf-8") as report:
            return report.read()

    def wait_text(self, expected, timeout=10.0):
        wait_until(lambda: self.text() == expected, timeout=timeout,
                   what=f"{self.title} to hold {expected!r} (holds {self.text()!r})")


class DesktopDriver:
    """desktop-driver: the X11 shortcut service and the paste, one command at a time."""

    def __init__(self, desk):
        self.process = desk.spawn([fixture("desktop-driver")], stdin=subprocess.PIPE)
        self.output = LineChannel(self.process)
        self.output.expect("ready")
        self.window = self.command("own-window", r"own-window (\d+)").group(1)
        desk.find_window("^desktop-driver$", pid=self.process.pid)

    def command(self, line, answer, timeout=10.0):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        return self.output.expect(answer, timeout)

    def register(self, identifier):
        """True when registered, False when the system refused."""
        found = self.command(f"register {identifier}", rf"(registered|refused) {identifier}( .*)?")
        return found.group(1) == "registered"

    def target(self):
        return self.command("target", r"target (\d+)").group(1)

    def quit(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.flush()
        return self.process.wait(timeout=10)


class RivalGrabber:
    """Another X client that holds Ctrl+Alt+K (key-grabber) until stop(); plain=True grabs
    only the variant without Caps Lock and Num Lock."""

    def __init__(self, desk, plain=False):
        self.process = desk.spawn([fixture("key-grabber")] + (["--plain"] if plain else []))
        self.output = LineChannel(self.process)
        self.output.expect("grabbed")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def press_shortcut(desk, locks=()):
    """Presses Ctrl+Alt+K in whatever window has the focus, with the given lock keys
    (Caps_Lock, Num_Lock) switched on for the press and off again after it."""
    for lock in locks:
        desk.run(["xdotool", "key", lock])
    desk.run(["xdotool", "key", "ctrl+alt+k"])
    for lock in locks:
        desk.run(["xdotool", "key", lock])

# --- the program with another application library, and its first map ------------------


def program_copy(folder, library=None, library_bytes=None):
    """A copy of the program in `folder` with data/app.so taken from `library` (a path),
    made of `library_bytes`, or left out when both are None. Returns the program's path."""
    os.makedirs(os.path.join(folder, "data"), exist_ok=True)
    program = os.path.join(folder, "sorvani")
    shutil.copy2(SORVANI, program)
    target = os.path.join(folder, "data", "app.so")
    if library is not None:
        shutil.copy2(library, target)
    elif library_bytes is not None:
        with open(target, "wb") as file:
            file.write(library_bytes)
    return program


class MapWatch:
    """The program started under the mapwatch fixture: what its window showed the moment it
    first became viewable, and its exit code."""

    def __init__(self, desk, program, args=(), env=None, image=None):
        self.image = image or os.path.join(desk.root, "first-map.ppm")
        self.process = desk.spawn([os.path.join(FIXTURES_DIR, "mapwatch"), self.image, program,
                                   *args], env=env)
        self.pid = int(self._line().split()[1])
        self.seen = None

    def _line(self, timeout=60.0):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        check(ready, f"mapwatch reported nothing for {timeout:.0f} s")
        line = self.process.stdout.readline()
        check(line, "mapwatch ended without a report")
        return line.strip()

    def first_view(self, timeout=60.0):
        """None when the program ended without its window ever becoming viewable; else a dict
        with x, y, width, height, colours, centre and corner (RRGGBB)."""
        if self.seen is None:
            line = self._line(timeout)
            if line.startswith("never viewable"):
                self.seen = {}
                self.code = int(self._line().split()[1])
            else:
                check(line.startswith("viewable "), f"mapwatch: {line}")
                fields = line.split()
                self.seen = dict(zip(("x", "y", "width", "height", "colours"),
                                     map(int, fields[1:6])))
                self.seen.update(centre=fields[6], corner=fields[7])
        return self.seen or None

    def exit_code(self, timeout=60.0):
        self.first_view(timeout)
        if not hasattr(self, "code"):
            self.code = int(self._line(timeout).split()[1])
        return self.code

    def stderr(self):
        return self.process.stderr.read()


# --- the model repository, played on loopback ------------------------------------------
import select


class ModelServer:
    """The model-server fixture on 127.0.0.1 (tests/fixtures/modelserver.py lists what its
    addresses serve: a model file from `root`, generated bodies with or without a length,
    cut connections, redirects, any status). Stopped with the desktop.

        server = ModelServer(desk, root=folder_with_files)
        server.point_engines(desk, english="/file/ggml-small.bin", bangla="/status/404")
        desk.start_sorvani()

    point_engines sets the download addresses of a program built with SORVANI_TEST_HOOKS
    (the dev and asan-ubsan presets) for programs started afterwards."""

    def __init__(self, desk, root=None):
        argv = [fixture("model-server")] + (["--root", root] if root else [])
        self.process = subprocess.Popen(argv, env=desk.env, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        desk.processes.append(self.process)
        ready, _, _ = select.select([self.process.stdout], [], [], 15.0)
        line = self.process.stdout.readline() if ready else ""
        check(line.startswith("PORT "), f"model-server did not start ({line!r})")
        self.base = f"http://127.0.0.1:{int(line.split()[1])}"

    def url(self, path):
        return self.base + path

    def point_engines(self, desk, english=None, bangla=None):
        if english is not None:
            desk.env["SORVANI_TEST_ENGLISH_MODEL_URL"] = self.url(english)
        if bangla is not None:
            desk.env["SORVANI_TEST_BANGLA_MODEL_URL"] = self.url(bangla)


# --- a virtual microphone ---------------------------------------------------------------
class Microphone:
    """The default input of a private PulseAudio server: a module-pipe-source fed through a
    FIFO. Anything written before a recording starts would sit in the FIFO and end up at the
    start of the recording, so feed only once the recorder runs."""

    RATE = 16000

    def __init__(self, desk, fifo):
        self.desk, self.fifo = desk, fifo

    def speech(self, text, voice="en"):
        """espeak-ng's rendering of text as raw 16 kHz mono s16le samples."""
        wav = os.path.join(self.desk.root, "speech.wav")
        self.desk.run(["espeak-ng", "-v", voice, "-s", "150", "-w", wav, text])
        raw = subprocess.run(
            ["sox", wav, "-t", "raw", "-r", str(self.RATE), "-c", "1", "-b", "16",
             "-e", "signed-integer", "-L", "-"], capture_output=True, check=True).stdout
        os.remove(wav)
        return raw

    def feed(self, samples, realtime=True):
        """Writes raw 16 kHz mono s16le samples into the microphone, paced like a live
        microphone unless realtime is False. Returns the seconds of sound fed."""
        chunk = self.RATE * 2 // 50  # 20 ms
        start = time.monotonic()
        with open(self.fifo, "wb", buffering=0) as pipe:
            for offset in range(0, len(samples), chunk):
                pipe.write(samples[offset:offset + chunk])
                if realtime:
                    due = start + (offset + chunk) / (2 * self.RATE)
                    time.sleep(max(0.0, due - time.monotonic()))
        return len(samples) / (2 * self.RATE)

    def silence(self, seconds, realtime=True):
        return self.feed(bytes(int(seconds * self.RATE) * 2), realtime)


def start_pulseaudio(desk):
    """Starts a PulseAudio server private to this test (socket and state under desk.root),
    with a FIFO-fed module-pipe-source as its default source, and points desk.env at it.
    Qt 6.4 cannot record from a .monitor source, hence the pipe. Returns the Microphone."""
    folder = os.path.join(desk.root, "pulse")
    os.makedirs(folder, mode=0o700)
    socket_path = os.path.join(folder, "native")
    fifo = os.path.join(folder, "microphone.fifo")
    env = dict(desk.env, PULSE_RUNTIME_PATH=folder, PULSE_STATE_PATH=folder)
    env.pop("PULSE_SERVER", None)
    # Our machines run the tests as root; pulseaudio then only warns, as long as it is not
    # asked to run as a system daemon, to drop privileges, or to find a session bus.
    desk.spawn([
        "pulseaudio", "-n", "--daemonize=no", "--system=no", "--use-pid-file=no",
        "--exit-idle-time=-1", "--disable-shm=yes", "--high-priority=no",
        "--realtime=no", "--log-target=stderr",
        "-L", f"module-native-protocol-unix socket={socket_path} auth-anonymous=1",
        "-L", f"module-pipe-source source_name=microphone file={fifo} format=s16le "
              f"rate={Microphone.RATE} channels=1",
        "-L", "module-null-sink sink_name=speakers",
    ], quiet=True, env=env)
    desk.env["PULSE_SERVER"] = f"unix:{socket_path}"
    desk.env.pop("PULSE_COOKIE", None)
    wait_until(lambda: os.path.exists(socket_path) and "microphone" in desk.run(
        ["pactl", "list", "short", "sources"], check_rc=False), what="the PulseAudio server")
    desk.run(["pactl", "set-default-source", "microphone"])
    check("Default Source: microphone" in desk.run(["pactl", "info"]), "default source not set")
    return Microphone(desk, fifo)


def docs_screenshot(desk, name, window):
    """Saves a screenshot both with the test's own and as docs/<name>.png in the sources, so
    the pictures the README shows are the ones the last test run made."""
    path = desk.screenshot(name, window)
    shutil.copyfile(path, os.path.join(SOURCE_DIR, "docs", name + ".png"))
    return path
