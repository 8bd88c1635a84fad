"""The Windows program's notification-area icon under Wine, whose X11 driver docks
Shell_NotifyIcon icons into the desktop's classic X11 tray (the tray fixture of the system
tests owns _NET_SYSTEM_TRAY_S0 here): the icon docks once the first screen is up; the right
button opens its native pop-up menu with the entries, and its "Quit" ends the program with exit
code 0 and the running mark cleared, as "Close app" does. This checks the wiring through
Wine's shell, not a real Windows taskbar. "Show Sorvani" is checked by the Linux tests only:
under Wine it did not bring back a window minimised with xdotool (not investigated yet)."""
import hashlib
import json
import os

from harness import Desktop, check, click_at, find_phrase, main, wait_until
from tray_session import Panel, window_viewable
from wineprogram import WinePrefix, skip_without_package

START_TIMEOUT = 300


def logged_in(prefix):
    """A stored, logged-in login, so the program opens on the home screen."""
    salt, password = "k3Jw9QpL2x", "secret 12"
    digest = hashlib.sha256((salt + "::" + password).encode("utf-8")).hexdigest()
    os.makedirs(prefix.app_data_dir, exist_ok=True)
    path = os.path.join(prefix.app_data_dir, "preferences.json")
    with open(path, "w", encoding="utf-8") as file:
        json.dump({"sv_user": "rahim", "sv_salt": salt, "sv_pass_hash": digest,
                   "sv_logged_in": True}, file)
    return path


def program_windows(desk):
    return set(desk.run(["xdotool", "search", "--onlyvisible", "--class", "sorvani.exe"],
                        check_rc=False).split())


def open_menu(desk, icon):
    """Right-clicks the icon; returns the pop-up menu's window."""
    before = program_windows(desk)
    desk.run(["xdotool", "mousemove", "--window", icon, "8", "8", "click", "3"])
    return wait_until(lambda: sorted(program_windows(desk) - before), timeout=60,
                      what="the icon's menu")[0]


def choose(desk, menu, entry):
    spot = wait_until(lambda: find_phrase(desk, menu, entry), timeout=30,
                      what=f"{entry!r} in the menu")
    click_at(desk, menu, *spot)


def test():
    with Desktop(width=1280, height=900) as desk:
        panel = Panel(desk, "xembed_tray.py")
        with WinePrefix(desk) as prefix:
            preferences = logged_in(prefix)
            sorvani = prefix.start()
            window = desk.find_window("^Sorvani$", timeout=START_TIMEOUT)
            desk.wait_painted(window, timeout=START_TIMEOUT)
            icon = str(int(panel.expect(r"dock (0x[0-9a-f]+)", timeout=START_TIMEOUT)
                           .group(1), 16))
            wait_until(lambda: window_viewable(desk, icon), timeout=60,
                       what="the docked icon to be mapped")
            desk.screenshot("docked-icon", icon)

            menu = open_menu(desk, icon)
            desk.screenshot("menu", menu)
            for entry in ("Start dictation", "Floating mic", "Show Sorvani"):
                check(find_phrase(desk, menu, entry), f"the menu lacks {entry!r}")
            choose(desk, menu, "Quit")
            code = prefix.wait_exit(sorvani, timeout=120)
            check(code == 0, f"exit code {code}")
            with open(preferences, encoding="utf-8") as file:
                check(json.load(file).get("sv_running") is False,
                      "the running mark is still set after Quit")


skip_without_package()
main(test)
