"""Engine downloads against a loopback server that misbehaves: a connection reset after more
than 1 MiB of a body without a length, and a body that is no model served with status 200,
each end with "Download failed: ..." and the download button back; a server that stalls
mid-body leaves the progress bar up until the user presses Cancel, which brings the button
back and says the download was cancelled. No model or partial file is left in any case."""
import os

from harness import Desktop, ModelServer, check, main, wait_shown, wait_until
from home_screen import TEXT_WAIT, press_text, progress_share, stop
from program_session import prepare_without_engine, start_download

BODY = "/bytes/ggml-small.bin?size=3000000"
CASES = [
    # (address, what the status line says)
    (BODY + "&magic=1&length=none&reset=1500000", "Download failed: Exception: Download incomplete"),
    (BODY, "did not send a speech engine model"),
    (BODY + "&magic=1&stall=1500000", None),  # cancelled by the user
]


def test():
    with Desktop() as desk:
        models = prepare_without_engine(desk)
        server = ModelServer(desk)
        for address, status in CASES:
            sorvani, window = start_download(desk, server, address)
            if status is None:
                wait_until(lambda: progress_share(desk, window) is not None, timeout=TEXT_WAIT,
                           what="the progress bar")
                wait_until(lambda: os.path.exists(os.path.join(models, "ggml-small.bin.part")),
                           what="the partial file")
                desk.screenshot("download-stalled", window)
                press_text(desk, window, "Cancel")
                status = "Download cancelled."
            shown = wait_shown(desk, window, status, timeout=TEXT_WAIT)
            check("download english speech engine" in shown.lower(), f"no button: {shown}")
            check(progress_share(desk, window) is None, "the progress bar is still there")
            check(os.listdir(models) == [], f"left in the model folder: {os.listdir(models)}")
            check(sorvani.poll() is None, "the program ended")
            stop(sorvani)


if __name__ == "__main__":
    main(test)
