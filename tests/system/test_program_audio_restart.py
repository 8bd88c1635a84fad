"""The sound server restarts under the running program: the next press records again. The
server is kept away longer than Qt's own single reconnection attempt waits, and a press
comes at once after it is back; the recording then holds the speech fed to the microphone."""
import array
import os
import time

from harness import Desktop, check, main, press_shortcut, wait_shown, wait_until
from program_session import prepare, recording_streams, start

DOWN = 5.0  # seconds without a sound server: past Qt's one retry after three seconds


def loudest(path):
    """The peak of the samples written to the WAV so far."""
    with open(path, "rb") as wav:
        data = wav.read()[44:]
    samples = array.array("h", data[:len(data) // 2 * 2])
    return max(map(abs, samples), default=0)


def test():
    with Desktop() as desk:
        microphone = prepare(desk)
        sorvani, window = start(desk)
        wav = os.path.join(desk.env["XDG_RUNTIME_DIR"], "sorvani", "sv_voice.wav")

        press_shortcut(desk)
        wait_shown(desk, window, "Listening")
        check(recording_streams(desk) == 1, "the first press records nothing")
        microphone.silence(0.5)
        press_shortcut(desk)
        wait_until(lambda: recording_streams(desk) == 0, what="the first recording to end")

        microphone.server.terminate()
        microphone.server.wait(timeout=30)
        time.sleep(DOWN)  # the outage itself
        microphone.restart_server()

        press_shortcut(desk)
        wait_shown(desk, window, "Listening")
        wait_until(lambda: recording_streams(desk) == 1, what="a recording after the restart")
        microphone.silence(0.2)
        microphone.feed(microphone.speech("Mirpur ten at five"))
        wait_until(lambda: loudest(wav) > 3000, what="speech in the recording")
        check(sorvani.poll() is None, "the program ended")


main(test)
