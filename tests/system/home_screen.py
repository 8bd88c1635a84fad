"""What the home screen's system tests share: reading the window (words by OCR, the
progress bar by its pixels), pressing what shows, and starting and stopping the program."""
import json
import subprocess

from harness import (TestFailure, check, click_at, click_text, find_phrase, ocr_passes, press,
                     shows, wait_shown, wait_until)
from harness.checks import WAIT_SCALE

ACCENT = (0xD7, 0x26, 0x3D)
# The dark theme through the GTK platform theme, whose palette Material.System follows.
DARK_THEME = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}
# How long a text may take to show: reading the window with OCR slows down on a busy machine.
TEXT_WAIT = 40


def pixels(desk, window):
    """The window's pixels as rows of (r, g, b)."""
    width, height = desk.geometry(window)[2:]
    raw = subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"],
                         env=desk.env, capture_output=True, check=True, timeout=60).stdout
    check(len(raw) == width * height * 3, "unexpected screenshot size")
    return [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


def near(colour, target, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


def bar_on_row(row):
    """(filled, track) of a run of the accent colour followed directly by a run of one paler,
    reddish colour (the accent at a quarter strength over the card), or None."""
    x = 0
    while x < len(row):
        if not near(row[x], ACCENT):
            x += 1
            continue
        start = x
        while x < len(row) and near(row[x], ACCENT):
            x += 1
        filled = x - start
        # The bar's end falls between pixels: up to two blended ones lead into the track.
        edge = 0
        while edge < 2 and x + 1 < len(row) and row[x] != row[x + 1]:
            x += 1
            edge += 1
        track_colour = row[x] if x < len(row) else None
        track = 0
        while x < len(row) and row[x] == track_colour and not near(track_colour, ACCENT):
            x += 1
            track += 1
        if track_colour and track >= 10 and track_colour[0] > track_colour[1] + 8:
            return filled + edge / 2, track + edge / 2
    return None


def progress_share(desk, window):
    """The filled share of the progress bar, or None when no bar shows. The bar is the only
    such pair of runs that spans most of the card and is several pixels high; icons,
    anti-aliased corners and one-pixel borders are neither."""
    rows = [bar_on_row(row) for row in pixels(desk, window)]
    for y in range(len(rows) - 2):
        found = rows[y]
        if found and sum(found) >= 200 and rows[y + 1] == found and rows[y + 2] == found:
            return found[0] / sum(found)
    return None


def wait_still(desk, window):
    """Waits until two pictures of the window taken in a row are the same: a wheel turn goes on
    scrolling for a while, and a word found by OCR during that moves away before the click
    arrives (on a slow build the view is still moving several OCR passes later)."""
    def capture():
        return subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"],
                              env=desk.env, capture_output=True, check=True, timeout=60).stdout
    last = [capture()]

    def same():
        now = capture()
        still = now == last[0]
        last[0] = now
        return still
    wait_until(same, timeout=TEXT_WAIT, interval=0.3, what="the window to stop moving")


def words_at(desk, window, word):
    """Centres of every occurrence of the word, top to bottom; both reading passes may see
    the same word, which counts once."""
    spots = []
    for words in ocr_passes(desk, window):
        for text, x, y, _ in words:
            if text == word and all(abs(x - sx) > 5 or abs(y - sy) > 5 for sx, sy in spots):
                spots.append((x, y))
    return sorted(spots, key=lambda spot: (spot[1], spot[0]))


def normalised(text):
    return text.replace("|", "I").replace("–", "-").lower()


def click_output_bangla(desk, window):
    """The বাংলা segment is the middle one of the output row, which lies between the lines
    "... typed in:" and "I usually speak:". OCR reads those lines reliably, but often takes the
    row of segments for a picture and reads none of its words (white on the accent colour
    beside light boxes), so the row is found by the lines around it."""
    above = wait_until(lambda: find_phrase(desk, window, "typed in:"), timeout=TEXT_WAIT,
                       interval=0.2, what='"typed in:" on screen')
    below = wait_until(lambda: find_phrase(desk, window, "usually speak:"), timeout=TEXT_WAIT,
                       interval=0.2, what='"usually speak:" on screen')
    check(below[1] - above[1] > 20, f"no row between the language lines: {above} {below}")
    click_at(desk, window, desk.geometry(window)[2] / 2, (above[1] + below[1]) / 2)


def click_spoken(desk, window, english):
    """The spoken row is the one showing "Banglish" (of "বাংলা / Banglish") left of
    "English"; the output row above it shows them the other way round."""
    def spoken_row():
        for bx, by in words_at(desk, window, "Banglish"):
            for ex, ey in words_at(desk, window, "English"):
                if abs(ey - by) < 6 and ex > bx:
                    return (ex, ey) if english else (bx, by)
        return None
    click_at(desk, window, *wait_until(spoken_row, timeout=TEXT_WAIT, interval=0.2,
                                       what="the spoken language row"))


def paste_into_field(desk, text):
    """Puts the text on the clipboard and pastes it with Ctrl+V, as a person does with
    Bengali copied from elsewhere. (xdotool can type letters without a key only through a
    remapped spare key, and loses some of them when the machine is busy.)"""
    clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "1"], env=desk.env,
                            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    clip.communicate(text.encode("utf-8"), timeout=10)
    press(desk, "ctrl+v")


def preferences(desk):
    with open(desk.preferences_path, encoding="utf-8") as file:
        return json.load(file)


def start(desk, env=None):
    sorvani = desk.start_sorvani(env=env)
    window = desk.find_window(pid=sorvani.pid)
    desk.wait_painted(window)
    return sorvani, window


def seen(desk, window, phrase):
    return wait_shown(desk, window, phrase, timeout=TEXT_WAIT)


def press_text(desk, window, phrase):
    click_text(desk, window, phrase, timeout=TEXT_WAIT)


def continue_to_home(desk, window):
    """Leaves the new-account screen. On a loaded machine a click that arrives while the
    screen is still settling can be lost, so it is repeated while the button still shows."""
    for _ in range(3):
        press_text(desk, window, "have saved it")
        try:
            return seen(desk, window, "Default text language")
        except TestFailure:
            if not shows(desk, window, "have saved it"):
                raise
    raise TestFailure("the new-account screen stayed")


def stop(sorvani):
    sorvani.terminate()
    sorvani.wait(timeout=15 * WAIT_SCALE)
