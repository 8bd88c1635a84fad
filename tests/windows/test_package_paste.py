"""A dictation pasted into another Windows program under Wine, through the package's own
paste: a small Win32 text field (win-paste-target.exe) has the focus; Ctrl+Alt+K (Sorvani's
RegisterHotKey) starts a recording from the PulseAudio microphone, the second press ends it;
the whisper-cli test double built for Windows, in the package's whisper\\ folder, gives a
chosen English and Bengali transcript (and insists on a real, non-silent 16 kHz recording).
Sorvani puts the text and a space on the Windows clipboard and types Ctrl+V (keybd_event)
into the window in front: the field then holds the text, and so does the clipboard, read back
through Windows' own clipboard calls.

The field keeps the focus throughout, as when the user presses the shortcut twice while
typing. Bringing the user's window back after Sorvani came forward is not reached here: Wine 8
delivers no EVENT_SYSTEM_FOREGROUND notice to another process's SetWinEventHook, so under Wine
Sorvani never learns which window to bring back (and Wine enforces no foreground rules either)."""
import os
import shutil

from harness import (BUILD_DIR, Desktop, TestFailure, activate, check, click_text, main,
                     press_shortcut, start_pulseaudio, wait_shown, wait_until)
from wineprogram import WINE, WinePrefix, run_windows, skip_without_package, windows_path

FIXTURES = os.path.join(BUILD_DIR, "tests", "windows")
PASTE_TARGET = os.path.join(FIXTURES, "win-paste-target.exe")
CLIPBOARD_TEXT = os.path.join(FIXTURES, "win-clipboard-text.exe")
WHISPER_DOUBLE = os.path.join(FIXTURES, "win-whisper-cli-double.exe")
START_TIMEOUT = 300
SPOKEN = "Meet me at Mirpur ten at five"
TRANSCRIPT = "Meet me at Mirpur ten at five. আমি বাংলা বলি।"


def read_file(path):
    try:
        with open(path, encoding="utf-8") as file:
            return file.read()
    except FileNotFoundError:
        return None


def clipboard(desk):
    """The Windows clipboard's text, or None while another program holds it open."""
    run = run_windows([CLIPBOARD_TEXT], os.path.join(desk.root, "clipboard.exit"),
                      env=desk.env, capture_output=True, timeout=120)
    if run.returncode == 1:
        return None
    check(run.returncode == 0, f"win-clipboard-text.exe exited {run.returncode} (2: no text)")
    return run.stdout.decode("utf-8")


def test():
    for fixture in (PASTE_TARGET, CLIPBOARD_TEXT, WHISPER_DOUBLE):
        check(os.path.isfile(fixture), f"no {fixture}: build the dev build first")
    with Desktop(width=1280, height=900) as desk, WinePrefix(desk) as prefix:
        microphone = start_pulseaudio(desk)
        shutil.copyfile(WHISPER_DOUBLE,
                        os.path.join(prefix.program_dir, "whisper", "whisper-cli.exe"))
        # The engine counted as installed; the double only needs to be able to open the model.
        models = os.path.join(prefix.app_data_dir, "whisper")
        os.makedirs(models)
        with open(os.path.join(models, "ggml-small.bin"), "wb") as model:
            model.write(b"lmgg")
        speech = microphone.speech(SPOKEN)
        seconds = len(speech) / 32000
        control = os.path.join(desk.root, "whisper-control")
        with open(control, "w", encoding="utf-8") as file:
            file.write(f"transcript={TRANSCRIPT}\nmin_rms=300\n"
                       f"min_seconds={seconds - 0.3:.2f}\n")
        desk.env["SORVANI_WHISPER_CONTROL"] = windows_path(control)

        typed = os.path.join(desk.root, "typed.txt")
        desk.spawn([WINE, PASTE_TARGET, windows_path(typed)])
        target = desk.find_window("^Paste target$", timeout=START_TIMEOUT)
        wait_until(lambda: read_file(typed) == "", timeout=60, what="the text field's first report")

        prefix.start()
        try:
            dictate_into(desk, microphone, target, typed, speech)
        except TestFailure:
            desk.screenshot("failed")  # the whole screen: both windows as they were
            raise


def dictate_into(desk, microphone, target, typed, speech):
    """From Sorvani's first start to the text in the field and on the clipboard."""
    window = desk.find_window("^Sorvani$", timeout=START_TIMEOUT)
    desk.wait_painted(window, timeout=START_TIMEOUT)
    wait_shown(desk, window, "Welcome to Sorvani", timeout=START_TIMEOUT)
    click_text(desk, window, "have saved it", timeout=60)
    wait_shown(desk, window, "press Ctrl + Alt + K", timeout=120)

    activate(desk, target)
    press_shortcut(desk)
    wait_shown(desk, window, "Listening", timeout=120)
    microphone.silence(0.3)
    microphone.feed(speech)
    microphone.silence(0.3)
    press_shortcut(desk)

    wanted = TRANSCRIPT + " "
    last = [None]

    def pasted():
        last[0] = read_file(typed)
        return last[0] == wanted
    try:
        wait_until(pasted, timeout=240, what="the transcript in the text field")
    except TestFailure:
        print(f"the field holds {last[0]!r}")
        raise
    desk.screenshot("pasted", target)
    wait_shown(desk, window, "Pasted", timeout=60)
    held = wait_until(lambda: clipboard(desk), timeout=120, what="the clipboard to be free")
    check(held == wanted, f"the clipboard holds {held!r}, not {wanted!r}")
    print(f"pasted and on the clipboard: {held!r}")


skip_without_package()
main(test)
