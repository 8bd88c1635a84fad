"""Whole dictations as a user makes them, in the real program: a new user's first start (the
new-account screen, "I have saved it – continue", the engine download from a loopback model
server with the card's download button), then one table of dictations into a real X11 text
field. Each row speaks with espeak-ng into a PulseAudio virtual microphone, and the whisper-cli
double returns the row's transcript only when the WAV it gets is the recorded speech (16 kHz
mono, not silent, about as long as what was spoken). Every row checks the target's text, the
clipboard and the status line the program shows (read from the screen)."""
import json
import os
import shutil
import time

from engine_session import plain, wait_status
from harness import (BUILD_DIR, Desktop, ModelServer, TargetApp, activate, check, click_at,
                     click_text, clipboard_text, fixture, main, press_shortcut, program_copy,
                     screen_text, start_pulseaudio, wait_shown, wait_until)

TAIL = " Check it and press Send. (Also copied – Ctrl+V if needed.)"
PASTED = "Pasted." + TAIL
NOTE = "English → Bangla translation is not in the free desktop beta yet."
BRAND = (0xD7, 0x26, 0x3D)

# name, how it is started and stopped, preferences, spoken text (voice), transcript the double
# returns (or its case), the text that must land in the target (None: nothing pasted), and
# the status line.
CASES = [
    dict(name="shortcut-english", how="shortcut", prefs={}, voice="en",
         spoken="Meet me at Mirpur ten at five",
         transcript="  Meet me   at Mirpur\\nten at five. ",
         pasted="Meet me at Mirpur ten at five.", status=PASTED),
    dict(name="mic-button", how="mic", prefs={}, voice="en", spoken="Thank you very much",
         transcript="Thank you very much.", pasted="Thank you very much.", status=PASTED),
    dict(name="banglish-correction", how="shortcut",
         prefs={"sv_language": "banglish", "sv_speak_lang": "bn-BD",
                "sv_corrections": "bangladesh\tBangladesh"},
         voice="bn", spoken="তোমার বই বাংলাদেশ", transcript="তোমার বই বাংলাদেশ",
         pasted="tomar boi Bangladesh", status=PASTED),
    dict(name="english-speech-bangla-output", how="shortcut",
         prefs={"sv_language": "bn", "sv_speak_lang": "en-US", "sv_corrections": ""},
         voice="en", spoken="I will be late today", transcript="I will be late today.",
         pasted="I will be late today.", status=NOTE + TAIL),
    dict(name="empty-transcript", how="shortcut", prefs={"sv_language": "en"}, voice="en",
         spoken="Hello", transcript="", pasted=None, status="Didn't catch that. Try again."),
    dict(name="engine-error", how="shortcut", prefs={}, voice="en", spoken="Hello again",
         transcript="Never pasted.", case="model-error", pasted=None,
         status="Speech engine error. Re-install Sorvani."),
    dict(name="compact-strip", how="compact", prefs={}, voice="en", spoken="See you soon",
         transcript="See you soon.", pasted="See you soon.", status=PASTED),
]


def write_control(path, **entries):
    with open(path, "w", encoding="utf-8") as file:
        for key, value in entries.items():
            file.write(f"{key}={value}\n")


def edit_preferences(desk, changes):
    with open(desk.preferences_path, encoding="utf-8") as file:
        stored = json.load(file)
    stored.update(changes)
    with open(desk.preferences_path, "w", encoding="utf-8") as file:
        json.dump(stored, file)


def brand_disc(desk, window, smallest, largest):
    """Centre of the round button in the brand colour whose diameter lies between smallest
    and largest pixels (the title bar and wide buttons are wider, icons smaller), or None."""
    width, height = desk.geometry(window)[2:]
    raw = desk.root + "/disc.rgb"
    desk.run(["import", "-window", window, "-depth", "8", "rgb:" + raw])
    with open(raw, "rb") as file:
        pixels = file.read()
    rows = []
    for y in range(height):
        line = pixels[y * width * 3:(y + 1) * width * 3]
        best, run, end = 0, 0, 0
        for x in range(width):
            r, g, b = line[3 * x:3 * x + 3]
            if abs(r - BRAND[0]) + abs(g - BRAND[1]) + abs(b - BRAND[2]) < 40:
                run += 1
                if run > best:
                    best, end = run, x
            else:
                run = 0
        rows.append((best, end))
    # The disc is a band of consecutive rows, about as tall as its widest row is wide.
    bands, band = [], []
    for y, (best, _) in enumerate(rows + [(0, 0)]):
        if 0 < best <= largest:
            band.append(y)
        elif band:
            bands.append(band)
            band = []
    for band in bands:
        widest = max(band, key=lambda y: rows[y][0])
        best, end = rows[widest]
        if smallest <= len(band) <= largest and abs(len(band) - best) <= best * 0.25:
            return end - best / 2 + 1, (band[0] + band[-1]) / 2
    return None


def first_start(desk, server):
    """The new user's way to the dictation card: login shown, continue, engine download."""
    server.point_engines(desk, english="/file/ggml-small.bin", bangla="/file/bangla.bin")
    sorvani = desk.spawn([desk.program])
    window = desk.find_window(pid=sorvani.pid)
    desk.wait_painted(window)
    wait_shown(desk, window, "Welcome to Sorvani")
    desk.screenshot("1-new-account", window)
    click_text(desk, window, "have saved it")
    wait_shown(desk, window, "One-time setup")
    desk.screenshot("2-setup-card", window)
    click_text(desk, window, "Download English speech engine")
    wait_shown(desk, window, "Speech engine ready.", timeout=60)
    wait_shown(desk, window, "Floating mic")
    desk.screenshot("3-engine-ready", window)
    model = os.path.join(desk.app_data_dir, "whisper", "ggml-small.bin")
    check(os.path.getsize(model) == 4 + 3 * 1024 * 1024, "the downloaded model is not the served one")
    return sorvani, window


