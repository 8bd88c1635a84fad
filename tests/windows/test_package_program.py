"""The Windows program from its ZIP in a fresh Wine prefix, the way a new user meets it: the
first start shows the new-account screen and stores the login in %APPDATA%\\Velmora\\Sorvani;
"continue" leads home; Ctrl+Alt+K starts a recording from the PulseAudio microphone (through
Wine's audio driver) and ends it, and the shipped whisper-cli.exe with a model that hears
nothing makes the status line say so; Close, then "Close app" ends the program with exit code 0.
Drawn with OpenGL (QSG_RHI_BACKEND=opengl, see wineprogram.py)."""
import json
import os
import re
import subprocess
import sys

from harness import (SOURCE_DIR, Desktop, check, click_at, click_text, docs_screenshot, main,
                     press_shortcut, screen_text, scroll, start_pulseaudio, wait_shown,
                     wait_until)
from program_session import emphasised_button_right_of
from wineprogram import WinePrefix, skip_without_package

USER_NAME = re.compile(r"^sv_[A-HJ-NP-Z]{2}[1-9][0-9]{3}$")
HEX_DIGEST = re.compile(r"^[0-9a-f]{64}$")
MAKE_MODEL = os.path.join(SOURCE_DIR, "tests", "fixtures", "make_model.py")
# Wine starts slowly on a busy machine: the first window may take minutes.
START_TIMEOUT = 300
TITLE_BAR_HEIGHT = 48


def stored_preferences(prefix):
    path = os.path.join(prefix.app_data_dir, "preferences.json")
    if not os.path.exists(path):
        return None
    try:
        with open(path, encoding="utf-8") as file:
            return json.load(file)
    except ValueError:
        return None  # caught half-written


def visible_windows(desk):
    return desk.run(["xdotool", "search", "--onlyvisible", "--name", "^Sorvani$"],
                    check_rc=False).split()


def home_line(desk, window):
    """Scrolls the home screen's column to its end, where "Logged in as" sits."""
    def scrolled_to_it():
        scroll(desk, window)
        shown = screen_text(desk, window)
        return "logged in as" in shown.replace("|", "I").lower() and shown
    return wait_until(scrolled_to_it, timeout=120, interval=0.5, what='"Logged in as"')


def test():
    with Desktop(width=1280, height=900) as desk, WinePrefix(desk) as prefix:
        microphone = start_pulseaudio(desk)
        # A speech engine counted as installed: the model that hears nothing, in the place the
        # program downloads to. The login is left to the first start.
        models = os.path.join(prefix.app_data_dir, "whisper")
        os.makedirs(models)
        subprocess.run([sys.executable, MAKE_MODEL, "--kind", "weightless",
                        os.path.join(models, "ggml-small.bin")], check=True)

        sorvani = prefix.start()
        window = desk.find_window("^Sorvani$", timeout=START_TIMEOUT)
        desk.wait_painted(window, timeout=START_TIMEOUT)
        shown = wait_shown(desk, window, "Welcome to Sorvani", timeout=START_TIMEOUT)
        check("continue" in shown.lower(), f"no continue on the new-account screen: {shown}")
        # The README's pictures of the Windows program, beside the Linux ones.
        docs_screenshot(desk, "windows-new-account", window)

        stored = wait_until(lambda: stored_preferences(prefix), timeout=60,
                            what="preferences.json in %APPDATA%\\Velmora\\Sorvani")
        for key in ("sv_user", "sv_pass_hash", "sv_salt"):
            check(key in stored, f"{key} missing from the stored preferences: {sorted(stored)}")
        check(USER_NAME.match(stored["sv_user"]), f"user name {stored['sv_user']!r}")
        check(HEX_DIGEST.match(stored["sv_pass_hash"]), f"hash {stored['sv_pass_hash']!r}")
        check(stored["sv_salt"], "empty salt")

        click_text(desk, window, "have saved it", timeout=60)
        home_line(desk, window)
        desk.screenshot("2-home", window)
        scroll(desk, window, down=False)

        # The shortcut: a recording, then a conversion by the shipped engine that hears
        # nothing in the weightless model.
        wait_shown(desk, window, "press Ctrl + Alt + K", timeout=60)
        docs_screenshot(desk, "windows-home", window)
        press_shortcut(desk)
        wait_shown(desk, window, "Listening", timeout=120)
        microphone.silence(0.5)
        microphone.feed(microphone.speech("hello there"))
        microphone.silence(0.5)
        desk.screenshot("3-listening", window)
        press_shortcut(desk)
        wait_shown(desk, window, "Didn't catch that", timeout=240)
        desk.screenshot("4-nothing-heard", window)

        # Close, then "Close app" in the confirmation.
        width = desk.geometry(window)[2]
        click_at(desk, window, width - 4 - 20, TITLE_BAR_HEIGHT // 2)
        wait_shown(desk, window, "Close Sorvani?", timeout=60)
        desk.screenshot("5-close-confirmation", window)
        # White words on the brand red: found by its colour, as the Linux tests do.
        click_at(desk, window, *emphasised_button_right_of(desk, window, "Cancel"))
        wait_until(lambda: not visible_windows(desk), timeout=120, what="the window to close")
        code = prefix.wait_exit(sorvani, timeout=120)
        check(code == 0, f"exit code {code}; stderr: {sorvani.stderr.read()[-2000:]}")


skip_without_package()
main(test)
