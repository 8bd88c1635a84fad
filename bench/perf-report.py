#!/usr/bin/env python3
"""Performance report of the whole program, measured the way a user meets it, on a private
Xvfb desktop with openbox (the system-test harness):

- cold start: from starting the program to its window's first frame (mapwatch reports the
  moment the X server first makes the window viewable, and whether it then shows a painted
  frame) and to the settled home screen (the first of a fast series of window captures that
  equals the capture taken 3 s later), median of 10, with a logged-in preferences file so the
  start goes straight home;
- resident memory (VmRSS) after 60 s idle on the home screen, and the idle CPU time of those
  60 s (utime + stime from /proc) as a share of one core;
- the CPU Sorvani itself uses while whisper-cli converts (the double told to take 8 s), as a
  share of one core;
- the dictation overhead: from the second Ctrl+Alt+K (sent by bench_keysender, a small XTest
  program started once before the measurement, which answers once the X server has the keys)
  to the text in the target's field, minus the whisper-cli double's own run time (from its
  log) and the fixed 250 ms wait between the clipboard update and Ctrl+V (the window switch's
  250 ms wait does not apply: the target is still in front when the shortcut is pressed),
  median of 10.

The baseline, in the same run and measured the same way: bench_plainwindow, a window of one
line of text in plain Qt Quick. Each row gives Sorvani's figure, the baseline's and the ratio.

Usage (any build with the fixtures and benchmarks; release for figures worth comparing):
    cmake --preset release && cmake --build --preset release
    bench/perf-report.py build/release
Prints the machine and the figures as Markdown.
"""
import contextlib
import hashlib
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release")
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
os.environ["SORVANI_BUILD_DIR"] = BUILD
os.environ["SORVANI_FIXTURES_DIR"] = os.path.join(BUILD, "fixtures")
sys.path.insert(0, os.path.join(SOURCE, "tests", "system"))

from harness import (SORVANI, Desktop, MapWatch, TargetApp, activate, check, fixture,  # noqa: E402
                     program_copy, start_pulseaudio, wait_until)

RUNS = 10
PLAIN = os.path.join(BUILD, "bench", "bench_plainwindow")
KEYSENDER = os.path.join(BUILD, "bench", "bench_keysender")
CONVERT_MS = 8000
IDLE_SECONDS = 60
SETTLE_MS = 250


@contextlib.contextmanager
def user_desktop():
    """A private desktop where each program picks its renderer as on a user's machine: the
    system tests' choice of OpenGL (made for their screen reading) is taken out."""
    with Desktop(name="perf-report") as desk:
        desk.env.pop("QSG_RHI_BACKEND", None)
        yield desk


def logged_in(desk):
    """A preferences file of a user who is logged in, as the program itself writes it."""
    salt = "perfreportsalt00"
    os.makedirs(desk.app_data_dir, exist_ok=True)
    prefs = {"sv_user": "sv_AB1234", "sv_salt": salt, "sv_logged_in": True,
             "sv_pass_hash": hashlib.sha256((salt + "::secret").encode()).hexdigest()}
    with open(desk.preferences_path, "w", encoding="utf-8") as file:
        json.dump(prefs, file)


def capture(desk, window):
    result = subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"], env=desk.env,
                            capture_output=True, timeout=10)
    return result.stdout if result.returncode == 0 else None


def first_painted(desk, program, name):
    """(ms from the start to the first painted frame, mapwatch, the window) of one start."""
    started = time.monotonic()
    watch = MapWatch(desk, program)
    seen = watch.first_view()
    painted = time.monotonic()
    check(seen, "the window never became viewable")
    window = desk.find_window(name=name, pid=watch.pid)
    if seen["colours"] <= 1:  # mapped blank: wait for the first frame drawn into it
        desk.wait_painted(window)
        painted = time.monotonic()
    return (painted - started) * 1000, watch, window


def plain_start(desk):
    ms, watch, _ = first_painted(desk, PLAIN, "^plain$")
    os.kill(watch.pid, 15)
    watch.process.wait(timeout=10)
    return ms


