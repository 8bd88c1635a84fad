"""A conversion that does not end, ended by the user: the card's Cancel while converting kills
the engine and deletes the recording, and "Close app" during a conversion ends the program
with exit code 0 without leaving the engine running or the recording behind. The real
whisper-cli cannot be made to hang on demand, so the program copy here ships the whisper-cli
test double in its whisper/ folder, told to wait ten minutes before it answers."""
import os
import re
import shutil
import subprocess

from chrome_scene import BRAND, close_to
from engine_session import leftovers, speak, start_copy
from harness import (BUILD_DIR, Desktop, TargetApp, TestFailure, check, click_at, click_text,
                     fixture, main, ocr_passes, program_copy, wait_shown, wait_until)
from program_session import close_button, prepare

CANCELLED = "Cancelled. Nothing was pasted."


def engine_pids(engine):
    found = subprocess.run(["pgrep", "-f", "--", engine], capture_output=True, text=True)
    return found.stdout.split()


def close_app_button(desk, window):
    """The middle of the dialog's "Close app": the brand-red button on the line of a "Cancel"
    (the card's own Cancel shows too, with nothing red beside it). OCR cannot read white words
    on that red reliably, so the button is found by its colour."""
    shot = os.path.join(desk.root, "dialog.png")
    desk.run(["import", "-window", window, shot])
    width = desk.geometry(window)[2]
    for words in ocr_passes(desk, window):
        for word, cx, cy, _ in words:
            if word.strip().lower() != "cancel":
                continue
            row = desk.run(["convert", shot, "-crop", f"{width}x1+0+{int(cy)}", "+repage",
                            "-depth", "8", "txt:-"])
            red = []
            for line in row.splitlines()[1:]:
                found = re.match(r"(\d+),0: \((\d+),(\d+),(\d+)", line)
                if found and int(found.group(1)) > cx and close_to(
                        tuple(int(v) for v in found.group(2, 3, 4)), BRAND, 12):
                    red.append(int(found.group(1)))
            if len(red) > 20:
                return (min(red) + max(red)) / 2, cy
    return None


def test():
    with Desktop() as desk:
        microphone = prepare(desk)
        folder = os.path.join(desk.root, "program")
        program = program_copy(folder, library=os.path.join(BUILD_DIR, "bin", "data", "app.so"))
        os.makedirs(os.path.join(folder, "whisper"))
        engine = os.path.join(folder, "whisper", "whisper-cli")
        shutil.copy2(fixture("whisper-cli"), engine)
        control = os.path.join(desk.root, "whisper-control")
        with open(control, "w", encoding="utf-8") as file:
            file.write("transcript=Never pasted.\ndelay_ms=600000\n")
        desk.env["SORVANI_WHISPER_CONTROL"] = control

        sorvani, window = start_copy(desk, program)
        target = TargetApp(desk)
        width = desk.geometry(window)[2]
        desk.run(["xdotool", "windowmove", target.window, "0", "0"])
        desk.run(["xdotool", "windowmove", window, str(desk.width - width - 20), "40"])

        # Cancel on the card.
        speak(desk, microphone, target, microphone.speech("Send it now"))
        wait_shown(desk, window, "Converting", timeout=30)
        running = wait_until(lambda: engine_pids(engine), timeout=30, what="the engine to run")
        desk.screenshot("converting", window)
        click_text(desk, window, "Cancel")
        wait_shown(desk, window, CANCELLED, timeout=60)
        desk.screenshot("cancelled", window)
        check(engine_pids(engine) == [], f"the engine {running} still runs after Cancel")
        check(leftovers(desk) == [], f"left in the recording folder: {leftovers(desk)}")
        check(target.text() == "", f"the target holds {target.text()!r}")

        # "Close app" while converting.
        speak(desk, microphone, target, microphone.speech("Send it now"))
        wait_shown(desk, window, "Converting", timeout=30)
        running = wait_until(lambda: engine_pids(engine), timeout=30, what="the engine to run")
        click_at(desk, window, *close_button(desk, window))
        wait_shown(desk, window, "Close Sorvani?", timeout=30)
        desk.screenshot("close-while-converting", window)
        try:
            spot = wait_until(lambda: close_app_button(desk, window), timeout=30, interval=0.2,
                              what='the "Close app" button drawn right of the dialog\'s Cancel')
        except TestFailure as failure:
            shot = desk.screenshot("close-app-not-drawn", window)
            raise TestFailure(f"{failure}; the window as shown: {shot}") from None
        click_at(desk, window, *spot)
        code = wait_until(lambda: sorvani.poll() is not None and (sorvani.returncode,),
                          timeout=60, what="the program to end")[0]
        check(code == 0, f"the program ended with {code}")
        check(engine_pids(engine) == [], f"the engine {running} outlived the program")
        check(leftovers(desk) == [], f"left in the recording folder: {leftovers(desk)}")
        check(target.text() == "", f"the target holds {target.text()!r}")


main(test)
