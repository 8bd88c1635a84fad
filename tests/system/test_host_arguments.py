"""The arguments after the program path reach the application's entry exactly, in order:
quoting already resolved, English, Bangla and mixed text, empty arguments, Qt's own option
names (which Qt must not take), and bytes that are not UTF-8 as an empty string in their
place. The entry runs while the window is still hidden. Read through a stand-in application
library that writes down what its entry received."""
import json
import os

from harness import FIXTURES_DIR, Desktop, MapWatch, check, main, program_copy

CASES = [
    ("no arguments", [], []),
    ("english words in order", ["alpha", "two words", "--flag=x"], ["alpha", "two words", "--flag=x"]),
    ("bangla and mixed", ["বাংলা", "আমার নাম Sorvani", ""], ["বাংলা", "আমার নাম Sorvani", ""]),
    ("qt's option names stay", ["-platform", "offscreen", "-style", "Fusion", "-reverse"],
     ["-platform", "offscreen", "-style", "Fusion", "-reverse"]),
    ("invalid utf-8 keeps its place", ["first", b"\xff\xfebad", "third"], ["first", "", "third"]),
]


def test():
    with Desktop() as desk:
        program = program_copy(os.path.join(desk.root, "probe"),
                               library=os.path.join(FIXTURES_DIR, "app-probe.so"))
        report = os.path.join(desk.root, "entry.json")
        env = dict(desk.env, SORVANI_PROBE_REPORT=report)
        for name, given, expected in CASES:
            if os.path.exists(report):
                os.remove(report)
            watch = MapWatch(desk, program, [os.fsencode(a) if isinstance(a, str) else a
                                             for a in given], env=env)
            check(watch.first_view(), f"{name}: the window never became viewable")
            with open(report, encoding="utf-8") as file:
                received = json.load(file)
            check(received["arguments"] == expected,
                  f"{name}: the entry received {received['arguments']!r}, expected {expected!r}")
            check(received["visibleAtEntry"] is False, f"{name}: the window was visible at entry")

            window = desk.find_window(pid=watch.pid)
            desk.run(["xdotool", "windowactivate", "--sync", window, "key", "alt+F4"])
            code = watch.exit_code()
            check(code == 0, f"{name}: exit code {code}; stderr: {watch.stderr()}")


main(test)