def cold_start(desk):
    """(ms to the first painted frame, ms to the settled home screen) of one start."""
    started = time.monotonic()
    first, watch, window = first_painted(desk, SORVANI, "^Sorvani$")
    mapped = started + first / 1000
    shots = []
    while time.monotonic() - mapped < 3.0:
        before = time.monotonic()
        shots.append((before, capture(desk, window)))
    final = capture(desk, window)
    # The capture's start is the earliest the frame it shows can have come.
    home = next(t for t, shot in shots if shot == final)
    cold_start.gaps.extend(b[0] - a[0] for a, b in zip(shots, shots[1:]))
    os.kill(watch.pid, 15)
    watch.process.wait(timeout=10)
    return (mapped - started) * 1000, (home - started) * 1000


cold_start.gaps = []


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return None


def idle(desk, argv=(SORVANI,), name="^Sorvani$"):
    sorvani = desk.spawn(list(argv))
    window = desk.find_window(name=name, pid=sorvani.pid)
    desk.wait_painted(window)
    time.sleep(3)
    before = cpu_seconds(sorvani.pid)
    time.sleep(IDLE_SECONDS)
    cpu = (cpu_seconds(sorvani.pid) - before) / IDLE_SECONDS * 100
    memory = rss_mb(sorvani.pid)
    sorvani.terminate()
    sorvani.wait(timeout=10)
    return memory, cpu


def dictation_overhead(desk):
    microphone = start_pulseaudio(desk)
    # The program runs the whisper-cli of its own folder: a copy of it with the double there.
    folder = os.path.join(desk.root, "program")
    program = program_copy(folder, library=os.path.join(BUILD, "bin", "data", "app.so"))
    os.makedirs(os.path.join(folder, "whisper"))
    shutil.copy2(fixture("whisper-cli"), os.path.join(folder, "whisper", "whisper-cli"))
    os.makedirs(os.path.join(desk.app_data_dir, "whisper"), exist_ok=True)
    with open(os.path.join(desk.app_data_dir, "whisper", "ggml-small.bin"), "wb") as model:
        model.write(b"\0" * 1024)
    control = os.path.join(desk.root, "whisper-control")
    log = os.path.join(desk.root, "runs.jsonl")
    desk.env["SORVANI_WHISPER_CONTROL"] = control
    with open(control, "w") as file:
        file.write(f"transcript=Hello there.\nlog={log}\n")
    sorvani = desk.spawn([program])
    desk.wait_painted(desk.find_window(pid=sorvani.pid))
    time.sleep(2)
    target = TargetApp(desk)
    sender = subprocess.Popen([KEYSENDER], env=desk.env, stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    check(sender.stdout.readline().strip() == "ready", "bench_keysender did not start")

    def send_shortcut():
        sender.stdin.write("k\n")
        sender.stdin.flush()
        check(sender.stdout.readline().strip() == "sent", "bench_keysender did not send")
    recording = os.path.join(desk.env["XDG_RUNTIME_DIR"], "sorvani", "sv_voice.wav")
    speech = microphone.speech("Hello there")
    def speak():
        """The first press in the target and the speech; returns the target's text then."""
        activate(desk, target.window)
        before = target.text()
        send_shortcut()
        wait_until(lambda: os.path.exists(recording), what="the recording to start")
        microphone.silence(0.2)
        microphone.feed(speech)
        microphone.silence(0.2)
        return before

    overheads, upper, totals, engine = [], [], [], []
    for run in range(RUNS):
        before = speak()
        # The keys reach the X server between the write and the answer; both ends are kept,
        # so the overhead is given as a range that holds the true figure.
        launched = time.monotonic()
        send_shortcut()
        pressed = time.monotonic()
        deadline = time.monotonic() + 30
        while target.text() == before:
            check(time.monotonic() < deadline, "no text arrived in the target")
            time.sleep(0.001)
        arrived = time.monotonic()
        with open(log) as file:
            last = json.loads(file.read().splitlines()[-1])
        double = (last["ended_ns"] - last["started_ns"]) / 1e6
        total = (arrived - pressed) * 1000
        totals.append(total)
        engine.append(double)
        overheads.append(total - double - SETTLE_MS)
        upper.append((arrived - launched) * 1000 - double - SETTLE_MS)
        check(target.text() == before + "Hello there. ", f"target holds {target.text()!r}")
        time.sleep(0.5)
    # Sorvani's own CPU while the engine converts: the double takes CONVERT_MS this time.
    with open(control, "a") as file:
        file.write(f"delay_ms={CONVERT_MS}\n")
    before = speak()
    send_shortcut()
    time.sleep(1.0)  # the conversion is under way: the double waits CONVERT_MS
    cpu_before, wall_before = cpu_seconds(sorvani.pid), time.monotonic()
    time.sleep(CONVERT_MS / 1000 - 3.0)
    converting = (cpu_seconds(sorvani.pid) - cpu_before) / (time.monotonic() - wall_before) * 100
    check(target.text() == before, "the conversion ended before the CPU was measured")
    wait_until(lambda: target.text() != before, timeout=30, what="the slow dictation's text")
    sender.stdin.close()
    sender.wait(timeout=10)
    sorvani.terminate()
    sorvani.wait(timeout=10)
    return statistics.median(totals), statistics.median(engine), overheads, upper, converting


def machine():
    cpu = "unknown CPU"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    load = os.getloadavg()
    memory = 0
    with open("/proc/meminfo") as info:
        memory = int(info.readline().split()[1]) // 1024
    qt = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "libqt6core6"],
                        capture_output=True, text=True).stdout or "?"
    return (f"{os.cpu_count()} × {cpu}, {memory} MB RAM, {platform.system()} "
            f"{platform.release()}, Qt {qt}, load average {load[0]:.1f} at the start")


