"""A data/ folder whose application library is missing, is not a library, lacks the entry,
or whose entry cannot attach a screen: the program writes "Failed to create view controller."
as its last line on standard error, ends with exit code 1, and never shows its window."""
import os

from harness import FIXTURES_DIR, Desktop, MapWatch, check, main, program_copy

LINE = "Failed to create view controller."


def library_without_entry():
    """A real shared library of the system that has no sorvaniAppMain."""
    for folder in ("/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib"):
        path = os.path.join(folder, "libz.so.1")
        if os.path.exists(path):
            return path
    raise AssertionError("no libz.so.1 to stand in for a library without the entry")


def test():
    probe = os.path.join(FIXTURES_DIR, "app-probe.so")
    cases = [
        ("missing", {}, {}),
        ("not a library", {"library_bytes": b"this is not a shared library\n"}, {}),
        ("empty file", {"library_bytes": b""}, {}),
        ("no entry", {"library": library_without_entry()}, {}),
        ("entry fails", {"library": probe}, {"SORVANI_PROBE_ENTRY": "fail"}),
    ]
    with Desktop() as desk:
        for number, (name, library, extra_env) in enumerate(cases):
            program = program_copy(os.path.join(desk.root, f"case{number}"), **library)
            watch = MapWatch(desk, program, env=dict(desk.env, **extra_env))
            check(watch.first_view() is None, f"{name}: the window was shown")
            code = watch.exit_code()
            lines = watch.stderr().strip().splitlines()
            check(code == 1, f"{name}: exit code {code}")
            check(lines and lines[-1] == LINE, f"{name}: standard error was {lines!r}")


main(test)
