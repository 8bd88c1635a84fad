#!/usr/bin/env python3
"""End-to-end speed of the sorvani-text tool, process start and UTF-8 conversion included.

usage: bench/text-tool.py PATH/TO/sorvani-text [MEGABYTES]
"""
import random
import subprocess
import sys
import tempfile
import time

BANGLA = ("আমি আসছি পাঁচ মিনিট লাগবে তোমার বই বাংলাদেশ কলম বলতে বন্ধু স্কুল ত্যাগ বিদ্যা "
          "সত্যবাদী রং হঠাৎ এক সাল ভালো আছি কোথায় যাচ্ছ আজকে বাজারে গিয়েছিলাম মিরপুর নাহার "
          "ওয়াফি দুঃখ কাঁদে বড়ো রাস্তা অফিস খাবার পানি ঠিক আছে দেখা হবে কাল সকালে বাড়িতে ফিরব").split()
ENGLISH = ("ok please send the file meeting today office traffic bus phone call later thanks "
           "Mirpur Dhanmondi road number seven price money").split()


def prose(megabytes, rng):
    lines, size = [], 0
    while size < megabytes * 1_000_000:
        line = " ".join(rng.choice(BANGLA) for _ in range(12)) + "।\n"
        lines.append(line)
        size += len(line.encode())
    return "".join(lines).encode()


def best_of(runs, command, data):
    """Fastest wall time of `runs` runs, reading `data` from a file, output discarded."""
    with tempfile.TemporaryFile() as source:
        source.write(data)
        best = None
        for _ in range(runs):
            source.seek(0)
            start = time.perf_counter()
            subprocess.run(command, stdin=source, stdout=subprocess.DEVNULL, check=True)
            elapsed = time.perf_counter() - start
            best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    tool = sys.argv[1]
    megabytes = float(sys.argv[2]) if len(sys.argv) == 3 else 50
    rng = random.Random(7)

    data = prose(megabytes, rng)
    seconds = best_of(3, [tool, "banglish"], data)
    print(f"banglish: {len(data) / 1e6:.1f} MB of UTF-8 in {seconds * 1000:.0f} ms "
          f"= {len(data) / 1e6 / seconds:.0f} MB/s")

    words = [rng.choice(ENGLISH) if rng.random() < 0.25 else rng.choice(BANGLA)
             for _ in range(1000)]
    transcript = "\n".join(" ".join(words[i:i + 15]) for i in range(0, 1000, 15)).encode()
    for pairs in (0, 100, 1000):
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as stored:
            lines = []
            for i in range(pairs):
                source = BANGLA if i % 2 == 0 else ENGLISH
                word = rng.choice(source) if i % 10 == 0 else "".join(
                    rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(7))
                lines.append(f"{word}\t{word.upper()}{i}")
            stored.write("\n".join(lines))
            stored.flush()
            seconds = best_of(5, [tool, "shape", "--output", "banglish", "--spoken", "bn-BD",
                                     "--corrections", stored.name], transcript)
        print(f"shape: 1000 words, {pairs} corrections: {seconds * 1000:.1f} ms per process")


if __name__ == "__main__":
    main()
