"""The language card and the My Words page in the real program: English speech with Bangla
output brings the warning and keeps the output; My Words stores Bengali and Latin words at
once, skips an exact repeat and keeps a word that differs only in case. Saved in the light and
the dark theme."""
from harness import Desktop, check, docs_screenshot, main, press, scroll, type_text, wait_until
from home_screen import (DARK_THEME, TEXT_WAIT, click_output_bangla, click_spoken,
                         continue_to_home, paste_into_field, preferences, press_text, seen, start,
                         stop, wait_still)

WARNING = "On computers, English speech is typed in English."


def stored_words(desk):
    return preferences(desk).get("sv_my_words")


def test():
    with Desktop() as desk:
        sorvani, window = start(desk)
        continue_to_home(desk, window)

        # Bangla output, then English speech: the warning, and the output stays Bangla.
        click_output_bangla(desk, window)
        wait_until(lambda: preferences(desk).get("sv_language") == "bn", timeout=TEXT_WAIT,
                   what="sv_language bn")
        check(WARNING.lower() not in seen(desk, window, "Example:").lower(), "warning too early")
        click_spoken(desk, window, english=True)
        seen(desk, window, WARNING)
        check(preferences(desk).get("sv_speak_lang") == "en-US", "sv_speak_lang")
        check(preferences(desk).get("sv_language") == "bn", "the output language changed")
        desk.screenshot("light-1-language-warning", window)

        # My Words: Bengali pasted, Latin typed, each stored as soon as it is added.
        scroll(desk, window, down=True)
        wait_still(desk, window)
        press_text(desk, window, "Auto-correct")
        seen(desk, window, "No words yet.")
        press_text(desk, window, "Mirpur")
        paste_into_field(desk, "Mirpur, নাহার, ক্ষুদ্র")
        press(desk, "Return")
        wait_until(lambda: stored_words(desk) == "Mirpur\nনাহার\nক্ষুদ্র", timeout=TEXT_WAIT,
                   what="the words stored")
        type_text(desk, "Mirpur")
        press(desk, "Return")
        type_text(desk, "mirpur")
        press(desk, "Return")
        wait_until(lambda: stored_words(desk) == "Mirpur\nনাহার\nক্ষুদ্র\nmirpur",
                   timeout=TEXT_WAIT, what="mirpur stored")
        seen(desk, window, "mirpur")
        desk.screenshot("light-2-my-words", window)
        docs_screenshot(desk, "my-words", window)
        stop(sorvani)

        # The same two screens in the dark theme; the settings were kept.
        sorvani, window = start(desk, env=dict(desk.env, **DARK_THEME))
        seen(desk, window, WARNING)
        desk.screenshot("dark-1-language-warning", window)
        scroll(desk, window, down=True)
        wait_still(desk, window)
        press_text(desk, window, "Auto-correct")
        seen(desk, window, "mirpur")
        desk.screenshot("dark-2-my-words", window)
        stop(sorvani)


if __name__ == "__main__":
    main(test)
