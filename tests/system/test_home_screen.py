"""The dictation card in the real program, against a model server on 127.0.0.1: on a fresh
start it offers the English engine's one-time set-up; the download fills the progress bar and
ends with the mic button and "Speech engine ready."; Bangla output then offers the Bangla
engine, whose 404 is reported with the button back. Both faces are saved in the light and the
dark theme."""
import http.server
import os
import threading

from harness import Desktop, check, docs_screenshot, main, scroll, wait_until
from home_screen import (DARK_THEME, TEXT_WAIT, click_output_bangla, continue_to_home,
                         normalised, press_text, preferences, progress_share, seen, start, stop,
                         words_at)

# A body above the 1 MiB completion threshold, with a content length, sent in three parts so
# that the test can look at the progress bar in between.
MODEL_SIZE = 2 * 1024 * 1024 + 4321
GATES = (0.5, 0.95)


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
                    # A model file starts with GGML's magic; the client checks it.
                    head = b"lmgg" if sent == 0 else b""
                    self.wfile.write(head + b"\x5a" * (end - sent - len(head)))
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
        check("download bangla speech engine" in shown.lower(), shown)
        desk.screenshot("light-4-setup-bangla", window)

        # Its server answers 404: the failure is said and the button comes back.
        press_text(desk, window, "Download Bangla speech engine")
        shown = seen(desk, window, "Download failed: Exception: Download failed (404)")
        check("download bangla speech engine" in shown.lower(), f"no button: {shown}")
        check(server.requests[-1] == "/bangla/ggml-model-q4_0.bin", str(server.requests))
        leftovers = sorted(os.listdir(models))
        check(leftovers == ["ggml-small.bin"], f"model folder holds {leftovers}")
        desk.screenshot("light-5-download-failed", window)
        stop(sorvani)

        # Both faces in the dark theme: the missing Bangla engine, then English output with the
        # English engine installed.
        sorvani, window = start(desk, env=dict(desk.env, **DARK_THEME))
        seen(desk, window, "about 424 MB")
        desk.screenshot("dark-1-setup-bangla", window)
        press_text(desk, window, "English")
        seen(desk, window, "Floating mic")
        check(preferences(desk).get("sv_language") == "en", "sv_language")
        desk.screenshot("dark-2-ready", window)
        stop(sorvani)


if __name__ == "__main__":
    main(test)
