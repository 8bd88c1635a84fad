"""A settings folder that refuses every write (made immutable: the tests run as root, whom
plain permissions do not stop): the program still opens on the home screen and says that
settings cannot be saved, logging out and in again works for the run, and "Close app" ends
it. The settings file is left as it was and
nothing is left beside it."""
import os

from harness import Desktop, check, main, wait_shown
from home_screen import TEXT_WAIT
from program_session import close_app, log_in, log_out, prepare, start


def test():
    with Desktop() as desk:
        prepare(desk)
        with open(desk.preferences_path, "rb") as file:
            stored = file.read()
        listing = sorted(os.listdir(desk.app_data_dir))
        desk.run(["chattr", "+i", desk.app_data_dir])
        try:
            sorvani, window = start(desk)
            shown = wait_shown(desk, window, "cannot save its settings file", timeout=TEXT_WAIT)
            check("preferences.json" in shown, f"the message lacks the file: {shown}")
            desk.screenshot("settings-unwritable", window)
            wait_shown(desk, window, "Default text language", timeout=TEXT_WAIT)
            log_out(desk, window)
            log_in(desk, window)
            code = close_app(desk, sorvani, window)
            check(code == 0, f"exit code {code}")
        finally:
            desk.run(["chattr", "-i", desk.app_data_dir])
        with open(desk.preferences_path, "rb") as file:
            check(file.read() == stored, "the settings file changed")
        check(sorted(os.listdir(desk.app_data_dir)) == listing,
              f"left beside the settings: {sorted(os.listdir(desk.app_data_dir))}")


if __name__ == "__main__":
    main(test)
