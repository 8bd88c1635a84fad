"""The programs a test starts besides the desktop: copies of Sorvani with another application
library, the mapwatch fixture that reports the program's first view and exit code, the model
repository played on loopback, and the fixtures of the desktop a dictation pastes into (a real
target window, the clipboard as other programs see it, a rival client for the global shortcut,
and desktop-driver, which runs the X11 services and the paste)."""
import itertools
import os
import re
import select
import shutil
import subprocess
import threading
import time

from .checks import TestFailure, check, wait_until
from .paths import FIXTURES_DIR, SORVANI, fixture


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


# --- the desktop a dictation pastes into -----------------------------------------------
# A real target window, the clipboard as other programs see it, a rival client for the
# global shortcut, and desktop-driver, which runs the X11 services and the paste.
_fixture_numbers = itertools.count(1)


def clipboard_text(desk):
    """The clipboard's text as another program gets it when pasting."""
    return desk.run([fixture("clipboard-text")])


def shortcut_is_free(desk, keys="ctrl+alt+k"):
    """Whether another client could grab the keys (Ctrl+Alt+K unless given in xdotool's form,
    "ctrl+shift+j") right now; it lets go at once."""
    result = subprocess.run([fixture("key-grabber"), "--probe", keys], env=desk.env,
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
    """Another X client that holds Ctrl+Alt+K (or keys in xdotool's form) with key-grabber
    until stop(); plain=True grabs only the variant without Caps Lock and Num Lock."""

    def __init__(self, desk, plain=False, keys="ctrl+alt+k"):
        self.process = desk.spawn([fixture("key-grabber")] + (["--plain"] if plain else [])
                                  + [keys])
        self.output = LineChannel(self.process)
        self.output.expect("grabbed")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
