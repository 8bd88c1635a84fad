"""What the tray tests share: a private D-Bus session bus, the panel-side fixtures of both
tray protocols (tests/system/trays/), the program copy that converts with the whisper-cli
test double (told how long to take, so a test can see the conversion under way), and its
ending the way "Close app" ends it."""
import os
import shutil
import subprocess

from engine_session import leftovers, start_copy
from harness import (BUILD_DIR, LineChannel, check, fixture, program_copy, wait_until)
from program_session import running_mark

TRAYS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "trays")
READY = "Sorvani: ready to dictate"
LISTENING = "Sorvani: listening…"
CONVERTING = "Sorvani: converting…"


def session_bus(desk):
    """Starts a dbus-daemon for this desktop only; the program and the fixtures find it
    through DBUS_SESSION_BUS_ADDRESS. Returns the address."""
    socket = os.path.join(desk.root, "session-bus")
    daemon = desk.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                         f"--address=unix:path={socket}", "--print-address=1"])
    address = LineChannel(daemon).expect(r"unix:path=.*", timeout=30).group(0)
    desk.env["DBUS_SESSION_BUS_ADDRESS"] = address
    return address


class Panel:
    """One of the panel fixtures in tests/system/trays, run by Debian's interpreter (which
    has the D-Bus and Xlib modules); commands go to its standard input."""

    def __init__(self, desk, script):
        self.process = desk.spawn(["/usr/bin/python3", "-u", os.path.join(TRAYS, script)],
                                  stdin=subprocess.PIPE)
        self.output = LineChannel(self.process)
        self.output.expect("ready", timeout=30)

    def expect(self, pattern, timeout=10.0):
        return self.output.expect(pattern, timeout)

    def command(self, line, answer, timeout=30.0):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        found = self.output.expect(rf"(?:{answer})|error .*", timeout)
        check(not found.group(0).startswith("error "), f"{line}: {found.group(0)}")
        return found


def write_control(desk, **entries):
    with open(desk.env["SORVANI_WHISPER_CONTROL"], "w", encoding="utf-8") as file:
        for key, value in entries.items():
            file.write(f"{key}={value}\n")


def start_converting_copy(desk):
    """A program copy whose whisper/ folder holds the test double; returns (process, window)."""
    folder = os.path.join(desk.root, "program")
    program = program_copy(folder, library=os.path.join(BUILD_DIR, "bin", "data", "app.so"))
    os.makedirs(os.path.join(folder, "whisper"))
    shutil.copy2(fixture("whisper-cli"), os.path.join(folder, "whisper", "whisper-cli"))
    desk.env["SORVANI_WHISPER_CONTROL"] = os.path.join(desk.root, "whisper-control")
    write_control(desk, transcript="")
    return start_copy(desk, program)


def window_viewable(desk, window):
    return "IsViewable" in desk.run(["xwininfo", "-id", window], check_rc=False)


def ended_like_close_app(desk, sorvani):
    """The program ends with exit code 0 and the cleanup of "Close app": the running mark
    cleared, nothing left in the recording folder."""
    code = wait_until(lambda: sorvani.poll() is not None and (sorvani.returncode,),
                      timeout=60, what="the program to end")[0]
    check(code == 0, f"the program ended with {code}")
    check(running_mark(desk) is False, f"the running mark is {running_mark(desk)!r} after quit")
    check(leftovers(desk) == [], f"left in the recording folder: {leftovers(desk)}")
