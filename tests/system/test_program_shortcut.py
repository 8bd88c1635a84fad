"""Ctrl+Alt+K in the real program. Held by another X client first: reaching the home screen
shows the conflict in the status line, and later returns to the home screen neither retry
nor change anything, even once the combination has become free. Leaving the home screen
(logging out) releases, and logging in again registers anew, so the combination is held
again; a second log-out frees it; "Close app" leaves nothing grabbed."""
import time

from harness import (Desktop, RivalGrabber, check, main, press_shortcut, screen_text,
                     shortcut_is_free, wait_shown, wait_until)
from program_session import (CONFLICT, close_app, come_back, log_in, log_out, prepare,
                             start)

SETTLE = 1.0


def conflict_shown(desk, window):
    text = " ".join(screen_text(desk, window).split())
    return "used by another program" in text and "Click the mic instead" in text


def back_on_home(desk, window, other_window):
    """Sorvani again after another program; its routing on activation has run, and a moment
    has passed for anything it would wrongly do after it."""
    come_back(desk, window, other_window)
    time.sleep(SETTLE)


def test():
    with Desktop() as desk:
        prepare(desk)
        rival = RivalGrabber(desk)
        sorvani, window = start(desk)
        shown = wait_shown(desk, window, "used by another program")
        check(conflict_shown(desk, window), f'"{CONFLICT}" not shown in full: {shown}')
        desk.screenshot("conflict", window)
        press_shortcut(desk)
        rival.output.expect("pressed")

        other = desk.spawn(["xmessage", "-name", "other", "-title", "Other program",
                            "Another program"], quiet=True)
        other_window = desk.find_window("^Other program$", pid=other.pid)

        # Back on the home screen while the rival holds it: nothing changes.
        back_on_home(desk, window, other_window)
        press_shortcut(desk)
        rival.output.expect("pressed")
        check(conflict_shown(desk, window), "the conflict message went away")

        # Even with the combination free now, a return is no new attempt.
        rival.stop()
        check(shortcut_is_free(desk), "Sorvani holds the combination it was refused")
        back_on_home(desk, window, other_window)
        check(shortcut_is_free(desk), "a return to the home screen tried to register again")
        check(conflict_shown(desk, window), "the conflict message went away")

        # Logging out releases the refused description; logging in registers a new one.
        log_out(desk, window)
        check(shortcut_is_free(desk), "the login screen holds the combination")
        log_in(desk, window)
        wait_until(lambda: not shortcut_is_free(desk), what="a new registration after login")
        press_shortcut(desk)
        wait_shown(desk, window, "Listening")

        # Released on leaving home, held again on coming back.
        log_out(desk, window)
        check(shortcut_is_free(desk), "still held on the login screen")
        log_in(desk, window)
        wait_until(lambda: not shortcut_is_free(desk), what="the registration after login")

        code = close_app(desk, sorvani, window)
        check(code == 0, f"exit code {code}")
        check(shortcut_is_free(desk), "Ctrl+Alt+K is still grabbed after the program ended")


main(test)
