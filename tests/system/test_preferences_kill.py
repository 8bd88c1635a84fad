"""A process writing preferences is killed with SIGKILL at random moments, many times: the
file always parses and holds every write that had completed."""
import json
import os
import random
import signal
import subprocess
import tempfile
import time

from harness import check, main

WRITER = os.path.join(os.environ["SORVANI_FIXTURES_DIR"], "prefs-writer")
ROUNDS = 40


def test():
    rng = random.Random(20261216)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "Velmora", "Sorvani", "preferences.json")
        completed = 0
        for _ in range(ROUNDS):
            with subprocess.Popen([WRITER, path], stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True) as writer:
                # Kill at a random moment once it is writing (its start-up time varies with
                # load). The rest of its output is read through the same file object as the
                # first line: the lines readline() has already buffered are not in the pipe.
                out = writer.stdout.readline()
                time.sleep(rng.uniform(0.0, 0.05))
                writer.send_signal(signal.SIGKILL)
                out += writer.stdout.read()
                err = writer.stderr.read()
                writer.wait()
            check(writer.returncode == -signal.SIGKILL, f"writer ended by itself: {err}")
            reported = [int(line) for line in out.split()]
            if reported:
                check(reported[0] == completed + 1, "the writer did not resume after the last write")
                completed = reported[-1]
            if not os.path.exists(path):
                check(completed == 0, "the settings file disappeared")
                continue
            with open(path, encoding="utf-8") as file:
                stored = json.load(file)  # raises on a torn file
            counter = int(stored["sv_counter"])
            # Every reported write is in the file; at most one more may have landed unreported.
            check(completed <= counter <= completed + 1, f"file holds {counter}, {completed} completed")
            # The filler is written just before the counter of the same round.
            filler = int(stored["sv_filler"].rsplit(" ", 1)[-1])
            check(filler in (counter, counter + 1), f"filler {filler} with counter {counter}")
            completed = counter
        check(completed > ROUNDS, f"too few writes completed ({completed})")


main(test)
