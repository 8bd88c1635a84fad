"""The home screen in the real program, against a model server on 127.0.0.1: on a fresh start
the dictation card offers the English engine's one-time set-up; its download fills the
progress bar and ends with the mic button and "Speech engine ready."; Bangla output then
offers the Bangla engine, whose 404 is reported with the button back; the language card
warns about English speech with Bangla output; My Words shows Bengali chips. Each screen is
saved in the light and the dark theme (the dark one through the GTK platform theme, which
Material.System follows)."""
import http.server
import json
import os
import subprocess
import threading

from harness import (Desktop, TestFailure, check, click_at, click_text, docs_screenshot, main,
                     ocr_passes, press,
                     scroll, shows, type_text, wait_shown, wait_until)

# A body above the 1 MiB completion threshold, with a content length, sent in three parts so
# that the test can look at the progress bar in between.
MODEL_SIZE = 2 * 1024 * 1024 + 4321
GATES = (0.5, 0.95)
ACCENT = (0xD7, 0x26, 0x3D)
DARK_THEME = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}
# How long a text may take to show: reading the window with OCR slows down on a busy machine.
TEXT_WAIT = 40


class ModelServer:
    """Serves the English model at /english/ggml-small.bin, pausing at each gate until the test
    releases it; every other path is a 404."""

    def __init__(self):
        self.reached = [threading.Event() for _ in GATES]
        self.released = [threading.Event() for _ in GATES]
        self.requests = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                server.requests.append(self.path)
                if self.path != "/english/ggml-small.bin":
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header("Content-Length", str(MODEL_SIZE))
                self.end_headers()
                sent = 0
                for gate, share in enumerate(GATES):
                    end = int(MODEL_SIZE * share)
                    self.wfile.write(b"\x5a" * (end - sent))
                    self.wfile.flush()
                    sent = end
                    server.reached[gate].set()
                    if not server.released[gate].wait(timeout=120):
                        return
                self.wfile.write(b"\x5a" * (MODEL_SIZE - sent))

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def url(self, path):
        return f"http://127.0.0.1:{self.httpd.server_address[1]}{path}"

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        for event in self.released:
            event.set()
        self.httpd.shutdown()
        self.httpd.server_close()
        return False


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
    """The বাংলা segment sits between "English" and "Banglish" on the output row, the first
    row that shows both."""
    english = words_at(desk, window, "English")
    banglish = words_at(desk, window, "Banglish")
    for ex, ey in english:
        for bx, by in banglish:
            if abs(ey - by) < 6 and bx > ex:
                click_at(desk, window, (ex + bx) / 2, ey)
                return
    raise AssertionError(f"output selector not found: {english} {banglish}")


def click_spoken(desk, window, english):
    """The spoken row is the second row showing "English"; its বাংলা / Banglish segment is
    the one left of it."""
    rows = words_at(desk, window, "English")
    check(len(rows) >= 2, f"spoken selector not found: {rows}")
    x, y = rows[1]
    click_at(desk, window, x if english else x / 3, y)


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
    sorvani.wait(timeout=15)


