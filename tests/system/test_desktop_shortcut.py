"""The global shortcut through the X11 hotkey service, checked on the X server itself: a press
of Ctrl+Alt+K in another program reaches the handler whatever the lock keys, and the
combination does not reach that program; a release has no effect; unregistering frees the
combination; a new identifier registers again; unregister-all and quitting leave no grab."""
import time

from harness import (Desktop, DesktopDriver, TargetApp, activate, check, main, press_shortcut,
                     shortcut_is_free)

LOCKS = [(), ("Caps_Lock",), ("Num_Lock",), ("Caps_Lock", "Num_Lock")]
SETTLE = 0.5  # time for a stray press to arrive, before checking that none did


def test():
    with Desktop() as desk:
        chat = TargetApp(desk, "Chat")
        driver = DesktopDriver(desk)
        check(shortcut_is_free(desk), "Ctrl+Alt+K is taken before the test")
        check(driver.register("first"), "the registration was refused")
        check(not shortcut_is_free(desk), "no grab on the X server after registering")

        activate(desk, chat.window)
        for count, locks in enumerate(LOCKS, start=1):
            press_shortcut(desk, locks)
            driver.output.expect("pressed first")
            time.sleep(SETTLE)
            check(driver.output.count("pressed first") == count,
                  f"with {locks or 'no lock keys'}: {driver.output.count('pressed first')} presses"
                  f" for {count} (a release must not count)")
        check(chat.text() == "", f"the combination reached the chat: {chat.text()!r}")

        driver.command("unregister first", "unregistered first")
        check(shortcut_is_free(desk), "the grab outlived unregistering")
        press_shortcut(desk)
        time.sleep(SETTLE)
        check(driver.output.count("pressed first") == len(LOCKS), "a press after unregistering")

        # A new description after the release registers again and is reported by its own name.
        check(driver.register("second"), "registering again was refused")
        press_shortcut(desk)
        driver.output.expect("pressed second")

        driver.command("unregister-all", "unregistered-all")
        check(shortcut_is_free(desk), "a grab outlived unregister-all")

        # Quitting while the shortcut is held leaves nothing of the process on the server.
        check(driver.register("third"), "registering after unregister-all was refused")
        check(not shortcut_is_free(desk), "no grab on the X server")
        check(driver.quit() == 0, "the driver did not end cleanly")
        check(shortcut_is_free(desk), "a grab outlived the process")


main(test)
