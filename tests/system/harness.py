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
