"""Dictations that reach a speech engine: the model files the engines are looked up by, the
guard that no other whisper-cli could be picked up, the whisper-cli children the program
starts (seen from /proc, so the real program's command line can be checked), one dictation
from the shortcut to the end of its conversion, and the status line it ends in.

The program runs whisper-cli as a short-lived child with no log of its own; watching /proc is
the only way to see which program it started and with which arguments."""
import os
import shutil
import subprocess
import sys
import threading
import time

from harness import (BUILD_DIR, SOURCE_DIR, _normalise, activate, check, press_shortcut,
                     screen_text, wait_until)

REAL_WHISPER = os.path.join(BUILD_DIR, "bin", "whisper", "whisper-cli")
MAKE_MODEL = os.path.join(SOURCE_DIR, "tests", "fixtures", "make_model.py")
MODEL_FILES = {"english": "ggml-small.bin", "bangla": "bn-whisper-medium-q4_0.bin"}
# Where the program looks for whisper-cli after its own folder, and PATH last.
SYSTEM_PLACES = ("/usr/bin/whisper-cli", "/usr/local/bin/whisper-cli",
                 "/opt/homebrew/bin/whisper-cli")

NOTHING_HEARD = "Didn't catch that. Try again."
ENGLISH_FOR_BANGLA = "English → Bangla translation is not in the free desktop beta yet."
ENGINE_ERROR = "Speech engine error. Re-install Sorvani. ("


def no_other_whisper(desk):
    """Fails when a whisper-cli outside the program folder could stand in for the built one."""
    found = [place for place in SYSTEM_PLACES if os.path.exists(place)]
    on_path = shutil.which("whisper-cli", path=desk.env.get("PATH", ""))
    if on_path:
        found.append(on_path)
    check(not found, f"a whisper-cli outside the program folder is installed ({found}); "
                     "this test must see the one Sorvani builds, remove that one first")
    check(os.access(REAL_WHISPER, os.X_OK), f"no built whisper-cli at {REAL_WHISPER}")


def start_copy(desk, program):
    """Starts a program copy and waits for its painted window; a program that ends first is
    reported with its exit code and standard error."""
    log = os.path.join(desk.root, "program.log")
    with open(log, "wb") as output:
        sorvani = subprocess.Popen([program], env=desk.env, stdout=output, stderr=output)
    desk.processes.append(sorvani)

    def window():
        if sorvani.poll() is not None:
            with open(log, encoding="utf-8", errors="replace") as file:
                check(False, f"the program ended ({sorvani.returncode}): {file.read()[-3000:]}")
        found = desk.run(["xdotool", "search", "--onlyvisible", "--pid", str(sorvani.pid),
                          "--name", "^Sorvani$"], check_rc=False).split()
        return found[0] if found else None
    found = wait_until(window, timeout=120, interval=0.2, what="the program's window")
    desk.wait_painted(found, timeout=60)
    return sorvani, found


def model_path(desk, engine):
    return os.path.join(desk.app_data_dir, "whisper", MODEL_FILES[engine])


def make_model(path, kind, words=None):
    """A model file from make_model.py ("weightless", "words", "damaged"), or an empty one."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if kind == "empty":
        open(path, "wb").close()
        return path
    argv = [sys.executable, MAKE_MODEL, "--kind", kind, path]
    if words is not None:
        argv[4:4] = ["--words", words]
    subprocess.run(argv, check=True, capture_output=True, timeout=300)
    return path


def recording_folder(desk):
    return os.path.join(desk.env["XDG_RUNTIME_DIR"], "sorvani")


def leftovers(desk):
    folder = recording_folder(desk)
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


class ChildWatch:
    """Every whisper-cli child of `parent` that runs while the watch is on: a list of
    (executable, argv). The engine runs for a second or more, far longer than a poll."""

    def __init__(self, parent):
        self.parent = str(parent)
        self.seen = {}
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._poll, daemon=True)
        self._thread.start()

    def _poll(self):
        while not self._stop.is_set():
            for pid in os.listdir("/proc"):
                if not pid.isdigit() or pid in self.seen:
                    continue
                try:
                    with open(f"/proc/{pid}/stat", "rb") as file:
                        stat = file.read()
                    # The name in brackets may hold spaces; the parent follows the state.
                    if stat[stat.index(b"(") + 1:stat.rindex(b")")] != b"whisper-cli":
                        continue
                    if stat[stat.rindex(b")") + 2:].split()[1].decode() != self.parent:
                        continue
                    exe = os.readlink(f"/proc/{pid}/exe")
                    with open(f"/proc/{pid}/cmdline", "rb") as file:
                        argv = [a.decode("utf-8") for a in file.read().split(b"\0")[:-1]]
                except (OSError, ValueError, IndexError):
                    continue  # ended meanwhile, or not ours
                self.seen[pid] = (exe, argv)
            time.sleep(0.01)

    def stop(self):
        self._stop.set()
        self._thread.join()
        return list(self.seen.values())


def speak(desk, microphone, target, samples):
    """Ctrl+Alt+K in the target, the samples into the microphone once recording runs, and
    Ctrl+Alt+K again. Returns the recording's path."""
    recording = os.path.join(recording_folder(desk), "sv_voice.wav")
    activate(desk, target.window)
    press_shortcut(desk)
    wait_until(lambda: os.path.exists(recording), timeout=30, what="the recording to start")
    microphone.silence(0.3)
    microphone.feed(samples)
    microphone.silence(0.3)
    press_shortcut(desk)
    return recording


def dictate(desk, microphone, target, samples):
    """A whole dictation; returns when the conversion has ended (the program deletes the
    recording after every run of the engine, whatever its outcome)."""
    recording = speak(desk, microphone, target, samples)
    wait_until(lambda: not os.path.exists(recording), timeout=180, interval=0.1,
               what="the conversion to end (the recording to be deleted)")


def plain(text):
    return _normalise(" ".join(text.split())).replace("’", "'")


def reads(shown, status):
    """Whether the screen text holds the status; OCR reads an arrow variously, so the parts
    around one are found in turn."""
    text, at = plain(shown), 0
    for part in plain(status).split("→"):
        found = text.find(part.strip(), at)
        if found < 0:
            return False
        at = found + len(part.strip())
    return True


def wait_status(desk, window, status, timeout=60.0):
    """Waits until the window shows the status; returns the text read then."""
    last = [""]

    def seen():
        last[0] = screen_text(desk, window)
        return reads(last[0], status)
    try:
        wait_until(seen, timeout=timeout, interval=0.2, what=f'status "{status}"')
    except AssertionError as failure:
        raise type(failure)(f"{failure}; the window shows: {last[0]}") from None
    return last[0]


def engine_error_line(shown):
    """The engine-error status as read from the screen, from its start to its closing
    bracket, or None when no reading pass holds all of it."""
    start = plain(ENGINE_ERROR)
    for reading in shown.split("\n"):
        text = plain(reading)
        at = text.find(start)
        end = text.find(")", at + len(start)) if at >= 0 else -1
        if end >= 0:
            return text[at:end + 1]
    return None