def test():
    with Desktop() as desk, ModelServer() as server:
        desk.env["SORVANI_TEST_ENGLISH_MODEL_URL"] = server.url("/english/ggml-small.bin")
        desk.env["SORVANI_TEST_BANGLA_MODEL_URL"] = server.url("/bangla/ggml-model-q4_0.bin")
        models = os.path.join(desk.app_data_dir, "whisper")
        english_model = os.path.join(models, "ggml-small.bin")

        # Fresh start: past the new-account screen to the home screen, where the installed
        # check finds no English engine and the card turns to its set-up face.
        sorvani, window = start(desk)
        continue_to_home(desk, window)
        shown = seen(desk, window, "about 466 MB")
        for text in ("One-time setup: download the free offline English speech engine",
                     "works without internet afterwards).", "Download English speech engine",
                     "Default text language", "Voice to text", "Better accuracy"):
            check(normalised(text) in normalised(shown), f'"{text}" missing: {shown}')
        scroll(desk, window, down=True)
        seen(desk, window, "Logged in as " + preferences(desk)["sv_user"])
        scroll(desk, window, down=False)
        check(os.path.isdir(models), "the installed check did not create the model folder")
        desk.screenshot("light-1-setup-english", window)

        # The download: the button gives way to the bar at once; the bar follows the bytes.
        press_text(desk, window, "Download English speech engine")
        for gate, share in enumerate(GATES):
            check(server.reached[gate].wait(timeout=30), f"the server never reached {share}")
            wait_until(lambda: (progress_share(desk, window) or 0) >= share - 0.02,
                       timeout=TEXT_WAIT, what=f"the progress bar at {share}")
            shown_share = progress_share(desk, window)
            check(abs(shown_share - share) < 0.03, f"progress bar at {shown_share}, not {share}")
            if gate == 0:
                check(not words_at(desk, window, "Download"), "the download button is still there")
                desk.screenshot("light-2-downloading", window)
            server.released[gate].set()
        seen(desk, window, "Speech engine ready.")
        check(progress_share(desk, window) is None, "the progress bar is still there")
        check(os.path.getsize(english_model) == MODEL_SIZE, "model file size")
        check(not os.path.exists(english_model + ".part"), "partial file left behind")
        check("Floating mic" in seen(desk, window, "Floating mic"), "no compact button")
        desk.screenshot("light-3-ready", window)
        docs_screenshot(desk, "home", window)

        # Bangla output selects the Bangla engine, which is missing.
        click_output_bangla(desk, window)
        wait_until(lambda: preferences(desk).get("sv_language") == "bn", timeout=TEXT_WAIT,
                   what="sv_language bn")
        shown = seen(desk, window, "about 424 MB")
        check("Download Bangla speech engine".lower() in shown.lower(), shown)
        check("Example:" in shown, shown)
        desk.screenshot("light-4-setup-bangla", window)

        # Its server answers 404: the failure is said and the button comes back.
        press_text(desk, window, "Download Bangla speech engine")
        shown = seen(desk, window, "Download failed: Exception: Download failed (404)")
        check("Download Bangla speech engine".lower() in shown.lower(), f"no button: {shown}")
        check(server.requests[-1] == "/bangla/ggml-model-q4_0.bin", str(server.requests))
        leftovers = sorted(os.listdir(models))
        check(leftovers == ["ggml-small.bin"], f"model folder holds {leftovers}")
        desk.screenshot("light-5-download-failed", window)

        # English speech with Bangla output: the warning, and the English engine again.
        click_spoken(desk, window, english=True)
        shown = seen(desk, window, "On computers, English speech is typed in English.")
        seen(desk, window, "Floating mic")
        check(preferences(desk).get("sv_speak_lang") == "en-US", "sv_speak_lang")
        check(preferences(desk).get("sv_language") == "bn", "the output language changed")
        desk.screenshot("light-6-language-warning", window)

        # My Words: Bengali and Latin words typed as a person types them.
        scroll(desk, window, down=True)
        press_text(desk, window, "Auto-correct")
        seen(desk, window, "No words yet.")
        press_text(desk, window, "Mirpur")
        paste_into_field(desk, "Mirpur, নাহার, ক্ষুদ্র")
        press(desk, "Return")
        wait_until(lambda: preferences(desk).get("sv_my_words") == "Mirpur\nনাহার\nক্ষুদ্র",
                   timeout=TEXT_WAIT, what="the words stored")
        type_text(desk, "Mirpur")
        press(desk, "Return")
        type_text(desk, "mirpur")
        press(desk, "Return")
        wait_until(lambda: preferences(desk).get("sv_my_words")
                   == "Mirpur\nনাহার\nক্ষুদ্র\nmirpur", timeout=TEXT_WAIT, what="mirpur stored")
        desk.screenshot("light-7-my-words", window)
        docs_screenshot(desk, "my-words", window)
        stop(sorvani)

        # The same screens in the dark theme; the login and the settings are kept.
        dark = dict(desk.env, **DARK_THEME)
        sorvani, window = start(desk, env=dark)
        shown = seen(desk, window, "On computers, English speech is typed in English.")
        check("Floating mic" in shown, shown)
        desk.screenshot("dark-1-ready-with-warning", window)
        click_spoken(desk, window, english=False)
        seen(desk, window, "about 424 MB")
        desk.screenshot("dark-2-setup-bangla", window)
        scroll(desk, window, down=True)
        press_text(desk, window, "Auto-correct")
        seen(desk, window, "mirpur")
        desk.screenshot("dark-3-my-words", window)
        stop(sorvani)


if __name__ == "__main__":
    main(test)
