"""One Sorvani per user session: a second start exits 0 at once and brings the first one's
full window back, whether the first is minimised, shrunk to the floating mic, or both; the
first one runs on alone. A start in another session (its own runtime folder) is a program of
its own."""
import os

from chrome_scene import is_iconic
from harness import Desktop, check, click_text, main, wait_shown, wait_until
from program_session import always_on_top, prepare, start

FULL_SIZE = (480, 760)
COMPACT_SIZE = (250, 120)


def minimise(desk, window):
    desk.run(["xdotool", "windowminimize", "--sync", window])
    wait_until(lambda: is_iconic(desk, window), what="the window to be minimised")


def floating_mic(desk, window):
    x, y = desk.geometry(window)[:2]
    click_text(desk, window, "Floating mic (stays on top of chats)")
    desk.wait_geometry(window, (x, y, *COMPACT_SIZE))
    wait_until(lambda: always_on_top(desk, window), what="the floating mic to stay on top")


# How the first instance is left before the second start.
CASES = [
    ("minimised", [minimise]),
    ("floating mic", [floating_mic]),
    ("floating mic, minimised", [floating_mic, minimise]),
]


def second_start(desk):
    second = desk.start_sorvani()
    code = wait_until(lambda: second.poll() is not None and (second.returncode,), timeout=30,
                      what="the second start to end instead of running beside the first")[0]
    check(code == 0, f"the second start ended with {code}: {second.stderr.read()}")


def test():
    with Desktop() as desk:
        prepare(desk)
        first, window = start(desk)
        wait_shown(desk, window, "Floating mic")
        x, y = desk.geometry(window)[:2]
        for name, steps in CASES:
            for step in steps:
                step(desk, window)
            second_start(desk)
            wait_until(lambda: not is_iconic(desk, window)
                       and "IsViewable" in desk.run(["xwininfo", "-id", window]),
                       what=f"{name}: the first window to come back")
            desk.wait_geometry(window, (x, y, *FULL_SIZE))
            wait_until(lambda: not always_on_top(desk, window),
                       what=f"{name}: the full window to stop staying on top")
            wait_shown(desk, window, "Floating mic")
            desk.screenshot("back-from-" + name.replace(", ", "-").replace(" ", "-"), window)
            check(first.poll() is None, f"{name}: the first instance ended")
            ids = desk.run(["xdotool", "search", "--onlyvisible", "--name", "^Sorvani$"]).split()
            check(ids == [window], f"{name}: Sorvani windows on screen: {ids}")

        # Another session's start is not the same program.
        other_runtime = os.path.join(desk.root, "other-runtime")
        os.makedirs(other_runtime, mode=0o700)
        other = desk.start_sorvani(env=dict(desk.env, XDG_RUNTIME_DIR=other_runtime))
        desk.find_window(pid=other.pid)
        check(other.poll() is None, "a start in another session ended")


main(test)
