"""Failures, polling and exit codes: how a system test asserts, waits for a condition and
reports its outcome to CTest. Every other part of the harness fails through TestFailure."""
import sys
import time


class TestFailure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def wait_until(predicate, timeout=10.0, interval=0.05, what="condition"):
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