def ratio(value, baseline):
    return f"{value / baseline:.2f}×" if baseline else "–"


def main():
    print(f"Machine: {machine()}; build {BUILD}", flush=True)
    print(f"Command: {' '.join(sys.argv)}; Sorvani {SORVANI}; baseline {PLAIN}; keys {KEYSENDER}\n")
    plains, frames, homes = [], [], []
    for _ in range(RUNS):
        with user_desktop() as desk:
            plains.append(plain_start(desk))
        with user_desktop() as desk:
            logged_in(desk)
            first, home = cold_start(desk)
            frames.append(first)
            homes.append(home)
    print(f"starts (ms): Sorvani {frames}, baseline {plains}", file=sys.stderr, flush=True)
    with user_desktop() as desk:
        plain_memory, plain_cpu = idle(desk, (PLAIN,), "^plain$")
    with user_desktop() as desk:
        logged_in(desk)
        memory, cpu = idle(desk)
    print(f"idle: Sorvani {memory:.1f} MB {cpu:.3f} %, baseline {plain_memory:.1f} MB "
          f"{plain_cpu:.3f} %", file=sys.stderr, flush=True)
    with user_desktop() as desk:
        logged_in(desk)
        total, engine, overheads, upper, converting = dictation_overhead(desk)

    frame, plain = statistics.median(frames), statistics.median(plains)
    rows = [
        ("Start to the first painted frame (median of 10)", f"{frame:.0f} ms", f"{plain:.0f} ms",
         ratio(frame, plain), f"{min(frames):.0f}–{max(frames):.0f} ms; baseline "
         f"{min(plains):.0f}–{max(plains):.0f} ms"),
        ("Start to the settled home screen (median of 10)", f"{statistics.median(homes):.0f} ms",
         f"{plain:.0f} ms", ratio(statistics.median(homes), plain),
         f"one capture every {statistics.median(cold_start.gaps) * 1000:.0f} ms"),
        (f"Resident memory after {IDLE_SECONDS} s idle", f"{memory:.1f} MB",
         f"{plain_memory:.1f} MB", ratio(memory, plain_memory), "goal under 80 MB"),
        (f"Idle CPU over {IDLE_SECONDS} s", f"{cpu:.3f} % of one core",
         f"{plain_cpu:.3f} %", ratio(cpu, plain_cpu), "goal under 0.1 %"),
        ("Sorvani's CPU while whisper-cli converts", f"{converting:.2f} % of one core",
         f"{plain_cpu:.3f} % (idle)", ratio(converting, plain_cpu), "goal under 5 %"),
        ("Second Ctrl+Alt+K to text in the target (median of 10)", f"{total:.0f} ms", "", "",
         f"whisper-cli double {engine:.0f} ms, fixed wait {SETTLE_MS} ms"),
        ("Own dictation overhead (median of 10)",
         f"{statistics.median(overheads):.0f}–{statistics.median(upper):.0f} ms", "", "",
         "goal under 30 ms; from the key sender's answer – from the write to it"),
    ]
    print("| Figure | Sorvani | Baseline | Ratio | Notes |\n|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    load = os.getloadavg()
    print(f"\nLoad average at the end: {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}")


if __name__ == "__main__":
    main()
