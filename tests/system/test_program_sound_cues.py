"""The start and stop sounds, heard on the speakers (the monitor of the private PulseAudio
server's null sink, recorded all along). Switched off, as a new user has them, a dictation
makes no sound and opens no output. Switched on in Settings, the rising cue plays once the
recording runs and the falling one after the second press. With the speakers' monitor as the
microphone, the recording itself starts in silence and then holds the whole start cue: the
cue is heard only once the microphone captures."""
import array
import json
import math
import os
import re
import subprocess
import threading
import time

from harness import (Desktop, check, click_at, click_text, find_phrase, main, press_shortcut,
                     shows, tone_power, wait_shown, wait_until)
from program_session import TITLE_BAR_HEIGHT, choose_account_entry, prepare, start

RATE = 16000
FRAME = RATE // 100  # 10 ms
# The two notes of the cues (app/dictation/soundcue.cpp): low then high to start, high then
# low to stop.
LOW, HIGH = 660.0, 990.0
START = re.compile(r"L{4,}.?H{5,}")
STOP = re.compile(r"H{5,}.?L{4,}")
QUIET = 300  # RMS of a 10 ms frame below which it counts as silence


def notes(samples):
    """One letter per 10 ms frame: L or H for the cues' notes, '.' for silence, '?' else."""
    letters = []
    for i in range(0, len(samples) - FRAME + 1, FRAME):
        frame = samples[i:i + FRAME]
        rms = math.sqrt(sum(s * s for s in frame) / FRAME)
        low, high = tone_power(frame, LOW), tone_power(frame, HIGH)
        if rms < QUIET:
            letters.append(".")
        elif low > 10 * high:
            letters.append("L")
        elif high > 10 * low:
            letters.append("H")
        else:
            letters.append("?")
    return "".join(letters)


