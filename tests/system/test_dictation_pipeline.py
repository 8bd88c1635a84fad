"""A dictation through the real pipeline: Ctrl+Alt+K in a real X11 text field, speech from
espeak-ng reaching a PulseAudio virtual microphone, the real recorder, the dictation
controller and transcriber with the whisper-cli test double (which insists on a WAV that is
16 kHz mono 16-bit, not silent and as long as the speech), and the real paste. A second
dictation, started with the mic button and stopped with the shortcut, holds only its own
speech and is pasted after the first."""
import array
import os
import re
import shutil
import subprocess
import wave

from harness import (Desktop, LineChannel, TargetApp, activate, check,
                     clipboard_text, fixture, main, press_shortcut, start_pulseaudio)

LISTENING = "Listening… press Ctrl + Alt + K or the mic again when you finish."
PASTED = "Pasted. Check it and press Send. (Also copied – Ctrl+V if needed.)"


class Driver:
    def __init__(self, desk, folder, preferences):
        self.process = desk.spawn([fixture("dictation-driver"), folder, preferences],
                                  stdin=subprocess.PIPE)
        self.output = LineChannel(self.process)
        self.output.expect("ready")

    def command(self, line, answer=None):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        return self.output.expect(answer) if answer else None

    def status(self, text, timeout=10.0):
        return self.output.expect("status " + re.escape(text), timeout)


def control(path, **entries):
    with open(path, "w", encoding="utf-8") as file:
        for key, value in entries.items():
            file.write(f"{key}={value}\n")


def samples_of(path):
    with wave.open(path) as wav:
        check((wav.getframerate(), wav.getnchannels(), wav.getsampwidth()) == (16000, 1, 2),
              "the recording is not 16 kHz mono 16-bit")
        return array.array("h", wav.readframes(wav.getnframes()))


def test():
    with Desktop() as desk:
        microphone = start_pulseaudio(desk)
        program = os.path.join(desk.root, "program")
        os.makedirs(os.path.join(program, "whisper"))
        shutil.copy2(fixture("whisper-cli"), os.path.join(program, "whisper", "whisper-cli"))
        os.makedirs(os.path.join(desk.app_data_dir, "whisper"))
        open(os.path.join(desk.app_data_dir, "whisper", "ggml-small.bin"), "wb").close()
        control_file = os.path.join(desk.root, "whisper-control")
        desk.env["SORVANI_WHISPER_CONTROL"] = control_file
        runs = os.path.join(desk.root, "runs.jsonl")

        target = TargetApp(desk)
        driver = Driver(desk, program, os.path.join(desk.root, "preferences.json"))
        driver.command("refresh", "engine true")
        driver.command("register", "registered")

        takes = [
            ("first", "Meet me at Mirpur ten at five", "Meet me at Mirpur ten at five."),
            ("second", "Thank you", "Thank you."),
        ]
        pasted = ""
        lengths = {}
        for name, spoken, transcript in takes:
            speech = microphone.speech(spoken)
            seconds = len(speech) / 32000 + 0.4
            copy = os.path.join(desk.root, f"{name}.wav")
            control(control_file, transcript=transcript, log=runs, copy_wav=copy,
                    min_rms=300, min_seconds=f"{seconds - 0.3:.2f}",
                    max_seconds=f"{seconds + 0.5:.2f}")

            activate(desk, target.window)
            if name == "first":
                press_shortcut(desk)
            else:
                driver.command("press")  # the mic button
            driver.status(LISTENING)
            microphone.silence(0.2)
            microphone.feed(speech)
            microphone.silence(0.2)
            press_shortcut(desk)
            driver.status("Converting…")
            driver.status(PASTED, timeout=30)

            pasted += transcript + " "
            target.wait_text(pasted)
            check(clipboard_text(desk) == transcript + " ", "the clipboard lost the text")
            samples = samples_of(copy)
            lengths[name] = len(samples) / 16000
            print(f"{name}: fed {seconds:.2f} s, recorded {lengths[name]:.2f} s, "
                  f"peak {max(map(abs, samples))}")

        check(lengths["second"] < lengths["first"] - 0.5,
              f"the second recording holds more than its own speech: {lengths}")
        leftovers = os.listdir(os.path.join(desk.env["XDG_RUNTIME_DIR"], "sorvani"))
        check(leftovers == [], f"files left in the private folder: {leftovers}")
        desk.screenshot("target-after-two-dictations", target.window)
        driver.command("release", "released")


main(test)
