"""Audio capture from a real PulseAudio server: speech that reaches the default microphone
after recording has started lands in a complete 16 kHz mono 16-bit WAV in the user's private
runtime folder; a second recording holds only its own speech; an immediate stop still gives
a valid (empty) WAV."""
import array
import os
import stat
import statistics
import subprocess
import time
import wave

from harness import Desktop, check, main, start_pulseaudio

PROBE = os.path.join(os.environ["SORVANI_FIXTURES_DIR"], "recorder-probe")
FRAME = 320  # samples in 20 ms


def envelope(samples):
    """Loudness per 20 ms frame."""
    return [
        (sum(s * s for s in samples[i:i + FRAME]) / FRAME) ** 0.5
        for i in range(0, len(samples) - FRAME + 1, FRAME)
    ]


def similarity(recorded, spoken, max_lag=15):
    """Best correlation of the two loudness curves over small shifts (at most 0.3 s)."""
    best = -1.0
    for lag in range(-max_lag, max_lag + 1):
        a = recorded[max(lag, 0):]
        b = spoken[max(-lag, 0):]
        n = min(len(a), len(b))
        if n > 10 and statistics.pstdev(a[:n]) > 0 and statistics.pstdev(b[:n]) > 0:
            best = max(best, statistics.correlation(a[:n], b[:n]))
    return best


def read_wav(path):
    with open(path, "rb") as raw:
        header = raw.read(44)
        size = os.fstat(raw.fileno()).st_size
    check(header[:4] == b"RIFF" and header[8:16] == b"WAVEfmt ", f"not a WAV: {header[:16]}")
    data_size = int.from_bytes(header[40:44], "little")
    check(header[36:40] == b"data" and 44 + data_size == size,
          f"header says {data_size} bytes of samples, file has {size - 44}")
    with wave.open(path) as wav:
        check((wav.getframerate(), wav.getnchannels(), wav.getsampwidth()) == (16000, 1, 2),
              f"format {wav.getframerate()} Hz, {wav.getnchannels()} ch, {wav.getsampwidth()} B")
        samples = array.array("h", wav.readframes(wav.getnframes()))
    return samples


class Probe:
    def __init__(self, desk):
        self.process = desk.spawn([PROBE], stdin=subprocess.PIPE)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline().strip()
        if not line:
            check(False, f"the recorder probe ended: {self.process.stderr.read()}")
        return line


def test():
    with Desktop() as desk:
        microphone = start_pulseaudio(desk)
        probe = Probe(desk)
        runtime = desk.env["XDG_RUNTIME_DIR"]

        takes = [
            ("first", "Please type this message into the chat window"),
            ("second", "Mirpur ten at five"),
        ]
        spoken = {}
        for name, text in takes:
            speech = microphone.speech(text)
            spoken[name] = envelope(array.array("h", speech))
            answer = probe.ask("start")
            check(answer.startswith("started "), f"{name} start: {answer}")
            path = answer.split(" ", 1)[1]
            check(os.path.dirname(path) == os.path.join(runtime, "sorvani")
                  and os.path.basename(path) == "sv_voice.wav", f"recording at {path}")
            folder = os.stat(os.path.dirname(path), follow_symlinks=False)
            check(stat.S_ISDIR(folder.st_mode) and stat.S_IMODE(folder.st_mode) == 0o700
                  and folder.st_uid == os.getuid(), f"folder mode {oct(folder.st_mode)}")

            fed = microphone.silence(0.3) + microphone.feed(speech) + microphone.silence(0.3)
            time.sleep(0.2)
            answer = probe.ask("stop")
            check(answer == f"stopped {path}", f"{name} stop: {answer}")

            samples = read_wav(path)
            seconds = len(samples) / 16000
            print(f"{name}: fed {fed:.2f} s, recorded {seconds:.2f} s, "
                  f"peak {max(map(abs, samples))}")
            check(abs(seconds - fed) < 0.3, f"{name}: recorded {seconds:.2f} s of {fed:.2f} s")
            check(max(map(abs, samples)) > 3000, f"{name}: the recording is silent")
            spoken[name + " recorded"] = envelope(samples)

        own = [similarity(spoken[f"{n} recorded"], spoken[n]) for n, _ in takes]
        other = similarity(spoken["second recorded"], spoken["first"])
        print(f"match with own speech {own[0]:.2f} / {own[1]:.2f}, second with first {other:.2f}")
        check(min(own) > 0.9, f"a recording does not hold its speech: {own}")
        check(other < 0.6, f"the second recording resembles the first: {other:.2f}")

        # Stopping at once still completes the file: a valid WAV with no samples in it.
        check(probe.ask("start").startswith("started "), "third start")
        answer = probe.ask("stop")
        samples = read_wav(answer.split(" ", 1)[1])
        check(len(samples) < 16000 // 5, f"an immediate stop kept {len(samples)} samples")


main(test)
