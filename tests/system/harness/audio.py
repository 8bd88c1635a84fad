"""Sound for a test: a PulseAudio server private to the desktop whose default input is a
FIFO-fed module-pipe-source, and the Microphone that writes speech (espeak-ng) or silence into
that FIFO as a live microphone would."""
import math
import os
import subprocess
import time

from .checks import check, wait_until


class Microphone:
    """The default input of a private PulseAudio server: a module-pipe-source fed through a
    FIFO. Anything written before a recording starts would sit in the FIFO and end up at the
    start of the recording, so feed only once the recorder runs."""

    RATE = 16000

    def __init__(self, desk, fifo, server=None):
        self.desk, self.fifo, self.server = desk, fifo, server

    def speech(self, text, voice="en"):
        """espeak-ng's rendering of text as raw 16 kHz mono s16le samples."""
        wav = os.path.join(self.desk.root, "speech.wav")
        self.desk.run(["espeak-ng", "-v", voice, "-s", "150", "-w", wav, text])
        raw = subprocess.run(
            ["sox", wav, "-t", "raw", "-r", str(self.RATE), "-c", "1", "-b", "16",
             "-e", "signed-integer", "-L", "-"], capture_output=True, check=True).stdout
        os.remove(wav)
        return raw

    def feed(self, samples, realtime=True):
        """Writes raw 16 kHz mono s16le samples into the microphone, paced like a live
        microphone unless realtime is False. Returns the seconds of sound fed."""
        chunk = self.RATE * 2 // 50  # 20 ms
        start = time.monotonic()
        with open(self.fifo, "wb", buffering=0) as pipe:
            for offset in range(0, len(samples), chunk):
                pipe.write(samples[offset:offset + chunk])
                if realtime:
                    due = start + (offset + chunk) / (2 * self.RATE)
                    time.sleep(max(0.0, due - time.monotonic()))
        return len(samples) / (2 * self.RATE)

    def silence(self, seconds, realtime=True):
        return self.feed(bytes(int(seconds * self.RATE) * 2), realtime)


def start_pulseaudio(desk):
    """Starts a PulseAudio server private to this test (socket and state under desk.root),
    with a FIFO-fed module-pipe-source as its default source, and points desk.env at it.
    Qt 6.4 cannot record from a .monitor source, hence the pipe. Returns the Microphone."""
    folder = os.path.join(desk.root, "pulse")
    os.makedirs(folder, mode=0o700)
    socket_path = os.path.join(folder, "native")
    fifo = os.path.join(folder, "microphone.fifo")
    env = dict(desk.env, PULSE_RUNTIME_PATH=folder, PULSE_STATE_PATH=folder)
    env.pop("PULSE_SERVER", None)
    # Our machines run the tests as root; pulseaudio then only warns, as long as it is not
    # asked to run as a system daemon, to drop privileges, or to find a session bus.
    argv = [
        "pulseaudio", "-n", "--daemonize=no", "--system=no", "--use-pid-file=no",
        "--exit-idle-time=-1", "--disable-shm=yes", "--high-priority=no",
        "--realtime=no", "--log-target=stderr",
        "-L", f"module-native-protocol-unix socket={socket_path} auth-anonymous=1",
        "-L", f"module-pipe-source source_name=microphone file={fifo} format=s16le "
              f"rate={Microphone.RATE} channels=1",
        "-L", "module-null-sink sink_name=speakers",
    ]
    desk.env["PULSE_SERVER"] = f"unix:{socket_path}"
    desk.env.pop("PULSE_COOKIE", None)
    microphone = Microphone(desk, fifo)
    microphone.restart_server = lambda: _run_server(desk, microphone, argv, env, socket_path)
    _run_server(desk, microphone, argv, env, socket_path)
    return microphone


def _run_server(desk, microphone, argv, env, socket_path):
    """Starts the server, or ends the running one and starts a new one on the same socket
    and FIFO, as a crashed or restarted sound server comes back for its clients."""
    if microphone.server is not None:
        microphone.server.terminate()
        microphone.server.wait(timeout=30)
        wait_until(lambda: desk.run(["pactl", "info"], check_rc=False) == "",
                   what="the PulseAudio server to go away")
    microphone.server = desk.spawn(argv, quiet=True, env=env)
    wait_until(lambda: os.path.exists(socket_path) and "microphone" in desk.run(
        ["pactl", "list", "short", "sources"], check_rc=False), what="the PulseAudio server")
    desk.run(["pactl", "set-default-source", "microphone"])
    check("Default Source: microphone" in desk.run(["pactl", "info"]), "default source not set")


def tone_power(samples, frequency, rate=16000):
    """The power of one frequency in the samples (Goertzel's algorithm): which of a few known
    tones a recording holds, without a full spectrum."""
    coefficient = 2 * math.cos(2 * math.pi * frequency / rate)
    s1 = s2 = 0.0
    for sample in samples:
        s1, s2 = sample + coefficient * s1 - s2, s1
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2
