"""A private desktop for one system test: Xvfb, openbox, isolated home folders, and helpers
to start Sorvani and look at its windows the way a user's desktop would.

Each test script runs `with Desktop() as desk:` and asserts with `check`. Nothing here
touches the caller's own X display, home or audio server.

The parts, by concern:
    checks   failures, polling until a condition holds, the exit code for CTest
    paths    the build, the program, the fixture programs, where screenshots go
    desktop  Xvfb with openbox, the isolated HOME/XDG tree, processes, windows, screenshots
    screen   reading a window with OCR, clicking, typing, pressing keys
    audio    the private PulseAudio server and its FIFO-fed microphone
    program  program copies, its first view and exit code, the model server, the fixtures of
             the desktop a dictation pastes into

Tests import every name from `harness` itself; the modules are how it is laid out.
"""
from .audio import Microphone, start_pulseaudio, tone_power
from .checks import TestFailure, check, main, wait_until
from .desktop import Desktop, activate, active_window, docs_screenshot
from .paths import (BUILD_DIR, DOCS_SCREENSHOT_DIR, FIXTURES_DIR, SCREENSHOT_DIR, SORVANI,
                    SOURCE_DIR, fixture)
from .program import (DesktopDriver, LineChannel, MapWatch, ModelServer, RivalGrabber,
                      TargetApp, clipboard_text, program_copy, shortcut_is_free)
from .screen import (OCR_SCALE, _normalise, click_at, click_text, find_phrase, ocr_passes,
                     press, press_shortcut, read_line, screen_text, scroll, shows, type_text,
                     wait_shown)

__all__ = [
    "BUILD_DIR", "DOCS_SCREENSHOT_DIR", "FIXTURES_DIR", "OCR_SCALE", "SCREENSHOT_DIR",
    "SORVANI", "SOURCE_DIR", "Desktop", "DesktopDriver", "LineChannel", "MapWatch",
    "Microphone", "ModelServer", "RivalGrabber", "TargetApp", "TestFailure", "_normalise",
    "activate", "active_window", "check", "click_at", "click_text", "clipboard_text",
    "docs_screenshot", "find_phrase", "fixture", "main", "ocr_passes", "press",
    "press_shortcut", "program_copy", "read_line", "screen_text", "scroll", "shortcut_is_free",
    "shows", "start_pulseaudio", "tone_power", "type_text", "wait_shown", "wait_until",
]
