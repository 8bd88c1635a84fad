"""The real program started the way a returning user meets it: logged in already, with the
speech engine counted as installed and a microphone on a private PulseAudio server, so a
test lands on the home screen's dictation card at once. Also the places of the chrome's
controls, which are icons and so cannot be found by their words."""
import hashlib
import json
import os
import re
import time

from chrome_scene import BRAND, close_to, is_iconic
from harness import (TestFailure, activate, check, click_at, click_text, find_phrase, press,
                     scroll, shows, start_pulseaudio, type_text, wait_shown, wait_until)
from home_screen import TEXT_WAIT

USER = "rahim"
PASSWORD = "secret 12"
SALT = "k3Jw9QpL2x"
CONFLICT = ("The shortcut Ctrl + Alt + K is used by another program. Click the mic instead.")
TITLE_BAR_HEIGHT = 48


def prepare(desk):
    """A stored, logged-in login, an (empty) English model file and a microphone."""
    os.makedirs(desk.app_data_dir, exist_ok=True)
    digest = hashlib.sha256((SALT + "::" + PASSWORD).encode("utf-8")).hexdigest()
    with open(desk.preferences_path, "w", encoding="utf-8") as file:
        json.dump({"sv_user": USER, "sv_salt": SALT, "sv_pass_hash": digest,
                   "sv_logged_in": True}, file)
    # The engine counts as installed when its model file exists; nothing here transcribes.
    models = os.path.join(desk.app_data_dir, "whisper")
    os.makedirs(models, exist_ok=True)
    open(os.path.join(models, "ggml-small.bin"), "wb").close()
    return start_pulseaudio(desk)


def start(desk):
    sorvani = desk.start_sorvani()
    window = desk.find_window(pid=sorvani.pid)
    desk.wait_painted(window)
    return sorvani, window


def prepare_without_engine(desk):
    """As prepare, but the English engine is missing, so the home screen offers its download.
    Returns the model folder."""
    prepare(desk)
    models = os.path.join(desk.app_data_dir, "whisper")
    os.remove(os.path.join(models, "ggml-small.bin"))
    return models


def start_download(desk, server, address):
    """Starts the program with the English engine served at the address and presses its
    download; returns (process, window)."""
    server.point_engines(desk, english=address)
    sorvani, window = start(desk)
    click_text(desk, window, "Download English speech engine", timeout=TEXT_WAIT)
    return sorvani, window


def running_mark(desk):
    with open(desk.preferences_path, encoding="utf-8") as file:
        return json.load(file).get("sv_running")


def come_back(desk, window, other_window, changes=None):
    """Another program is active while the stored preferences change (as another writer's
    would), then Sorvani again: it reads them, routes and marks itself running when it is
    activated. The mark, taken away while it is in the background, shows that this has
    happened. Qt counts the application as inactive only a moment after its window lost the
    focus, so a quick return can go unseen: each try stays longer in the other program."""
    with open(desk.preferences_path, encoding="utf-8") as file:
        stored = json.load(file)
    stored.update(changes or {})
    stored["sv_running"] = False
    with open(desk.preferences_path, "w", encoding="utf-8") as file:
        json.dump(stored, file)
    for stay in (0.5, 1, 2, 4, 8):
        activate(desk, other_window)
        time.sleep(stay)
        activate(desk, window)
        try:
            wait_until(lambda: running_mark(desk) is True, timeout=5,
                       what="the preferences to be read on activation")
            return
        except TestFailure:
            continue
    check(False, "the program never read the preferences again on activation")


def minimum_size(desk, window):
    hints = desk.xprop(window, "WM_NORMAL_HINTS")
    for line in hints.splitlines():
        if "minimum size:" in line:
            width, _, height = line.split("minimum size:")[1].split()[:3]
            return int(width), int(height)
    return None


def always_on_top(desk, window):
    return "_NET_WM_STATE_ABOVE" in desk.xprop(window, "_NET_WM_STATE")


# Title bar buttons from the right edge: Close, Max, Min, 40 wide each, inside a margin of 4.
def close_button(desk, window):
    return desk.geometry(window)[2] - 4 - 20, TITLE_BAR_HEIGHT // 2


def min_button(desk, window):
    return desk.geometry(window)[2] - 4 - 80 - 20, TITLE_BAR_HEIGHT // 2


