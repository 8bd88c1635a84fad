"""Which microphone: two microphones on the private PulseAudio server, each fed its own tone.
A new user records from the default one. Choosing the second on the Settings card stores
its id and the next dictation records from it (its tone in the recording, not the other).
Unplugged in the middle of the run, it leaves the list, the card says recordings take the
default microphone, the dictation's status line says so too, and the next dictation records
the default's tone. A monitor of an output is never offered."""
import array
import json
import math
import os
import threading

from harness import (Desktop, Microphone, check, click_at, click_text, find_phrase, main,
                     ocr_passes, press_shortcut, shows, tone_power, wait_shown, wait_until)
from program_session import TITLE_BAR_HEIGHT, open_settings_card, prepare, start

RATE = 16000
DEFAULT_TONE, HEADSET_TONE = 500.0, 1300.0
NOTICE = "is not connected"


def tone(frequency, seconds):
    samples = array.array("h", (int(8000 * math.sin(2 * math.pi * frequency * i / RATE))
                                for i in range(int(seconds * RATE))))
    return samples.tobytes()


def stored(desk):
    with open(desk.preferences_path, encoding="utf-8") as file:
        return json.load(file)


def recording_sources(desk):
    """The source names Sorvani's recording streams read from."""
    sources = {}
    for line in desk.run(["pactl", "list", "short", "sources"], check_rc=False).splitlines():
        fields = line.split("\t")
        if len(fields) > 1:
            sources[fields[0]] = fields[1]
    found = []
    for block in desk.run(["pactl", "list", "source-outputs"], check_rc=False).split("\n\n"):
        if 'application.name = "Sorvani"' not in block:
            continue
        for line in block.splitlines():
            if line.strip().startswith("Source:"):
                found.append(sources.get(line.split(":", 1)[1].strip(), "?"))
    return found


def wav_samples(path):
    try:
        with open(path, "rb") as wav:
            data = wav.read()[44:]
    except FileNotFoundError:
        return array.array("h")
    return array.array("h", data[:len(data) // 2 * 2])


def dictate(desk, window, microphones, wav):
    """One dictation with both microphones playing their tones; returns the source the
    recording read from and which tone its samples hold."""
    press_shortcut(desk)
    [source] = wait_until(lambda: recording_sources(desk) or None, timeout=20,
                          what="Sorvani's recording stream")
    feeders = [threading.Thread(target=mic.feed, args=(tone(freq, 3),), daemon=True)
               for mic, freq in microphones]
    for feeder in feeders:
        feeder.start()
    # The recording may open in silence; what counts is the tone once one arrives.
    [heard] = wait_until(lambda: tone_in(wav_samples(wav)[-RATE // 4:]), timeout=20,
                         what="a tone in the recording")
    for feeder in feeders:
        feeder.join(timeout=30)
    press_shortcut(desk)
    wait_until(lambda: not recording_sources(desk), what="the recording to end")
    wait_until(lambda: not shows(desk, window, "Converting"), interval=0.2, timeout=60,
               what="the conversion to end")
    print(f"recorded from {source}: {heard}")
    return source, heard


def tone_in(samples):
    """[which tone] when a quarter second holds one of the two clearly, else None."""
    if len(samples) < RATE // 4:
        return None
    loudness = math.sqrt(sum(s * s for s in samples) / len(samples))
    if loudness < 1000:
        return None
    low, high = tone_power(samples, DEFAULT_TONE), tone_power(samples, HEADSET_TONE)
    if low > 20 * high:
        return ["default"]
    if high > 20 * low:
        return ["headset"]
    return ["both"]


def open_settings(desk, window):
    open_settings_card(desk, window, "Default microphone")


def offered(desk, window, box_text):
    """The entries of the open microphone list: the lines read while it is open, less what
    the card shows with it closed."""
    return shown_lines(desk, window) - box_text


def shown_lines(desk, window):
    lines = set()
    for words in ocr_passes(desk, window):
        by_line = {}
        for word, _x, _y, line in words:
            by_line.setdefault(line, []).append(word)
        lines |= {" ".join(w) for w in by_line.values()}
    return lines


def test():
    with Desktop() as desk:
        default = prepare(desk)
        fifo = os.path.join(desk.root, "pulse", "headset.fifo")
        module = desk.run(["pactl", "load-module", "module-pipe-source", "source_name=headset",
                           f"file={fifo}", "format=s16le", f"rate={RATE}", "channels=1",
                           "source_properties=device.description=Headset"]).strip()
        headset = Microphone(desk, fifo)
        both = [(default, DEFAULT_TONE), (headset, HEADSET_TONE)]
        sorvani, window = start(desk)
        wav = os.path.join(desk.env["XDG_RUNTIME_DIR"], "sorvani", "sv_voice.wav")

        # A new user: the default microphone.
        check("sv_microphone" not in stored(desk), "the key is meant to be absent")
        source, heard = dictate(desk, window, both, wav)
        check((source, heard) == ("microphone", "default"),
              f"a new user's dictation came from {source} ({heard})")

        # The second microphone, chosen on the card from the list.
        open_settings(desk, window)
        wait_shown(desk, window, "Default microphone")
        desk.screenshot("settings-microphone-default", window)
        before = shown_lines(desk, window)
        click_text(desk, window, "Default microphone")
        wait_shown(desk, window, "Headset")
        entries = offered(desk, window, before)
        print(f"offered: {sorted(entries)}")
        check(not any("monitor" in entry.lower() for entry in entries),
              f"a monitor is offered as a microphone: {entries}")
        click_text(desk, window, "Headset")
        wait_until(lambda: stored(desk).get("sv_microphone") == "headset",
                   what="the choice to be stored")
        desk.screenshot("settings-microphone-headset", window)
        source, heard = dictate(desk, window, both, wav)
        check((source, heard) == ("headset", "headset"),
              f"the dictation with Headset chosen came from {source} ({heard})")

        # Unplugged mid-run: the card's notice, the default in the box, Headset off the list.
        desk.run(["pactl", "unload-module", module])
        shown = wait_shown(desk, window, NOTICE)
        check("Headset" in shown, f"the notice does not name the microphone: {shown}")
        check(find_phrase(desk, window, "Default microphone") is not None,
              "the box does not show the default microphone")
        desk.screenshot("settings-microphone-gone", window)
        before = shown_lines(desk, window)
        click_text(desk, window, "Default microphone")
        wait_until(lambda: len(offered(desk, window, before)) > 0, interval=0.2,
                   what="the list to open")
        entries = offered(desk, window, before)
        print(f"offered after unplugging: {sorted(entries)}")
        check(not any(entry.strip() == "Headset" for entry in entries),
              f"Headset is still offered: {entries}")
        desk.run(["xdotool", "key", "Escape"])
        check(stored(desk).get("sv_microphone") == "headset",
              "the stored choice was dropped when the microphone went")

        # The dictation's status line says so on the home screen; recording takes the default.
        click_at(desk, window, 24, TITLE_BAR_HEIGHT + 24)  # the page's Back button
        wait_shown(desk, window, NOTICE)
        source, heard = dictate(desk, window, [(default, DEFAULT_TONE)], wav)
        check((source, heard) == ("microphone", "default"),
              f"the dictation after unplugging came from {source} ({heard})")
        check(sorvani.poll() is None, "the program ended")


main(test)
