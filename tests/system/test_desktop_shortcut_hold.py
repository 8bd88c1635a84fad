"""Ctrl+Alt+K held past the keyboard's repeat delay, through the X11 shortcut service, is one
press: the key repeats that arrive while it is down are not reported. After the release the
next press is reported again, held or tapped."""
import time

from harness import Desktop, DesktopDriver, check, main, press_shortcut

HOLD = 1.5  # seconds: well past the 200 ms delay, some 40 repeats at 30 a second


def hold_shortcut(desk):
    desk.run(["xdotool", "keydown", "ctrl+alt+k"])
    try:
        time.sleep(HOLD)  # the hold itself, during which the key repeats
    finally:
        desk.run(["xdotool", "keyup", "ctrl+alt+k"])


def test():
    with Desktop() as desk:
        desk.run(["xset", "r", "on"])
        desk.run(["xset", "r", "rate", "200", "30"])
        check("auto repeat:  on" in desk.run(["xset", "q"]), "key repeat is not on")
        driver = DesktopDriver(desk)
        check(driver.register("held"), "the shortcut was refused")

        for count, act in enumerate([hold_shortcut, press_shortcut, hold_shortcut], start=1):
            act(desk)
            driver.output.expect("pressed held")
            # The last press is reported; anything after it would be a repeat. A tap and the
            # driver's answer to it mark the point by which all of them have been read.
            driver.command("target", r"target (\d+)")
            check(driver.output.count("pressed held") == count,
                  f"{act.__name__}: {driver.output.count('pressed held')} presses, not {count}")
        driver.quit()


main(test)
