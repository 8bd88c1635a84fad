"""The sound server restarts while the recorder lives on: the next recording, started as soon
as the server is back, captures the speech fed to the microphone. The server stays away
longer than Qt's own single reconnection attempt waits, which a slow restart also does."""
import array
import os
import subprocess
import time

from harness import Desktop, check, main, start_pulseaudio

PROBE = os.path.join(os.environ["SORVANI_FIXTURES_DIR"], "recorder-probe")
DOWN = 5.0  # seconds without a sound server: past Qt's one retry after three seconds


def peak(path):
    with open(path, "rb") as wav:
        data = wav.read()[44:]
    return max(map(abs, array.array("h", data[:len(data) // 2 * 2])), default=0)


def test():
    with Desktop() as desk:
        microphone = start_pulseaudio(desk)
        probe = desk.spawn([PROBE], stdin=subprocess.PIPE)

        def ask(command):
            probe.stdin.write(command + "\n")
            probe.stdin.flush()
            return probe.stdout.readline().strip()

        speech = microphone.speech("Mirpur ten at five")
        for take in ("before the restart", "after the restart"):
            answer = ask("start")
            check(answer.startswith("started "), f"{take}: {answer}")
            microphone.silence(0.2)
            microphone.feed(speech)
            microphone.silence(0.2)
            answer = ask("stop")
            check(answer.startswith("stopped /"), f"{take}: {answer}")
            loudest = peak(answer.split(" ", 1)[1])
            print(f"{take}: peak {loudest}")
            check(loudest > 3000, f"{take}: the recording is silent")
            if take == "before the restart":
                microphone.server.terminate()
                microphone.server.wait(timeout=30)
                time.sleep(DOWN)  # the outage itself
                microphone.restart_server()


main(test)
