"""Reading and using a window the way a person does: its texts are read from screenshots with
tesseract (OCR) and controls are found by the words on them, so a test presses what a user
would see rather than coordinates of a layout; clicks, typing, keys and the mouse wheel go
through xdotool, as a user's input would."""
import os

from .checks import TestFailure, wait_until

OCR_SCALE = 3


def _normalise(word):
    """OCR reads some glyphs alike: a capital I as a bar, an en dash as a hyphen."""
    return word.replace("|", "I").replace("–", "-").replace("—", "-").strip().lower()


def ocr_passes(desk, window):
    """The words the window shows now, read twice: as it is, and with its contrast raised,
    which brings out light text on coloured buttons. Each pass is a list of (text, centre x,
    centre y, line) in window coordinates, in reading order."""
    shot = os.path.join(desk.root, "ocr.png")
    desk.run(["import", "-window", window, shot])
    passes = []
    for treatment in ([], ["-colorspace", "Gray", "-level", "30%,70%"]):
        scaled = os.path.join(desk.root, "ocr-scaled.png")
        desk.run(["convert", shot, "-resize", f"{OCR_SCALE * 100}%", *treatment, scaled])
        words = []
        # One thread: tesseract's OpenMP threads slow it down by orders of magnitude here.
        tsv = desk.run(["tesseract", scaled, "stdout", "tsv"],
                       env=dict(desk.env, OMP_THREAD_LIMIT="1"))
        for line in tsv.splitlines()[1:]:
            fields = line.split("\t")
            if len(fields) == 12 and fields[0] == "5" and fields[11].strip():
                left, top, width, height = (int(v) for v in fields[6:10])
                words.append((fields[11], (left + width / 2) / OCR_SCALE,
                              (top + height / 2) / OCR_SCALE, tuple(fields[2:5])))
        passes.append(words)
    return passes


def screen_text(desk, window):
    """What the window shows: one line of words per reading pass."""
    return "\n".join(" ".join(word for word, *_ in words) for words in ocr_passes(desk, window))


def shows(desk, window, phrase):
    return _normalise(phrase) in _normalise(screen_text(desk, window))


# How long a phrase may take to show: each look is a screenshot and OCR passes, which on a busy
# machine take seconds each, so a tighter bound leaves room for only a look or two.
SHOWN_TIMEOUT = 45.0


def wait_shown(desk, window, phrase, timeout=SHOWN_TIMEOUT):
    """Waits until the phrase can be read in the window; returns all text read then."""
    last = [""]

    def seen():
        last[0] = screen_text(desk, window)
        return _normalise(phrase) in _normalise(last[0])
    try:
        wait_until(seen, timeout=timeout, interval=0.2, what=f'"{phrase}" on screen')
    except TestFailure as failure:
        raise TestFailure(f"{failure}; the window shows: {last[0]}") from None
    return last[0]


def find_phrase(desk, window, phrase):
    """Centre of the words of the phrase on one line, or None."""
    wanted = [_normalise(w) for w in phrase.split()]
    for words in ocr_passes(desk, window):
        for i in range(len(words) - len(wanted) + 1):
            run = words[i:i + len(wanted)]
            if [_normalise(w[0]) for w in run] == wanted and len({w[3] for w in run}) == 1:
                return (sum(w[1] for w in run) / len(run), sum(w[2] for w in run) / len(run))
    return None


def read_line(desk, window, top, height):
    """The one line of light text on a dark bar in a band of the window (from `top`, `height`
    pixels high), such as a short message at the bottom. OCR's page analysis skips such text,
    so the page around the bar is filled dark from each corner of the band (widely enough to
    take in light borders of controls behind it, which would split the page), the text is made
    black on white and the band is read as a single line."""
    shot = os.path.join(desk.root, "ocr-window.png")
    band = os.path.join(desk.root, "ocr-line.png")
    width = desk.geometry(window)[2]
    desk.run(["import", "-window", window, shot])
    desk.run(["convert", shot, "-crop", f"{width}x{height}+0+{top}", "+repage",
              "-colorspace", "Gray", "-fill", "black", "-fuzz", "35%",
              *(arg for corner in ((0, 0), (width - 1, 0), (0, height - 1),
                                   (width - 1, height - 1))
                for arg in ("-draw", "color {},{} floodfill".format(*corner))),
              "-threshold", "50%", "-negate",
              "-resize", f"{OCR_SCALE * 100}%", band])
    return desk.run(["tesseract", band, "stdout", "--psm", "7"],
                    env=dict(desk.env, OMP_THREAD_LIMIT="1")).strip()


def click_at(desk, window, x, y):
    desk.run(["xdotool", "mousemove", "--window", window, str(int(x)), str(int(y)),
              "click", "1"])


def click_text(desk, window, phrase, timeout=SHOWN_TIMEOUT):
    """Clicks the middle of the words of the phrase once they can be read."""
    spot = wait_until(lambda: find_phrase(desk, window, phrase), timeout=timeout, interval=0.2,
                      what=f'"{phrase}" to click')
    click_at(desk, window, *spot)


def type_text(desk, text):
    desk.run(["xdotool", "type", "--delay", "20", text])


def press(desk, *keys):
    desk.run(["xdotool", "key", *keys])


def scroll(desk, window, down=True, notches=15):
    """Turns the mouse wheel over the middle of the window, far enough to reach an end of a
    screen's scrolling column."""
    width, height = desk.geometry(window)[2:]
    desk.run(["xdotool", "mousemove", "--window", window, str(width // 2), str(height // 2),
              "click", "--repeat", str(notches), "--delay", "20", "5" if down else "4"])


def press_shortcut(desk, locks=()):
    """Presses Ctrl+Alt+K in whatever window has the focus, with the given lock keys
    (Caps_Lock, Num_Lock) switched on for the press and off again after it."""
    for lock in locks:
        desk.run(["xdotool", "key", lock])
    desk.run(["xdotool", "key", "ctrl+alt+k"])
    for lock in locks:
        desk.run(["xdotool", "key", lock])
