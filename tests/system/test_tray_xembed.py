"""The tray icon on a desktop whose panel has only the classic X11 tray (no session bus, so
no StatusNotifier watcher): the program asks the tray owning _NET_SYSTEM_TRAY_S0 to dock its
icon; the docked window draws the brand's mic and its name (the tooltip trays show) follows a
dictation through ready, listening and converting; a tray that restarts gets the icon again,
and the old one does not stay on the screen; the icon's own pop-up menu, opened with the
right button, brings the minimised window back ("Show Sorvani") and ends the program ("Quit")
with exit code 0 and the cleanup of "Close app" although the icon's window still exists."""
import re

from chrome_scene import BRAND, close_to
from harness import Desktop, TargetApp, activate, active_window, check, main, press_shortcut, \
    wait_until
from program_session import prepare
from tray_session import (CONVERTING, LISTENING, READY, Panel, ended_like_close_app,
                          start_converting_copy, window_viewable, write_control)

MENU_ROWS = ["Start dictation", "Floating mic", "Show Sorvani", "Quit"]


def window_name(desk, window):
    found = re.search(r'= "(.*)"', desk.run(["xprop", "-id", window, "_NET_WM_NAME"],
                                           check_rc=False))
    return found.group(1) if found else None


def wait_name(desk, window, text):
    last = [None]

    def shows():
        last[0] = window_name(desk, window)
        return last[0] == text
    try:
        wait_until(shows, timeout=60, interval=0.05, what=f"the icon's name {text!r}")
    except AssertionError as failure:
        raise type(failure)(f"{failure}; it reads {last[0]!r}") from None


def brand_pixels(desk, window):
    """How many pixels of the window are the brand red."""
    pixels = desk.run(["import", "-window", window, "-depth", "8", "txt:-"]).splitlines()[1:]
    count = 0
    for line in pixels:
        found = re.search(r"\((\d+),(\d+),(\d+)", line)
        if found and close_to(tuple(int(v) for v in found.groups()), BRAND, 12):
            count += 1
    return count


def choose(desk, icon, row):
    """Opens the icon's menu with the right button and clicks the row's entry."""
    desk.run(["xdotool", "mousemove", "--window", icon, "12", "12", "click", "3"])
    menu = wait_until(lambda: desk.run(["xdotool", "search", "--onlyvisible", "--name",
                                        "^Sorvani menu$"], check_rc=False).split(),
                      timeout=30, what="the icon's menu")[0]
    x, y, width, height = desk.geometry(menu)
    row_height = (height - 2) / len(MENU_ROWS)
    desk.screenshot("menu", menu)
    desk.run(["xdotool", "mousemove", "--window", menu, str(width // 2),
              str(int(1 + row_height * (MENU_ROWS.index(row) + 0.5))), "click", "1"])
    wait_until(lambda: not window_viewable(desk, menu), timeout=30, what="the menu to close")


def test():
    with Desktop() as desk:
        microphone = prepare(desk)
        check("DBUS_SESSION_BUS_ADDRESS" not in desk.env, "the desktop has a session bus")
        panel = Panel(desk, "xembed_tray.py")
        sorvani, window = start_converting_copy(desk)

        icon = str(int(panel.expect(r"dock (0x[0-9a-f]+)", timeout=60).group(1), 16))
        pid = desk.run(["xprop", "-id", icon, "_NET_WM_PID"], check_rc=False)
        check(pid.strip().endswith(f"= {sorvani.pid}"), f"the docked window is not ours: {pid}")
        wait_name(desk, icon, READY)
        wait_until(lambda: window_viewable(desk, icon), timeout=30, what="the icon to be mapped")
        wait_until(lambda: brand_pixels(desk, icon) > 100, timeout=30,
                   what="the icon to show the brand's red")
        desk.screenshot("icon-ready", icon)

        target = TargetApp(desk)
        write_control(desk, transcript="Meet me at five.", delay_ms=3000)
        activate(desk, target.window)
        press_shortcut(desk)
        wait_name(desk, icon, LISTENING)
        desk.screenshot("icon-listening", icon)
        microphone.silence(0.3)
        microphone.feed(microphone.speech("Meet me at five"))
        microphone.silence(0.3)
        press_shortcut(desk)
        wait_name(desk, icon, CONVERTING)
        wait_until(lambda: brand_pixels(desk, icon) == 0, timeout=30,
                   what="the converting picture (no brand red)")
        desk.screenshot("icon-converting", icon)
        wait_name(desk, icon, READY)
        target.wait_text("Meet me at five. ", timeout=30)

        # The tray restarts (a panel crash or a new session's panel): the old icon must not
        # stay behind on the root window, and the next change docks a new one.
        panel.process.terminate()
        panel.process.wait(timeout=30)
        panel = Panel(desk, "xembed_tray.py")
        write_control(desk, transcript="Again.")
        activate(desk, target.window)
        press_shortcut(desk)
        old, icon = icon, str(int(panel.expect(r"dock (0x[0-9a-f]+)", timeout=60).group(1), 16))
        wait_name(desk, icon, LISTENING)
        check(old == icon or not desk.run(["xwininfo", "-id", old], check_rc=False).strip(),
              "the icon of the ended tray is still there beside the new one")
        press_shortcut(desk)
        wait_name(desk, icon, READY)
        target.wait_text("Meet me at five. Again. ", timeout=30)

        desk.run(["xdotool", "windowminimize", window])
        wait_until(lambda: not window_viewable(desk, window), timeout=30,
                   what="the window to be minimised")
        choose(desk, icon, "Show Sorvani")
        wait_until(lambda: window_viewable(desk, window) and active_window(desk) == window,
                   timeout=30, what="the window to come back active")

        choose(desk, icon, "Quit")
        ended_like_close_app(desk, sorvani)


main(test)
