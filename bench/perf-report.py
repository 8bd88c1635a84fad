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
- the dictation overhead: from the second Ctrl+Alt+K (xdotool's return, and its start) to the
  text in the target's field, minus the whisper-cli double's own run time (from its log) and
  the fixed 250 ms wait between the clipboard update and Ctrl+V (the window switch's 250 ms
  wait does not apply: the target is still in front when the shortcut is pressed), median of 10.

Usage (release build, which has the fixtures too):
    cmake --preset release && cmake --build --preset release
    bench/perf-report.py build/release
Prints the machine and the figures as Markdown.
"""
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
                     press_shortcut, start_pulseaudio, wait_until)

RUNS = 10
IDLE_SECONDS = 60
SETTLE_MS = 250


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


def cold_start(desk):
    """(ms to the first painted frame, ms to the settled home screen) of one start."""
    started = time.monotonic()
    watch = MapWatch(desk, SORVANI)
    seen = watch.first_view()
    mapped = time.monotonic()
    check(seen and seen["colours"] > 1, f"the first view was not painted: {seen}")
    window = desk.find_window(pid=watch.pid)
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


def idle(desk):
    sorvani = desk.start_sorvani()
    window = desk.find_window(pid=sorvani.pid)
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
    tools = os.path.join(desk.root, "tools")
    os.makedirs(tools)
    shutil.copy2(fixture("whisper-cli"), os.path.join(tools, "whisper-cli"))
    desk.env["PATH"] = tools + os.pathsep + desk.env["PATH"]
    os.makedirs(os.path.join(desk.app_data_dir, "whisper"), exist_ok=True)
    with open(os.path.join(desk.app_data_dir, "whisper", "ggml-small.bin"), "wb") as model:
        model.write(b"\0" * 1024)
    control = os.path.join(desk.root, "whisper-control")
    log = os.path.join(desk.root, "runs.jsonl")
    desk.env["SORVANI_WHISPER_CONTROL"] = control
    with open(control, "w") as file:
        file.write(f"transcript=Hello there.\nlog={log}\n")
    sorvani = desk.start_sorvani()
    desk.wait_painted(desk.find_window(pid=sorvani.pid))
    time.sleep(2)
    target = TargetApp(desk)
    recording = os.path.join(desk.env["XDG_RUNTIME_DIR"], "sorvani", "sv_voice.wav")
    speech = microphone.speech("Hello there")
    overheads, upper, totals, engine = [], [], [], []
    for run in range(RUNS):
        activate(desk, target.window)
        before = target.text()
        press_shortcut(desk)
        wait_until(lambda: os.path.exists(recording), what="the recording to start")
        microphone.silence(0.2)
        microphone.feed(speech)
        microphone.silence(0.2)
        # The key is sent somewhere between xdotool's start and its return; both ends are
        # kept, so the overhead is given as a range that holds the true figure.
        launched = time.monotonic()
        press_shortcut(desk)
        pressed = time.monotonic()
        while target.text() == before:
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
    sorvani.terminate()
    sorvani.wait(timeout=10)
    return statistics.median(totals), statistics.median(engine), overheads, upper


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


def main():
    print(f"Machine: {machine()}; build {BUILD}\n")
    frames, homes = [], []
    for _ in range(RUNS):
        with Desktop(name="perf-report") as desk:
            logged_in(desk)
            first, home = cold_start(desk)
            frames.append(first)
            homes.append(home)
    with Desktop(name="perf-report") as desk:
        logged_in(desk)
        memory, cpu = idle(desk)
    with Desktop(name="perf-report") as desk:
        logged_in(desk)
        total, engine, overheads, upper = dictation_overhead(desk)

    rows = [
        ("Cold start to the first frame (median of 10)", f"{statistics.median(frames):.0f} ms",
         "under 400 ms", f"{min(frames):.0f}–{max(frames):.0f} ms"),
        ("Cold start to the home screen (median of 10)", f"{statistics.median(homes):.0f} ms",
         "", f"{min(homes):.0f}–{max(homes):.0f} ms; one capture every "
         f"{statistics.median(cold_start.gaps) * 1000:.0f} ms"),
        (f"Resident memory after {IDLE_SECONDS} s idle on the home screen", f"{memory:.1f} MB",
         "under 80 MB", ""),
        (f"Idle CPU over {IDLE_SECONDS} s on the home screen", f"{cpu:.2f} % of one core",
         "under 0.5 %", ""),
        ("Second Ctrl+Alt+K to text in the target (median of 10)", f"{total:.0f} ms", "",
         f"whisper-cli double {engine:.0f} ms, fixed wait {SETTLE_MS} ms"),
        ("Own dictation overhead (median of 10)",
         f"{statistics.median(overheads):.0f}–{statistics.median(upper):.0f} ms", "under 30 ms",
         "from xdotool's return – from its start"),
    ]
    print("| Figure | Result | Goal | Notes |\n|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
