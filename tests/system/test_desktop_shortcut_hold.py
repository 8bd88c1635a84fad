"""Ctrl+Alt+K held past the keyboard's repeat delay, through the X11 shortcut service, is one
press and one release: the key repeats that arrive while it is down are reported neither as
presses nor as releases (hold to talk ends on the release). After the release the next press
is reported again, held or tapped."""
import time

from harness import Desktop, DesktopDriver, check, main, press_shortcut, wait_until

HOLD = 1.5  # seconds: well past the 200 ms delay, some 40 repeats at 30 a second


def settled(driver):
    """A command and its answer mark the point by which every earlier key event was read."""
    driver.command("target", r"target (\d+)")


def hold_shortcut(desk, driver, releases_before):
    desk.run(["xdotool", "keydown", "ctrl+alt+k"])
    try:
        time.sleep(HOLD)  # the hold itself, during which the key repeats
        settled(driver)
        check(driver.output.count("released held") == releases_before,
              "a key repeat was reported as a release while the key was held")
    finally:
        desk.run(["xdotool", "keyup", "ctrl+alt+k"])


def tap_shortcut(desk, driver, releases_before):
    press_shortcut(desk)


def test():
    with Desktop() as desk:
        desk.run(["xset", "r", "on"])
        desk.run(["xset", "r", "rate", "200", "30"])
        check("auto repeat:  on" in desk.run(["xset", "q"]), "key repeat is not on")
        driver = DesktopDriver(desk)
        check(driver.register("held"), "the shortcut was refused")

        for count, act in enumerate([hold_shortcut, tap_shortcut, hold_shortcut], start=1):
            act(desk, driver, count - 1)
            wait_until(lambda: driver.output.count("released held") == count,
                       what=f"the release of press {count}")
            # The last press and release are reported; anything after them would be a repeat.
            settled(driver)
            presses = driver.output.count("pressed held")
            releases = driver.output.count("released held")
            check((presses, releases) == (count, count),
                  f"{act.__name__}: {presses} presses and {releases} releases, not {count}")
        driver.quit()


main(test)
