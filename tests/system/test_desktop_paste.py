"""Pasting into a real target window through the X11 desktop services: the text and one space
land in the target's field and stay on the clipboard; after Sorvani's own window was
activated, the remembered target comes back (with an Alt tap) and the paste lands there; a
user already in another program keeps it; with no other program seen yet, no Alt is sent."""
import time

from harness import (Desktop, DesktopDriver, TargetApp, activate, active_window, check,
                     clipboard_text, main, wait_until)

# Two dictations in a row into one field end up separated by a space.
DICTATIONS = [
    ("English", "Meet me at five.", "Meet me at five. "),
    ("Bangla", "আমি ভাত খাই।", "Meet me at five. আমি ভাত খাই। "),
    ("mixed", "আমার meeting আছে", "Meet me at five. আমি ভাত খাই। আমার meeting আছে "),
]

TICKS = 0.7  # a little over two ticks of the 300 ms tracking timer


def paste_follows_the_user():
    with Desktop() as desk:
        chat = TargetApp(desk, "Chat")
        driver = DesktopDriver(desk)
        activate(desk, chat.window)
        driver.command("track", "tracking")
        wait_until(lambda: driver.target() == chat.window, what="the chat window to be remembered")

        # Shortcut path: the user stays in the chat while the text is made.
        for name, text, expected in DICTATIONS:
            driver.command(f"paste {text}", "pasted")
            chat.wait_text(expected)
            check(clipboard_text(desk) == text + " ", f"{name}: clipboard {clipboard_text(desk)!r}")
        desk.screenshot("pasted-into-chat", chat.window)

        # Mic-button path: Sorvani's window comes to the front; the chat stays remembered.
        activate(desk, driver.window)
        time.sleep(TICKS)
        check(driver.target() == chat.window, "our own window replaced the remembered target")
        alt_taps = driver.output.count("key-press Alt")
        driver.command("restore", "restored")
        check(active_window(desk) == chat.window, "the chat did not come back to the front")
        check(driver.output.count("key-press Alt") == alt_taps + 1,
              "Alt was not tapped while our own window was in front")
        driver.command("paste back in the chat", "pasted")
        chat.wait_text(DICTATIONS[-1][2] + "back in the chat ")
        check(clipboard_text(desk) == "back in the chat ", "clipboard after the mic-button path")
        desk.screenshot("pasted-after-restore", chat.window)

        # The user clicked into another program before the text was ready: it stays in front.
        notes = TargetApp(desk, "Notes")
        activate(desk, notes.window)
        driver.command("restore", "restored")
        check(active_window(desk) == notes.window, "the user's current program lost the focus")
        driver.command("paste into notes", "pasted")
        notes.wait_text("into notes ")
        check(chat.text() == DICTATIONS[-1][2] + "back in the chat ", "the chat changed")
        check(driver.output.count("key-press Alt") == alt_taps + 1, "an Alt tap went out")


def nothing_seen_yet_sends_no_alt():
    with Desktop() as desk:
        chat = TargetApp(desk, "Chat")
        driver = DesktopDriver(desk)
        # Tracking starts while our own window is in front: no other program is seen.
        activate(desk, driver.window)
        driver.command("track", "tracking")
        time.sleep(TICKS)
        check(driver.target() == "0", f"a target was remembered: {driver.target()}")
        driver.command("restore", "restored")
        time.sleep(0.5)  # an Alt tap would reach our focused window by now
        check(driver.output.count("key-press Alt") == 0, "Alt was sent with no target")
        check(active_window(desk) == driver.window, "the focus moved with no target")
        check(chat.text() == "", "the chat changed")


def test():
    paste_follows_the_user()
    nothing_seen_yet_sends_no_alt()


main(test)
