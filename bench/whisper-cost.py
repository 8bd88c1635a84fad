#!/usr/bin/env python3
"""What one dictation costs in whisper-cli itself, with the arguments Sorvani passes.

Runs each given whisper-cli on the same short recording (espeak-ng, resampled by sox to 16 kHz
mono 16-bit, as Sorvani records) with model files from tests/fixtures/make_model.py:

  weightless        tiny dimensions, no tensors: process start, back-end choice, model load
                    and a negligible encoder pass: the fixed cost of every dictation
  words             tiny dimensions with every tensor (8 MB) and a decoded transcript
  weightless-base   the dimensions of whisper's base model, zero weights: one real-sized
  weightless-small  encoder pass (base, small), which is where CPU back ends differ

Reports the median, lowest and highest wall time of --runs runs per program and model. The
programs' runs are interleaved so that a change in the machine's load hits them alike.

Usage: whisper-cost.py [--runs N] [--skip-small] NAME=PATH [NAME=PATH ...]
  e.g. whisper-cost.py portable=build/release/bin/whisper/whisper-cli \\
                       native=build/native/bin/whisper/whisper-cli
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAKE_MODEL = os.path.join(ROOT, "tests", "fixtures", "make_model.py")
MODELS = [
    ("weightless", ["--kind", "weightless"]),
    ("words", ["--kind", "words", "--words", "hello world"]),
    ("weightless-base", ["--kind", "weightless", "--size", "base"]),
    ("weightless-small", ["--kind", "weightless", "--size", "small"]),
]


def cpu_name():
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown CPU"


def backend(cli, model, recording, work):
    run = subprocess.run([cli, "-m", model, "-f", recording, "-nt", "-otxt", "-of",
                          os.path.join(work, "probe")], capture_output=True, text=True)
    for line in run.stderr.splitlines():
        if "loaded CPU backend" in line:
            return os.path.basename(line.split()[-1])
    return "built in"


def timed_run(cli, model, recording, base):
    arguments = [cli, "-m", model, "-f", recording, "-l", "en",
                 "-nt", "-np", "-otxt", "-of", base]
    start = time.perf_counter()
    run = subprocess.run(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if run.returncode != 0:
        sys.exit("%s failed (%d): %s" % (" ".join(arguments), run.returncode,
                                         run.stderr.decode(errors="replace")[-500:]))
    return elapsed


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--skip-small", action="store_true")
    parser.add_argument("programs", nargs="+", metavar="NAME=PATH")
    args = parser.parse_args(argv)
    programs = [tuple(item.split("=", 1)) for item in args.programs]

    with tempfile.TemporaryDirectory(prefix="whisper-cost-") as work:
        spoken = os.path.join(work, "spoken.wav")
        recording = os.path.join(work, "recording.wav")
        subprocess.run(["espeak-ng", "-w", spoken, "hello, this is a short dictation"],
                       check=True)
        subprocess.run(["sox", spoken, "-r", "16000", "-c", "1", "-b", "16", recording],
                       check=True)
        seconds = float(subprocess.run(["soxi", "-D", recording], capture_output=True,
                                       text=True, check=True).stdout)
        models = []
        for name, options in MODELS:
            if args.skip_small and name.endswith("small"):
                continue
            path = os.path.join(work, name + ".bin")
            subprocess.run([sys.executable, MAKE_MODEL, *options, path], check=True)
            models.append((name, path))

        print("CPU: %s, %d logical CPUs; recording %.2f s; %d runs each"
              % (cpu_name(), os.cpu_count(), seconds, args.runs))
        for name, cli in programs:
            print("%s: %s, CPU back end %s" % (name, cli,
                                               backend(cli, models[0][1], recording, work)))
        print("load average before: %.1f %.1f %.1f" % os.getloadavg())
        print()
        print("| model | " + " | ".join("%s median (min-max)" % n for n, _ in programs) + " |")
        print("|---|" + "---|" * len(programs))
        for model_name, model in models:
            times = {name: [] for name, _ in programs}
            for _ in range(args.runs):
                for name, cli in programs:
                    times[name].append(timed_run(cli, model, recording,
                                                 os.path.join(work, "out")))
            cells = ["%.0f ms (%.0f-%.0f)" % (1000 * statistics.median(t), 1000 * min(t),
                                              1000 * max(t))
                     for t in (times[name] for name, _ in programs)]
            print("| %s | %s |" % (model_name, " | ".join(cells)), flush=True)
        print()
        print("load average after: %.1f %.1f %.1f" % os.getloadavg())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
