"""One Sorvani per user session: a second start, while the first is minimised, exits 0 at
once and brings the first one's window back; the first one runs on alone. A start in
another session (its own runtime folder) is a program of its own."""
import os
import subprocess

from chrome_scene import is_iconic
from harness import Desktop, check, main, wait_until


def test():
    with Desktop() as desk:
        first = desk.start_sorvani()
        window = desk.find_window(pid=first.pid)
        desk.wait_painted(window)
        desk.run(["xdotool", "windowminimize", "--sync", window])
        wait_until(lambda: is_iconic(desk, window), what="the window to be minimised")

        second = desk.start_sorvani()
        try:
            code = second.wait(timeout=30)
        except subprocess.TimeoutExpired:
            check(False, "the second start runs on beside the first")
        check(code == 0, f"the second start ended with {code}: {second.stderr.read()}")
        wait_until(lambda: not is_iconic(desk, window)
                   and "IsViewable" in desk.run(["xwininfo", "-id", window]),
                   what="the first window to come back")
        check(first.poll() is None, "the first instance ended")
        ids = desk.run(["xdotool", "search", "--onlyvisible", "--name", "^Sorvani$"]).split()
        check(ids == [window], f"Sorvani windows on screen: {ids}")

        # Another session's start is not the same program.
        other_runtime = os.path.join(desk.root, "other-runtime")
        os.makedirs(other_runtime, mode=0o700)
        other = desk.start_sorvani(env=dict(desk.env, XDG_RUNTIME_DIR=other_runtime))
        desk.find_window(pid=other.pid)
        check(other.poll() is None, "a start in another session ended")


main(test)