def dictate(desk, microphone, sorvani_window, target, row, strip=None):
    speech = microphone.speech(row["spoken"], voice=row["voice"])
    seconds = len(speech) / 32000 + 0.4
    write_control(desk.env["SORVANI_WHISPER_CONTROL"], transcript=row["transcript"],
                  case=row.get("case", "ok"), log=desk.runs, min_rms=300,
                  min_seconds=f"{seconds - 0.3:.2f}", max_seconds=f"{seconds + 0.6:.2f}")
    recording = os.path.join(desk.env["XDG_RUNTIME_DIR"], "sorvani", "sv_voice.wav")

    def press():
        if row["how"] == "shortcut":
            press_shortcut(desk)
        else:
            # The user clicks Sorvani's mic: Sorvani's window (or the strip) becomes active.
            window, spot = strip or (sorvani_window, desk.mic_spot)
            activate(desk, window)
            click_at(desk, window, *spot)

    activate(desk, target.window)
    if row["how"] != "shortcut":
        time.sleep(0.6)  # time for the program to see the target in front
    press()
    wait_until(lambda: os.path.exists(recording), what="the recording to start")
    microphone.silence(0.2)
    microphone.feed(speech)
    microphone.silence(0.2)
    press()


def test():
    with Desktop() as desk:
        microphone = start_pulseaudio(desk)
        served = os.path.join(desk.root, "served")
        os.makedirs(served)
        for name in ("ggml-small.bin", "bangla.bin"):
            with open(os.path.join(served, name), "wb") as file:
                # A model file starts with GGML's magic; the download checks it.
                file.write(b"lmgg" + os.urandom(3 * 1024 * 1024))
        server = ModelServer(desk, root=served)
        # The program runs the whisper-cli in its own folder first: a copy of the program
        # with the double there.
        desk.program = program_copy(os.path.join(desk.root, "program"),
                                    library=os.path.join(BUILD_DIR, "bin", "data", "app.so"))
        os.makedirs(os.path.join(desk.root, "program", "whisper"))
        shutil.copy2(fixture("whisper-cli"),
                     os.path.join(desk.root, "program", "whisper", "whisper-cli"))
        desk.env["SORVANI_WHISPER_CONTROL"] = os.path.join(desk.root, "whisper-control")
        desk.runs = os.path.join(desk.root, "runs.jsonl")
        # The Bangla engine is put in place as a finished download would leave it; the
        # download itself is the English engine's, through the card.
        os.makedirs(os.path.join(desk.app_data_dir, "whisper"), exist_ok=True)
        shutil.copy2(os.path.join(served, "bangla.bin"),
                     os.path.join(desk.app_data_dir, "whisper", "bn-whisper-medium-q4_0.bin"))

        sorvani, window = first_start(desk, server)
        target = TargetApp(desk)
        # Side by side, so both can be seen at once.
        x, y, width, height = desk.geometry(window)
        desk.run(["xdotool", "windowmove", target.window, "0", "0"])
        desk.run(["xdotool", "windowmove", window, str(desk.width - width - 20), "40"])
        desk.mic_spot = wait_until(lambda: brand_disc(desk, window, 60, 110),
                                   what="the mic button")
        field = ""
        clipboard = None
        for number, row in enumerate(CASES, 1):
            strip = None
            if row["prefs"]:
                # Sorvani is in the background (the target is active); it re-reads the
                # preferences when it is activated again.
                activate(desk, target.window)
                edit_preferences(desk, row["prefs"])
                activate(desk, window)
            if row["how"] == "compact":
                activate(desk, window)
                click_text(desk, window, "Floating mic")
                wait_until(lambda: desk.geometry(window)[2:] == (250, 120),
                           what="the compact strip")
                spot = wait_until(lambda: brand_disc(desk, window, 40, 70),
                                  what="the strip's mic button")
                strip = (window, spot)
            runs_before = sum(1 for _ in open(desk.runs)) if os.path.exists(desk.runs) else 0
            dictate(desk, microphone, window, target, row, strip)
            if row["pasted"] is not None:
                field += row["pasted"] + " "
                clipboard = row["pasted"] + " "
                target.wait_text(field, timeout=30)
            if row["how"] == "compact":
                # The strip's line is too small to read reliably; the full window shows the
                # same status line.
                wait_until(lambda: "pasted" in plain(screen_text(desk, window)),
                           timeout=30, what="Pasted. on the strip")
                desk.screenshot(f"{number + 3}-{row['name']}-strip", window)
                activate(desk, window)
                click_at(desk, window, 250 - 22, 60)
                wait_until(lambda: desk.geometry(window)[2] > 250, what="the full window")
            wait_status(desk, window, row["status"])
            desk.screenshot(f"{number + 3}-{row['name']}", "root")
            check(target.text() == field, f"{row['name']}: the target holds {target.text()!r}")
            if clipboard is not None:
                check(clipboard_text(desk) == clipboard,
                      f"{row['name']}: the clipboard holds {clipboard_text(desk)!r}")
            with open(desk.runs) as file:
                runs = [json.loads(line) for line in file]
            check(len(runs) == runs_before + 1,
                  f"{row['name']}: whisper-cli ran {len(runs) - runs_before} times")
            print(f"{row['name']}: ok; whisper-cli {runs[-1]}")
        sorvani.terminate()


main(test)
