"""The window is not shown before the application's first frame exists: when the X server
makes the window viewable (read on the map event itself, with the server grabbed so that
nothing draws while it is read), it already shows the application's screen instead of
unpainted black. Checked
with a stand-in library that paints one plain colour and asks to be shown before its screen
exists, and with the real application. A normal close then ends the program with 0."""
import os
import subprocess

from harness import (FIXTURES_DIR, SCREENSHOT_DIR, SORVANI, Desktop, MapWatch, check, main,
                     program_copy)

PROBE_GREEN = "00c853"


def save_png(desk, ppm, name):
    folder = os.path.join(SCREENSHOT_DIR, desk.name)
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["convert", ppm, os.path.join(folder, name + ".png")], check=True)


def close_normally(desk, watch):
    window = desk.find_window(pid=watch.pid)
    desk.run(["xdotool", "windowactivate", "--sync", window, "key", "alt+F4"])
    code = watch.exit_code()
    check(code == 0, f"exit code after a normal close: {code}; stderr: {watch.stderr()}")


def test():
    with Desktop() as desk:
        program = program_copy(os.path.join(desk.root, "probe"),
                               library=os.path.join(FIXTURES_DIR, "app-probe.so"))
        watch = MapWatch(desk, program)
        seen = watch.first_view()
        check(seen, "the window never became viewable")
        save_png(desk, watch.image, "probe-at-first-map")
        check(seen["colours"] == 1 and seen["centre"] == PROBE_GREEN,
              f"at its first map the window showed {seen['colours']} colours, centre "
              f"{seen['centre']}, not the application's frame ({PROBE_GREEN})")
        close_normally(desk, watch)

    with Desktop() as desk:
        watch = MapWatch(desk, SORVANI)
        seen = watch.first_view()
        check(seen, "the window never became viewable")
        save_png(desk, watch.image, "sorvani-at-first-map")
        window = desk.find_window(pid=watch.pid)
        desk.wait_painted(window)
        drawn = desk.run(["import", "-window", window, "-crop", "1x1+4+4", "-depth", "8",
                          "txt:-"])
        check(seen["corner"] != "000000" and seen["corner"].upper() in drawn,
              f"at its first map the window's corner was {seen['corner']}; drawn later: {drawn}")
        desk.screenshot("sorvani-drawn", window)
        close_normally(desk, watch)


main(test)
