"""Ctrl+Alt+K held by another X client: the registration is refused, presses keep going to
that client, unregistering the refused description is accepted and leaves the other client's
grab alone; a refusal of one lock-key variant leaves none of the others grabbed by us; once
the combination is free, a new registration succeeds."""
import time

from harness import (Desktop, DesktopDriver, RivalGrabber, check, main, press_shortcut,
                     shortcut_is_free)

SETTLE = 0.5


def test():
    with Desktop() as desk:
        rival = RivalGrabber(desk)
        driver = DesktopDriver(desk)
        check(not driver.register("mine"), "registered although another client holds it")
        press_shortcut(desk)
        rival.output.expect("pressed")
        time.sleep(SETTLE)
        check(driver.output.count("pressed mine") == 0, "a press reached the refused handler")

        driver.command("unregister mine", "unregistered mine")
        press_shortcut(desk)
        rival.output.expect("pressed")
        rival.stop()

        # Another client holds only the variant without lock keys: the variants we did get
        # are given back with the refusal.
        rival = RivalGrabber(desk, plain=True)
        check(not driver.register("partial"), "registered around another client's grab")
        rival.stop()
        check(shortcut_is_free(desk), "the refused registration left grabs behind")

        check(driver.register("later"), "registering the free combination was refused")
        press_shortcut(desk, ("Caps_Lock",))
        driver.output.expect("pressed later")
        check(driver.quit() == 0, "the driver did not end cleanly")


main(test)
