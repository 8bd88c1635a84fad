"""The home screen keeps its scroll position across the pages opened from it: scrolled down
to its end, then About, How to Use and Contact opened and left with their back arrow, the
screen still shows its end and not its top."""
from harness import (Desktop, check, click_at, find_phrase, main, scroll, shows, wait_shown,
                     wait_until)
from home_screen import press_text
from program_session import prepare, start

TOP = "Default text language"
END = "Better accuracy"


def test():
    with Desktop(width=1280, height=720) as desk:
        prepare(desk)
        sorvani, window = start(desk)
        wait_shown(desk, window, TOP)
        scroll(desk, window, down=True)
        wait_shown(desk, window, END)
        check(not shows(desk, window, TOP), "the home screen did not scroll")

        for entry, heading in [("About", "About"), ("How to Use", "How to Use"),
                               ("Contact", "Contact")]:
            press_text(desk, window, entry)
            wait_until(lambda: not shows(desk, window, END), timeout=60, what=f"the {entry} page")
            _, title_y = wait_until(lambda: find_phrase(desk, window, heading), timeout=60,
                                    what=f"the {entry} title")
            click_at(desk, window, 24, title_y)  # the back arrow, left of the title
            wait_shown(desk, window, END)
            check(not shows(desk, window, TOP), f"back from {entry}: the screen is at its top")
        check(sorvani.poll() is None, "the program ended")


main(test)
