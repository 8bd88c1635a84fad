"""Starting with the computer, through the Settings page's switch. Off for a new user (no
entry). Switched on, the session's autostart folder gets an entry that desktop-file-validate
accepts and whose Exec, run by a session's launcher (GLib's, which GNOME and others use),
starts this very program, from a folder whose name needs the entry's quoting, with its
window minimised. The switch read from the entry there is on; switched off, the entry goes."""
import os
import re
import subprocess

from chrome_scene import is_iconic
from harness import BUILD_DIR, Desktop, check, click_text, main, program_copy, wait_until
from program_session import open_settings_card, prepare

SWITCH = "Start Sorvani minimised when I log in"


def open_settings(desk, window):
    open_settings_card(desk, window, "Start with the computer")


def managed_windows(desk):
    """Top-level windows named Sorvani that the window manager handles, mapped or iconic."""
    found = desk.run(["xdotool", "search", "--name", "^Sorvani$"], check_rc=False).split()
    return [w for w in found if "WM_STATE" in desk.xprop(w, "WM_STATE").split(":")[0]
            and "not found" not in desk.xprop(w, "WM_STATE")]


def window_pid(desk, window):
    match = re.search(r"= (\d+)", desk.xprop(window, "_NET_WM_PID"))
    return int(match.group(1)) if match else None


def test():
    with Desktop() as desk:
        prepare(desk)
        # No '%' here: GLib looks the program up before it resolves "%%" (the unit test covers
        # the escape).
        folder = os.path.join(desk.root, "My Apps & Tools", "Sorvani's $HOME \\ আমার")
        program = program_copy(folder, library=os.path.join(BUILD_DIR, "bin", "data", "app.so"))
        entry = os.path.join(desk.env["XDG_CONFIG_HOME"], "autostart", "sorvani.desktop")

        first = desk.spawn([program])
        window = desk.find_window(pid=first.pid)
        desk.wait_painted(window)
        open_settings(desk, window)
        desk.screenshot("settings-startup-off", window)
        check(not os.path.exists(entry), "an entry exists before the switch was touched")

        click_text(desk, window, SWITCH)
        wait_until(lambda: os.path.exists(entry), what="the start-up entry to be written")
        with open(entry, encoding="utf-8") as file:
            text = file.read()
        print(text)
        validated = subprocess.run(["desktop-file-validate", entry], capture_output=True,
                                   text=True)
        check(validated.returncode == 0 and not validated.stdout.strip(),
              f"desktop-file-validate: {validated.stdout}{validated.stderr}")

        # The session starts the entry once the program is no longer running.
        first.terminate()
        first.wait(timeout=60)
        # The started program inherits gio's output, so gio's own end is not waited for here.
        desk.spawn(["gio", "launch", entry], quiet=True)
        [started] = wait_until(lambda: managed_windows(desk), timeout=60,
                               what="the window of the entry's start")
        pid = window_pid(desk, started)
        exe = os.path.realpath(f"/proc/{pid}/exe")
        check(exe == os.path.realpath(program), f"the entry started {exe}, not {program}")
        with open(f"/proc/{pid}/cmdline", "rb") as file:
            arguments = file.read().split(b"\0")[1:-1]
        check(arguments == [b"--minimized"], f"the entry's arguments: {arguments}")
        wait_until(lambda: is_iconic(desk, started), timeout=30,
                   what="the window started from the entry to be minimised")
        viewable = "IsViewable" in desk.run(["xwininfo", "-id", started])
        check(not viewable, "the window started minimised is viewable")

        # Brought up by the user, it works as usual and its switch reads the entry: on, so a
        # click turns it off and the entry goes.
        desk.run(["xdotool", "windowactivate", "--sync", started])
        wait_until(lambda: not is_iconic(desk, started), what="the window to come up")
        desk.wait_painted(started)
        open_settings(desk, started)
        desk.screenshot("settings-startup-on", started)
        click_text(desk, started, SWITCH)
        wait_until(lambda: not os.path.exists(entry), what="the start-up entry to be removed")
        check(os.path.isdir(os.path.dirname(entry)), "the autostart folder itself went")


main(test)