class Speakers:
    """parec on the null sink's monitor: what a user would hear, as 16 kHz mono samples, each
    read chunk stamped with the moment it arrived (never earlier than it was played)."""

    def __init__(self, desk):
        self.process = subprocess.Popen(
            ["parec", "-d", "speakers.monitor", "--raw", "--format=s16le", f"--rate={RATE}",
             "--channels=1", "--latency-msec=20"], env=desk.env, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        desk.processes.append(self.process)
        self.lock = threading.Lock()
        self.data = bytearray()
        self.arrivals = []  # (moment, samples received up to then)
        threading.Thread(target=self._read, daemon=True).start()
        wait_until(lambda: self.count() > RATE // 10, what="the speakers' monitor to deliver")

    def _read(self):
        while True:
            chunk = self.process.stdout.read1(4096)
            if not chunk:
                return
            with self.lock:
                self.data += chunk
                self.arrivals.append((time.monotonic(), len(self.data) // 2))

    def count(self):
        with self.lock:
            return len(self.data) // 2

    def samples(self, start=0):
        with self.lock:
            data = bytes(self.data[start * 2:len(self.data) // 2 * 2])
        return array.array("h", data)

    def arrival(self, index):
        """When sample index had arrived."""
        with self.lock:
            return next(moment for moment, upto in self.arrivals if upto > index)


def find(pattern, samples):
    """Sample index where the first match of the cue starts, or None."""
    found = pattern.search(notes(samples))
    return None if found is None else found.start() * FRAME


def heard(pattern, speakers, start):
    """For wait_until: [index] of the cue heard since sample start (truthy also at 0)."""
    index = find(pattern, speakers.samples(start))
    return None if index is None else [index]


def stored(desk):
    with open(desk.preferences_path, encoding="utf-8") as file:
        return json.load(file)


def playback_streams(desk):
    listed = desk.run(["pactl", "list", "short", "sink-inputs"], check_rc=False)
    return len([line for line in listed.splitlines() if line.strip()])


def recording_streams(desk):
    """Sorvani's recording streams (the speakers' own recorder here is one as well)."""
    listed = desk.run(["pactl", "list", "source-outputs"], check_rc=False)
    return listed.count('application.name = "Sorvani"')


def wav_samples(path):
    """The samples written to the recording so far (its header is completed only at stop)."""
    with open(path, "rb") as wav:
        data = wav.read()[44:]
    return array.array("h", data[:len(data) // 2 * 2])


def test():
    with Desktop() as desk:
        microphone = prepare(desk)
        check("sv_sound_cues" not in stored(desk), "the key is meant to be absent")
        sorvani, window = start(desk)
        speakers = Speakers(desk)
        wav = os.path.join(desk.env["XDG_RUNTIME_DIR"], "sorvani", "sv_voice.wav")

        # Off, as a new user has them: a whole dictation without a sound.
        off_from = speakers.count()
        press_shortcut(desk)
        wait_shown(desk, window, "Listening")
        wait_until(lambda: recording_streams(desk) == 1, what="the recording stream")
        microphone.silence(0.5)
        press_shortcut(desk)
        wait_until(lambda: recording_streams(desk) == 0, what="the recording to end")

        # On, through the Settings card, as a user would. The way there takes seconds, far
        # longer than a cue of the dictation above would have needed to be heard.
        choose_account_entry(desk, window, "Settings")
        wait_shown(desk, window, "Sound cues")
        desk.screenshot("settings-sound-off", window)
        check(playback_streams(desk) == 0, "a dictation without cues opened an output")
        off = speakers.samples(off_from)
        loudest = max(map(abs, off), default=0)
        check(loudest < 100, f"sound on the speakers with cues off: peak {loudest}")
        print(f"off: {len(off) / RATE:.1f} s of silence on the speakers")

        click_text(desk, window, "Play a sound when recording starts")
        wait_until(lambda: stored(desk).get("sv_sound_cues") is True,
                   what="the switch to be stored")
        desk.screenshot("settings-sound-on", window)
        click_at(desk, window, 24, TITLE_BAR_HEIGHT + 24)  # the page's Back button
        wait_until(lambda: find_phrase(desk, window, "Sound cues") is None, interval=0.2,
                   what="the home screen again")

        # On: the rising cue once the recording runs, the falling one after the second press.
        on_from = speakers.count()
        press_shortcut(desk)
        [begun] = wait_until(lambda: heard(START, speakers, on_from), timeout=20,
                             what="the start cue on the speakers")
        check(recording_streams(desk) == 1, "the start cue played without a recording stream")
        check(find(STOP, speakers.samples(on_from)) is None, "the stop cue came at the start")
        microphone.silence(0.5)
        second_press = time.monotonic()
        press_shortcut(desk)
        [ended] = wait_until(lambda: heard(STOP, speakers, on_from), timeout=20,
                             what="the stop cue on the speakers")
        check(ended > begun, "the stop cue came before the start cue")
        check(speakers.arrival(on_from + ended) > second_press,
              "the stop cue was heard before the second press")
        sound = speakers.samples(on_from)
        check(len(START.findall(notes(sound))) == 1, f"start cues: {notes(sound)}")
        loudest = max(map(abs, sound))
        check(loudest < 0.3 * 32767, f"the cues are not quiet: peak {loudest}")
        print(f"on: start cue at +{begun / RATE:.2f} s, stop cue at +{ended / RATE:.2f} s, "
              f"peak {loudest}")
        # The output is let go of once the cue is over.
        wait_until(lambda: playback_streams(desk) == 0, timeout=15,
                   what="the cue's output to close")

        # With the speakers as the microphone the recording hears the start cue: it opens in
        # silence, then holds the cue from its first note on.
        wait_until(lambda: recording_streams(desk) == 0, what="the recording to end")
        wait_until(lambda: not shows(desk, window, "Converting"), interval=0.2,
                   what="the conversion to end")
        desk.run(["pactl", "set-default-source", "speakers.monitor"])
        press_shortcut(desk)
        wait_until(lambda: find(START, wav_samples(wav)) is not None, timeout=20,
                   what="the start cue in the recording")
        recorded = wav_samples(wav)
        letters = notes(recorded)
        onset = START.search(letters).start()
        print(f"recording: {letters[:onset + 20]}")
        # The frame the first note begins in may be mixed.
        check(onset >= 2 and set(letters[:onset - 1]) == {"."},
              f"the recording does not open in silence before the cue: {letters[:onset + 20]}")
        check(letters[onset:].startswith("LLLLL"), f"the cue's first note is cut: {letters}")
        press_shortcut(desk)
        wait_until(lambda: recording_streams(desk) == 0, what="the last recording to end")
        check(sorvani.poll() is None, "the program ended")


main(test)