def back_to_full_button(desk, window):
    """The compact strip's last item, inside its margin of 6, centred vertically."""
    width, height = desk.geometry(window)[2:]
    return width - 6 - 20, height // 2


def minimise(desk, window):
    click_at(desk, window, *min_button(desk, window))
    wait_until(lambda: is_iconic(desk, window), what="Min to iconify the window")


def restore(desk, window):
    desk.run(["xdotool", "windowactivate", "--sync", window])
    wait_until(lambda: not is_iconic(desk, window), what="the window to come back")


def recording_streams(desk):
    """How many programs record from the PulseAudio server now."""
    listed = desk.run(["pactl", "list", "short", "source-outputs"], check_rc=False)
    return len([line for line in listed.splitlines() if line.strip()])


def emphasised_button_right_of(desk, window, phrase):
    """The middle of the brand-red button on the line of the phrase, right of it. OCR cannot
    read white words on that red reliably, so the button is found by its colour."""
    cx, cy = wait_until(lambda: find_phrase(desk, window, phrase), interval=0.2,
                        what=f'"{phrase}" on screen')
    shot = os.path.join(desk.root, "row.png")
    desk.run(["import", "-window", window, shot])
    width = desk.geometry(window)[2]
    row = desk.run(["convert", shot, "-crop", f"{width}x1+0+{int(cy)}", "+repage",
                    "-depth", "8", "txt:-"])
    red = []
    for line in row.splitlines()[1:]:
        found = re.match(r"(\d+),0: \((\d+),(\d+),(\d+)", line)
        if found and int(found.group(1)) > cx:
            if close_to(tuple(int(v) for v in found.group(2, 3, 4)), BRAND, 12):
                red.append(int(found.group(1)))
    check(len(red) > 20, f"no red button right of {phrase!r}")
    return (min(red) + max(red)) / 2, cy


def close_app(desk, sorvani, window, screenshot="close-confirmation"):
    """Close, then "Close app" in the confirmation; returns the exit code."""
    click_at(desk, window, *close_button(desk, window))
    wait_shown(desk, window, "Close Sorvani?")
    desk.screenshot(screenshot, window)
    click_at(desk, window, *emphasised_button_right_of(desk, window, "Cancel"))
    return wait_until(lambda: sorvani.poll() is not None and (sorvani.returncode,),
                      what="the program to end")[0]


ACCOUNT_ENTRIES = ("Change user name / password", "Log out", "Settings")
MENU_ENTRY_HEIGHT = 48


def open_account_menu(desk, window):
    """Opens the account menu from the button at the right end of the home screen's menu bar,
    right under the title bar, and returns the centre of its first entry. The column is
    scrolled to its top first, and a click lost while it settles is repeated."""
    scroll(desk, window, down=False)
    width = desk.geometry(window)[2]
    for attempt in range(3):
        click_at(desk, window, width - 28, TITLE_BAR_HEIGHT + 24)
        try:
            return wait_until(lambda: find_phrase(desk, window, "Change user name"),
                              timeout=15, interval=0.2, what="the account menu")
        except TestFailure:
            if attempt == 2:
                raise
    return None


def choose_account_entry(desk, window, entry):
    """Opens the account menu and chooses an entry. The first is found by its words, the others
    by their place under it: OCR misreads a short entry over the cards behind the menu."""
    x, y = open_account_menu(desk, window)
    click_at(desk, window, x, y + MENU_ENTRY_HEIGHT * ACCOUNT_ENTRIES.index(entry))


def open_settings_card(desk, window, text):
    """The Settings page, scrolled until the card that shows the text is in sight (other
    cards come first)."""
    choose_account_entry(desk, window, "Settings")

    def card_in_sight():
        if shows(desk, window, text):
            return True
        scroll(desk, window)
        return False
    wait_until(card_in_sight, timeout=60, what=f'the card with "{text}"')


def log_out(desk, window):
    choose_account_entry(desk, window, "Log out")
    shown = wait_shown(desk, window, "Log in")
    check(USER in shown, f"the login screen lacks the user name: {shown}")


def log_in(desk, window):
    """On the login screen, whose password field has the focus with the name filled in."""
    type_text(desk, PASSWORD)
    press(desk, "Return")
    wait_shown(desk, window, "Floating mic")
