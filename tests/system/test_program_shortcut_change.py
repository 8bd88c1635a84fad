"""The user's own shortcut in the real program. On the Settings page a combination another X
client holds is refused with a clear message and Ctrl+Alt+K stays held; another combination
is taken: held at once, stored, Ctrl+Alt+K free for others, and it starts and stops a
recording from another program's window. Hold to talk records while the combination is held
(past the keyboard's repeat delay, one recording throughout) and stops on release. Reset gives
Ctrl+Alt+K back."""
import json
import time

from harness import (Desktop, RivalGrabber, TestFailure, TargetApp, activate, check, click_text,
                     docs_screenshot, main, press, screen_text, shortcut_is_free, wait_shown,
                     wait_until)
from program_session import (choose_account_entry, close_app, prepare,
                             recording_streams, start)

NEW_KEYS = "ctrl+shift+l"
NEW_STORED = "Ctrl+Shift+L"
NEW_SHOWN = "Ctrl + Shift + L"
HOLD = 1.5  # seconds: well past the 200 ms repeat delay, some 40 repeats at 30 a second


def stored(desk):
    with open(desk.preferences_path, encoding="utf-8") as file:
        return json.load(file)


def screen(desk, window):
    return " ".join(screen_text(desk, window).split())


def compact(text):
    """OCR reads the spaces around a "+" as it likes, and "Ctrl" in bold as "Ctri": compare
    without spaces, and the two readings alike."""
    return "".join(text.split()).lower().replace("ctri", "ctrl")


def wait_keys_shown(desk, window, phrase):
    last = [""]

    def seen():
        last[0] = screen_text(desk, window)
        return compact(phrase) in compact(last[0])
    try:
        wait_until(seen, interval=0.2, what=f'"{phrase}" on screen')
    except TestFailure as failure:
        desk.screenshot("keys-not-shown", window)
        raise TestFailure(f"{failure}; the window shows: {last[0]}") from None
    return last[0]


def recording_ids(desk):
    """The PulseAudio ids of the recordings under way; a new recording gets a new id."""
    listed = desk.run(["pactl", "list", "short", "source-outputs"], check_rc=False)
    return [line.split()[0] for line in listed.splitlines() if line.strip()]


def open_settings(desk, window):
    choose_account_entry(desk, window, "Settings")
    wait_shown(desk, window, "Keyboard shortcut")


def record_keys(desk, window, keys):
    """Change, then the keys pressed as a user would."""
    click_text(desk, window, "Change")
    wait_shown(desk, window, "Press the keys you want")
    press(desk, keys)


def test():
    with Desktop() as desk:
        prepare(desk)
        rival = RivalGrabber(desk, keys="ctrl+alt+j")
        sorvani, window = start(desk)
        wait_until(lambda: not shortcut_is_free(desk), what="Ctrl+Alt+K held on the home screen")
        wait_shown(desk, window, "Floating mic")
        open_settings(desk, window)
        wait_keys_shown(desk, window, "Ctrl + Alt + K")

        # Taken by another client: refused, said so, and Ctrl+Alt+K stays.
        record_keys(desk, window, "ctrl+alt+j")
        shown = wait_shown(desk, window, "Choose another shortcut")
        check(compact("Ctrl + Alt + J is used by another program") in compact(shown),
              f"the refusal does not name the combination: {shown}")
        check(not shortcut_is_free(desk), "Ctrl+Alt+K was let go after a refused change")
        check("sv_shortcut" not in stored(desk), "a refused combination was stored")
        rival.stop()

        # A free one: held at once and stored; Ctrl+Alt+K is free for others.
        record_keys(desk, window, NEW_KEYS)
        wait_until(lambda: stored(desk).get("sv_shortcut") == NEW_STORED,
                   what=f"{NEW_STORED} stored")
        check(not shortcut_is_free(desk, NEW_KEYS), f"{NEW_STORED} is not held")
        check(shortcut_is_free(desk), "Ctrl+Alt+K is still held after the change")
        wait_keys_shown(desk, window, NEW_SHOWN)
        check("Choose another shortcut" not in screen(desk, window), "the old error stayed")
        docs_screenshot(desk, "settings", window)

        # From another program's window: the new combination starts and stops a recording.
        target = TargetApp(desk)
        activate(desk, target.window)
        press(desk, NEW_KEYS)
        wait_until(lambda: recording_streams(desk) == 1, what="a recording from the new keys")
        press(desk, NEW_KEYS)
        wait_until(lambda: recording_streams(desk) == 0, what="the new keys to stop it")
        press(desk, "ctrl+alt+k")
        time.sleep(1.0)  # a moment for a recording Ctrl+Alt+K would wrongly start
        check(recording_streams(desk) == 0, "Ctrl+Alt+K still starts a recording")

        # Hold to talk: one recording for as long as the keys are down, through key repeat.
        activate(desk, window)
        click_text(desk, window, "Hold to talk")
        wait_until(lambda: stored(desk).get("sv_hold_to_talk") is True,
                   what="hold to talk stored")
        desk.run(["xset", "r", "on"])
        desk.run(["xset", "r", "rate", "200", "30"])
        activate(desk, target.window)
        desk.run(["xdotool", "keydown", NEW_KEYS])
        try:
            wait_until(lambda: len(recording_ids(desk)) == 1, what="recording while held")
            first = recording_ids(desk)
            time.sleep(HOLD)  # the hold itself, during which the key repeats
            check(recording_ids(desk) == first,
                  f"the hold did not keep one recording: {first} then {recording_ids(desk)}")
        finally:
            desk.run(["xdotool", "keyup", NEW_KEYS])
        wait_until(lambda: recording_streams(desk) == 0, what="the release to stop recording")

        # Reset: Ctrl+Alt+K again, nothing stored, the other combination free.
        activate(desk, window)
        click_text(desk, window, "Reset to")
        wait_until(lambda: "sv_shortcut" not in stored(desk), what="the choice removed")
        check(not shortcut_is_free(desk), "Ctrl+Alt+K not held after the reset")
        check(shortcut_is_free(desk, NEW_KEYS), f"{NEW_STORED} still held after the reset")
        code = close_app(desk, sorvani, window)
        check(code == 0, f"exit code {code}")
        check(shortcut_is_free(desk), "Ctrl+Alt+K still grabbed after the end")


main(test)
