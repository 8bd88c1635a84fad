"""A settings file that cannot be parsed is reported with its path, left untouched, and the
run ends with a non-zero code once the user closes the message."""
import os

from harness import Desktop, check, main, wait_until

BROKEN = b'{"sv_user": "sv_AB1234", "sv_logged_in": tr'


def test():
    with Desktop() as desk:
        os.makedirs(desk.app_data_dir)
        with open(desk.preferences_path, "wb") as file:
            file.write(BROKEN)
        sorvani = desk.start_sorvani()
        window = desk.find_window(pid=sorvani.pid)
        desk.screenshot("unreadable-settings", window)
        desk.run(["xdotool", "windowactivate", "--sync", window, "key", "alt+F4"])
        wait_until(lambda: sorvani.poll() is not None, what="the program to end")
        stderr = sorvani.stderr.read()
        check(sorvani.returncode not in (0, None), f"exit code {sorvani.returncode}")
        check(desk.preferences_path in stderr and "Move it" in stderr, f"stderr: {stderr}")
        with open(desk.preferences_path, "rb") as file:
            check(file.read() == BROKEN, "the broken settings file was changed")


main(test)
