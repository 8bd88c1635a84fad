"""Failures, polling and exit codes: how a system test asserts, waits for a condition and
reports its outcome to CTest. Every other part of the harness fails through TestFailure."""
import os
import sys
import time

# How much longer than a plain debug build this build takes to get anything done: the build
# sets it for its tests (3 for the sanitizer build, whose instrumented program starts, draws
# and quits several times slower). Every wait's bound is stretched by it; none is shortened.
WAIT_SCALE = max(1.0, float(os.environ.get("SORVANI_WAIT_SCALE") or 1))


class TestFailure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def wait_until(predicate, timeout=30.0, interval=0.05, what="condition"):
    """The predicate's first true value. The default bound is generous: a condition read off
    the screen takes seconds a look on a loaded machine, and a met condition never waits."""
    timeout *= WAIT_SCALE
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TestFailure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def main(test):
    """Runs test() and turns its outcome into an exit code and a closing line for CTest."""
    try:
        test()
    except TestFailure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
    print("PASS")
